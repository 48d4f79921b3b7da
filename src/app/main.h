#pragma once

#include "app/calculatorhost.h"
#include "app/commands.h"
#include "app/main_state.h"
#include "app/mdichild.h"

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QLineEdit;
class QMdiArea;
class QMenu;
class QPrinter;
class QTimer;
class QToolBar;
class MessageBar;
class THistoryFiles;
class WindowPlacement;

class TParcel;
class TPrice;

// The frame of the program: menus, tool bar and message bar with every command,
// the child windows in its MDI area, the state other windows read, and the
// settings it keeps. It owns the price list and the parcel; the globals PriceList
// and Parcel point to them while it lives.
class TfrmMain : public QMainWindow, public CalculatorHost, public MainWindowState {
    Q_OBJECT
public:
    // Sets frmMain, then runs the creation steps; an error in a step goes to the
    // application-wide handler and ends the creation there.
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    QMdiArea* mdiArea() const { return mdiArea_; }
    // The shared objects; null until the creation made them.
    TParcel* parcel() const { return parcel_.get(); }
    // The parcel the commands work on; Error when the creation did not get to it.
    TParcel& openParcel() const;
    QToolBar* ToolBar1 = nullptr;
    QMenu* mnuFileRecentFiles = nullptr;
    QMenu* mnuCalculator = nullptr;
    QMenu* mnuOptionPrintSummary = nullptr;
    QMenu* mnuOptionClearAfterAdd = nullptr;
    QTimer* MainTimer = nullptr;
    THistoryFiles* HistoryFiles = nullptr;

    QAction* command(Command id) const { return commands_[static_cast<std::size_t>(id)]; }
    // A command by its objectName ("FileOpen", ...); std::invalid_argument for an unknown name.
    QAction* command(const QString& name) const;

    // The printer the report prints on, as Print Setup left it.
    QPrinter& printer();
    MessageBar* messageBar() const { return messageBar_; }

    // Commands.
    bool QuerySaveParcel();
    void FileNewExecute();
    void FileOpenExecute();
    void HistoryFilesClickHistoryItem(const QString& fileName);
    void FileSaveExecute();
    void FileSaveAsExecute();
    void FileOpenPriceListExecute();
    void FilePrintExecute();
    void FilePrintSetupExecute();
    void CalcAdjustOverrideExecute();
    void CalcClearOverrideExecute();
    void ViewParcelInfoExecute();
    void OptionExchangeRateExecute();
    void OptionSortExecute();
    void OptionDataPathsExecute();
    void HelpDisclaimerExecute();
    void HelpAboutExecute();
    void HelpSplashExecute();
    void MainTimerTimer();

    // CalculatorHost.
    QString settingsFileName() const override { return IniFileName; }
    void checkWindowCalculator() override;
    void checkClearAfterAddItem(int clearMode) override;
    void relayLineNumber(const QString& text) override;
    void showStoneInPriceList(int colour, int purity, float avgWeight, int shape) override;

    // Creates the Calculator in the MDI area; does nothing when the shared objects
    // it works on were not created.
    void CreateCalculator();

Q_SIGNALS:
    // The window accepted a close: the program's orderly end.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A Price List, Parcel List or Summary window. `create` stays empty until the
    // window exists in the program; its commands are disabled meanwhile.
    struct ChildWindow {
        QAction* view = nullptr;
        QAction* window = nullptr;
        QPointer<QMdiSubWindow> subWindow;
        std::function<QMdiSubWindow*()> create;
        std::function<void()> stopTimer;
        // Redraws the open window from the parcel or the price list.
        std::function<void()> update;
    };

    // Creation, start, first showing and close (main.cpp).
    void FormCreate();
    void afterFailedCreation();
    void readStartSettings();
    // Once a run: at the start, or at the first write that finds the file unusable.
    void reportSettingsProblem(const QString& path, const QString& problem);
    void FormShow();
    void FormClose();
    void writeCloseSettings();
    // The caption names the loaded list's month; the message bar says when none is loaded.
    void updatePriceListState();

    // Commands, menus and tool bar (main_commands.cpp).
    void buildCommands();
    void buildMenus();
    void buildToolBar();
    void connectCommands();
    // Checks `action` and clears every other command of its check group.
    void checkInGroup(QAction* action);
    void OptionPrintExecute(QAction* action);
    void OptionClearExecute(QAction* action);

    // The recent-files list and the parcel files (main_files.cpp).
    void buildHistoryFiles();
    void loadParcel(const QString& fileName);
    // The parcel was replaced: a pending Calculator edit has no line any more.
    void endCalculatorEdit();
    bool saveParcelAs();

    // The child windows (main_children.cpp).
    void buildChildWindows();
    ChildWindowLinks linksOf(ChildWindow& child);
    // The client size of a first start: large enough for the child windows at their
    // default places.
    QSize firstStartSize() const;
    void ViewToggle(ChildWindow& child);
    void WindowActivate(ChildWindow& child);
    // Restored when minimised, moved into the visible part, active and focused.
    void bringToFront(QMdiSubWindow* sub);

    // The open Summary window's kind, else the one stored at its last closing (main_print.cpp).
    int currentSummaryKind() const;

    std::array<QAction*, CommandCount> commands_{};
    QMdiArea* mdiArea_ = nullptr;
    QActionGroup* printSummaryItems_ = nullptr;
    QActionGroup* clearAfterAddItems_ = nullptr;
    ChildWindow priceListWindow_;
    ChildWindow parcelListWindow_;
    ChildWindow summaryWindow_;
    std::unique_ptr<QPrinter> printer_;
    MessageBar* messageBar_ = nullptr;
    bool firstShown_ = false;
    bool settingsProblemSaid_ = false;
    WindowPlacement* placement_ = nullptr;
    std::unique_ptr<TPrice> priceList_;
    std::unique_ptr<TParcel> parcel_;
};

extern TfrmMain* frmMain;

// The main window (its creation steps), then the Calculator, then the first showing.
std::unique_ptr<TfrmMain> createMainWindows();
