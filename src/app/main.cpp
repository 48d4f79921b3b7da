#include "app/main.h"

#include "app/about.h"
#include "app/adjustoverride.h"
#include "app/calculator.h"
#include "app/clearoverride.h"
#include "app/datapaths.h"
#include "app/disclaimer.h"
#include "app/exchange.h"
#include "app/locale_format.h"
#include "app/main_settings.h"
#include "app/messagebar.h"
#include "app/parcelinfo.h"
#include "app/parcellist.h"
#include "app/pictures.h"
#include "app/pricelist.h"
#include "app/settings_keys.h"
#include "app/sort.h"
#include "app/splash.h"
#include "app/summary.h"
#include "components/historyfiles.h"
#include "model/errors.h"
#include "model/grades.h"
#include "model/parcel.h"
#include "model/price.h"
#include "platform/guard.h"
#include "platform/help.h"
#include "platform/program_paths.h"
#include "platform/prompts.h"
#include "platform/settings_file.h"
#include "platform/window_placement.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPrinter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

TfrmMain* frmMain = nullptr;

TfrmMain::TfrmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName("frmMain");
    setWindowTitle("Lumivant - ");
    setWindowIcon(programIcon());

    placement_ = new WindowPlacement(*this);
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName("MDIClient");
    // The stored size may be a strip no taller than the bars.
    mdiArea_->setMinimumSize(1, 1);
    // A child outside the visible part can always be scrolled to.
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea_);

    txtParcel = new QLineEdit("0", this);
    txtParcel->setObjectName("txtParcel");
    txtParcel->hide();

    buildCommands();
    buildMenus();
    buildToolBar();

    statusBar()->setObjectName("StatusBar1");
    statusBar()->setVisible(false); // until the settings say
    messageBar_ = new MessageBar(*this);

    MainTimer = new QTimer(this);
    MainTimer->setObjectName("MainTimer");
    MainTimer->setInterval(1000);

    HistoryFiles = new THistoryFiles(this);
    HistoryFiles->setObjectName("HistoryFiles");
    HistoryFiles->SetMaxItems(10);
    HistoryFiles->SetIniKey("History Files");
    HistoryFiles->SetShowFullPath(false);
    HistoryFiles->SetFileMustExist(true);
    HistoryFiles->SetParentMenu(mnuFileRecentFiles);
    HistoryFiles->OnClickHistoryItem = [this](THistoryFiles*, QAction*, const QString& name) {
        HistoryFilesClickHistoryItem(name);
    };

    priceListWindow_.view = command(Command::ViewPriceList);
    priceListWindow_.window = command(Command::WindowPriceList);
    parcelListWindow_.view = command(Command::ViewParcelList);
    parcelListWindow_.window = command(Command::WindowParcelList);
    summaryWindow_.view = command(Command::ViewSummary);
    summaryWindow_.window = command(Command::WindowSummary);
    buildChildWindows();

    connectCommands();
    installHelpKey(this);

    frmMain = this;
    if (!guarded([this] { FormCreate(); }))
        afterFailedCreation();
}

TParcel& TfrmMain::openParcel() const {
    if (!parcel_)
        throw Error("No parcel is open");
    return *parcel_;
}

