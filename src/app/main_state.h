#pragma once

#include "model/pricing.h"

#include <QString>

#include <string>

class QLineEdit;

// The part of the main window's state that the settings file keeps.
struct StoredState {
    // The exchange settings a new parcel starts with (the parcel reads them through
    // a reference), and the folders the file dialogs start in.
    ExchangeSettings DefaultExchange;
    std::string PriceFileDir;
    std::string ParcelFileDir;
    // Which summaries the report prints: 0 none, 1 the current one, 2 all.
    int PrintSummary = 0;
    // Whether the Parcel List and the report show the sorted view, and the sort.
    bool SortScreen = false;
    bool SortPrinter = false;
    int SortPrimary = 0;
    int SortPrimaryOrder = 0;
    int SortSecondary = 0;
    int SortSecondaryOrder = 0;

    bool operator==(const StoredState&) const = default;
};

// What the main window keeps for the other windows: they receive it through their
// constructors and read or write it while the main window lives.
struct MainWindowState : StoredState {
    // The settings file every window opens.
    QString IniFileName;
    // Line-number relay to the Calculator: setting its text to a line number edits
    // that line; "0" means no line is edited.
    QLineEdit* txtParcel = nullptr;
};
