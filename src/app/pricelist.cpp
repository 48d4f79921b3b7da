/*
 * Shows one weight band and one shape of the price table as a grid, with colour rows, purity
 * columns and a row of figures above it. FBand and FShape hold what is shown. The arrow pairs,
 * ShowStone and RefreshList change them, always through SetupGrid (rows, shown columns, titles)
 * and then ShowPrices (figures, cells, widths, layout). Bands below TPrice::SmallBands use the
 * grade and shape groups, larger bands the detailed lists, so crossing that border remaps the
 * shape. FormCreate reads the last band and shape from the settings file, and FormClose writes
 * them back through the frame.
 */
#include "app/pricelist.h"

#include "app/settings_keys.h"
#include "app/whole_texts.h"
#include "model/grades.h"
#include "model/numformat.h"
#include "model/price.h"
#include "platform/guard.h"
#include "platform/help.h"
#include "platform/settings_file.h"
#include "ui_pricelist.h"

#include <QHeaderView>
#include <QMdiSubWindow>
#include <QResizeEvent>

#include <algorithm>

// setInstance points this at the open list. The destructor clears it only while it still points at
// that window.
TfrmPriceList* frmPriceList = nullptr;

namespace {
// Grid column 0 holds the colour names; columns 1 to 11 hold prices for purities 0 to 10.
constexpr int PriceColumns = 11;
// The least width, in pixels, of any shown column.
constexpr int DefaultColumnWidth = 40;

bool isSmallBand(int band) {
    return band < TPrice::SmallBands;
}

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

QString caratText(float weight) {
    return qs(FormatFixed(weight, 2)) + "ct";
}
} // namespace

TfrmPriceList::TfrmPriceList(const TPrice& price, ChildWindowLinks links, QMdiArea* area)
    : price_(price), ui(std::make_unique<Ui::TfrmPriceList>()) {
    ui->setupUi(this);
    frame_ = new MdiChild(this, area, std::move(links), PriceListKeys::Window);
    frame_->storeSettings = [this](SettingsBatch& batch) { FormClose(batch); };
    frame_->setInstance(frmPriceList, this);
    installHelpKey(this);

    for (QLabel* text :
         {ui->edtWeight, ui->edtShape, ui->lblRecPerc, ui->lblRecWt, ui->lblStone1, ui->lblStone2})
        text->setBackgroundRole(QPalette::Base);
    figures_ = std::make_unique<FigureRow>(
        std::vector<FigureRow::Column>{{ui->Label1, {ui->edtWeight, ui->spnWeight}},
                                       {ui->Label2, {ui->edtShape, ui->spnShape}},
                                       {ui->Label3, {ui->lblRecPerc}},
                                       {ui->Label5, {ui->lblRecWt}},
                                       {ui->Label4, {ui->lblStone1, ui->lblStone2}}});
    ui->spnWeight->setMinimum(0);
    // The shape maximum set here is only a start: SetupGrid resets it to the last shape of each
    // band shown.
    ui->spnWeight->setMaximum(TPrice::BandCount - 1);
    ui->spnWeight->setIncrement(1);
    ui->spnShape->setMinimum(0);
    ui->spnShape->setMaximum(4);
    ui->spnShape->setIncrement(-1);
    connect(ui->spnWeight, &UpDownArrows::clicked, this,
            guardedSlot([this](bool up) { spnWeightClick(up); }));
    connect(ui->spnShape, &UpDownArrows::clicked, this, guardedSlot([this] { spnShapeClick(); }));

    guarded([this] { FormCreate(); });
}

