#include "app/main_settings.h"

#include "app/settings_keys.h"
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
    priceFileDir = file.read(MainKeys::PriceFileDir, defaultDir).toStdString();
    parcelFileDir = file.read(MainKeys::ParcelFileDir, defaultDir).toStdString();

    exchange.Rate = file.read(ExchangeKeys::Rate);
    exchange.Symbol = file.read(ExchangeKeys::Symbol).toStdString();
    exchange.Conversion = file.read(ExchangeKeys::Conversion);

    printSummary = file.read(MainKeys::PrintSummary);
    // Only 0 to 2 name a submenu item.
    if (printSummary < 0 || printSummary > 2)
        printSummary = 0;
    sortScreen = file.read(MainKeys::SortScreen);
    sortPrinter = file.read(MainKeys::SortPrinter);
    sortPrimary = file.read(MainKeys::SortPrimary);
    sortPrimaryOrder = file.read(MainKeys::SortPrimaryOrder);
    sortSecondary = file.read(MainKeys::SortSecondary);
    sortSecondaryOrder = file.read(MainKeys::SortSecondaryOrder);

    showPriceList = file.read(PriceListKeys::Show);
    showSummary = file.read(SummaryKeys::Show);
    showParcelList = file.read(ParcelListKeys::Show);
}

void MainSettings::save(SettingsBatch& batch) const {
    writeWindowKeys(batch, MainKeys::Window,
                    QRect(bounds.left, bounds.top, bounds.width, bounds.height), maximised)
        .write(MainKeys::ToolBar, toolBar)
        .write(MainKeys::MessageBar, messageBar)
        .write(MainKeys::PrintSummary, printSummary)
        .write(MainKeys::SortScreen, sortScreen)
        .write(MainKeys::SortPrinter, sortPrinter)
        .write(MainKeys::SortPrimary, sortPrimary)
        .write(MainKeys::SortPrimaryOrder, sortPrimaryOrder)
        .write(MainKeys::SortSecondary, sortSecondary)
        .write(MainKeys::SortSecondaryOrder, sortSecondaryOrder)
        .write(PriceListKeys::Show, showPriceList)
        .write(SummaryKeys::Show, showSummary)
        .write(ParcelListKeys::Show, showParcelList)
        .write(ExchangeKeys::Rate, exchange.Rate)
        .write(ExchangeKeys::Symbol, QString::fromStdString(exchange.Symbol))
        .write(ExchangeKeys::Conversion, exchange.Conversion)
        .write(MainKeys::PriceFileDir, QString::fromStdString(priceFileDir))
        .write(MainKeys::ParcelFileDir, QString::fromStdString(parcelFileDir));
}
