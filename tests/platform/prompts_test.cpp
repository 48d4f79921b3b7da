/*
 * Tests the Qt-backed prompts: name-filter conversion, file dialogs, message boxes, printer setup,
 * progress dialogs, and the hook that routes model messages to the prompts. Modal dialogs are
 * driven from inside their own event loops. This is done either by a zero-delay timer or by
 * onNextModal, which hands the next modal of a given type to a callback. Each test then checks the
 * value the prompt returned and what the dialog showed.
 */
#include "model/messages.h"
#include "platform/qt_prompts.h"
#include "support/modal_watch.h"
#include "support/qt_printers.h"
#include "support/scoped_prompts.h"
#include "support/test_files.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
TEST(QtNameFilter, DescriptionAndPatternPairs) {
    struct Case {
        const char* filter;
        const char* expected;
    } const cases[] = {
        {"Price List Files (*.plf)|*.plf", "Price List Files (*.plf)"},
        {"Lumivant Files (*.lvx)|*.lvx", "Lumivant Files (*.lvx)"},
        {"Tables|*.csv;*.txt", "Tables (*.csv *.txt)"},
        {"A|*.a|B (*.b)|*.b", "A (*.a);;B (*.b)"},
    };
    // Each description|patterns pair becomes one Qt filter. The pattern list is added in brackets
    // when the description lacks it, semicolons between patterns turn into spaces, and pairs are
    // joined by ;;.
    for (const auto& c : cases)
        EXPECT_EQ(toQtNameFilter(c.filter), c.expected);
}

// Types a name and, when the dialog's Open or Save button takes it, presses Enter
// (on a name it refuses, Enter would open a message box of its own).
bool typeIntoFileDialog(QFileDialog& dialog, const QString& typed) {
    // Both widgets are found by object name among the widgets of Qt's own file dialog. If either
    // is missing, the test fails rather than crashing.
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
    QPushButton* accept = buttons ? buttons->button(dialog.acceptMode() == QFileDialog::AcceptOpen
                                                        ? QDialogButtonBox::Open
                                                        : QDialogButtonBox::Save)
                                  : nullptr;
    if (!name || !accept) {
        ADD_FAILURE() << "the file dialog has no name field or button";
        return false;
    }
    name->setText(typed);
    // Enter is pressed only while the button is enabled. The return value tells the caller whether
    // the dialog would take the name.
    if (accept->isEnabled())
        QTest::keyClick(name, Qt::Key_Return);
    return accept->isEnabled();
}

// A name typed into a file dialog without its extension gets the dialog's own.
TEST(QtFileDialogs, TypedNameWithoutExtensionGetsTheDefaultOne) {
    QTemporaryDir folder;
    // These are the files the Open cases can find. The name missing has no file, so Open refuses
    // it, while Save takes a new name.
    writeTextFile(folder.filePath("sample-2026-11.plf"), "");
    writeTextFile(folder.filePath("lot.lvx"), "");
    enum Kind { Open, Save };
    struct Case {
        Kind kind;
        const char* filter;
        const char* extension;
        const char* typed;
        const char* chosen; // nothing: the dialog does not take the name
    } const cases[] = {
        {Open, "Price List Files (*.plf)|*.plf", ".plf", "sample-2026-11", "sample-2026-11.plf"},
        {Open, "Price List Files (*.plf)|*.plf", ".plf", "sample-2026-11.plf",
         "sample-2026-11.plf"},
        {Open, "Lumivant Files (*.lvx)|*.lvx", ".lvx", "lot", "lot.lvx"},
        {Open, "Lumivant Files (*.lvx)|*.lvx", ".lvx", "missing", nullptr},
        {Save, "Lumivant Files (*.lvx)|*.lvx", ".lvx", "new lot", "new lot.lvx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const FileDialogOptions options{"Title", c.filter, folder.path(), c.extension};
        bool acceptEnabled = false;
        QObject scope;
        // The timer fires once the dialog's modal loop runs. scope ends with each iteration,
        // dropping a timer that never fired.
        QTimer::singleShot(0, &scope, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return ADD_FAILURE() << "no file dialog";
            acceptEnabled = typeIntoFileDialog(*dialog, c.typed);
            // A dialog still open after typing is rejected so that openFile or saveFile returns.
            if (dialog->isVisible())
                dialog->reject();
        });
        QtPrompts prompts;
        // Each case gets a fresh QtPrompts. The case's kind picks Open or Save, and with it the
        // dialog's accept mode.
        const std::optional<QString> chosen =
            c.kind == Open ? prompts.openFile(options) : prompts.saveFile(options);
        if (c.chosen) {
            // When a name is taken, a bare name gains the default extension and a name that
            // already has it is kept, inside the starting folder.
            EXPECT_TRUE(acceptEnabled);
            EXPECT_EQ(chosen, folder.filePath(c.chosen));
        } else {
            EXPECT_FALSE(acceptEnabled);
            EXPECT_EQ(chosen, std::nullopt);
        }
    }
}

