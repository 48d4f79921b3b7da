#include "app/parcellist.h"

#include "app/main_state.h"
#include "app/parcellist_model.h"
#include "app/settings_keys.h"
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
#include <QShortcut>

TfrmParcelList* frmParcelList = nullptr;

namespace {
using ParcelListKeys::GridColWidth;
const QString CaptionPrefix = QStringLiteral("Parcel List - ");
static_assert(std::size(GridColWidth) == plcColumnCount);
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
          ui->lblLocalPricePerCt, ui->lblPrice, ui->lblLocalPrice})
        figure->setBackgroundRole(QPalette::Base);

    model_ = new ParcelListModel(parcel_, this);
    ui->grdParcel->setModel(model_);
    QHeaderView* titles = ui->grdParcel->horizontalHeader();
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setMinimumSectionSize(5);
    titles->setDefaultAlignment(Qt::AlignCenter);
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
        QHeaderView* titles = ui->grdParcel->horizontalHeader();
        for (int column = 0; column < plcColumnCount; ++column) {
            const SettingKey<int>& key = GridColWidth[column];
            // Only a hand-edited file holds a negative width.
            const int width = file.read(key);
            titles->resizeSection(column, width >= 0 ? width : key.defaultValue);
        }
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

    if (parcel_.TotalStones() == 0) {
        setCaption(CaptionPrefix);
        model_->clear();
        return;
    }
    setCaption(CaptionPrefix + QString::fromStdString(parcel_.GetFileName()));
    model_->reload(state_.SortScreen);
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
    for (int column = 0; column < plcColumnCount; ++column)
        batch.write(GridColWidth[column], titles->sectionSize(column));
}
