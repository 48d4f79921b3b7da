#include "app/datapaths.h"

#include "app/dialogfields.h"
#include "app/main_state.h"
#include "platform/guard.h"
#include "platform/help.h"
#include "platform/prompts.h"
#include "ui_datapaths.h"

#include <QFileInfo>

namespace {
bool folderExists(const QString& text) {
    return !text.isEmpty() && QFileInfo(text).isDir();
}

QString missingFolder(const char* what, const QString& text) {
    return QString::fromLatin1(what) + " \"" + text + "\" does not exist.";
}
} // namespace

TfrmDataPaths::TfrmDataPaths(MainWindowState& state, QWidget* parent)
    : QDialog(parent), state_(state), ui(std::make_unique<Ui::TfrmDataPaths>()) {
    ui->setupUi(this);
    makeSizeableDialog(this);
    installHelpKey(this);
    installSelectForEdit(ui->dirPriceFile);
    installSelectForEdit(ui->dirParcelFile);
    connect(ui->btnPriceFileBrowse, &QToolButton::clicked, this,
            guardedSlot([this] { browse(ui->dirPriceFile, "Price File Directory"); }));
    connect(ui->btnParcelFileBrowse, &QToolButton::clicked, this,
            guardedSlot([this] { browse(ui->dirParcelFile, "Parcel File Directory"); }));
    connect(ui->btnOk, &QPushButton::clicked, this, guardedSlot([this] { btnOkClick(); }));
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    guarded([this] { FormCreate(); });
}

TfrmDataPaths::~TfrmDataPaths() = default;

void TfrmDataPaths::FormCreate() {
    ui->dirPriceFile->setText(QString::fromStdString(state_.PriceFileDir));
    ui->dirParcelFile->setText(QString::fromStdString(state_.ParcelFileDir));
}

void TfrmDataPaths::browse(QLineEdit* edit, const QString& title) {
    if (const auto folder = prompts().pickFolder(title, edit->text()))
        edit->setText(*folder);
}

void TfrmDataPaths::btnOkClick() {
    QString message;
    const QString parcelDir = ui->dirParcelFile->text();
    const bool parcelExists = folderExists(parcelDir);
    if (parcelExists) {
        state_.ParcelFileDir = parcelDir.toStdString();
    } else {
        message = missingFolder("Parcel File Directory", parcelDir);
        ui->dirParcelFile->setFocus();
    }
    const QString priceDir = ui->dirPriceFile->text();
    const bool priceExists = folderExists(priceDir);
    if (priceExists) {
        state_.PriceFileDir = priceDir.toStdString();
    } else {
        // One message at a time: the price-list folder's replaces the parcel folder's.
        message = missingFolder("Price File Directory", priceDir);
        ui->dirPriceFile->setFocus();
    }
    if (!message.isEmpty())
        prompts().message(QString(), message);
    if (parcelExists && priceExists)
        accept();
}