TEST(ModelMessages, GoToThePromptsOnceInstalled) {
    ScopedScriptedPrompts prompts;
    installModelMessageHook();
    ShowMessage("Unrecognised version of Parcel file. Please check for software updates.");
    ShowMessage("Unrecognised version of Price List file.", "Error");
    // The hook is cleared before checking, so no later ShowMessage reaches this prompts object
    // after it is gone.
    SetMessageHook({});
    const auto& asked = prompts->asked();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].kind, PromptKind::Message);
    // A one-argument ShowMessage gives an empty caption.
    EXPECT_EQ(asked[0].caption, "");
    EXPECT_EQ(asked[0].text,
              "Unrecognised version of Parcel file. Please check for software updates.");
    EXPECT_EQ(asked[1].caption, "Error");
}

TEST(QtMessageBoxes, EscOnTheErrorBoxGoesOnOnlyCancelEnds) {
    QtPrompts prompts;
    QObject watches;
    // Esc on the error box answers Ok, so the program goes on. A Cancel click is the only way to
    // get Cancel from it.
    const auto esc = [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); };
    onNextModal<QMessageBox>(&watches, esc);
    EXPECT_EQ(prompts.error("Lumivant", "Range check error."), PromptButton::Ok);
    onNextModal<QMessageBox>(&watches,
                             [](QMessageBox& box) { box.button(QMessageBox::Cancel)->click(); });
    EXPECT_EQ(prompts.error("Lumivant", "Range check error."), PromptButton::Cancel);
    // The save question keeps Esc as its Cancel.
    onNextModal<QMessageBox>(&watches, esc);
    EXPECT_EQ(prompts.confirm("Lumivant", "Parcel file has changed. Save File?"),
              PromptButton::Cancel);
}

TEST(QtPrintDialogs, PrinterSetupConfirmsWithoutPrinting) {
    QtPrompts prompts;
    QPrinter printer;
    QStringList buttons;
    QString title;
    QObject watches;
    // Catches the setup dialog when it opens, records its title and the texts of its visible
    // buttons, and accepts it.
    onNextModal<QDialog>(&watches, [&](QDialog& dialog) {
        title = dialog.windowTitle();
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->isVisible())
                buttons << button->text();
        dialog.accept();
    });
    EXPECT_TRUE(prompts.printerSetup(printer, "Printer Setup"));
    EXPECT_EQ(title, "Printer Setup");
    EXPECT_TRUE(buttons.contains("OK")) << buttons.join(", ").toStdString();
    EXPECT_FALSE(buttons.contains("&Print")) << buttons.join(", ").toStdString();
}

