/*
 * This child window shows the parcel broken into categories in a grid of one label column and five
 * figure columns. The constructor builds the frame, registers the instance in frmSummary, wires
 * the four kind buttons, starts the redraw timer and runs FormCreate. FormCreate sizes the
 * columns, applies the stored kind and geometry, and fills the figures. SetSummaryType lays out
 * the rows and labels, and UpdateSummary then fills the figures of the kind shown. The timer
 * redraws only when parcel_.SummaryChanged is set, and the frame's storeSettings hook writes the
 * kind back.
 */
#include "app/summary.h"

#include "app/settings_keys.h"
#include "app/whole_texts.h"
#include "model/numformat.h"
#include "model/parcel.h"
#include "model/summary_table.h"
#include "platform/guard.h"
#include "platform/help.h"
#include "platform/settings_file.h"
#include "ui_summary.h"

#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

#include <algorithm>

// It is set through frame_->setInstance and cleared by the destructor.
TfrmSummary* frmSummary = nullptr;

namespace {
constexpr int LabelColumnWidth = 65;

// Items are created on first use: label cells are centred on the button colour, and figure cells
// are right-aligned.
QTableWidgetItem* cellAt(QTableWidget* grid, int row, int column) {
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setTextAlignment(column == scLabel ? Qt::AlignCenter
                                                 : Qt::AlignRight | Qt::AlignVCenter);
        if (column == scLabel)
            item->setBackground(grid->palette().button());
        grid->setItem(row, column, item);
    }
    return item;
}
} // namespace

TfrmSummary::TfrmSummary(TParcel& parcel, const TPrice& price, ChildWindowLinks links,
                         QMdiArea* area)
    : parcel_(parcel), price_(price), ui(std::make_unique<Ui::TfrmSummary>()) {
    ui->setupUi(this);
    frame_ = new MdiChild(this, area, std::move(links), SummaryKeys::Window);
    frame_->storeSettings = [this](SettingsBatch& batch) { FormClose(batch); };
    frame_->setInstance(frmSummary, this);
    installHelpKey(this);

    for (int c = 0; c < scColumnCount; ++c)
        ui->grdSummary->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignCenter);
    for (QPushButton* button : {ui->btnSize, ui->btnShape, ui->btnPurity, ui->btnColour})
        connect(button, &QPushButton::clicked, this,
                guardedSlot([this, button] { btnAnyClick(button); }));

    SummeryTimer =
        startRedrawTimer(this, QStringLiteral("SummeryTimer"), [this] { SummeryTimerTimer(); });

    guarded([this] { FormCreate(); });
}

TfrmSummary::~TfrmSummary() {
    // It is cleared only while it still points here; another window may have been registered
    // since.
    if (frmSummary == this)
        frmSummary = nullptr;
}

void TfrmSummary::FormCreate() {
    const SettingsFile file(frame_->links().settingsFileName);
    auto number = [](auto value, int decimals) {
        return QString::fromStdString(FormatNumber(value, decimals));
    };
    // Each title and the largest figures a parcel's summary is laid out for.
    const QStringList largest[scColumnCount] = {{},
                                                {number(LargestFigure::Weight, 2)},
                                                {number(100.0, 2)},
                                                {QString::number(LargestFigure::Stones)},
                                                {number(LargestFigure::PricePerCt, 0)},
                                                {number(LargestFigure::Price, 0)}};
    const int widths[scColumnCount] = {LabelColumnWidth, 65, 60, 60, 60, 65};
    QTableWidget* grid = ui->grdSummary;
    for (int c = 0; c < scColumnCount; ++c)
        grid->setColumnWidth(c, std::max({widths[c], grid->horizontalHeader()->sectionSizeHint(c),
                                          widestCellWidth(*grid, largest[c])}));
    // The label column as wide as the widest label of any kind.
    labelWidth_ = LabelColumnWidth;
    // Labels of every kind are measured, so sizeHint holds whichever kind is later shown.
    for (const TSummaryType kind : SummaryTypes)
        for (const TSummaryRow& row : SummaryRows(kind, parcel_, price_))
            labelWidth_ =
                std::max(labelWidth_, cellWidthFor(*grid, QString::fromStdString(row.Label)));
    // The reset keeps SetSummaryType from skipping a kind it takes as already shown; a stored -1
    // still applies nothing.
    FSummaryType = NoSummaryType;
    SetSummaryType(static_cast<TSummaryType>(file.read(SummaryKeys::Summary)));
    frame_->restoreGeometry(file, true);
    // Figures are filled only after the rows they go into exist.
    UpdateSummary();
}

