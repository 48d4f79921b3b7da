#include "app/parcellist.h"

#include "app/main_state.h"
#include "app/parcellist_model.h"
#include "app/settings_keys.h"
#include "app/whole_texts.h"
#include "model/grades.h"
#include "model/numformat.h"
#include "model/parcel.h"
#include "model/parcel_list_texts.h"
#include "platform/guard.h"
#include "platform/help.h"
#include "platform/settings_file.h"
#include "ui_parcellist.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <limits>

TfrmParcelList* frmParcelList = nullptr;

namespace {
using ParcelListKeys::GridColWidth;
const QString CaptionPrefix = QStringLiteral("Parcel List - ");
// The header panel's room below its figures, as the form has it.
constexpr int PanelBottomMargin = 9;
// The least room between two captions' texts, so that each reads as its own.
constexpr int CaptionGap = 8;
static_assert(std::size(GridColWidth) == plcColumnCount);

QStringList names(const TGradeList& detailed, const TGradeList& groups) {
    QStringList texts;
    for (const TGradeList* list : {&detailed, &groups})
        for (int code = 0; code < list->Count(); ++code)
            texts << QString::fromStdString(list->Strings(code));
    return texts;
}

// The names a column may show; figure columns have none.
QStringList namesOf(int column) {
    switch (column) {
    case plcColour:
        return names(ColourList, ColourGroupList);
    case plcPurity:
        return names(PurityList, PurityGroupList);
    case plcShape:
        return names(ShapeList, ShapeGroupList);
    default:
        return {};
    }
}

QStringList toQStrings(const std::vector<std::string>& texts) {
    QStringList result;
    for (const std::string& text : texts)
        result << QString::fromStdString(text);
    return result;
}

// The left and right edges of the part of `frame`'s MDI area that the screen shows, in the
// area's coordinates; the area's own where it is not shown.
std::pair<int, int> visibleSpan(const QMdiSubWindow& frame) {
    const QMdiArea* area = frame.mdiArea();
    if (!area)
        return {0, std::numeric_limits<int>::max()};
    const QWidget* viewport = area->viewport();
    QRect visible = viewport->rect();
    if (const QScreen* screen = viewport->screen(); screen && viewport->isVisible()) {
        const QRect available = screen->availableGeometry();
        visible &= QRect(viewport->mapFromGlobal(available.topLeft()), available.size());
    }
    if (visible.isEmpty())
        return {0, viewport->width()};
    return {visible.x(), visible.x() + visible.width()};
}
} // namespace

TfrmParcelList::TfrmParcelList(TParcel& parcel, MainWindowState& state, ChildWindowLinks links,
                               QMdiArea* area)
    : parcel_(parcel), state_(state), ui(std::make_unique<Ui::TfrmParcelList>()) {
    ui->setupUi(this);
    frame_ = new MdiChild(this, area, std::move(links), ParcelListKeys::Window);
    frame_->storeSettings = [this](SettingsBatch& batch) { FormClose(batch); };
    frame_->setInstance(frmParcelList, this);
    installHelpKey(this);

    for (QLabel* figure :
         {ui->lblUnallocWt, ui->lblWeight, ui->lblStones, ui->lblAvgWt, ui->lblPricePerCt,
          ui->lblLocalPricePerCt, ui->lblPrice, ui->lblLocalPrice}) {
        figure->setBackgroundRole(QPalette::Base);
        // On the base colour Qt would draw the text in the base's text colour.
        figure->setForegroundRole(QPalette::WindowText);
    }
    header_ = std::make_unique<FigureRow>(
        std::vector<FigureRow::Column>{{ui->Label1, {ui->lblUnallocWt}},
                                       {ui->Label2, {ui->lblWeight}},
                                       {ui->Label3, {ui->lblStones}},
                                       {ui->Label4, {ui->lblAvgWt}},
                                       {ui->Label5, {ui->lblPricePerCt, ui->lblLocalPricePerCt}},
                                       {ui->Label6, {ui->lblPrice}},
                                       {ui->Label7, {ui->lblLocalPrice}}},
        CaptionGap);
    // The header's captions and empty figures in one row: what it needs at the least.
    header_->fit();
    headerRight_ = headerLeast_ = header_->oneRowRight() + headerMargin();

    model_ = new ParcelListModel(parcel_, this);
    ui->grdParcel->setModel(model_);
    QHeaderView* titles = ui->grdParcel->horizontalHeader();
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setMinimumSectionSize(5);
    titles->setDefaultAlignment(Qt::AlignCenter);
    // A width the user drags is the user's from then on.
    connect(titles, &QHeaderView::sectionResized, this, guardedSlot([this](int column) {
                if (!fitting_ && column >= 0 && column < plcColumnCount)
                    fitted_[static_cast<size_t>(column)] = false;
            }));
    connect(ui->grdParcel, &QTableView::doubleClicked, this,
            guardedSlot([this] { grdParcelDblClick(); }));
    // Enter edits the current row, so the keyboard reaches the lines too.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), ui->grdParcel);
        enter->setContext(Qt::WidgetShortcut);
        connect(enter, &QShortcut::activated, this,
                guardedSlot([this] { editRow(ui->grdParcel->currentIndex().row()); }));
    }

    ParcelListTimer = startRedrawTimer(this, QStringLiteral("ParcelListTimer"),
                                       [this] { ParcelListTimerTimer(); });

    guarded([this] { FormCreate(); });
}

