#include "app/dialog_support.h"
#include "app/disclaimer.h"
#include "app/termination.h"
#include "platform/settings_file.h"
#include "support/test_files.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace {
class DisclaimerTest : public DialogTest {
protected:
    void TearDown() override {
        ResetTermination();
        DialogTest::TearDown();
    }
    QString settingsPath() const { return folder.filePath("lumivant.ini"); }
    QByteArray storedValue() const {
        for (const QByteArray& line : readTextFile(settingsPath()).split('\n'))
            if (line.startsWith("Show Disclaimer="))
                return line.mid(16).trimmed();
        return "(missing)";
    }
    static QCheckBox* box(QWidget& dialog) { return child<QCheckBox>(dialog, "chkDisclaimer"); }

    // The termination request ends a running application loop; false when nothing did.
    static bool applicationLoopEnds() {
        QTimer fallback;
        fallback.setSingleShot(true);
        QObject::connect(&fallback, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        fallback.start(kStateWaitMs);
        return QCoreApplication::exec() == 0;
    }
};

TEST_F(DisclaimerTest, FirstStartEnterDisagreesStoresTheBoxAndEndsTheProgram) {
    TfrmDisclaimer dialog(settingsPath(), nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Disclaimer");
    EXPECT_FALSE(box(dialog)->isChecked());
    QString focused;
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isActiveWindow(); }, kStateWaitMs));
        focused = focusName();
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);

    EXPECT_EQ(focused, "btnCancel");
    EXPECT_TRUE(TerminationRequested());
    EXPECT_EQ(storedValue(), "0");
    EXPECT_TRUE(applicationLoopEnds());
    EXPECT_TRUE(prompts->asked().empty());
}

TEST_F(DisclaimerTest, EveryClosingStoresTheCheckBox) {
    struct Case {
        const char* name;
        const char* fileBefore;
        bool check;
        const char* closeBy;
        const char* stored;
        bool ends;
    } const cases[] = {
        {"check, disagree", "", true, "btnCancel", "1", true},
        {"uncheck, agree", "[Disclaimer]\nShow Disclaimer=1\n", false, "btnOK", "0", false},
        {"check, close box", "[Disclaimer]\nShow Disclaimer=0\n", true, nullptr, "1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeTextFile(settingsPath(), c.fileBefore);
        TfrmDisclaimer dialog(settingsPath(), nullptr);
        dialog.show();
        EXPECT_EQ(box(dialog)->isChecked(), !c.check) << "read from the file";
        box(dialog)->setChecked(c.check);
        if (c.closeBy)
            click(dialog, c.closeBy);
        else
            dialog.close();

        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(storedValue(), c.stored);
        EXPECT_EQ(TerminationRequested(), c.ends);
        if (c.ends) {
            EXPECT_TRUE(applicationLoopEnds());
        }
        ResetTermination();
    }
}

TEST_F(DisclaimerTest, EscapeNeitherAgreesNorDisagrees) {
    TfrmDisclaimer dialog(settingsPath(), nullptr);
    showActive(dialog);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(TerminationRequested());
}

// The main window says once that the settings file cannot be used; the dialog reads
// its default, leaves the file alone and still closes.
TEST_F(DisclaimerTest, UnusableSettingsFileIsLeftAloneAndTheDialogStillCloses) {
    // A regular file whose every read fails.
    ASSERT_TRUE(QFile::link("/proc/self/mem", settingsPath()));
    TfrmDisclaimer dialog(settingsPath(), nullptr);
    dialog.show();
    EXPECT_FALSE(box(dialog)->isChecked());

    box(dialog)->setChecked(true);
    click(dialog, "btnCancel");
    EXPECT_TRUE(prompts->asked().empty());
    EXPECT_EQ(QFileInfo(settingsPath()).symLinkTarget(), "/proc/self/mem");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(TerminationRequested());
    EXPECT_TRUE(applicationLoopEnds());
}
} // namespace
