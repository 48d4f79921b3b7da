/*
 * Tests the handling of errors that reach the top: each one is written as a single time-stamped
 * line to an error log and then shown in a box that offers to go on or to end the program. The
 * fixture pins the clock and the current format settings and points the reports at a temporary
 * program folder. It also replaces ending the program with a counter and real boxes with scripted
 * prompts. guarded and guardedSlot run code and report whatever it throws, so commands, timers and
 * window set-up keep running afterwards. Typing slips get a plain box instead of the error box.
 */
#include "model/datetime.h"
#include "model/errors.h"
#include "model/format_settings.h"
#include "model/notations.h"
#include "platform/error_handler.h"
#include "platform/error_log.h"
#include "platform/guard.h"
#include "platform/program_paths.h"
#include "support/error_reports.h"
#include "support/qt_printers.h"
#include "support/scoped_prompts.h"
#include "support/test_files.h"

#include <QAction>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
// Fixed stamps, one with a time of day and one at midnight, where the log line carries the date
// alone.
const TDateTime kAfternoon = EncodeDate(2011, 3, 5) + EncodeTime(14, 3, 27);
const TDateTime kMidnight = EncodeDate(2011, 3, 5);

TEST(ErrorLogLine, DateTimeColonMessage) {
    struct Case {
        FormatSettings format;
        TDateTime when;
        const char* expected;
    } const cases[] = {
        {dayMonthYearNotation(), kAfternoon, "5/3/2011 14:03:27:Range check error"},
        {dayMonthYearNotation(), kMidnight, "5/3/2011:Range check error"},
        {dayMonthYearNotation(), kMidnight + EncodeTime(0, 0, 1),
         "5/3/2011 00:00:01:Range check error"},
        {FormatSettings(), kAfternoon, "3/5/2011 2:03:27 PM:Range check error"},
        {FormatSettings(), kMidnight + EncodeTime(0, 0, 59),
         "3/5/2011 12:00:59 AM:Range check error"},
    };
    // Day-first notation uses a 24-hour clock. The default settings put the month first and use
    // AM/PM, so 59 seconds past midnight reads 12:00:59 AM. Only an exact midnight drops the time.
    for (const auto& c : cases)
        EXPECT_EQ(errorLogLine(c.when, "Range check error", c.format), c.expected);
    // A pasted text can bring line breaks into a message; the line stays one line.
    EXPECT_EQ(
        errorLogLine(kMidnight, "'1\r\n2\n' is not a valid integer value", dayMonthYearNotation()),
        "5/3/2011:'1\\r\\n2\\n' is not a valid integer value");
}

class ErrorHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock and the format settings are process-wide, so TearDown puts both back. Without
        // that, later tests would stamp lines with this fixed time.
        SetClock([] { return kAfternoon; });
        CurrentFormatSettings() = dayMonthYearNotation();
    }
    void TearDown() override {
        SetClock({});
        CurrentFormatSettings() = FormatSettings();
    }
    QByteArray log() const { return readTextFile(programFolder.filePath("lumivant.err")); }

    QTemporaryDir programFolder;
    int terminations = 0;
    // This member is declared after programFolder, which must exist before its path is passed
    // here. The callback counts terminations instead of ending the test run.
    ErrorReportScope errorReports{programFolder.path(), [this] { ++terminations; }};
    ScopedScriptedPrompts prompts;
};

TEST_F(ErrorHandlerTest, LogsOneLineThenShowsTheStandardBox) {
    reportUnhandledError("Range check error");
    EXPECT_EQ(log(), "5/3/2011 14:03:27:Range check error\n");
    ASSERT_EQ(prompts->asked().size(), 1u);
    const AskedPrompt& box = prompts->asked()[0];
    EXPECT_EQ(box.kind, PromptKind::Error);
    EXPECT_EQ(box.caption, "Lumivant");
    // The message gets a full stop before the two button instructions.
    EXPECT_EQ(box.text, "Range check error.\n\nPress OK to ignore and risk data corruption.\n"
                        "Press Cancel to kill the program.");

    SetClock([] { return kMidnight; });
    reportUnhandledError("File not found.");
    // The log is appended to, not rewritten, and a message that already ends in a full stop gets
    // no second one.
    EXPECT_EQ(log(), "5/3/2011 14:03:27:Range check error\n5/3/2011:File not found.\n");
    EXPECT_TRUE(prompts->asked()[1].text.startsWith("File not found.\n\n"));
    EXPECT_EQ(terminations, 0);
}

// A slip in typed text is logged like any error but shown in a plain box with one OK
// button; another error still offers to end the program.
TEST_F(ErrorHandlerTest, ATypingSlipShowsAPlainBox) {
    // guarded returns false once the body throws, and InputError is the kind treated here as a
    // typing slip.
    for (const char* message : {"'5-' is not a valid floating point value", "Weight is too large."})
        EXPECT_FALSE(guarded([&] { throw InputError(message); }));
    guarded([] { throw InOutError("File not found"); });
    EXPECT_EQ(log(), "5/3/2011 14:03:27:'5-' is not a valid floating point value\n"
                     "5/3/2011 14:03:27:Weight is too large.\n"
                     "5/3/2011 14:03:27:File not found\n");
    ASSERT_EQ(prompts->asked().size(), 3u);
    for (int i : {0, 1}) {
        const AskedPrompt& box = prompts->asked()[static_cast<size_t>(i)];
        EXPECT_EQ(box.kind, PromptKind::Message);
        EXPECT_EQ(box.caption, "Lumivant");
        EXPECT_EQ(box.icon, MessageIcon::Error);
    }
    // The slip's text also gains a missing full stop, as in the error box.
    EXPECT_EQ(prompts->asked()[0].text, "'5-' is not a valid floating point value.");
    EXPECT_EQ(prompts->asked()[1].text, "Weight is too large.");
    EXPECT_EQ(prompts->asked()[2].kind, PromptKind::Error);
    EXPECT_TRUE(prompts->asked()[2].text.endsWith("Press Cancel to kill the program."));
    EXPECT_EQ(terminations, 0);
}

