#include "app/main_settings.h"

#include "app/settings_keys.h"
#include "model/figure_limits.h"
#include "platform/program_paths.h"
#include "platform/settings_file.h"

void MainSettings::load(const SettingsFile& file) {
    const WindowKeys& window = MainKeys::Window;
    bounds = {file.read(window.Left), file.read(window.Top), file.read(window.Width),
              file.read(window.Height)};
    // A stored size is missing, empty or not a number only before the first close.
    sizeStored = file.read(window.Height, -1) != -1 || file.read(window.Width, -1) != -1;
    maximised = file.read(window.WindowState);
    toolBar = file.read(MainKeys::ToolBar);
    messageBar = file.read(MainKeys::MessageBar);

    const QString defaultDir = defaultDataDir();
    state.PriceFileDir = file.read(MainKeys::PriceFileDir, defaultDir).toStdString();
    state.ParcelFileDir = file.read(MainKeys::ParcelFileDir, defaultDir).toStdString();

    state.DefaultExchange.Rate = file.read(ExchangeKeys::Rate);
    // The Exchange Rate dialog takes no other rate; prices would turn negative or infinite.
    if (!IsRate(state.DefaultExchange.Rate))
        state.DefaultExchange.Rate = ExchangeKeys::Rate.defaultValue;
    state.DefaultExchange.Symbol = file.read(ExchangeKeys::Symbol).toStdString();
    state.DefaultExchange.Conversion = file.read(ExchangeKeys::Conversion);

    state.PrintSummary = file.read(MainKeys::PrintSummary);
    // Only 0 to 2 name a submenu item.
    if (state.PrintSummary < 0 || state.PrintSummary > 2)
        state.PrintSummary = 0;
    state.SortScreen = file.read(MainKeys::SortScreen);
    state.SortPrinter = file.read(MainKeys::SortPrinter);
    state.SortPrimary = file.read(MainKeys::SortPrimary);
    state.SortPrimaryOrder = file.read(MainKeys::SortPrimaryOrder);
    state.SortSecondary = file.read(MainKeys::SortSecondary);
    state.SortSecondaryOrder = file.read(MainKeys::SortSecondaryOrder);

    showPriceList = file.read(PriceListKeys::Show);
    showSummary = file.read(SummaryKeys::Show);
    showParcelList = file.read(ParcelListKeys::Show);
}

void MainSettings::save(SettingsBatch& batch) const {
    writeWindowKeys(batch, MainKeys::Window,
                    QRect(bounds.left, bounds.top, bounds.width, bounds.height), maximised)
        .write(MainKeys::ToolBar, toolBar)
        .write(MainKeys::MessageBar, messageBar)
        .write(MainKeys::PrintSummary, state.PrintSummary)
        .write(MainKeys::SortScreen, state.SortScreen)
        .write(MainKeys::SortPrinter, state.SortPrinter)
        .write(MainKeys::SortPrimary, state.SortPrimary)
        .write(MainKeys::SortPrimaryOrder, state.SortPrimaryOrder)
        .write(MainKeys::SortSecondary, state.SortSecondary)
        .write(MainKeys::SortSecondaryOrder, state.SortSecondaryOrder)
        .write(PriceListKeys::Show, showPriceList)
        .write(SummaryKeys::Show, showSummary)
        .write(ParcelListKeys::Show, showParcelList)
        .write(ExchangeKeys::Rate, state.DefaultExchange.Rate)
        .write(ExchangeKeys::Symbol, QString::fromStdString(state.DefaultExchange.Symbol))
        .write(ExchangeKeys::Conversion, state.DefaultExchange.Conversion)
        .write(MainKeys::PriceFileDir, QString::fromStdString(state.PriceFileDir))
        .write(MainKeys::ParcelFileDir, QString::fromStdString(state.ParcelFileDir));
}
