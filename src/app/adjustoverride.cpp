#include "app/adjustoverride.h"

#include "app/dialogfields.h"
#include "app/number_field.h"
#include "model/numformat.h"
#include "model/override_prices.h"
#include "platform/guard.h"
#include "platform/help.h"
#include "platform/prompts.h"
#include "ui_adjustoverride.h"

#include <QButtonGroup>

TfrmAdjustOverride::TfrmAdjustOverride(TParcel& parcel, QWidget* parent)
    : QDialog(parent), parcel_(parcel), ui(std::make_unique<Ui::TfrmAdjustOverride>()) {
    ui->setupUi(this);
    makeFixedDialog(this);
    centreOnScreen(this);
    installHelpKey(this);
    adjustment_ = makeRadioGroup(this, {ui->rgAdjustment0, ui->rgAdjustment1});
    apply_ = makeRadioGroup(this, {ui->rgApply0, ui->rgApply1, ui->rgApply2, ui->rgApply3});
    installSelectForEdit(ui->txtAmount);
    installNumberField(ui->txtAmount, NumberKeys::Signed);
    connect(ui->btnOk, &QPushButton::clicked, this, guardedSlot([this] { btnOkClick(); }));
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmAdjustOverride::~TfrmAdjustOverride() = default;

void TfrmAdjustOverride::refuse(const QString& message) {
    prompts().beep();
    prompts().message(QString(), message);
}

void TfrmAdjustOverride::btnOkClick() {
    const QString text = ui->txtAmount->text();
    if (text.isEmpty())
        return refuse(BlankAmountMessage);
    // A text that is no number is the user's slip; nothing has changed yet.
    const double amount =
        readTypedField(ui->txtAmount, [](const std::string& typed) { return ParseFloat(typed); });
    const auto how = static_cast<TAdjustment>(adjustment_->checkedId());
    if (const auto message = AdjustAmountRefusal(how, amount))
        return refuse(QString::fromStdString(*message));
    AdjustOverrides(parcel_, how, static_cast<TAdjustLines>(apply_->checkedId()), amount);
    accept();
}
