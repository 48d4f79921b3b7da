#pragma once

#include "app/mdichild.h"

#include <QWidget>

#include <array>
#include <memory>

struct MainWindowState;
class FigureRow;
class ParcelListModel;
class QMdiArea;
class QMdiSubWindow;
class QTimer;
class TParcel;

namespace Ui {
class TfrmParcelList;
}

// The open parcel at a glance: eight header figures above one row per line. It
// redraws when the parcel raises its list-changed flag, and a double-click hands
// a line to the Calculator.
class TfrmParcelList : public QWidget {
    Q_OBJECT
public:
    // Creates its own frame in `area`, placed as the "Parcel List" section says. Reads
    // the screen sort of `state` and hands a double-clicked line to its txtParcel.
    TfrmParcelList(TParcel& parcel, MainWindowState& state, ChildWindowLinks links, QMdiArea* area);
    ~TfrmParcelList() override;

    QMdiSubWindow* subWindow() const { return frame_->subWindow(); }
    QTimer* ParcelListTimer = nullptr;

    void UpdateForm();
    void grdParcelDblClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

Q_SIGNALS:
    // A line number went to txtParcel, also when it was there already.
    void lineChosen();

private:
    void FormCreate();
    void FormClose(SettingsBatch& batch);
    void ParcelListTimerTimer();
    void setCaption(const QString& caption);
    // The widths of the columns without a width of the user's: each title, the widest
    // name and the largest figure whole; "#" also the parcel's largest line number.
    void fitColumns();
    // The header's figures for their texts: widens the window for a header that grew,
    // then wraps what still does not fit.
    void fitHeader();
    // The header's figures in as many rows as the window's width needs.
    void wrapHeader();
    int headerMargin() const;
    // Selects the whole of `row` and hands its line to txtParcel.
    void editRow(int row);

    TParcel& parcel_;
    MainWindowState& state_;
    std::unique_ptr<Ui::TfrmParcelList> ui;
    ParcelListModel* model_ = nullptr;
    MdiChild* frame_ = nullptr;
    std::unique_ptr<FigureRow> header_;
    // Columns whose width is the fitted one: no stored width, not sized by the user.
    std::array<bool, 11> fitted_{};
    std::array<int, 11> fittedWidth_{};
    bool fitting_ = false;
    // The right edge the header's figures needed in one row at the last redraw.
    int headerRight_ = 0;
};

// The open Parcel List, or null while it is closed.
extern TfrmParcelList* frmParcelList;