TEST_F(ErrorHandlerTest, CancelEndsTheProgram) {
    prompts->answerButton(PromptButton::Cancel);
    reportUnhandledError("Integer overflow");
    EXPECT_EQ(terminations, 1);
    prompts->answerButton(PromptButton::Ok);
    reportUnhandledError("Integer overflow");
    EXPECT_EQ(terminations, 1);
}

TEST_F(ErrorHandlerTest, LogGoesToTheConfigurationFolderWhenTheProgramFolderIsClosed) {
    QTemporaryDir config;
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    // The configuration folder is made first so the fallback log has a place to go. The program
    // folder is then set to a plain file.
    ensureConfigDir();
    // Not even root can create a file below a plain file.
    writeTextFile(programFolder.filePath("plain"), "");
    setProgramDirForTests(programFolder.filePath("plain"));

    reportUnhandledError("Read past end of file");
    // The variable is restored right after the call, before any check, so a failing assertion
    // cannot leave it changed for later tests.
    qputenv("XDG_CONFIG_HOME", savedConfig);
    EXPECT_EQ(readTextFile(config.filePath("lumivant/lumivant.err")),
              "5/3/2011 14:03:27:Read past end of file\n");
    EXPECT_EQ(prompts->asked(PromptKind::Error).size(), 1u);
}

TEST_F(ErrorHandlerTest, FailureToLogStillShowsTheError) {
    writeTextFile(programFolder.filePath("plain"), "");
    setProgramDirForTests(programFolder.filePath("plain"));
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    // Both places are plain files, so no log can be written anywhere.
    qputenv("XDG_CONFIG_HOME", programFolder.filePath("plain").toLocal8Bit());

    reportUnhandledError("Read past end of file");
    qputenv("XDG_CONFIG_HOME", savedConfig);
    ASSERT_EQ(prompts->asked(PromptKind::Error).size(), 1u);
    EXPECT_TRUE(prompts->asked()[0].text.startsWith("Read past end of file."));
}

// A window whose creation fails half way, as a window's set-up code would.
class FailingWindow : public QWidget {
public:
    FailingWindow() {
        // The throw is reported inside the constructor, so construction still finishes and the
        // window exists.
        guarded([this] {
            stepsRun = 1;
            throw ConvertError("'abc' is not a valid floating point value");
            stepsRun = 2;
        });
    }
    int stepsRun = 0;
};

TEST_F(ErrorHandlerTest, GuardedCommandTimerAndWindowCreationEachReportOnce) {
    QAction command;
    int laterSteps = 0;
    QObject::connect(&command, &QAction::triggered, guardedSlot([&] {
        throw ListIndexError(12);
        ++laterSteps;
    }));
    command.trigger();

    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout,
                     guardedSlot([] { throw RangeError("Range check error"); }));
    timer.start(0);
    // Events are processed twice so the zero-delay timer has fired, and its guarded slot has
    // reported, before the log is read.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    FailingWindow window;
    // stepsRun stays at 1 because guarded leaves the body at the throw.
    EXPECT_EQ(window.stepsRun, 1);

    EXPECT_EQ(log(), "5/3/2011 14:03:27:List index (12) out of bounds\n"
                     "5/3/2011 14:03:27:Range check error\n"
                     "5/3/2011 14:03:27:'abc' is not a valid floating point value\n");
    EXPECT_EQ(prompts->asked(PromptKind::Error).size(), 3u);
    EXPECT_EQ(laterSteps, 0);

    // After OK the program goes on: the same command runs again.
    command.trigger();
    EXPECT_EQ(prompts->asked(PromptKind::Error).size(), 4u);
    EXPECT_EQ(terminations, 0);
}

TEST_F(ErrorHandlerTest, GuardedSlotPassesTheArgumentsItTakes) {
    QAction command;
    command.setCheckable(true);
    bool received = false;
    int calls = 0;
    // guardedSlot fits both a slot that takes the action's checked flag and one that takes
    // nothing. Triggering a checkable action checks it, so true arrives.
    QObject::connect(&command, &QAction::triggered,
                     guardedSlot([&](bool checked) { received = checked; }));
    QObject::connect(&command, &QAction::triggered, guardedSlot([&] { ++calls; }));
    command.trigger();
    EXPECT_TRUE(received);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(prompts->asked().empty());
}

TEST_F(ErrorHandlerTest, ExceptionsOtherThanStandardOnesAreReportedToo) {
    // A thrown int is not a standard exception, yet it is logged as Unknown error. A body that
    // throws nothing makes guarded return true and logs nothing.
    EXPECT_FALSE(guarded([] { throw 42; }));
    EXPECT_TRUE(guarded([] {}));
    EXPECT_EQ(log(), "5/3/2011 14:03:27:Unknown error\n");
}
} // namespace
