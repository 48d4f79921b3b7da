#pragma once

#include "app/main_state.h"
#include "platform/window_geometry.h"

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
    // The exchange settings, the data folders, the report's summaries and the sort.
    StoredState state;
    bool showPriceList = false;
    bool showSummary = false;
    bool showParcelList = false;

    // Missing keys give their defaults; the data folders default to the platform's.
    void load(const SettingsFile& file);
    // Every key, the main section's first.
    void save(SettingsBatch& batch) const;

    bool operator==(const MainSettings&) const = default;
};
