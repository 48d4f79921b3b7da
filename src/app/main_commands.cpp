// The main window's commands, menus and tool bar.
#include "app/main.h"

#include "app/pictures.h"
#include "components/historyfiles.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

struct CommandEntry {
    const char* name;
    const char* caption;
    const char* key;
    const char* hint; // "short|long"; a hint without "|" serves as both
    int tag;
    int image; // -1: none
};

constexpr CommandEntry commandTable[] = {
    {"FileNew", "&New...", "Ctrl+N", "New|Start a new parcel file", 0, 0},
    {"FileOpen", "&Open...", "Ctrl+O", "Open|Opens an existing file", 0, 1},
    {"FileSave", "&Save", "Ctrl+S", "Save|Save current parcel file", 0, 2},
    {"FileSaveAs", "Save &As...", "", "Save As|Saves the parcel file with a new name", 0, -1},
    {"FileOpenPriceList", "Open Price &List...", "", "Open Price List|Opens a Price List file", 0,
     -1},
    {"FilePrint", "&Print...", "Ctrl+P", "Print|Print the parcel file", 0, 3},
    {"FilePrintSetup", "Print Set&up", "", "Print Setup|Set up printer", 0, -1},
    {"FileExit", "&Exit", "Alt+F4", "Exit|Quit the program", 0, 4},
    {"CalcAdjustOverride", "&Adjust Override Prices...", "", "Adjust|Adjust prices with overrides",
     0, 5},
    {"CalcClearOverride", "&Clear Override Prices...", "", "Clear|Clear override prices", 0, 6},
    {"CalcSingleStone", "&Single Stone Calculator", "", "Single|Select single stone calculator", 0,
     7},
    {"CalcMultipleStone", "&Multiple Stone Calculator", "",
     "Multiple|Select multiple stone calculator", 1, 8},
    {"CalcAverageWeight", "Average &Weight Calculator", "",
     "Average|Select average weight calculator", 2, 9},
    {"ViewParcelInfo", "Parcel &Information...", "", "Info|View parcel information", 0, -1},
    {"ViewPriceList", "&Price List", "", "Price List|Display the price list window", 0, 10},
    {"ViewParcelList", "P&arcel List", "", "Parcel List|Display the parcel list window", 0, 11},
    {"ViewSummary", "&Summary", "", "Summary|Display the summary window", 0, 12},
    {"OptionExchangeRate", "&Exchange Rate...", "",
     "Exchange Rate|Display the exchange rate options", 0, -1},
    {"OptionSort", "&Sort...", "", "Sort|Display sort options", 0, -1},
    {"OptionDataPaths", "Data Paths...", "", "Data Paths|Set data paths", 0, -1},
    {"OptionPrintNoSummary", "Print &No Summary", "", "No Summary|No summary is printed", 0, -1},
    {"OptionPrintCurrentSummary", "Print &Current Summary", "",
     "Current Summary|Print the current summary", 1, -1},
    {"OptionPrintAllSummary", "Print &All Summaries", "", "All Summaries|Print all summaries", 2,
     -1},
    {"OptionClearNothing", "Clear &Nothing", "", "Clear Nothing|Nothing is cleared", 0, -1},
    {"OptionClearWeight", "Clear &Weight", "", "Clear Weight|Clar the weight field", 1, -1},
    {"OptionClearValues", "Clear &Values", "", "Clear Values|Clear all numerical values", 2, -1},
    {"OptionClearAll", "Clear &All", "", "Clear All|Clear all fields", 3, -1},
    {"OptionShowToolbar", "Show &Toolbar", "", "Toggle Toolbar|Show or hide toolbar", 0, -1},
    {"OptionShowMessagebar", "Show &Messagebar", "", "Toggle Messagebar|Show or hide messagebar", 0,
     -1},
    {"WindowCalculator", "&Calculator", "", "Calculator|Select Calculator Window", 0, -1},
    {"WindowPriceList", "&Price List", "", "Price List|Select Price List window", 0, -1},
    {"WindowParcelList", "Parcel &List", "", "Parcel List|Select Parcel List window", 0, -1},
    {"WindowSummary", "&Summary", "", "Summary|Select Summary window", 0, -1},
    {"HelpContents", "&Contents", "", "Help Contents", 0, 16},
    {"HelpDisclaimer", "&Disclaimer...", "", "Disclaimer|Display disclaimer window", 0, -1},
    {"HelpAbout", "&About...", "", "About|Display the about window", 0, -1},
    {"HelpSplash", "Startup Screen...", "", "", 0, -1},
};

// Commands that check themselves when chosen, and the toggles.
constexpr const char* checkCommands[] = {"CalcSingleStone",       "CalcMultipleStone",
                                         "CalcAverageWeight",     "WindowCalculator",
                                         "WindowPriceList",       "WindowParcelList",
                                         "WindowSummary",         "ViewPriceList",
                                         "ViewParcelList",        "ViewSummary",
                                         "OptionShowToolbar",     "OptionShowMessagebar",
                                         "OptionPrintNoSummary",  "OptionPrintCurrentSummary",
                                         "OptionPrintAllSummary", "OptionClearNothing",
                                         "OptionClearWeight",     "OptionClearValues",
                                         "OptionClearAll"};

} // namespace

