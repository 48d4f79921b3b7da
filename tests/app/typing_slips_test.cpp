#include "app/calculator.h"
#include "app/main_support.h"
#include "model/parcel_support.h"

#include <QLocale>

namespace {

// A text typed into a field that does not read as a number or date, or a number too
// large for its field.
struct Slip {
    const char* command; // the dialog's command, or nullptr for the Calculator
    int calcType;        // the Calculator's mode
    const char* field;
    const char* text;
    const char* message;
};

class TypingSlipsTest : public MainWindowTest {
protected:
    // A parcel of two lines, changed since it was saved.
    void startWithLines(const QLocale& locale) {
        DefaultLocaleScope scope(locale);
        startWithTwoLines();
        ASSERT_TRUE(activate(*main));
    }
    std::vector<std::tuple<float, int, float, double>> parcelState() const {
        std::vector<std::tuple<float, int, float, double>> state;
        for (int i = 0; i < Parcel->LineCount(); ++i) {
            const TParcelStone line = Parcel->GetLine(i);
            state.emplace_back(line.Override, line.OverrideType, line.Weight,
                               Parcel->ParcelWeight());
        }
        return state;
    }
    qsizetype logLines() const {
        return readTextFile(QDir(folder.path()).filePath("lumivant.err")).count('\n');
    }

    // Types the slip and confirms it as a user would: OK in a dialog, Tab out of a
    // Calculator field. Returns the focused control afterwards.
    QString commit(const Slip& slip) {
        QString focus;
        if (!slip.command) {
            QWidget& calculator = *frmCalculator;
            EXPECT_TRUE(activate(*main));
            const char* modes[] = {"CalcSingleStone", "CalcMultipleStone", "CalcAverageWeight"};
            // The slip of the row before is mended first.
            for (const char* mended : {"txtStones", "txtWeight", "txtAvgWeight", "txtOverride"})
                child<QLineEdit>(calculator, mended)->setText("1");
            command(modes[slip.calcType])->trigger();
            auto* field = child<QLineEdit>(calculator, slip.field);
            field->setFocus();
            field->setText(slip.text);
            QTest::keyClick(field, Qt::Key_Tab);
            EXPECT_EQ(field->text(), slip.text); // kept for the user to mend
            return focusName();
        }
        onNextDialog([&](QDialog& dialog) {
            type(dialog, slip.field, slip.text);
            click(dialog, "btnOk");
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(text(dialog, slip.field), slip.text);
            focus = focusName();
            dialog.reject();
        });
        command(slip.command)->trigger();
        return focus;
    }

    void expectSlipsAreNoProgramErrors(const std::vector<Slip>& slips) {
        for (const Slip& slip : slips) {
            SCOPED_TRACE(std::string(slip.field) + " " + slip.text);
            prompts->clearAsked();
            const auto before = parcelState();
            const qsizetype lines = logLines();
            EXPECT_EQ(commit(slip), slip.field);

            // One box with one OK button, which Esc and Enter close as well.
            ASSERT_EQ(prompts->asked().size(), 1u + (prompts->asked(PromptKind::Beep).size()));
            const AskedPrompt box = prompts->asked(PromptKind::Message).at(0);
            EXPECT_EQ(box.text, slip.message);
            const bool own = QString(slip.field) == "edtRate"; // the dialog's own check
            EXPECT_EQ(box.caption, own ? "Exchange Rate" : "Lumivant");
            EXPECT_EQ(logLines(), lines + (own ? 0 : 1));
            EXPECT_FALSE(TerminationRequested());
            EXPECT_TRUE(main->isVisible());
            EXPECT_EQ(parcelState(), before);
            EXPECT_TRUE(Parcel->Modified());
        }

        // Any other error still offers to end the program.
        prompts->clearAsked();
        const QString broken = file("broken.lvx");
        writeTextFile(broken, "LVX");
        prompts->answerButton(PromptButton::No); // the changed parcel is not saved
        prompts->answerFile(broken);
        command("FileOpen")->trigger();
        ASSERT_EQ(prompts->asked(PromptKind::Error).size(), 1u);
        EXPECT_TRUE(prompts->asked(PromptKind::Error)[0].text.endsWith(
            "Press Cancel to kill the program."));
    }
};

TEST_F(TypingSlipsTest, SlipsInTheEnglishNotation) {
    startWithLines(QLocale::c());
    expectSlipsAreNoProgramErrors({
        {"CalcAdjustOverride", 0, "txtAmount", "5-", "'5-' is not a valid floating point value."},
        {"CalcAdjustOverride", 0, "txtAmount", "-", "'-' is not a valid floating point value."},
        {nullptr, ctSingleStone, "txtWeight", "1..5",
         "'1..5' is not a valid floating point value."},
        {nullptr, ctSingleStone, "txtWeight", std::string(42, '9').c_str(), "Weight is too large."},
        {nullptr, ctMultipleStone, "txtStones", "99999999999999999999", "Stones is too large."},
        {nullptr, ctAverageWeight, "txtAvgWeight", ".", "'.' is not a valid floating point value."},
        {nullptr, ctAverageWeight, "txtWeight", "2147483647", "Weight is too large."},
        {nullptr, ctSingleStone, "txtOverride", "99999999999", "Override is too large."},
        {"OptionExchangeRate", 0, "edtRate", "abc", "Rate must be numeric"},
        {"ViewParcelInfo", 0, "txtParcelWeight", "abc",
         "'abc' is not a valid floating point value."},
        {"ViewParcelInfo", 0, "txtParcelDate", "2/30/2011", "'2/30/2011' is not a valid date."},
    });
}

TEST_F(TypingSlipsTest, SlipsInADecimalCommaNotation) {
    startWithLines(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_EQ(CurrentFormatSettings().DecimalSeparator, ",");
    expectSlipsAreNoProgramErrors({
        {"CalcAdjustOverride", 0, "txtAmount", "10.5",
         "'10.5' is not a valid floating point value."},
        {nullptr, ctSingleStone, "txtWeight", "1,,5",
         "'1,,5' is not a valid floating point value."},
        {nullptr, ctSingleStone, "txtWeight", "99999999999999999999", "Weight is too large."},
        {nullptr, ctMultipleStone, "txtStones", "1,5", "'1,5' is not a valid integer value."},
        {nullptr, ctSingleStone, "txtOverride", "99999999999", "Override is too large."},
        {"OptionExchangeRate", 0, "edtRate", "1.5", "Rate must be numeric"},
        {"ViewParcelInfo", 0, "txtParcelWeight", "1.000,5",
         "'1.000,5' is not a valid floating point value."},
        {"ViewParcelInfo", 0, "txtParcelDate", "31.02.2011", "'31.02.2011' is not a valid date."},
    });
}

} // namespace
