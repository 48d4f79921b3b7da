#include "app/about.h"

#include "app/dialogfields.h"
#include "app/pictures.h"
#include "app/versionlabel.h"
#include "platform/guard.h"
#include "platform/help.h"
#include "ui_about.h"

#include <algorithm>

namespace {
void setBoldPixels(QWidget* widget, int pixels) {
    QFont font = widget->font();
    font.setPixelSize(pixels);
    font.setBold(true);
    widget->setFont(font);
}
} // namespace

TfrmAbout::TfrmAbout(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmAbout>()) {
    ui->setupUi(this);
    makeFixedDialog(this);
    centreOnScreen(this);
    installHelpKey(this);
    setBoldPixels(ui->lblProductName, 19);
    setBoldPixels(ui->lblVersion, ui->lblVersion->fontInfo().pixelSize());
    connect(ui->btnOk, &QPushButton::clicked, this, &QDialog::accept);
    guarded([this] { FormCreate(); });
}

TfrmAbout::~TfrmAbout() = default;

void TfrmAbout::FormCreate() {
    const QSize box = ui->imgProgramIcon->size();
    const int side = std::min(box.width(), box.height());
    ui->imgProgramIcon->setPixmap(programIcon().pixmap(side, side));
    showProgramVersion(ui->lblVersion);
}
