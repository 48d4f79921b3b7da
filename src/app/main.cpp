#include "app/main.h"

#include "app/calculator.h"
#include "app/locale_format.h"
#include "app/main_settings.h"
#include "app/messagebar.h"
#include "app/pictures.h"
#include "app/settings_keys.h"
#include "components/historyfiles.h"
#include "model/errors.h"
#include "model/grades.h"
#include "model/parcel.h"
#include "model/price.h"
#include "platform/error_handler.h"
#include "platform/guard.h"
#include "platform/help.h"
#include "platform/program_paths.h"
#include "platform/settings_file.h"
#include "platform/window_placement.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <utility>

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

    buildHistoryFiles();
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
    setUnusableSettingsFileHandler({});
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

void TfrmMain::FormCreate() {
    CurrentFormatSettings() = formatSettingsFromLocale(QLocale());
    ensureConfigDir();
    IniFileName = settingsFilePath();
    HistoryFiles->SetIniFile(IniFileName);
    // A file made unreadable since the start would drop every later write unseen.
    setUnusableSettingsFileHandler([this](const QString& path, const QString& problem) {
        reportSettingsProblem(path, problem);
    });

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
    if (!ini.problem().isEmpty())
        reportSettingsProblem(IniFileName, ini.problem());
    if (ini.hadNulBytes())
        reportFileProblem("The settings file " + IniFileName +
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

    // The folders first: the price list is asked for in the stored one.
    PriceFileDir = settings.state.PriceFileDir;
    ParcelFileDir = settings.state.ParcelFileDir;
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

    // Then the rest; the folders are the ones just taken.
    static_cast<StoredState&>(*this) = settings.state;
    printSummaryItems_->actions().at(PrintSummary)->setChecked(true);
    parcel_->SetSortOrder(SortPrimary, SortPrimaryOrder, SortSecondary, SortSecondaryOrder);
}

void TfrmMain::reportSettingsProblem(const QString& path, const QString& problem) {
    // Not a fault of the program: a plain box, and not again for every later write.
    if (std::exchange(settingsProblemSaid_, true))
        return;
    reportFileProblem("The settings file " + path + " " + problem +
                      "; the program runs on its defaults and leaves it as it is");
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
    settings.state = *this;
    settings.showPriceList = !priceListWindow_.subWindow.isNull();
    settings.showSummary = !summaryWindow_.subWindow.isNull();
    settings.showParcelList = !parcelListWindow_.subWindow.isNull();
    SettingsBatch batch(IniFileName);
    settings.save(batch);
    batch.commit();
}

void TfrmMain::MainTimerTimer() {
    if (!parcel_)
        return;
    command(Command::FilePrint)->setEnabled(parcel_->ParcelWeight() != 0);
    command(Command::FileSaveAs)->setEnabled(parcel_->ParcelWeight() != 0);
    command(Command::FileSave)->setEnabled(parcel_->Modified());
}