void TfrmMain::buildCommands() {
    for (const CommandEntry& entry : commandTable) {
        auto* action = new QAction(QString::fromUtf8(entry.caption), this);
        action->setObjectName(QString::fromLatin1(entry.name));
        if (*entry.key)
            action->setShortcut(QKeySequence(QString::fromLatin1(entry.key)));
        const QString hint = QString::fromUtf8(entry.hint);
        const qsizetype bar = hint.indexOf(u'|');
        action->setToolTip(bar < 0 ? hint : hint.left(bar));
        action->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
        action->setData(entry.tag);
        if (entry.image >= 0)
            action->setIcon(toolBarIcon(entry.image));
        addAction(action); // shortcuts work while the window is active
    }
    for (const char* name : checkCommands)
        command(QString::fromLatin1(name))->setCheckable(true);

    // The print-summary and clear-after-add marks are radio items of their submenus.
    printSummaryItems_ = new QActionGroup(this);
    for (const char* name :
         {"OptionPrintNoSummary", "OptionPrintCurrentSummary", "OptionPrintAllSummary"})
        printSummaryItems_->addAction(command(QString::fromLatin1(name)));
    clearAfterAddItems_ = new QActionGroup(this);
    for (const char* name :
         {"OptionClearNothing", "OptionClearWeight", "OptionClearValues", "OptionClearAll"})
        clearAfterAddItems_->addAction(command(QString::fromLatin1(name)));

    command("FileSave")->setEnabled(false);
    command("FilePrint")->setEnabled(false);
    for (const char* name : {"WindowPriceList", "WindowParcelList", "WindowSummary"})
        command(QString::fromLatin1(name))->setVisible(false);
}

QAction* TfrmMain::command(const QString& name) const {
    return findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

void TfrmMain::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");
    auto add = [this](QMenu* menu, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            if (QString::fromLatin1(name) == "-")
                menu->addSeparator();
            else
                menu->addAction(command(QString::fromLatin1(name)));
        }
    };

    QMenu* file = bar->addMenu("&File");
    file->setObjectName("mnuFile");
    add(file, {"FileNew", "FileOpen"});
    mnuFileRecentFiles = file->addMenu("Recent Files...");
    mnuFileRecentFiles->setObjectName("mnuFileRecentFiles");
    mnuFileRecentFiles->addSeparator()->setVisible(false);
    add(file, {"FileSave", "FileSaveAs", "-", "FileOpenPriceList", "-", "FilePrint"});
    // The menu item names the dialog it opens; the command keeps its shorter caption.
    auto* printSetupItem = new QAction("Print Set&up...", file);
    printSetupItem->setObjectName("mnuFilePrintSetup");
    printSetupItem->setStatusTip(command("FilePrintSetup")->statusTip());
    connect(printSetupItem, &QAction::triggered, command("FilePrintSetup"), &QAction::trigger);
    file->addAction(printSetupItem);
    add(file, {"-", "FileExit"});

    mnuCalculator = bar->addMenu("&Calculator");
    mnuCalculator->setObjectName("mnuCalculator");
    add(mnuCalculator, {"CalcAdjustOverride", "CalcClearOverride", "-", "CalcSingleStone",
                        "CalcMultipleStone", "CalcAverageWeight"});

    QMenu* view = bar->addMenu("&View");
    view->setObjectName("mnuView");
    add(view, {"ViewParcelInfo", "-", "ViewPriceList", "ViewParcelList", "ViewSummary"});

    QMenu* options = bar->addMenu("&Options");
    options->setObjectName("mnuOptions");
    add(options, {"OptionExchangeRate", "OptionSort", "OptionDataPaths", "-"});
    mnuOptionPrintSummary = options->addMenu("&Print Summary");
    mnuOptionPrintSummary->setObjectName("mnuOptionPrintSummary");
    add(mnuOptionPrintSummary,
        {"OptionPrintNoSummary", "OptionPrintCurrentSummary", "OptionPrintAllSummary"});
    mnuOptionClearAfterAdd = options->addMenu("&Clear After Add");
    mnuOptionClearAfterAdd->setObjectName("mnuOptionClearAfterAdd");
    add(mnuOptionClearAfterAdd,
        {"OptionClearNothing", "OptionClearWeight", "OptionClearValues", "OptionClearAll"});
    add(options, {"-", "OptionShowToolbar", "OptionShowMessagebar"});

    QMenu* window = bar->addMenu("&Window");
    window->setObjectName("mnuWindow");
    add(window, {"WindowCalculator", "WindowPriceList", "WindowParcelList", "WindowSummary"});

    QMenu* help = bar->addMenu("&Help");
    help->setObjectName("mnuHelp");
    add(help, {"HelpContents", "-", "HelpDisclaimer", "HelpAbout", "HelpSplash"});
}

void TfrmMain::buildToolBar() {
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setWindowTitle("Toolbar");
    ToolBar1->setMovable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->toggleViewAction()->setVisible(false);
    addToolBar(ToolBar1);
    for (const char* name :
         {"FileNew", "FileOpen", "FileSave", "-", "FilePrint", "-", "CalcAdjustOverride",
          "CalcClearOverride", "-", "CalcSingleStone", "-", "CalcMultipleStone",
          "CalcAverageWeight", "-", "ViewPriceList", "ViewParcelList", "ViewSummary"}) {
        if (QString::fromLatin1(name) == "-")
            ToolBar1->addSeparator();
        else
            ToolBar1->addAction(command(QString::fromLatin1(name)));
    }
    ToolBar1->setVisible(false); // until the settings say
}