TfrmParcelList::~TfrmParcelList() {
    if (frmParcelList == this)
        frmParcelList = nullptr;
}

void TfrmParcelList::FormCreate() {
    {
        const SettingsFile file(frame_->links().settingsFileName);
        frame_->restoreGeometry(file);
        constexpr int none = std::numeric_limits<int>::min();
        if (file.read(ParcelListKeys::Window.Left, none) == none ||
            file.read(ParcelListKeys::Window.Top, none) == none)
            givenPlace_ = subWindow()->pos();
        // Without a stored width the window opens wide enough for its header on one row and
        // for every column, also where the form's own places and this style's borders need
        // a few pixels more; a stored width is kept as it is at the opening.
        if (file.read(ParcelListKeys::Window.Width, -1) == -1) {
            headerRight_ = 0;
            gridRight_ = 0;
        }
        QHeaderView* titles = ui->grdParcel->horizontalHeader();
        fitting_ = true;
        for (int column = 0; column < plcColumnCount; ++column) {
            const SettingKey<int>& key = GridColWidth[column];
            const auto c = static_cast<size_t>(column);
            leastWidth_[c] = std::max({key.defaultValue, titles->sectionSizeHint(column),
                                       widestCellWidth(*ui->grdParcel, namesOf(column))});
            // Missing, no whole number or negative (only a hand-edited file holds one):
            // the fitted width.
            const int width = file.read(key, -1);
            fitted_[c] = width < 0;
            titles->resizeSection(column, fitted_[c] ? leastWidth_[c] : width);
        }
        fitting_ = false;
    }
    setCaption(CaptionPrefix + QString::fromStdString(parcel_.GetFileName()));
    UpdateForm();
}

void TfrmParcelList::setCaption(const QString& caption) {
    setWindowTitle(caption);
    subWindow()->setWindowTitle(caption);
}

void TfrmParcelList::UpdateForm() {
    const ParcelListHeader header = ParcelListHeaderTexts(parcel_);
    auto show = [](QLabel* figure, const std::string& text) {
        figure->setText(QString::fromStdString(text));
    };
    show(ui->lblUnallocWt, header.UnallocWt);
    show(ui->lblWeight, header.Weight);
    show(ui->lblStones, header.Stones);
    show(ui->lblAvgWt, header.AvgWt);
    show(ui->lblPricePerCt, header.PricePerCt);
    show(ui->lblLocalPricePerCt, header.LocalPricePerCt);
    show(ui->lblPrice, header.Price);
    show(ui->lblLocalPrice, header.LocalPrice);
    QPalette palette = ui->lblUnallocWt->palette();
    palette.setColor(QPalette::WindowText,
                     header.UnallocNegative ? QColor(Qt::red)
                                            : QApplication::palette().color(QPalette::WindowText));
    ui->lblUnallocWt->setPalette(palette);

    // A parcel just started or read from its file shows from its first line and column, as
    // do the first lines of an emptied parcel. Otherwise the row the user was at stays in
    // view, at its place where it still exists.
    const bool replaced = shownGeneration_ != parcel_.Generation();
    shownGeneration_ = parcel_.Generation();
    const QModelIndex current = ui->grdParcel->currentIndex();
    if (parcel_.TotalStones() == 0) {
        setCaption(CaptionPrefix);
        model_->clear();
    } else {
        setCaption(CaptionPrefix + QString::fromStdString(parcel_.GetFileName()));
        model_->reload(state_.SortScreen);
    }
    fitColumns();
    fitWidth();
    wrapHeader();
    showPlace(replaced || model_->rowCount() == 0, current);
}

void TfrmParcelList::showPlace(bool fromTheStart, const QModelIndex& current) {
    QTableView* grid = ui->grdParcel;
    if (fromTheStart) {
        grid->selectionModel()->clearCurrentIndex();
        grid->verticalScrollBar()->setValue(0);
        grid->horizontalScrollBar()->setValue(0);
        return;
    }
    if (!current.isValid() || model_->rowCount() == 0)
        return;
    const QModelIndex place =
        model_->index(std::min(current.row(), model_->rowCount() - 1), current.column());
    grid->selectionModel()->setCurrentIndex(place, QItemSelectionModel::NoUpdate);
    grid->scrollTo(place);
}

