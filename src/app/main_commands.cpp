// The main window's commands, menus and tool bar.
#include "app/main.h"

#include "app/calculator.h"
#include "app/pictures.h"
#include "components/historyfiles.h"
#include "platform/guard.h"
#include "platform/help.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <iterator>
#include <optional>
#include <stdexcept>

namespace {

struct CommandEntry {
    Command id;
    const char* name;
    const char* caption;
    const char* key;
    const char* hint; // "short|long"; a hint without "|" serves as both
    int tag;
    int image; // -1: none
};

constexpr CommandEntry commandTable[] = {
    {Command::FileNew, "FileNew", "&New...", "Ctrl+N", "New|Start a new parcel file", 0, 0},
    {Command::FileOpen, "FileOpen", "&Open...", "Ctrl+O", "Open|Opens an existing file", 0, 1},
    {Command::FileSave, "FileSave", "&Save", "Ctrl+S", "Save|Save current parcel file", 0, 2},
    {Command::FileSaveAs, "FileSaveAs", "Save &As...", "",
     "Save As|Saves the parcel file with a new name", 0, -1},
    {Command::FileOpenPriceList, "FileOpenPriceList", "Open Price &List...", "",
     "Open Price List|Opens a Price List file", 0, -1},
    {Command::FilePrint, "FilePrint", "&Print...", "Ctrl+P", "Print|Print the parcel file", 0, 3},
    {Command::FilePrintSetup, "FilePrintSetup", "Print Set&up", "", "Print Setup|Set up printer", 0,
     -1},
    {Command::FileExit, "FileExit", "&Exit", "Alt+F4", "Exit|Quit the program", 0, 4},
    {Command::CalcAdjustOverride, "CalcAdjustOverride", "&Adjust Override Prices...", "",
     "Adjust|Adjust prices with overrides", 0, 5},
    {Command::CalcClearOverride, "CalcClearOverride", "&Clear Override Prices...", "",
     "Clear|Clear override prices", 0, 6},
    {Command::CalcSingleStone, "CalcSingleStone", "&Single Stone Calculator", "",
     "Single|Select single stone calculator", 0, 7},
    {Command::CalcMultipleStone, "CalcMultipleStone", "&Multiple Stone Calculator", "",
     "Multiple|Select multiple stone calculator", 1, 8},
    {Command::CalcAverageWeight, "CalcAverageWeight", "Average &Weight Calculator", "",
     "Average|Select average weight calculator", 2, 9},
    {Command::ViewParcelInfo, "ViewParcelInfo", "Parcel &Information...", "",
     "Info|View parcel information", 0, -1},
    {Command::ViewPriceList, "ViewPriceList", "&Price List", "",
     "Price List|Display the price list window", 0, 10},
    {Command::ViewParcelList, "ViewParcelList", "P&arcel List", "",
     "Parcel List|Display the parcel list window", 0, 11},
    {Command::ViewSummary, "ViewSummary", "&Summary", "", "Summary|Display the summary window", 0,
     12},
    {Command::OptionExchangeRate, "OptionExchangeRate", "&Exchange Rate...", "",
     "Exchange Rate|Display the exchange rate options", 0, -1},
    {Command::OptionSort, "OptionSort", "&Sort...", "", "Sort|Display sort options", 0, -1},
    {Command::OptionDataPaths, "OptionDataPaths", "Data Paths...", "", "Data Paths|Set data paths",
     0, -1},
    {Command::OptionPrintNoSummary, "OptionPrintNoSummary", "Print &No Summary", "",
     "No Summary|No summary is printed", 0, -1},
    {Command::OptionPrintCurrentSummary, "OptionPrintCurrentSummary", "Print &Current Summary", "",
     "Current Summary|Print the current summary", 1, -1},
    {Command::OptionPrintAllSummary, "OptionPrintAllSummary", "Print &All Summaries", "",
     "All Summaries|Print all summaries", 2, -1},
    {Command::OptionClearNothing, "OptionClearNothing", "Clear &Nothing", "",
     "Clear Nothing|Nothing is cleared", 0, -1},
    {Command::OptionClearWeight, "OptionClearWeight", "Clear &Weight", "",
     "Clear Weight|Clar the weight field", 1, -1},
    {Command::OptionClearValues, "OptionClearValues", "Clear &Values", "",
     "Clear Values|Clear all numerical values", 2, -1},
    {Command::OptionClearAll, "OptionClearAll", "Clear &All", "", "Clear All|Clear all fields", 3,
     -1},
    {Command::OptionShowToolbar, "OptionShowToolbar", "Show &Toolbar", "",
     "Toggle Toolbar|Show or hide toolbar", 0, -1},
    {Command::OptionShowMessagebar, "OptionShowMessagebar", "Show &Messagebar", "",
     "Toggle Messagebar|Show or hide messagebar", 0, -1},
    {Command::WindowCalculator, "WindowCalculator", "&Calculator", "",
     "Calculator|Select Calculator Window", 0, -1},
    {Command::WindowPriceList, "WindowPriceList", "&Price List", "",
     "Price List|Select Price List window", 0, -1},
    {Command::WindowParcelList, "WindowParcelList", "Parcel &List", "",
     "Parcel List|Select Parcel List window", 0, -1},
    {Command::WindowSummary, "WindowSummary", "&Summary", "", "Summary|Select Summary window", 0,
     -1},
    {Command::HelpContents, "HelpContents", "&Contents", "", "Help Contents", 0, 16},
    {Command::HelpDisclaimer, "HelpDisclaimer", "&Disclaimer...", "",
     "Disclaimer|Display disclaimer window", 0, -1},
    {Command::HelpAbout, "HelpAbout", "&About...", "", "About|Display the about window", 0, -1},
    {Command::HelpSplash, "HelpSplash", "Startup Screen...", "", "", 0, -1},
};

// Commands that check themselves when chosen, and the toggles.
constexpr Command checkCommands[] = {
    Command::CalcSingleStone,       Command::CalcMultipleStone,
    Command::CalcAverageWeight,     Command::WindowCalculator,
    Command::WindowPriceList,       Command::WindowParcelList,
    Command::WindowSummary,         Command::ViewPriceList,
    Command::ViewParcelList,        Command::ViewSummary,
    Command::OptionShowToolbar,     Command::OptionShowMessagebar,
    Command::OptionPrintNoSummary,  Command::OptionPrintCurrentSummary,
    Command::OptionPrintAllSummary, Command::OptionClearNothing,
    Command::OptionClearWeight,     Command::OptionClearValues,
    Command::OptionClearAll};

static_assert(std::size(commandTable) == CommandCount);
constexpr bool inEnumOrder() {
    for (std::size_t i = 0; i < std::size(commandTable); ++i)
        if (commandTable[i].id != static_cast<Command>(i))
            return false;
    return true;
}
static_assert(inEnumOrder(), "the table lists the commands in the order of their enum");

constexpr bool sameText(const char* a, const char* b) {
    while (*a && *a == *b)
        ++a, ++b;
    return *a == *b;
}
constexpr bool namesDistinct() {
    for (std::size_t i = 0; i < std::size(commandTable); ++i)
        for (std::size_t j = i + 1; j < std::size(commandTable); ++j)
            if (sameText(commandTable[i].name, commandTable[j].name))
                return false;
    return true;
}
static_assert(namesDistinct(), "each command has a name of its own");

// An entry of a menu or the tool bar: a command or, when empty, a separator.
using BarEntry = std::optional<Command>;
constexpr BarEntry Separator = std::nullopt;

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
        commands_[static_cast<std::size_t>(entry.id)] = action;
    }
    for (Command id : checkCommands)
        command(id)->setCheckable(true);

    // The print-summary and clear-after-add marks are radio items of their submenus.
    printSummaryItems_ = new QActionGroup(this);
    for (Command id : {Command::OptionPrintNoSummary, Command::OptionPrintCurrentSummary,
                       Command::OptionPrintAllSummary})
        printSummaryItems_->addAction(command(id));
    clearAfterAddItems_ = new QActionGroup(this);
    for (Command id : {Command::OptionClearNothing, Command::OptionClearWeight,
                       Command::OptionClearValues, Command::OptionClearAll})
        clearAfterAddItems_->addAction(command(id));

    command(Command::FileSave)->setEnabled(false);
    command(Command::FilePrint)->setEnabled(false);
    for (Command id : {Command::WindowPriceList, Command::WindowParcelList, Command::WindowSummary})
        command(id)->setVisible(false);
}

