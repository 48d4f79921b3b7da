#pragma once

#include <QDialog>
#include <QStringList>

class QButtonGroup;
class QComboBox;
class QPrinter;

// The printer, paper size and orientation the report prints with. It works without any
// installed printer: the report then goes to a PDF file at the size chosen here.
class PrinterSetupDialog : public QDialog {
    Q_OBJECT
public:
    // `printers` are the installed printers' names, possibly none.
    PrinterSetupDialog(QPrinter& printer, const QStringList& printers, QWidget* parent = nullptr);

    // Writes the choices into the printer; OK does it before the dialog closes.
    void apply();

private:
    // The paper sizes of the chosen printer, or the common ones; the current one kept.
    void fillPaperSizes();

    QPrinter& printer_;
    QComboBox* printerBox_ = nullptr;
    QComboBox* paperBox_ = nullptr;
    QButtonGroup* orientation_ = nullptr;
};
