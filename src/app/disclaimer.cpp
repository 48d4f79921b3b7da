#include "app/disclaimer.h"

#include "app/dialogfields.h"
#include "app/settings_keys.h"
#include "app/termination.h"
#include "platform/guard.h"
#include "platform/help.h"
#include "platform/settings_file.h"
#include "ui_disclaimer.h"

#include <QKeyEvent>

namespace {
// The platform's dialog font, at the height the fixed layout is drawn for.
QFont windowFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(11);
    font.setBold(true);
    return font;
}
} // namespace

TfrmDisclaimer::TfrmDisclaimer(const QString& iniFileName, QWidget* parent,
                               std::function<bool()> mayEnd)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmDisclaimer>()), iniFileName_(iniFileName),
      mayEnd_(std::move(mayEnd)) {
    ui->setupUi(this);
    setFont(windowFont(font()));
    QFont title = font();
    title.setPixelSize(24);
    ui->Label1->setFont(title);
    ui->Label1->setStyleSheet("color: red;");
    makeFixedDialog(this);
    centreOnScreen(this);
    installHelpKey(this);
    connect(ui->btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, guardedSlot([this] { btnCancelClick(); }));
    // "I Don't Agree" is the default and has the focus when the dialog opens.
    ui->btnCancel->setFocus();
    guarded([this] { FormCreate(); });
}

TfrmDisclaimer::~TfrmDisclaimer() = default;

void TfrmDisclaimer::FormCreate() {
    const SettingsFile settings(iniFileName_);
    ui->chkDisclaimer->setChecked(settings.read(DisclaimerKeys::ShowDisclaimer));
}

void TfrmDisclaimer::FormClose() {
    SettingsFile(iniFileName_)
        .write(DisclaimerKeys::ShowDisclaimer, ui->chkDisclaimer->isChecked());
}

void TfrmDisclaimer::btnCancelClick() {
    reject();
    if (!mayEnd_ || mayEnd_())
        RequestTermination();
}

void TfrmDisclaimer::done(int result) {
    // A choice that cannot be stored is reported once; the dialog closes all the same.
    guarded([this] { FormClose(); });
    QDialog::done(result);
}

void TfrmDisclaimer::keyPressEvent(QKeyEvent* event) {
    // No cancel button: Esc neither agrees nor disagrees.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
