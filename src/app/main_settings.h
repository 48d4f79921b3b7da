#pragma once

#include "model/pricing.h"
#include "platform/window_geometry.h"

#include <string>

class SettingsBatch;
class SettingsFile;

// What the main window keeps in the settings file: its own section, the exchange
// settings a new parcel starts with, the folders the file dialogs start in, and which
// child windows were open at the close.
struct MainSettings {
    // Frame position and client size. Before the first close no size is stored and
    // the bounds hold the keys' defaults.
    StoredBounds bounds;
    bool sizeStored = false;
    bool maximised = false;
    bool toolBar = true;
    bool messageBar = true;
    std::string priceFileDir;
    std::string parcelFileDir;
    ExchangeSettings exchange;
    // Which summaries the report prints: 0 none, 1 the current one, 2 all.
    int printSummary = 0;
    bool sortScreen = false;
    bool sortPrinter = false;
    int sortPrimary = 0;
    int sortPrimaryOrder = 0;
    int sortSecondary = 0;
    int sortSecondaryOrder = 0;
    bool showPriceList = false;
    bool showSummary = false;
    bool showParcelList = false;

    // Missing keys give their defaults; the data folders default to the platform's.
    void load(const SettingsFile& file);
    // Every key, the main section's first.
    void save(SettingsBatch& batch) const;

    bool operator==(const MainSettings&) const = default;
};
