#pragma once

#include <cstddef>

// The main window's commands, in the order of its command table. Their names are
// the actions' objectNames.
enum class Command : int {
    FileNew,
    FileOpen,
    FileSave,
    FileSaveAs,
    FileOpenPriceList,
    FilePrint,
    FilePrintSetup,
    FileExit,
    CalcAdjustOverride,
    CalcClearOverride,
    CalcSingleStone,
    CalcMultipleStone,
    CalcAverageWeight,
    ViewParcelInfo,
    ViewPriceList,
    ViewParcelList,
    ViewSummary,
    OptionExchangeRate,
    OptionSort,
    OptionDataPaths,
    OptionPrintNoSummary,
    OptionPrintCurrentSummary,
    OptionPrintAllSummary,
    OptionClearNothing,
    OptionClearWeight,
    OptionClearValues,
    OptionClearAll,
    OptionShowToolbar,
    OptionShowMessagebar,
    WindowCalculator,
    WindowPriceList,
    WindowParcelList,
    WindowSummary,
    HelpContents,
    HelpDisclaimer,
    HelpAbout,
    HelpSplash,
};

inline constexpr std::size_t CommandCount = static_cast<std::size_t>(Command::HelpSplash) + 1;
