#include "app/clearoverride.h"

#include "app/dialogfields.h"
#include "model/override_prices.h"
#include "platform/guard.h"
#include "platform/help.h"
#include "ui_clearoverride.h"

#include <QButtonGroup>

TfrmClearOverride::TfrmClearOverride(TParcel& parcel, QWidget* parent)
    : QDialog(parent), parcel_(parcel), ui(std::make_unique<Ui::TfrmClearOverride>()) {
    ui->setupUi(this);
    makeFixedDialog(this);
    centreOnScreen(this);
    installHelpKey(this);
    clear_ = makeRadioGroup(this, {ui->rgClear0, ui->rgClear1, ui->rgClear2});
    connect(ui->btnOk, &QPushButton::clicked, this, guardedSlot([this] { btnOkClick(); }));
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmClearOverride::~TfrmClearOverride() = default;

void TfrmClearOverride::btnOkClick() {
    ClearOverrides(parcel_, static_cast<TClearLines>(clear_->checkedId()));
    accept();
}
