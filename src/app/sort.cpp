/*
 * The "Sort Options" dialog loads six sort settings from the shared main-window state into two
 * check boxes and four radio groups. While the user chooses, it keeps the secondary field from
 * repeating the primary one, and it writes the shown choices back only on OK. Choices travel as
 * button ids, which the code reads as positions: 0..8 for fields and 0..1 for orders. Field 0
 * means no primary sort, and it disables both secondary groups. FPrimarySort holds the last
 * primary field handled, so that a change can re-enable the secondary item the earlier field had
 * disabled.
 */
#include "app/sort.h"

#include "app/dialogfields.h"
#include "app/main_state.h"
#include "platform/guard.h"
#include "platform/help.h"
#include "ui_sort.h"

#include <QButtonGroup>

namespace {
constexpr int FieldCount = 9;
constexpr int OrderCount = 2;

// Only a hand-edited settings file holds a value outside the items: it shows as
// the first item, "None" or "Ascending".
void select(QButtonGroup* group, int index, int count) {
    group->button(index >= 0 && index < count ? index : 0)->setChecked(true);
}

// An index with no button, such as a raw stored 12, finds nothing and changes nothing.
void enableItem(QButtonGroup* group, int index, bool enabled) {
    if (QAbstractButton* item = group->button(index))
        item->setEnabled(enabled);
}
} // namespace

TfrmSort::TfrmSort(MainWindowState& state, QWidget* parent)
    : QDialog(parent), state_(state), ui(std::make_unique<Ui::TfrmSort>()) {
    ui->setupUi(this);
    makeFixedDialog(this);
    centreOnScreen(this);
    installHelpKey(this);

    primarySort_ =
        makeRadioGroup(this, {ui->rbgPrimarySort0, ui->rbgPrimarySort1, ui->rbgPrimarySort2,
                              ui->rbgPrimarySort3, ui->rbgPrimarySort4, ui->rbgPrimarySort5,
                              ui->rbgPrimarySort6, ui->rbgPrimarySort7, ui->rbgPrimarySort8});
    primaryOrder_ = makeRadioGroup(this, {ui->rbgPrimaryOrder0, ui->rbgPrimaryOrder1});
    secondarySort_ =
        makeRadioGroup(this, {ui->rbgSecondarySort0, ui->rbgSecondarySort1, ui->rbgSecondarySort2,
                              ui->rbgSecondarySort3, ui->rbgSecondarySort4, ui->rbgSecondarySort5,
                              ui->rbgSecondarySort6, ui->rbgSecondarySort7, ui->rbgSecondarySort8});
    secondaryOrder_ = makeRadioGroup(this, {ui->rbgSecondaryOrder0, ui->rbgSecondaryOrder1});
    ui->rbgPrimaryOrder0->setChecked(true);
    ui->rbgSecondaryOrder0->setChecked(true);

    // Toggled rather than clicked, so the arrow keys that move the choice count too.
    connect(primarySort_, &QButtonGroup::idToggled, this, guardedSlot([this](int, bool checked) {
                // idToggled fires for the button losing the check and for the one gaining it; only
                // the gaining one acts, so each move runs rbgPrimaryChange once.
                if (checked)
                    rbgPrimaryChange();
            }));
    connect(ui->btnOk, &QPushButton::clicked, this, guardedSlot([this] { btnOkClick(); }));
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // FormCreate runs after the connection is made, so selecting the primary field there already
    // goes through rbgPrimaryChange.
    guarded([this] { FormCreate(); });
}

TfrmSort::~TfrmSort() = default;

void TfrmSort::FormCreate() {
    ui->cbgDisplaySort0->setChecked(state_.SortScreen);
    ui->cbgDisplaySort1->setChecked(state_.SortPrinter);
    // The field first: the group's report of its new selection then finds nothing changed.
    FPrimarySort = state_.SortPrimary;
    // Example with a stored 12: button 0 shows, and its toggle finds 0 differing from 12, disables
    // the secondary groups and sets FPrimarySort to 0, so the branch below agrees.
    select(primarySort_, state_.SortPrimary, FieldCount);
    select(primaryOrder_, state_.SortPrimaryOrder, OrderCount);
    FSecondarySort = state_.SortSecondary;
    select(secondarySort_, FSecondarySort, FieldCount);
    select(secondaryOrder_, state_.SortSecondaryOrder, OrderCount);
    if (FPrimarySort == 0) {
        ui->rbgSecondarySort->setEnabled(false);
        ui->rbgSecondaryOrder->setEnabled(false);
    } else {
        // The secondary item equal to the primary field cannot be picked.
        enableItem(secondarySort_, FPrimarySort, false);
    }
}

void TfrmSort::rbgPrimaryChange() {
    const int newField = primarySort_->checkedId();
    const int oldField = FPrimarySort;
    // -1 is what checkedId gives with nothing checked; an unchanged field means nothing moved.
    if (newField == oldField || newField < 0)
        return;
    if (newField > 0) {
        // Coming from field 0, the secondary groups were disabled.
        if (oldField <= 0) {
            ui->rbgSecondarySort->setEnabled(true);
            ui->rbgSecondaryOrder->setEnabled(true);
        }
        // Example: a move from 3 to 5 re-enables item 3 and disables item 5, and a secondary
        // choice of 5 falls back to item 0.
        enableItem(secondarySort_, oldField, true);
        enableItem(secondarySort_, newField, false);
        if (secondarySort_->checkedId() == newField)
            ui->rbgSecondarySort0->setChecked(true);
    } else {
        enableItem(secondarySort_, oldField, true);
        ui->rbgSecondarySort->setEnabled(false);
        ui->rbgSecondaryOrder->setEnabled(false);
    }
    FPrimarySort = newField;
}

void TfrmSort::btnOkClick() {
    state_.SortScreen = ui->cbgDisplaySort0->isChecked();
    state_.SortPrinter = ui->cbgDisplaySort1->isChecked();
    // The button ids are stored, so a stored 12 comes back as 0 once OK is pressed.
    state_.SortPrimary = primarySort_->checkedId();
    state_.SortPrimaryOrder = primaryOrder_->checkedId();
    state_.SortSecondary = secondarySort_->checkedId();
    state_.SortSecondaryOrder = secondaryOrder_->checkedId();
    accept();
}