// The hint scans every band and shape, so it does not change when the band changes. The width is
// the name column plus 11 price columns plus the frame. Each price column is as wide as the
// largest of the default width, the widest purity title and the wider of the highest and lowest
// price texts. The height fits the largest colour list.
QSize TfrmPriceList::sizeHint() const {
    const QTableWidget* grid = ui->grdLargePrices;
    const QHeaderView* titles = grid->horizontalHeader();
    auto names = [](int count, auto name) {
        QStringList texts;
        for (int code = 0; code < count; ++code)
            texts << qs(name(code));
        return texts;
    };
    const TPrice& p = price_;
    const QStringList colours =
        names(p.ColourCount(), [&p](int c) { return p.ColourName(c); }) +
        names(p.ColourGroupCount(), [&p](int c) { return p.ColourGroupName(c); });
    const QStringList purities =
        names(p.PurityCount(), [&p](int c) { return p.PurityName(c); }) +
        names(p.PurityGroupCount(), [&p](int c) { return p.PurityGroupName(c); });
    // The price texts of the list that are widest: its highest and its lowest.
    int highest = 0, lowest = 0;
    for (int band = 0; band < TPrice::BandCount; ++band) {
        const bool small = isSmallBand(band);
        const int shapes = small ? p.ShapeGroupCount() : p.ShapeCount();
        // Each count is one less, leaving out the reject grade as SetupGrid does.
        const int rows = (small ? p.ColourGroupCount() : p.ColourCount()) - 1;
        const int columns = (small ? p.PurityGroupCount() : p.PurityCount()) - 1;
        for (int shape = 0; shape < shapes; ++shape)
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < columns; ++c) {
                    const int price = p.GridPrice(band, shape, r, c);
                    highest = std::max(highest, price);
                    lowest = std::min(lowest, price);
                }
    }
    int titleWidth = 0;
    for (const QString& title : purities)
        titleWidth = std::max(titleWidth, titles->fontMetrics().horizontalAdvance(title));
    // The header's own margins around a title, as it reports them for the one shown.
    titleWidth += titles->sectionSizeHint(0) -
                  titles->fontMetrics().horizontalAdvance(grid->horizontalHeaderItem(0)->text());
    const int priceWidth = std::max(
        {DefaultColumnWidth, titleWidth,
         widestCellWidth(*grid, {qs(FormatNumber(highest, 0)), qs(FormatNumber(lowest, 0))})});
    const int nameWidth = std::max(DefaultColumnWidth, widestCellWidth(*grid, colours));
    const int largestRows = p.ColourCount() - 1;
    const int frame = 2 * grid->frameWidth();
    const QSize wholeGrid(nameWidth + PriceColumns * priceWidth + frame,
                          titles->sizeHint().height() +
                              largestRows * grid->verticalHeader()->defaultSectionSize() + frame);
    // The grid's margins to the window's sides, as the window lays it out, and room for
    // the figures shown in one row.
    const QSize withMargins = wholeGrid + QSize(32, 76);
    // The figures start 16 pixels in, as layoutFigures fits them to the width less 16.
    const int figures = figures_ ? figures_->oneRowRight() + 16 : 0;
    return {std::max(withMargins.width(), figures), withMargins.height()};
}

TfrmPriceList::~TfrmPriceList() {
    if (frmPriceList == this)
        frmPriceList = nullptr;
}

void TfrmPriceList::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutFigures();
}

// For a 600 x 400 window whose figures end at 60, the grid is placed at (16, 72) with a size of
// 568 x 308.
void TfrmPriceList::layoutFigures() {
    if (!figures_)
        return;
    figures_->fit(width() - 16);
    // The grid keeps its margins to all four sides, below the figures.
    const int top = figures_->bottom() + 12;
    ui->grdLargePrices->setGeometry(16, top, width() - 32, height() - top - 20);
}