// Without an installed printer the setup still chooses the paper and its orientation, which
// the printer (a PDF file then) takes on OK and keeps on Cancel.
TEST(QtPrintDialogs, PrinterSetupChoosesPaperAndOrientationAlsoWithoutPrinters) {
    QtPrompts prompts;
    QPrinter printer;
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    const QStringList installed = QPrinterInfo::availablePrinterNames();
    QObject watches;
    struct Seen {
        bool printerBoxEnabled = false;
        QStringList printers, sizes;
        QString size;
        bool portrait = false;
    };
    Seen seen;
    // Records what the dialog shows when it opens, then picks A5 landscape and clicks OK or
    // Cancel. It returns what printerSetup returned.
    const auto chooseA5Landscape = [&](bool confirm) {
        onNextModal<QDialog>(&watches, [&, confirm](QDialog& dialog) {
            auto* printerBox = dialog.findChild<QComboBox*>("cboPrinter");
            auto* paperBox = dialog.findChild<QComboBox*>("cboPaperSize");
            ASSERT_TRUE(printerBox && paperBox);
            seen.printerBoxEnabled = printerBox->isEnabled();
            seen.printers.clear();
            for (int i = 0; i < printerBox->count(); ++i)
                seen.printers << printerBox->itemText(i);
            seen.sizes.clear();
            for (int i = 0; i < paperBox->count(); ++i)
                seen.sizes << paperBox->itemText(i);
            seen.size = paperBox->currentText();
            seen.portrait = dialog.findChild<QRadioButton*>("rbPortrait")->isChecked();
            paperBox->setCurrentIndex(paperBox->findText(QPageSize(QPageSize::A5).name()));
            dialog.findChild<QRadioButton*>("rbLandscape")->setChecked(true);
            const auto which = confirm ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel;
            dialog.findChild<QDialogButtonBox*>()->button(which)->click();
        });
        return prompts.printerSetup(printer, "Printer Setup");
    };

    EXPECT_FALSE(chooseA5Landscape(false));
    // The printer box is enabled only when printers are installed. Otherwise it holds one entry
    // naming PDF output.
    EXPECT_EQ(seen.printerBoxEnabled, !installed.isEmpty());
    if (installed.isEmpty())
        EXPECT_EQ(seen.printers, QStringList{"None installed: printed to a PDF file"});
    else
        EXPECT_EQ(seen.printers, installed);
    EXPECT_EQ(seen.size, QPageSize(QPageSize::A4).name());
    EXPECT_TRUE(seen.portrait);
    EXPECT_TRUE(seen.sizes.contains(QPageSize(QPageSize::Letter).name()));
    // Cancel leaves the printer at A4 portrait even though A5 landscape was picked in the dialog.
    EXPECT_TRUE(printer.pageLayout().pageSize().isEquivalentTo(QPageSize(QPageSize::A4)));
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);

    EXPECT_TRUE(chooseA5Landscape(true));
    EXPECT_TRUE(printer.pageLayout().pageSize().isEquivalentTo(QPageSize(QPageSize::A5)));
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    // The next setup starts from what was chosen.
    EXPECT_TRUE(chooseA5Landscape(true));
    EXPECT_EQ(seen.size, QPageSize(QPageSize::A5).name());
    EXPECT_FALSE(seen.portrait);
}

// A job shows its progress dialog only once it has run for about a second; Cancel there
// is the answer of the next update.
TEST(QtProgressDialog, ShowsAfterASecondAndCancels) {
    QtPrompts prompts;
    // Looks at every visible top-level progress dialog, so a stray dialog left from an earlier
    // step would show up too.
    auto visibleDialogs = [] {
        QList<QProgressDialog*> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QProgressDialog*>(w); dialog && dialog->isVisible())
                shown << dialog;
        return shown;
    };
    {
        std::unique_ptr<Progress> progress = prompts.progress("Printing");
        EXPECT_TRUE(progress->update("Printing page 1", 0, 100));
        EXPECT_TRUE(visibleDialogs().isEmpty());
        // Sleeping past one second lets the next update show the dialog. The first update, made at
        // the start, kept it hidden.
        QThread::msleep(1100);
        EXPECT_TRUE(progress->update("Printing page 7", 40, 100));
        ASSERT_EQ(visibleDialogs().size(), 1);
        QProgressDialog* dialog = visibleDialogs()[0];
        // The dialog takes the job's title, the update's label and its done count, and it blocks
        // the whole application.
        EXPECT_EQ(dialog->windowTitle(), "Printing");
        EXPECT_EQ(dialog->labelText(), "Printing page 7");
        EXPECT_EQ(dialog->findChild<QProgressBar*>()->value(), 40);
        EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
        // cancel() is not answered at once. The next update returns false.
        dialog->cancel();
        EXPECT_FALSE(progress->update("Printing page 8", 41, 100));
    }
    EXPECT_TRUE(visibleDialogs().isEmpty()); // gone with the job
}
} // namespace
