#pragma once

#include "platform/settings_file.h"

#include <QRect>

// Every section and key of the settings file, one table per section, each in the
// order its keys are written.

inline constexpr char lumvini[] = "Lumivant";
inline constexpr char calculatorini[] = "Calculator";
inline constexpr char pricelistini[] = "Price List";
inline constexpr char parcellistini[] = "Parcel List";
inline constexpr char summaryini[] = "Summary";
inline constexpr char exchangeini[] = "Exchange Rate";
inline constexpr char disclaimerini[] = "Disclaimer";

// The place and size of a window as it reports them, and whether it is maximised.
struct WindowKeys {
    SettingKey<int> Top;
    SettingKey<int> Left;
    SettingKey<int> Height;
    SettingKey<int> Width;
    SettingKey<bool> WindowState;
};

constexpr WindowKeys windowKeys(const char* section, int top, int left, int height, int width) {
    return {{section, "Top", top},
            {section, "Left", left},
            {section, "Height", height},
            {section, "Width", width},
            {section, "Window State", false}};
}

// Top, Left, Height, Width and Window State, in this order.
inline SettingsBatch& writeWindowKeys(SettingsBatch& batch, const WindowKeys& keys,
                                      const QRect& bounds, bool maximised) {
    return batch.write(keys.Top, bounds.top())
        .write(keys.Left, bounds.left())
        .write(keys.Height, bounds.height())
        .write(keys.Width, bounds.width())
        .write(keys.WindowState, maximised);
}

namespace MainKeys {
inline constexpr WindowKeys Window = windowKeys(lumvini, 0, 0, 72, 500);
inline constexpr SettingKey<bool> ToolBar{lumvini, "ToolBar", true};
inline constexpr SettingKey<bool> MessageBar{lumvini, "MessageBar", true};
inline constexpr SettingKey<int> PrintSummary{lumvini, "PrintSummary", 0};
inline constexpr SettingKey<bool> SortScreen{lumvini, "SortScreen", false};
inline constexpr SettingKey<bool> SortPrinter{lumvini, "SortPrinter", false};
// Sort fields 0 (none) to 8; orders 0 (ascending) and 1 (descending).
inline constexpr SettingKey<int> SortPrimary{lumvini, "SortPrimary", 0, 0, 8};
inline constexpr SettingKey<int> SortPrimaryOrder{lumvini, "SortPrimaryOrder", 0, 0, 1};
inline constexpr SettingKey<int> SortSecondary{lumvini, "SortSecondary", 0, 0, 8};
inline constexpr SettingKey<int> SortSecondaryOrder{lumvini, "SortSecondaryOrder", 0, 0, 1};
// Their default is the data folder of the platform, given when read.
inline constexpr SettingKey<QString> PriceFileDir{lumvini, "PriceFileDir", ""};
inline constexpr SettingKey<QString> ParcelFileDir{lumvini, "ParcelFileDir", ""};
} // namespace MainKeys

namespace ExchangeKeys {
inline constexpr SettingKey<float> Rate{exchangeini, "Rate", 1.0f};
inline constexpr SettingKey<QString> Symbol{exchangeini, "Symbol", "$"};
inline constexpr SettingKey<int> Conversion{exchangeini, "Conversion", 0};
} // namespace ExchangeKeys

namespace PriceListKeys {
// "File" and "Show" belong to the main window.
inline constexpr SettingKey<QString> File{pricelistini, "File", ""};
inline constexpr SettingKey<bool> Show{pricelistini, "Show", false};
inline constexpr WindowKeys Window = windowKeys(pricelistini, 100, 100, 334, 518);
inline constexpr SettingKey<int> Weight{pricelistini, "Weight", 1};
inline constexpr SettingKey<int> Shape{pricelistini, "Shape", 1};
} // namespace PriceListKeys

namespace ParcelListKeys {
inline constexpr SettingKey<bool> Show{parcellistini, "Show", false};
inline constexpr WindowKeys Window = windowKeys(parcellistini, 100, 100, 284, 627);
// The widths of the line grid's columns, in column order.
inline constexpr SettingKey<int> GridColWidth[] = {
    {parcellistini, "GridColWidth0", 30}, {parcellistini, "GridColWidth1", 45},
    {parcellistini, "GridColWidth2", 40}, {parcellistini, "GridColWidth3", 45},
    {parcellistini, "GridColWidth4", 40}, {parcellistini, "GridColWidth5", 43},
    {parcellistini, "GridColWidth6", 60}, {parcellistini, "GridColWidth7", 52},
    {parcellistini, "GridColWidth8", 55}, {parcellistini, "GridColWidth9", 80},
    {parcellistini, "GridColWidth10", 80}};
} // namespace ParcelListKeys

namespace SummaryKeys {
inline constexpr SettingKey<bool> Show{summaryini, "Show", false};
inline constexpr WindowKeys Window = windowKeys(summaryini, 400, 600, 311, 430);
// The kind of summary: 0 size, 1 shape, 2 purity, 3 colour. The report reads it too.
// Any other number is kept as stored: it shows no rows and prints no summary.
inline constexpr SettingKey<int> Summary{summaryini, "Summary", 0};
} // namespace SummaryKeys

namespace CalculatorKeys {
inline constexpr WindowKeys Window = windowKeys(calculatorini, 109, 0, 186, 344);
inline constexpr SettingKey<int> Type{calculatorini, "Type", 0};
inline constexpr SettingKey<int> Clear{calculatorini, "Clear", 2};
} // namespace CalculatorKeys

namespace DisclaimerKeys {
// Set means the Disclaimer is not shown at start-up, whatever the name says. The
// Disclaimer reads it as a Boolean; the main window reads it as an integer and
// shows the Disclaimer exactly when it is 0.
inline constexpr SettingKey<bool> ShowDisclaimer{disclaimerini, "Show Disclaimer", false};
inline constexpr SettingKey<int> ShowDisclaimerCode{disclaimerini, "Show Disclaimer", 0};
} // namespace DisclaimerKeys