QAction* TfrmMain::command(const QString& name) const {
    for (QAction* action : commands_)
        if (action->objectName() == name)
            return action;
    // A mistyped name must not reach a caller as a null action.
    throw std::invalid_argument("Unknown command " + name.toStdString());
}

void TfrmMain::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");
    auto add = [this](QMenu* menu, std::initializer_list<BarEntry> entries) {
        for (const BarEntry& entry : entries) {
            if (entry)
                menu->addAction(command(*entry));
            else
                menu->addSeparator();
        }
    };

    QMenu* file = bar->addMenu("&File");
    file->setObjectName("mnuFile");
    add(file, {Command::FileNew, Command::FileOpen});
    mnuFileRecentFiles = file->addMenu("Recent Files...");
    mnuFileRecentFiles->setObjectName("mnuFileRecentFiles");
    mnuFileRecentFiles->addSeparator()->setVisible(false);
    // Follows the file items as the recent-files list inserts and removes them.
    mnuFileRecentFiles->installEventFilter(this);
    mnuFileRecentFiles->menuAction()->setEnabled(false);
    add(file, {Command::FileSave, Command::FileSaveAs, Separator, Command::FileOpenPriceList,
               Separator, Command::FilePrint});
    // The menu item names the dialog it opens; the command keeps its shorter caption.
    auto* printSetupItem = new QAction("Print Set&up...", file);
    printSetupItem->setObjectName("mnuFilePrintSetup");
    printSetupItem->setStatusTip(command(Command::FilePrintSetup)->statusTip());
    connect(printSetupItem, &QAction::triggered, command(Command::FilePrintSetup),
            &QAction::trigger);
    file->addAction(printSetupItem);
    add(file, {Separator, Command::FileExit});

    mnuCalculator = bar->addMenu("&Calculator");
    mnuCalculator->setObjectName("mnuCalculator");
    add(mnuCalculator,
        {Command::CalcAdjustOverride, Command::CalcClearOverride, Separator,
         Command::CalcSingleStone, Command::CalcMultipleStone, Command::CalcAverageWeight});

    QMenu* view = bar->addMenu("&View");
    view->setObjectName("mnuView");
    add(view, {Command::ViewParcelInfo, Separator, Command::ViewPriceList, Command::ViewParcelList,
               Command::ViewSummary});

    QMenu* options = bar->addMenu("&Options");
    options->setObjectName("mnuOptions");
    add(options,
        {Command::OptionExchangeRate, Command::OptionSort, Command::OptionDataPaths, Separator});
    mnuOptionPrintSummary = options->addMenu("&Print Summary");
    mnuOptionPrintSummary->setObjectName("mnuOptionPrintSummary");
    add(mnuOptionPrintSummary, {Command::OptionPrintNoSummary, Command::OptionPrintCurrentSummary,
                                Command::OptionPrintAllSummary});
    mnuOptionClearAfterAdd = options->addMenu("&Clear After Add");
    mnuOptionClearAfterAdd->setObjectName("mnuOptionClearAfterAdd");
    add(mnuOptionClearAfterAdd, {Command::OptionClearNothing, Command::OptionClearWeight,
                                 Command::OptionClearValues, Command::OptionClearAll});
    add(options, {Separator, Command::OptionShowToolbar, Command::OptionShowMessagebar});

    QMenu* window = bar->addMenu("&Window");
    window->setObjectName("mnuWindow");
    add(window, {Command::WindowCalculator, Command::WindowPriceList, Command::WindowParcelList,
                 Command::WindowSummary});

    QMenu* help = bar->addMenu("&Help");
    help->setObjectName("mnuHelp");
    add(help, {Command::HelpContents, Separator, Command::HelpDisclaimer, Command::HelpAbout,
               Command::HelpSplash});
}