TfrmMain::~TfrmMain() {
    // The Calculator lives inside the MDI area; it goes first, while the objects it
    // works on still exist.
    delete mdiArea_;
    mdiArea_ = nullptr;
    frmCalculator = nullptr;
    if (parcel_) {
        if (Parcel == parcel_.get())
            Parcel = nullptr;
        if (PriceList == priceList_.get())
            PriceList = nullptr;
        ColourList.Clear();
        PurityList.Clear();
        ShapeList.Clear();
        ColourGroupList.Clear();
        PurityGroupList.Clear();
        ShapeGroupList.Clear();
    }
    if (frmMain == this)
        frmMain = nullptr;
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

void TfrmMain::FormCreate() {
    CurrentFormatSettings() = formatSettingsFromLocale(QLocale());
    ProgramDir = programDir();
    ensureConfigDir();
    IniFileName = settingsFilePath();
    HistoryFiles->SetIniFile(IniFileName);

    priceList_ = std::make_unique<TPrice>();
    PriceList = priceList_.get();
    parcel_ = std::make_unique<TParcel>(*priceList_, DefaultExchange);
    Parcel = parcel_.get();
    // Adding to a parcel without a weight asks for the parcel information first.
    parcel_->ParcelInfoRequest = [this] { ViewParcelInfoExecute(); };
    BuildGradeLists();

    readStartSettings();

    updatePriceListState();
    HistoryFiles->UpdateParentMenu();
    // The help finds its file through programDir(), the folder kept in ProgramDir.
    MainTimer->start();
}

void TfrmMain::afterFailedCreation() {
    // Commands that need an object the creation did not get to stay off.
    if (!parcel_ || !priceList_) {
        for (Command id :
             {Command::FileNew, Command::FileOpen, Command::FileSave, Command::FileSaveAs,
              Command::FileOpenPriceList, Command::FilePrint, Command::ViewParcelInfo,
              Command::CalcSingleStone, Command::CalcMultipleStone, Command::CalcAverageWeight,
              Command::OptionExchangeRate, Command::OptionSort, Command::OptionDataPaths})
            command(id)->setEnabled(false);
        for (QAction* action : clearAfterAddItems_->actions())
            action->setEnabled(false);
        mnuFileRecentFiles->setEnabled(false);
        return;
    }
    // The parcel exists: Save and Save As still follow it.
    MainTimer->start();
}

void TfrmMain::readStartSettings() {
    SettingsFile ini(IniFileName);
    if (ini.hadNulBytes())
        reportUnhandledError("The settings file " + IniFileName +
                             " holds NUL bytes; they are left out");
    MainSettings settings;
    settings.load(ini);
    // Placed before the Disclaimer: the dialog makes the window native, and a window
    // placed after that is placed by its client area, not by its frame.
    placement_->restore(settings.sizeStored ? std::optional(settings.bounds) : std::nullopt,
                        firstStartSize());
    setWindowState(settings.maximised ? Qt::WindowMaximized : Qt::WindowNoState);

    if (ini.read(DisclaimerKeys::ShowDisclaimerCode) == 0)
        HelpDisclaimerExecute();

    command(Command::OptionShowToolbar)->setChecked(settings.toolBar);
    ToolBar1->setVisible(settings.toolBar);
    command(Command::OptionShowMessagebar)->setChecked(settings.messageBar);
    statusBar()->setVisible(settings.messageBar);

    // The price list is asked for in the stored folder.
    PriceFileDir = settings.priceFileDir;
    ParcelFileDir = settings.parcelFileDir;
    QString priceFile = ini.read(PriceListKeys::File);
    if (!QFileInfo(priceFile).isFile())
        priceFile.clear();
    // A list that cannot be read is reported and the start goes on: the settings
    // below must still be taken, or the close would write their defaults over them.
    guarded([&] {
        if (priceFile.isEmpty())
            FileOpenPriceListExecute();
        else
            priceList_->LoadFromFile(priceFile.toStdString());
    });

    DefaultExchange = settings.exchange;
    PrintSummary = settings.printSummary;
    printSummaryItems_->actions().at(PrintSummary)->setChecked(true);
    SortScreen = settings.sortScreen;
    SortPrinter = settings.sortPrinter;
    SortPrimary = settings.sortPrimary;
    SortPrimaryOrder = settings.sortPrimaryOrder;
    SortSecondary = settings.sortSecondary;
    SortSecondaryOrder = settings.sortSecondaryOrder;
    parcel_->SetSortOrder(SortPrimary, SortPrimaryOrder, SortSecondary, SortSecondaryOrder);
}

QSize TfrmMain::firstStartSize() const {
    // Room for every child window at its default place and size, and for the bars.
    QRect children;
    for (const WindowKeys* keys : {&CalculatorKeys::Window, &ParcelListKeys::Window,
                                   &SummaryKeys::Window, &PriceListKeys::Window})
        children |= QRect(keys->Left.defaultValue, keys->Top.defaultValue, keys->Width.defaultValue,
                          keys->Height.defaultValue);
    return QSize(children.right() + 1, children.bottom() + 1 + menuBar()->sizeHint().height() +
                                           ToolBar1->sizeHint().height() +
                                           statusBar()->sizeHint().height());
}

void TfrmMain::updatePriceListState() {
    setWindowTitle("Lumivant - " +
                   (priceList_ ? QString::fromStdString(priceList_->DateText) : QString()));
    // Without a list every stone is priced at 0 and can still be added.
    const bool loaded = priceList_ && !priceList_->FileName.empty();
    messageBar_->setNote(
        loaded ? QString()
               : QStringLiteral(
                     "No price list loaded: stones are priced at 0. Use File > Open Price List."));
}

void TfrmMain::CreateCalculator() {
    if (!priceList_ || !parcel_ || IniFileName.isEmpty())
        return;
    frmCalculator = new TfrmCalculator(*parcel_, *priceList_, *this, mdiArea_);
}

std::unique_ptr<TfrmMain> createMainWindows() {
    auto main = std::make_unique<TfrmMain>();
    guarded([&] { main->CreateCalculator(); });
    main->show();
    return main;
}

void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (firstShown_)
        return;
    firstShown_ = true;
    guarded([this] { FormShow(); });
}