// SetupGrid must come before ShowPrices, because ShowPrices fills only the rows and columns
// SetupGrid made and left shown.
void TfrmPriceList::FormCreate() {
    const SettingsFile file(frame_->links().settingsFileName);
    FBand = file.read(PriceListKeys::Weight);
    FShape = file.read(PriceListKeys::Shape);
    // A hand-edited pair the list has no grid for opens at the defaults.
    if (FBand < 0 || FBand >= TPrice::BandCount || FShape < 0 || FShape > lastShape(FBand)) {
        FBand = PriceListKeys::Weight.defaultValue;
        FShape = PriceListKeys::Shape.defaultValue;
    }
    ui->spnWeight->setPosition(FBand);
    ui->spnShape->setPosition(FShape);
    SetupGrid(FBand);
    ShowPrices(FBand, FShape);
    ui->edtWeight->setText(boundText(FBand));
    ui->edtShape->setText(shapeText(FBand, FShape));
    // The default size is measured on the band shown.
    figures_->fit();
    frame_->restoreGeometry(file, true);
    layoutFigures();
    ShowFileName();
}

void TfrmPriceList::ShowFileName() {
    const QString caption = "Price List - " + qs(price_.FileName);
    setWindowTitle(caption);
    subWindow()->setWindowTitle(caption);
}

int TfrmPriceList::lastShape(int band) const {
    return (isSmallBand(band) ? price_.ShapeGroupCount() : price_.ShapeCount()) - 1;
}

QString TfrmPriceList::boundText(int band) const {
    return qs(FormatFixed(price_.BandBound(band), 2));
}

QString TfrmPriceList::shapeText(int band, int shape) const {
    return qs(isSmallBand(band) ? price_.ShapeGroupName(shape) : price_.ShapeName(shape));
}

// For example, 6 purity groups give 5 shown columns (1 to 5) and hide 6 to 11. A name cell is
// created once per row and later only gets new text. Resetting the shape maximum keeps the arrows
// within this band's shapes.
void TfrmPriceList::SetupGrid(int band) {
    QTableWidget* grid = ui->grdLargePrices;
    const bool small = isSmallBand(band);
    ui->spnShape->setMaximum(lastShape(band));
    // Every grade but the reject has a row or column.
    const int colours = (small ? price_.ColourGroupCount() : price_.ColourCount()) - 1;
    const int purities = (small ? price_.PurityGroupCount() : price_.PurityCount()) - 1;
    grid->setRowCount(colours);
    for (int c = 0; c < PriceColumns; ++c) {
        const bool shown = c < purities;
        grid->setColumnHidden(c + 1, !shown);
        if (shown)
            grid->horizontalHeaderItem(c + 1)->setText(
                qs(small ? price_.PurityGroupName(c) : price_.PurityName(c)));
    }
    for (int r = 0; r < colours; ++r) {
        QTableWidgetItem* item = grid->item(r, 0);
        if (!item) {
            item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            item->setBackground(grid->palette().button());
            item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
            grid->setItem(r, 0, item);
        }
        item->setText(qs(small ? price_.ColourGroupName(r) : price_.ColourName(r)));
    }
}

// The second-stone figure stays empty when its weight is 0. Price cells are created the first time
// they are needed. Because figure and cell texts change width, the columns and layout are fitted
// again.
void TfrmPriceList::ShowPrices(int band, int shape) {
    ui->lblRecPerc->setText(QString::number(price_.RecoveryPercent(band, shape)) + "%");
    ui->lblRecWt->setText(caratText(price_.RecoveryWeight(band, shape)));
    ui->lblStone1->setText(caratText(price_.FirstStoneWeight(band, shape)));
    const float second = price_.SecondStoneWeight(band, shape);
    ui->lblStone2->setText(second != 0 ? caratText(second) : QString());
    QTableWidget* grid = ui->grdLargePrices;
    for (int c = 1; c <= PriceColumns; ++c) {
        if (grid->isColumnHidden(c))
            continue;
        for (int r = 0; r < grid->rowCount(); ++r) {
            QTableWidgetItem* item = grid->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                grid->setItem(r, c, item);
            }
            item->setText(qs(FormatNumber(price_.GridPrice(band, shape, r, c - 1), 0)));
        }
    }
    fitColumns();
    layoutFigures();
}