void TfrmMain::buildToolBar() {
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setWindowTitle("Toolbar");
    ToolBar1->setMovable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->toggleViewAction()->setVisible(false);
    addToolBar(ToolBar1);
    for (const BarEntry& entry : std::initializer_list<BarEntry>{
             Command::FileNew, Command::FileOpen, Command::FileSave, Separator, Command::FilePrint,
             Separator, Command::CalcAdjustOverride, Command::CalcClearOverride, Separator,
             Command::CalcSingleStone, Separator, Command::CalcMultipleStone,
             Command::CalcAverageWeight, Separator, Command::ViewPriceList, Command::ViewParcelList,
             Command::ViewSummary}) {
        if (entry)
            ToolBar1->addAction(command(*entry));
        else
            ToolBar1->addSeparator();
    }
    ToolBar1->setVisible(false); // until the settings say
}

void TfrmMain::connectCommands() {
    auto on = [this](Command id, auto handler) {
        connect(command(id), &QAction::triggered, this, guardedSlot(handler));
    };
    on(Command::FileNew, [this] { FileNewExecute(); });
    on(Command::FileOpen, [this] { FileOpenExecute(); });
    on(Command::FileSave, [this] { FileSaveExecute(); });
    on(Command::FileSaveAs, [this] { FileSaveAsExecute(); });
    on(Command::FileOpenPriceList, [this] { FileOpenPriceListExecute(); });
    on(Command::FilePrint, [this] { FilePrintExecute(); });
    on(Command::FilePrintSetup, [this] { FilePrintSetupExecute(); });
    on(Command::FileExit, [this] { close(); });
    on(Command::CalcAdjustOverride, [this] { CalcAdjustOverrideExecute(); });
    on(Command::CalcClearOverride, [this] { CalcClearOverrideExecute(); });
    on(Command::ViewParcelInfo, [this] { ViewParcelInfoExecute(); });
    on(Command::OptionExchangeRate, [this] { OptionExchangeRateExecute(); });
    on(Command::OptionSort, [this] { OptionSortExecute(); });
    on(Command::OptionDataPaths, [this] { OptionDataPathsExecute(); });
    on(Command::HelpContents, [] { showHelp(); });
    on(Command::HelpDisclaimer, [this] { HelpDisclaimerExecute(); });
    on(Command::HelpAbout, [this] { HelpAboutExecute(); });
    on(Command::HelpSplash, [this] { HelpSplashExecute(); });

    on(Command::CalcSingleStone, [this] {
        checkInGroup(command(Command::CalcSingleStone));
        if (frmCalculator)
            frmCalculator->SetSingleStone();
    });
    on(Command::CalcMultipleStone, [this] {
        checkInGroup(command(Command::CalcMultipleStone));
        if (frmCalculator)
            frmCalculator->SetMultipleStone();
    });
    on(Command::CalcAverageWeight, [this] {
        checkInGroup(command(Command::CalcAverageWeight));
        if (frmCalculator)
            frmCalculator->SetAverageWeight();
    });

    for (QAction* action : printSummaryItems_->actions())
        connect(action, &QAction::triggered, this,
                guardedSlot([this, action] { OptionPrintExecute(action); }));
    for (QAction* action : clearAfterAddItems_->actions())
        connect(action, &QAction::triggered, this,
                guardedSlot([this, action] { OptionClearExecute(action); }));
    on(Command::OptionShowToolbar,
       [this] { ToolBar1->setVisible(command(Command::OptionShowToolbar)->isChecked()); });
    on(Command::OptionShowMessagebar,
       [this] { statusBar()->setVisible(command(Command::OptionShowMessagebar)->isChecked()); });

    for (ChildWindow* child : {&priceListWindow_, &parcelListWindow_, &summaryWindow_}) {
        connect(child->view, &QAction::triggered, this,
                guardedSlot([this, child] { ViewToggle(*child); }));
        connect(child->window, &QAction::triggered, this,
                guardedSlot([this, child] { WindowActivate(*child); }));
    }
    on(Command::WindowCalculator, [this] {
        checkInGroup(command(Command::WindowCalculator));
        if (frmCalculator)
            bringToFront(frmCalculator->subWindow());
    });

    connect(txtParcel, &QLineEdit::textChanged, this, guardedSlot([](const QString& text) {
                if (frmCalculator)
                    frmCalculator->relayLineNumber(text);
            }));
    connect(MainTimer, &QTimer::timeout, this, guardedSlot([this] { MainTimerTimer(); }));
}

