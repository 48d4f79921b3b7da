/*
 * Lets the user pick a printer, paper size and orientation, filling its controls from the QPrinter
 * it holds by reference and writing back only in apply, which OK calls before closing. The paper
 * list is rebuilt from the chosen printer's supported sizes whenever the printer changes, keeping
 * the size already picked; with no printers the name box is disabled and the common sizes below
 * are offered.
 */
#include "platform/printer_setup_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Offered when there is no printer or the chosen one reports no sizes.
const QPageSize::PageSizeId CommonSizes[] = {
    QPageSize::A3,     QPageSize::A4,    QPageSize::A5,        QPageSize::B5,
    QPageSize::Letter, QPageSize::Legal, QPageSize::Executive, QPageSize::Tabloid};
} // namespace

PrinterSetupDialog::PrinterSetupDialog(QPrinter& printer, const QStringList& printers,
                                       QWidget* parent)
    : QDialog(parent), printer_(printer) {
    setObjectName("PrinterSetupDialog");
    auto* layout = new QVBoxLayout(this);

    auto* printerGroup = new QGroupBox("Printer", this);
    auto* printerForm = new QFormLayout(printerGroup);
    printerBox_ = new QComboBox(printerGroup);
    printerBox_->setObjectName("cboPrinter");
    // A disabled box never changes, so apply leaves the printer name alone and no refill is
    // connected.
    if (printers.isEmpty()) {
        printerBox_->addItem("None installed: printed to a PDF file");
        printerBox_->setEnabled(false);
    } else {
        printerBox_->addItems(printers);
        // The printer's current name is preselected; an unknown one falls back to the first.
        const qsizetype current = printers.indexOf(printer.printerName());
        printerBox_->setCurrentIndex(current >= 0 ? static_cast<int>(current) : 0);
    }
    printerForm->addRow("&Name:", printerBox_);
    layout->addWidget(printerGroup);

    auto* paperGroup = new QGroupBox("Paper", this);
    auto* paperForm = new QFormLayout(paperGroup);
    paperBox_ = new QComboBox(paperGroup);
    paperBox_->setObjectName("cboPaperSize");
    paperForm->addRow("Si&ze:", paperBox_);
    layout->addWidget(paperGroup);

    auto* orientationGroup = new QGroupBox("Orientation", this);
    auto* orientationRow = new QHBoxLayout(orientationGroup);
    auto* portrait = new QRadioButton("P&ortrait", orientationGroup);
    portrait->setObjectName("rbPortrait");
    auto* landscape = new QRadioButton("&Landscape", orientationGroup);
    landscape->setObjectName("rbLandscape");
    orientation_ = new QButtonGroup(this);
    // Button ids are the orientation values, so apply casts checkedId straight back.
    orientation_->addButton(portrait, QPageLayout::Portrait);
    orientation_->addButton(landscape, QPageLayout::Landscape);
    (printer.pageLayout().orientation() == QPageLayout::Landscape ? landscape : portrait)
        ->setChecked(true);
    orientationRow->addWidget(portrait);
    orientationRow->addWidget(landscape);
    layout->addWidget(orientationGroup);

    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        apply();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The first fill sees an empty box and so starts from the printer's own page size.
    fillPaperSizes();
    if (printerBox_->isEnabled())
        connect(printerBox_, &QComboBox::currentIndexChanged, this, [this] { fillPaperSizes(); });
}

void PrinterSetupDialog::fillPaperSizes() {
    const QPageSize chosen = paperBox_->count() > 0 ? paperBox_->currentData().value<QPageSize>()
                                                    : printer_.pageLayout().pageSize();
    QList<QPageSize> sizes;
    if (printerBox_->isEnabled())
        sizes = QPrinterInfo::printerInfo(printerBox_->currentText()).supportedPageSizes();
    if (sizes.isEmpty())
        for (QPageSize::PageSizeId id : CommonSizes)
            sizes << QPageSize(id);
    bool listed = false;
    for (const QPageSize& size : sizes)
        listed |= size.isEquivalentTo(chosen);
    // A chosen size the list lacks is put first so that the choice survives the refill.
    if (!listed && chosen.isValid())
        sizes.prepend(chosen);

    paperBox_->clear();
    for (const QPageSize& size : sizes) {
        paperBox_->addItem(size.name(), QVariant::fromValue(size));
        if (size.isEquivalentTo(chosen))
            paperBox_->setCurrentIndex(paperBox_->count() - 1);
    }
}

void PrinterSetupDialog::apply() {
    // A new printer brings its own page settings: the choices come after it.
    if (printerBox_->isEnabled())
        printer_.setPrinterName(printerBox_->currentText());
    // The list is never empty, since the common sizes stand in, so the current item always carries
    // a QPageSize.
    printer_.setPageSize(paperBox_->currentData().value<QPageSize>());
    printer_.setPageOrientation(static_cast<QPageLayout::Orientation>(orientation_->checkedId()));
}