// Each shown column is sized to its contents and never narrower than 40 pixels.
void TfrmPriceList::fitColumns() {
    // A price wider than its column would show elided; such a column grows instead, and
    // a grid that no longer fits the window can be scrolled.
    QTableWidget* grid = ui->grdLargePrices;
    for (int c = 0; c <= PriceColumns; ++c) {
        if (grid->isColumnHidden(c))
            continue;
        grid->resizeColumnToContents(c);
        grid->setColumnWidth(c, std::max(grid->columnWidth(c), DefaultColumnWidth));
    }
}

void TfrmPriceList::RefreshList() {
    SetupGrid(FBand);
    ShowPrices(FBand, FShape);
}

// A position outside the arrows' range is only snapped back, with nothing else shown. Otherwise
// the shape name changes only on a new shape, and FShape is stored after the prices show.
void TfrmPriceList::spnShapeClick() {
    UpDownArrows* arrows = ui->spnShape;
    int position = arrows->position();
    if (position < arrows->minimum() || position > arrows->maximum()) {
        arrows->setPosition(std::clamp(position, arrows->minimum(), arrows->maximum()));
        return;
    }
    if (position != FShape)
        ui->edtShape->setText(shapeText(FBand, position));
    ShowPrices(FBand, position);
    FShape = position;
}

// An unchanged position does nothing. Stepping up into the first large band sets up the grid
// first, so the larger shape maximum allows the detailed shape of the old group. Stepping down
// into the last small band sets the group position before SetupGrid lowers the maximum. Any other
// step stays within one kind of band and keeps FShape.
void TfrmPriceList::spnWeightClick(bool up) {
    const int b = ui->spnWeight->position();
    if (b == FBand)
        return;
    ui->edtWeight->setText(boundText(b));
    const int firstLarge = TPrice::SmallBands;
    if (b == firstLarge && up) {
        SetupGrid(b);
        const int shape = FirstShapeOf(ui->spnShape->position());
        ui->spnShape->setPosition(shape);
        ui->edtShape->setText(shapeText(b, shape));
        FShape = shape;
    } else if (b == firstLarge - 1 && !up) {
        const int group = ShapeGroupOf(ui->spnShape->position());
        ui->spnShape->setPosition(group);
        SetupGrid(b);
        ui->edtShape->setText(shapeText(b, group));
        FShape = group;
    }
    ShowPrices(b, FShape);
    FBand = b;
}

// The band comes from the weight. The current cell is set only when the colour row exists and the
// purity's column is within the 11 and shown; for example, purity 11 gives column 12, so the
// selection is cleared.
void TfrmPriceList::ShowStone(int colour, int purity, float weight, int shape) {
    FBand = price_.BandIndex(weight);
    ui->spnWeight->setPosition(FBand);
    ui->edtWeight->setText(boundText(FBand));
    // A stone graded with the detailed lists whose weight rounds into a small band
    // is shown under its shape's group.
    if (isSmallBand(FBand) && shape > lastShape(FBand))
        shape = ShapeGroupOf(shape);
    FShape = shape;
    SetupGrid(FBand);
    ui->spnShape->setPosition(shape);
    ui->edtShape->setText(shapeText(FBand, shape));
    QTableWidget* grid = ui->grdLargePrices;
    // A reject grade has no cell.
    const int column = purity + 1;
    if (colour >= 0 && colour < grid->rowCount() && purity >= 0 && column <= PriceColumns &&
        !grid->isColumnHidden(column)) {
        grid->setCurrentCell(colour, column);
    } else {
        grid->clearSelection();
        grid->setCurrentItem(nullptr);
    }
    ShowPrices(FBand, FShape);
}

// These are the arrow positions that FormCreate reads back and checks on the next open.
void TfrmPriceList::FormClose(SettingsBatch& batch) {
    batch.write(PriceListKeys::Weight, ui->spnWeight->position())
        .write(PriceListKeys::Shape, ui->spnShape->position());
}
