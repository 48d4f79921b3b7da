#pragma once

#include "app/mdichild.h"

#include <QPoint>
#include <QWidget>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

struct MainWindowState;
class FigureRow;
class ParcelListModel;
class QMdiArea;
class QMdiSubWindow;
class QModelIndex;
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
    // The widths of the columns without a width of the user's: the title, every name and
    // the widest cell of the parcel shown whole, and at least the form's width.
    void fitColumns();
    // Widens the window for a header or columns that grew.
    void fitWidth();
    // The right edge the grid needs to show every column beside its vertical scroll bar.
    int columnsRight() const;
    // The header's figures in as many rows as the window's width needs.
    void wrapHeader();
    // Shows the grid from its first line and column, or keeps the row and column of
    // `current` (the last row where it no longer exists) current and in view.
    void showPlace(bool fromTheStart, const QModelIndex& current);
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
    // The least fitted width of each column: its form's width, title and names.
    std::array<int, 11> leastWidth_{};
    bool fitting_ = false;
    // The parcel's generation last shown; none yet, so the first redraw starts at line 1.
    std::optional<uint64_t> shownGeneration_;
    // The right edges the header's figures in one row and the columns needed at the last
    // redraw; at first what a window of a stored width is not widened for.
    int headerRight_ = 0;
    int gridRight_ = std::numeric_limits<int>::max();
    // The header's need with no figures shown.
    int headerLeast_ = 0;
    // Where the window stands while it is still at the place it was given for want of a
    // stored one; it may then move left to show its columns. Empty once the user placed it.
    std::optional<QPoint> givenPlace_;
};

// The open Parcel List, or null while it is closed.
extern TfrmParcelList* frmParcelList;