void TfrmParcelList::fitWidth() {
    // Content that grew past the window's edge widens it: a header grown past its least
    // width as far as the MDI area reaches, columns grown while the window showed them all
    // as far as the area's visible part reaches. A window the user narrowed below its
    // columns stays as it is.
    header_->fit();
    const int headerRight = header_->oneRowRight() + headerMargin();
    const int gridRight = columnsRight();
    QMdiSubWindow* frame = subWindow();
    // The frame's borders around this window, as the frame draws them; its layout knows
    // them only once the frame is shown.
    QStyleOptionFrame option;
    option.initFrom(frame);
    const int borders =
        2 * frame->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, &option, frame);
    const int areaRight =
        frame->mdiArea() ? frame->mdiArea()->viewport()->width() : std::numeric_limits<int>::max();
    int wanted = 0;
    if (headerRight > headerRight_)
        wanted = std::min(headerRight + borders, areaRight - frame->x());
    if (givenPlace_ != frame->pos())
        givenPlace_.reset();
    if (gridRight > gridRight_ && frame->width() >= gridRight_ + borders) {
        const auto [visibleLeft, visibleRight] = visibleSpan(*frame);
        // A window still at the place it was given moves left rather than hide columns.
        const int left = std::max(visibleLeft, visibleRight - (gridRight + borders));
        if (givenPlace_ && left < frame->x() && !frame->isMaximized() && !frame->isMinimized()) {
            frame->move(left, frame->y());
            givenPlace_ = frame->pos();
        }
        wanted = std::max(wanted, std::min(gridRight + borders, visibleRight - frame->x()));
    }
    headerRight_ = std::max(headerRight, headerLeast_);
    gridRight_ = gridRight;
    if (wanted > frame->width() && !frame->isMaximized() && !frame->isMinimized())
        frame->resize(wanted, frame->height());
}

int TfrmParcelList::columnsRight() const {
    const QTableView* grid = ui->grdParcel;
    const int scrollBar = grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    const QMargins margins = ui->layGrid->contentsMargins();
    return margins.left() + 2 * grid->frameWidth() + grid->horizontalHeader()->length() +
           scrollBar + margins.right();
}

int TfrmParcelList::headerMargin() const {
    return ui->layGrid->contentsMargins().left();
}

void TfrmParcelList::wrapHeader() {
    header_->fit(width() - headerMargin());
    // The panel keeps its margin below the lowest figure.
    ui->pnlHeader->setFixedHeight(header_->bottom() + PanelBottomMargin);
}

void TfrmParcelList::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (header_)
        wrapHeader();
}

void TfrmParcelList::fitColumns() {
    const std::array<std::vector<std::string>, plcColumnCount> widest =
        model_->rowCount() > 0 ? ParcelListWidestCells(parcel_)
                               : std::array<std::vector<std::string>, plcColumnCount>{};
    QHeaderView* titles = ui->grdParcel->horizontalHeader();
    fitting_ = true;
    for (int column = 0; column < plcColumnCount; ++column) {
        const auto c = static_cast<size_t>(column);
        if (fitted_[c])
            titles->resizeSection(
                column,
                std::max(leastWidth_[c], widestCellWidth(*ui->grdParcel, toQStrings(widest[c]))));
    }
    fitting_ = false;
}

void TfrmParcelList::ParcelListTimerTimer() {
    if (!parcel_.ListChanged)
        return;
    UpdateForm();
    parcel_.ListChanged = false;
}

void TfrmParcelList::grdParcelDblClick() {
    if (model_->rowCount() == 0)
        return;
    QItemSelectionModel* selection = ui->grdParcel->selectionModel();
    int top = -1;
    for (const QItemSelectionRange& range : selection->selection())
        if (top < 0 || range.top() < top)
            top = range.top();
    if (top < 0)
        top = ui->grdParcel->currentIndex().row();
    editRow(top);
}

void TfrmParcelList::editRow(int row) {
    if (row < 0 || row >= model_->rowCount())
        return;
    ui->grdParcel->selectionModel()->select(
        QItemSelection(model_->index(row, 0), model_->index(row, plcColumnCount - 1)),
        QItemSelectionModel::ClearAndSelect);
    const QString lineNo = model_->index(row, plcLineNo).data().toString();
    // A row whose line was deleted since the last redraw has no number to hand over.
    // The main window relays a changed text to the Calculator.
    if (lineNo.isEmpty() || !state_.txtParcel)
        return;
    state_.txtParcel->setText(lineNo);
    Q_EMIT lineChosen();
}

void TfrmParcelList::FormClose(SettingsBatch& batch) {
    const QHeaderView* titles = ui->grdParcel->horizontalHeader();
    // A fitted width is worked out anew for each parcel shown, so the file holds only the
    // widths the user set.
    for (int column = 0; column < plcColumnCount; ++column)
        if (!fitted_[static_cast<size_t>(column)])
            batch.write(GridColWidth[column], titles->sectionSize(column));
}