void TfrmMain::FormShow() {
    placement_->keepOnScreens();
    if (frmCalculator) {
        frmCalculator->subWindow()->show();
        // The stored size may be a strip of bars; a Calculator nobody can see would
        // leave the program unusable.
        placement_->makeRoomFor(*frmCalculator->subWindow());
    }
    if (IniFileName.isEmpty())
        return;
    MainSettings settings;
    settings.load(SettingsFile(IniFileName));
    // Running the command does nothing while it is disabled.
    if (settings.showPriceList)
        priceListWindow_.view->trigger();
    if (settings.showSummary)
        summaryWindow_.view->trigger();
    if (settings.showParcelList)
        parcelListWindow_.view->trigger();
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

void TfrmMain::closeEvent(QCloseEvent* event) {
    bool goAhead = false;
    guarded([&] { goAhead = QuerySaveParcel(); });
    if (!goAhead) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
    Q_EMIT closed();
}

void TfrmMain::FormClose() {
    // Each step runs even when one before it failed, so the program can always be left.
    guarded([this] { writeCloseSettings(); });
    guarded([this] {
        for (ChildWindow* child : {&summaryWindow_, &parcelListWindow_})
            if (child->subWindow && child->stopTimer)
                child->stopTimer();
        MainTimer->stop();
    });
    guarded([] {
        if (frmCalculator)
            frmCalculator->storeSettings();
    });
    for (ChildWindow* child : {&priceListWindow_, &summaryWindow_, &parcelListWindow_})
        guarded([child] {
            if (child->subWindow)
                child->subWindow->close();
        });
}

void TfrmMain::writeCloseSettings() {
    if (IniFileName.isEmpty())
        return;
    MainSettings settings;
    // The position is the frame's, as it is read back with move().
    settings.bounds = placement_->boundsToStore();
    settings.maximised = isMaximized();
    settings.toolBar = command(Command::OptionShowToolbar)->isChecked();
    settings.messageBar = command(Command::OptionShowMessagebar)->isChecked();
    settings.priceFileDir = PriceFileDir;
    settings.parcelFileDir = ParcelFileDir;
    settings.exchange = DefaultExchange;
    settings.printSummary = PrintSummary;
    settings.sortScreen = SortScreen;
    settings.sortPrinter = SortPrinter;
    settings.sortPrimary = SortPrimary;
    settings.sortPrimaryOrder = SortPrimaryOrder;
    settings.sortSecondary = SortSecondary;
    settings.sortSecondaryOrder = SortSecondaryOrder;
    settings.showPriceList = !priceListWindow_.subWindow.isNull();
    settings.showSummary = !summaryWindow_.subWindow.isNull();
    settings.showParcelList = !parcelListWindow_.subWindow.isNull();
    SettingsBatch batch(IniFileName);
    settings.save(batch);
    batch.commit();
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

void TfrmMain::buildChildWindows() {
    priceListWindow_.create = [this]() -> QMdiSubWindow* {
        if (!priceList_)
            return nullptr;
        return (new TfrmPriceList(*priceList_, linksOf(priceListWindow_), mdiArea_))->subWindow();
    };
    priceListWindow_.update = [this] {
        if (!frmPriceList)
            return;
        frmPriceList->ShowFileName();
        frmPriceList->RefreshList();
    };
    summaryWindow_.create = [this]() -> QMdiSubWindow* {
        if (!priceList_ || !parcel_)
            return nullptr;
        return (new TfrmSummary(*parcel_, *priceList_, linksOf(summaryWindow_), mdiArea_))
            ->subWindow();
    };
    parcelListWindow_.create = [this]() -> QMdiSubWindow* {
        if (!parcel_)
            return nullptr;
        auto* list = new TfrmParcelList(*parcel_, *this, linksOf(parcelListWindow_), mdiArea_);
        // The line is loaded for editing: the Calculator comes forward to take it.
        connect(list, &TfrmParcelList::lineChosen, this, guardedSlot([this] {
                    command(Command::WindowCalculator)->trigger();
                    if (frmCalculator)
                        frmCalculator->focusFirstField();
                }));
        return list->subWindow();
    };
    parcelListWindow_.stopTimer = [] {
        if (frmParcelList)
            frmParcelList->ParcelListTimer->stop();
    };
    parcelListWindow_.update = [] {
        if (frmParcelList)
            frmParcelList->UpdateForm();
    };
    summaryWindow_.stopTimer = [] {
        if (frmSummary)
            frmSummary->SummeryTimer->stop();
    };
    summaryWindow_.update = [] {
        if (frmSummary)
            frmSummary->RefreshSizeLabels();
    };
}

ChildWindowLinks TfrmMain::linksOf(ChildWindow& child) {
    QAction* window = child.window;
    return {IniFileName, child.view, window, [this, window] { checkInGroup(window); }};
}

void TfrmMain::ViewToggle(ChildWindow& child) {
    // The action has already inverted its check.
    if (child.view->isChecked()) {
        if (child.create)
            child.subWindow = child.create();
        if (!child.subWindow) {
            child.view->setChecked(false);
            return;
        }
        child.subWindow->show();
    } else {
        if (child.subWindow)
            child.subWindow->close();
        child.subWindow = nullptr;
    }
}

void TfrmMain::WindowActivate(ChildWindow& child) {
    checkInGroup(child.window);
    if (child.subWindow)
        bringToFront(child.subWindow);
}

void TfrmMain::bringToFront(QMdiSubWindow* sub) {
    if (sub->isMinimized())
        sub->showNormal();
    else
        sub->show();
    // Into the visible part of the MDI area: moved as little as needed, its top-left corner
    // first when it is larger than that part.
    if (!sub->isMaximized()) {
        const QSize room = mdiArea_->viewport()->size();
        const QRect bounds = sub->geometry();
        sub->move(std::clamp(bounds.left(), 0, std::max(0, room.width() - bounds.width())),
                  std::clamp(bounds.top(), 0, std::max(0, room.height() - bounds.height())));
    }
    mdiArea_->setActiveSubWindow(sub);
    sub->raise();
    // Already active, it keeps its own focus field; the keyboard goes back there.
    if (QWidget* content = sub->widget(); content && !content->isAncestorOf(focusWidget())) {
        QWidget* last = content->focusWidget();
        (last ? last : content)->setFocus(Qt::OtherFocusReason);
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

void TfrmMain::checkWindowCalculator() {
    checkInGroup(command(Command::WindowCalculator));
}

void TfrmMain::relayLineNumber(const QString& text) {
    txtParcel->setText(text);
}

void TfrmMain::showStoneInPriceList(int colour, int purity, float avgWeight, int shape) {
    if (frmPriceList)
        frmPriceList->ShowStone(colour, purity, avgWeight, shape);
}

void TfrmMain::MainTimerTimer() {
    if (!parcel_)
        return;
    command(Command::FilePrint)->setEnabled(parcel_->ParcelWeight() != 0);
    command(Command::FileSaveAs)->setEnabled(parcel_->ParcelWeight() != 0);
    command(Command::FileSave)->setEnabled(parcel_->Modified());
}

QPrinter& TfrmMain::printer() {
    if (!printer_)
        printer_ = std::make_unique<QPrinter>();
    return *printer_;
}

void TfrmMain::FilePrintSetupExecute() {
    prompts().printerSetup(printer(), "Printer Setup");
}

void TfrmMain::CalcAdjustOverrideExecute() {
    TfrmAdjustOverride dialog(openParcel(), this);
    dialog.exec();
}

void TfrmMain::CalcClearOverrideExecute() {
    TfrmClearOverride dialog(openParcel(), this);
    dialog.exec();
}

void TfrmMain::ViewParcelInfoExecute() {
    TfrmParcelInfo dialog(openParcel(), this);
    dialog.exec();
}

void TfrmMain::OptionExchangeRateExecute() {
    TfrmExchange dialog(DefaultExchange, this);
    dialog.exec();
}

void TfrmMain::OptionDataPathsExecute() {
    TfrmDataPaths dialog(*this, this);
    dialog.exec();
}

void TfrmMain::OptionSortExecute() {
    {
        TfrmSort dialog(*this, this);
        dialog.exec();
    }
    // Whichever way the dialog closed, the parcel takes the settings and the list redraws.
    parcel_->SetSortOrder(SortPrimary, SortPrimaryOrder, SortSecondary, SortSecondaryOrder);
    parcel_->ListChanged = true;
}

void TfrmMain::HelpDisclaimerExecute() {
    TfrmDisclaimer dialog(IniFileName, this);
    dialog.exec();
}

void TfrmMain::HelpAboutExecute() {
    TfrmAbout dialog(this);
    dialog.exec();
}

void TfrmMain::HelpSplashExecute() {
    showSplash();
}
