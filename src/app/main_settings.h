#pragma once

// Sections and keys of the settings file that the main window reads and writes.
namespace MainSettings {

inline constexpr char lumvini[] = "Lumivant";
inline constexpr char calculatorini[] = "Calculator";
inline constexpr char pricelistini[] = "Price List";
inline constexpr char parcellistini[] = "Parcel List";
inline constexpr char summaryini[] = "Summary";
inline constexpr char exchangeini[] = "Exchange Rate";
inline constexpr char disclaimerini[] = "Disclaimer";

template <class T> struct Key {
    const char* key;
    T defaultValue;
};

// [Lumivant], in the order they are written at close.
inline constexpr Key<int> Top{"Top", 0};
inline constexpr Key<int> Left{"Left", 0};
inline constexpr Key<int> Height{"Height", 72};
inline constexpr Key<int> Width{"Width", 500};
inline constexpr Key<bool> WindowState{"Window State", false};
inline constexpr Key<bool> ToolBar{"ToolBar", true};
inline constexpr Key<bool> MessageBar{"MessageBar", true};
inline constexpr Key<int> PrintSummaryKey{"PrintSummary", 0};
inline constexpr Key<bool> SortScreenKey{"SortScreen", false};
inline constexpr Key<bool> SortPrinterKey{"SortPrinter", false};
inline constexpr Key<int> SortPrimaryKey{"SortPrimary", 0};
inline constexpr Key<int> SortPrimaryOrderKey{"SortPrimaryOrder", 0};
inline constexpr Key<int> SortSecondaryKey{"SortSecondary", 0};
inline constexpr Key<int> SortSecondaryOrderKey{"SortSecondaryOrder", 0};
// Text keys; their default is the data folder of the platform.
inline constexpr char PriceFileDirKey[] = "PriceFileDir";
inline constexpr char ParcelFileDirKey[] = "ParcelFileDir";

// [Price List], [Summary], [Parcel List]: whether the window was open (Boolean, false).
inline constexpr char ShowKey[] = "Show";
// [Price List]: the last price list chosen (text, empty).
inline constexpr char PriceFileKey[] = "File";

// [Exchange Rate]
inline constexpr Key<float> Rate{"Rate", 1.0f};
inline constexpr char SymbolKey[] = "Symbol"; // text, "$"
inline constexpr Key<int> Conversion{"Conversion", 0};

// [Disclaimer], read as an integer: 0 shows the Disclaimer at start-up.
inline constexpr Key<int> ShowDisclaimer{"Show Disclaimer", 0};

} // namespace MainSettings
