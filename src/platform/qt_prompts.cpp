#include "platform/qt_prompts.h"

#include "platform/printer_setup_dialog.h"
#include "platform/program_paths.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QPushButton>

namespace {
QString captionOrTitle(const QString& caption) {
    return caption.isEmpty() ? applicationTitle() : caption;
}

QMessageBox::Icon toQtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

PromptButton fromQtButton(int button) {
    switch (button) {
    case QMessageBox::Ok:
        return PromptButton::Ok;
    case QMessageBox::Yes:
        return PromptButton::Yes;
    case QMessageBox::No:
        return PromptButton::No;
    default:
        return PromptButton::Cancel;
    }
}

// Esc and the close box answer `escapeButton`.
PromptButton ask(QMessageBox::Icon icon, const QString& caption, const QString& text,
                 QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
                 QMessageBox::StandardButton escapeButton) {
    QMessageBox box(icon, captionOrTitle(caption), text, buttons, QApplication::activeWindow());
    box.setDefaultButton(defaultButton);
    box.setEscapeButton(escapeButton);
    return fromQtButton(box.exec());
}

// A name typed without extension gets the default one, in the open dialogs too.
std::optional<QString> runFileDialog(QFileDialog& dialog, const FileDialogOptions& options) {
    dialog.setWindowTitle(options.title);
    dialog.setNameFilter(toQtNameFilter(options.filter));
    dialog.setDirectory(options.folder);
    dialog.setViewMode(QFileDialog::Detail);
    QString extension = options.defaultExtension;
    if (extension.startsWith(u'.'))
        extension.remove(0, 1);
    dialog.setDefaultSuffix(extension);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

// Shows itself once the job has run for a second; between updates it lets the
// program paint and take the Cancel click, at most every 50 ms.
class QtProgress : public Progress {
public:
    explicit QtProgress(const QString& caption) : caption_(caption) { started_.start(); }

    bool update(const QString& text, int done, int total) override {
        if (!dialog_) {
            if (started_.elapsed() < showAfterMs)
                return true;
            dialog_ = std::make_unique<QProgressDialog>(QApplication::activeWindow());
            dialog_->setWindowTitle(captionOrTitle(caption_));
            dialog_->setWindowModality(Qt::ApplicationModal);
            dialog_->setMinimumDuration(0);
            dialog_->setAutoClose(false);
            dialog_->setAutoReset(false);
            dialog_->show();
        } else if (events_.isValid() && events_.elapsed() < eventsEveryMs) {
            return !dialog_->wasCanceled();
        }
        dialog_->setLabelText(text);
        dialog_->setRange(0, total);
        dialog_->setValue(done);
        QApplication::processEvents();
        events_.start();
        return !dialog_->wasCanceled();
    }

private:
    static constexpr qint64 showAfterMs = 1000;
    static constexpr qint64 eventsEveryMs = 50;
    QString caption_;
    QElapsedTimer started_;
    QElapsedTimer events_;
    std::unique_ptr<QProgressDialog> dialog_;
};
} // namespace

QString toQtNameFilter(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts).join(u' ');
        const QString suffix = " (" + patterns + ")";
        filters << (description.endsWith(suffix.mid(1)) ? description : description + suffix);
    }
    return filters.join(";;");
}

void QtPrompts::message(const QString& caption, const QString& text, MessageIcon icon) {
    QMessageBox box(toQtIcon(icon), captionOrTitle(caption), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

PromptButton QtPrompts::confirm(const QString& caption, const QString& text) {
    return ask(QMessageBox::Question, caption, text,
               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes,
               QMessageBox::Cancel);
}

PromptButton QtPrompts::error(const QString& caption, const QString& text) {
    // Cancel ends the program: a reflex Esc must not lose the user's work.
    return ask(QMessageBox::Critical, caption, text, QMessageBox::Ok | QMessageBox::Cancel,
               QMessageBox::Ok, QMessageBox::Ok);
}

void QtPrompts::beep() {
    QApplication::beep();
}

std::optional<QString> QtPrompts::openFile(const FileDialogOptions& options) {
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return runFileDialog(dialog, options);
}

std::optional<QString> QtPrompts::saveFile(const FileDialogOptions& options) {
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    return runFileDialog(dialog, options);
}

std::optional<QString> QtPrompts::pickFolder(const QString& title, const QString& folder) {
    const QString chosen =
        QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, folder);
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

bool QtPrompts::printDialog(QPrinter& printer, const QString& title, bool offerPageRange) {
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setWindowTitle(title);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, offerPageRange);
    return dialog.exec() == QDialog::Accepted;
}

std::unique_ptr<Progress> QtPrompts::progress(const QString& caption) {
    return std::make_unique<QtProgress>(caption);
}

bool QtPrompts::printerSetup(QPrinter& printer, const QString& title) {
    PrinterSetupDialog dialog(printer, QPrinterInfo::availablePrinterNames(),
                              QApplication::activeWindow());
    dialog.setWindowTitle(title);
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrompts::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}
