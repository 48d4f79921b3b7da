// The main window's child windows: creating, opening and closing the Price List, Parcel
// List and Summary, bringing a window to the front, and what the Calculator asks of the
// main window.
#include "app/main.h"

#include "app/calculator.h"
#include "app/parcellist.h"
#include "app/pricelist.h"
#include "app/settings_keys.h"
#include "app/summary.h"
#include "model/parcel.h"
#include "model/price.h"
#include "platform/guard.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

void TfrmMain::buildChildWindows() {
    priceListWindow_.view = command(Command::ViewPriceList);
    priceListWindow_.window = command(Command::WindowPriceList);
    parcelListWindow_.view = command(Command::ViewParcelList);
    parcelListWindow_.window = command(Command::WindowParcelList);
    summaryWindow_.view = command(Command::ViewSummary);
    summaryWindow_.window = command(Command::WindowSummary);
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
