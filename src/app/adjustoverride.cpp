#include "app/adjustoverride.h"

#include "app/dialogfields.h"
#include "model/numformat.h"
#include "model/override_prices.h"
#include "platform/guard.h"
#include "platform/help.h"
#include "platform/prompts.h"
#include "ui_adjustoverride.h"

#include <QButtonGroup>
#include <QKeyEvent>

TfrmAdjustOverride::TfrmAdjustOverride(TParcel& parcel, QWidget* parent)
    : QDialog(parent), parcel_(parcel), ui(std::make_unique<Ui::TfrmAdjustOverride>()) {
    ui->setupUi(this);
    makeFixedDialog(this);
    centreOnScreen(this);
    installHelpKey(this);
    adjustment_ = makeRadioGroup(this, {ui->rgAdjustment0, ui->rgAdjustment1});
    apply_ = makeRadioGroup(this, {ui->rgApply0, ui->rgApply1, ui->rgApply2, ui->rgApply3});
    installSelectForEdit(ui->txtAmount);
    ui->txtAmount->installEventFilter(this);
    connect(ui->btnOk, &QPushButton::clicked, this, guardedSlot([this] { btnOkClick(); }));
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmAdjustOverride::~TfrmAdjustOverride() = default;

bool TfrmAdjustOverride::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->txtAmount && event->type() == QEvent::KeyPress)
        return txtAmountKeyPress(static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

// Digits, a minus sign and a decimal mark: "." or the locale's. Keys that type
// nothing (Backspace, arrows, Enter, shortcuts) are not the filter's business.
bool TfrmAdjustOverride::txtAmountKeyPress(const QKeyEvent* key) const {
    const QString text = key->text();
    if (text.isEmpty() || !text.at(0).isPrint() ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    if (text.size() == 1 &&
        ((text.at(0) >= '0' && text.at(0) <= '9') || text == "-" || text == "."))
        return false;
    return text != QString::fromStdString(CurrentFormatSettings().DecimalSeparator);
}

void TfrmAdjustOverride::refuse(const QString& message) {
    prompts().beep();
    prompts().message(QString(), message);
}

void TfrmAdjustOverride::btnOkClick() {
    const QString text = ui->txtAmount->text();
    if (text.isEmpty())
        return refuse(BlankAmountMessage);
    // A text that is no number is an error for the application's handler; nothing has changed yet.
    const double amount = ParseFloat(text.toStdString());
    const auto how = static_cast<TAdjustment>(adjustment_->checkedId());
    if (const auto message = AdjustAmountRefusal(how, amount))
        return refuse(QString::fromStdString(*message));
    AdjustOverrides(parcel_, how, static_cast<TAdjustLines>(apply_->checkedId()), amount);
    accept();
}