QSize TfrmSummary::sizeHint() const {
    const QTableWidget* grid = ui->grdSummary;
    // Example: with a widest label of 90 and figure columns of 65, 60, 60, 60 and 65, the sum is
    // 400 before the frame, the scroll bar and the margins.
    int width = std::max(labelWidth_, grid->columnWidth(scLabel));
    for (int c = scWeight; c < scColumnCount; ++c)
        width += grid->columnWidth(c);
    // The grid's frame and the scroll bar of a kind with more rows than room.
    width +=
        2 * grid->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    const QMargins margins = layout()->contentsMargins();
    // The height is left as the default hint gives it.
    return {width + margins.left() + margins.right(), QWidget::sizeHint().height()};
}

void TfrmSummary::SetSummaryType(TSummaryType kind) {
    if (kind == FSummaryType)
        return;
    QTableWidget* grid = ui->grdSummary;
    // All old rows and items go first, so no label or figure of the previous kind survives.
    grid->setRowCount(0);
    if (IsSummaryType(kind)) {
        const std::vector<TSummaryRow> rows = SummaryRows(kind, parcel_, price_);
        grid->setRowCount(static_cast<int>(rows.size()));
        for (int r = 0; r < grid->rowCount(); ++r)
            if (!rows[static_cast<size_t>(r)].Blank)
                cellAt(grid, r, scLabel)
                    ->setText(QString::fromStdString(rows[static_cast<size_t>(r)].Label));
        // A label wider than the column would show elided: "Sawable 1" and "Sawable 2" alike.
        grid->resizeColumnToContents(scLabel);
        // resizeColumnToContents may shrink the column, so it is raised back to at least 65.
        grid->setColumnWidth(scLabel, std::max(grid->columnWidth(scLabel), LabelColumnWidth));
        const QString caption = QString::fromStdString(SummaryTitle(kind));
        setWindowTitle(caption);
        // Both titles are set: the widget's and the MDI frame's.
        subWindow()->setWindowTitle(caption);
    }
    // The kind is recorded even when it names none, and FormClose writes it back as it is.
    FSummaryType = kind;
}

void TfrmSummary::RefreshSizeLabels() {
    // Only the size labels come from the price list.
    if (FSummaryType != stSize)
        return;
    const std::vector<TSummaryRow> rows = SummaryRows(stSize, parcel_, price_);
    // Rows are read by grid row, so the size rows must still be as many as SetSummaryType laid
    // out.
    for (int r = 0; r < ui->grdSummary->rowCount(); ++r)
        if (!rows[static_cast<size_t>(r)].Blank)
            cellAt(ui->grdSummary, r, scLabel)
                ->setText(QString::fromStdString(rows[static_cast<size_t>(r)].Label));
}

void TfrmSummary::UpdateSummary() {
    QTableWidget* grid = ui->grdSummary;
    // With no lines, every row's figures are rewritten from default-constructed texts rather than
    // computed.
    if (parcel_.LineCount() == 0) {
        for (int r = 0; r < grid->rowCount(); ++r)
            writeFigures(r, {});
        return;
    }
    if (!IsSummaryType(FSummaryType))
        return;
    const std::vector<TSummaryRow> rows = SummaryRows(FSummaryType, parcel_, price_);
    for (int r = 0; r < grid->rowCount(); ++r) {
        const TSummaryRow& row = rows[static_cast<size_t>(r)];
        if (!row.Blank)
            writeFigures(r, SummaryFigures(row, parcel_.TotalWeight()));
    }
}

void TfrmSummary::writeFigures(int row, const SummaryFigureTexts& figures) {
    for (int c = scWeight; c < scColumnCount; ++c) {
        // Figure columns start at scWeight, and the figure texts start at index 0.
        const std::string& text = figures[static_cast<size_t>(c - scWeight)];
        // The blank row and the laid-out rows keep no empty items.
        if (text.empty() && !ui->grdSummary->item(row, c))
            continue;
        cellAt(ui->grdSummary, row, c)->setText(QString::fromStdString(text));
    }
}

void TfrmSummary::btnAnyClick(const QPushButton* button) {
    // The kind number comes from each button's "tag" property.
    SetSummaryType(static_cast<TSummaryType>(button->property("tag").toInt()));
    UpdateSummary();
}

void TfrmSummary::SummeryTimerTimer() {
    if (!parcel_.SummaryChanged)
        return;
    UpdateSummary();
    // The flag is cleared only after the redraw, so a change is never dropped.
    parcel_.SummaryChanged = false;
}

void TfrmSummary::FormClose(SettingsBatch& batch) {
    batch.write(SummaryKeys::Summary, static_cast<int>(FSummaryType));
}