void TfrmMain::checkInGroup(QAction* action) {
    static constexpr Command group[] = {Command::CalcSingleStone,   Command::CalcMultipleStone,
                                        Command::CalcAverageWeight, Command::WindowCalculator,
                                        Command::WindowPriceList,   Command::WindowParcelList,
                                        Command::WindowSummary};
    for (Command id : group) {
        QAction* other = command(id);
        other->setChecked(other == action);
    }
}

void TfrmMain::OptionPrintExecute(QAction* action) {
    PrintSummary = action->data().toInt();
    printSummaryItems_->actions().at(PrintSummary)->setChecked(true);
}

void TfrmMain::OptionClearExecute(QAction* action) {
    const int mode = action->data().toInt();
    if (frmCalculator)
        frmCalculator->setClearMode(mode);
    checkClearAfterAddItem(mode);
}

void TfrmMain::checkClearAfterAddItem(int clearMode) {
    const QList<QAction*> items = clearAfterAddItems_->actions();
    if (clearMode >= 0 && clearMode < items.size())
        items.at(clearMode)->setChecked(true);
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    // A submenu opened while empty never opens again on X11, so an empty one cannot be
    // opened at all.
    if (watched == mnuFileRecentFiles &&
        (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved ||
         event->type() == QEvent::ActionChanged)) {
        const QList<QAction*> items = mnuFileRecentFiles->actions();
        mnuFileRecentFiles->menuAction()->setEnabled(
            std::any_of(items.begin(), items.end(), [](const QAction* item) {
                return item->isVisible() && !item->isSeparator();
            }));
    }
    return QMainWindow::eventFilter(watched, event);
}
