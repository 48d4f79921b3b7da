#include "app/adjustoverride.h"
#include "app/clearoverride.h"
#include "app/dialog_support.h"
#include "model/override_prices.h"
#include "model/parcel_checks.h"
#include "model/parcel_support.h"

namespace {
class OverrideDialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        fill();
    }
    void fill() {
        StartParcel(parcel);
        for (const TParcelStone& line : lines)
            parcel.AddLine(line);
        ParcelTestAccess::SetModified(parcel, false);
    }
    // The override and its type of every line, in stored order.
    std::vector<std::pair<float, int>> overrides() const {
        std::vector<std::pair<float, int>> result;
        for (int32_t i = 0; i < parcel.LineCount(); ++i)
            result.emplace_back(parcel.GetLine(i).Override, parcel.GetLine(i).OverrideType);
        return result;
    }

    TestPriceList bands = StandardBands();
    const std::vector<TParcelStone> lines = {
        SmallStone(0.5f, 1000, 2),
        WithOverride(LargeStone(2.5f, 1000, 3, 2, 1), otManual, 1500),
        WithOverride(LargeStone(3.0f, 150, 4, 5, 2), otAuto, 200),
    };
    const std::vector<std::pair<float, int>> unchanged = {
        {0, otNone}, {1500, otManual}, {200, otAuto}};
    TParcel parcel{bands.Price(), bands.Defaults};
};

TEST_F(OverrideDialogTest, AdjustStartsWithTheDesignSelectionsInItsTabOrder) {
    TfrmAdjustOverride dialog(parcel, nullptr);
    showActive(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Adjust Override Prices");
    EXPECT_EQ(text(dialog, "txtAmount"), "");
    EXPECT_TRUE(checked(dialog, "rgAdjustment0"));
    EXPECT_TRUE(checked(dialog, "rgApply1"));
    EXPECT_EQ(tabOrder(6), QStringList({"txtAmount", "rgAdjustment0", "rgApply1", "btnOk",
                                        "btnCancel", "txtAmount"}));

    // Within a group the arrow keys move and choose; Tab then enters at the new choice.
    child(dialog, "rgApply1")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(focusName(), "rgApply2");
    EXPECT_TRUE(checked(dialog, "rgApply2"));
    child(dialog, "txtAmount")->setFocus();
    EXPECT_EQ(tabOrder(3), QStringList({"txtAmount", "rgAdjustment0", "rgApply2"}));
}

TEST_F(OverrideDialogTest, ClearStartsWithTheDesignSelectionInItsTabOrder) {
    TfrmClearOverride dialog(parcel, nullptr);
    showActive(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Clear Override Prices");
    EXPECT_TRUE(checked(dialog, "rgClear2"));
    EXPECT_EQ(tabOrder(4), QStringList({"rgClear2", "btnOk", "btnCancel", "rgClear2"}));
}

TEST_F(OverrideDialogTest, AmountTakesDigitsMinusAndBothDecimalMarks) {
    struct Case {
        const char* decimal;
        const char* typed;
        const char* kept;
    } const cases[] = {
        {".", "a1-2.x3,4 %", "1-2.34"},
        {",", "a1-2.x3,4 %", "1-2,34"}, // "." enters the locale's mark, and only once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decimal);
        CurrentFormatSettings().DecimalSeparator = c.decimal;
        TfrmAdjustOverride dialog(parcel, nullptr);
        showActive(dialog);
        QTest::keyClicks(child(dialog, "txtAmount"), c.typed);
        EXPECT_EQ(text(dialog, "txtAmount"), c.kept);
        QTest::keyClick(child(dialog, "txtAmount"), Qt::Key_Backspace);
        EXPECT_EQ(text(dialog, "txtAmount"), QString(c.kept).chopped(1));
    }
}

TEST_F(OverrideDialogTest, RefusedAmountsKeepTheDialogOpenAndChangeNothing) {
    struct Case {
        const char* amount;
        const char* adjustment;
        PromptKind kind; // the beep before a message, or the box of a typing slip
        const char* message;
    } const cases[] = {
        {"", "rgAdjustment0", PromptKind::Beep, "Amount may not be blank."},
        {"", "rgAdjustment1", PromptKind::Beep, "Amount may not be blank."},
        {"-100.5", "rgAdjustment0", PromptKind::Beep,
         "Amount may not be less than -100 when using Percentage."},
        {"5-", "rgAdjustment1", PromptKind::Message, "'5-' is not a valid floating point value"},
        {"1.2.3", "rgAdjustment0", PromptKind::Message,
         "'1.2.3' is not a valid floating point value"},
        {"-", "rgAdjustment0", PromptKind::Message, "'-' is not a valid floating point value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        prompts->clearAsked();
        TfrmAdjustOverride dialog(parcel, nullptr);
        dialog.show();
        type(dialog, "txtAmount", c.amount);
        choose(dialog, c.adjustment);
        choose(dialog, "rgApply0");
        click(dialog, "btnOk");

        ASSERT_FALSE(prompts->asked().empty());
        EXPECT_EQ(prompts->asked()[0].kind, c.kind);
        EXPECT_TRUE(prompts->asked().back().text.contains(c.message))
            << prompts->asked().back().text.toStdString();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(overrides(), unchanged);
        EXPECT_FALSE(parcel.Modified());
    }
}

TEST_F(OverrideDialogTest, OkAdjustsTheChosenLinesAndCloses) {
    struct Case {
        const char* amount;
        const char* adjustment;
        const char* apply;
        std::vector<std::pair<float, int>> after;
    } const cases[] = {
        {"10", "rgAdjustment0", "rgApply2", {{0, otNone}, {1100, otAuto}, {200, otAuto}}},
        {"-100", "rgAdjustment0", "rgApply0", {{0, otAuto}, {0, otAuto}, {0, otAuto}}},
        {"-200", "rgAdjustment1", "rgApply1", {{800, otAuto}, {1500, otManual}, {200, otAuto}}},
        {"0", "rgAdjustment1", "rgApply3", {{0, otNone}, {1500, otManual}, {150, otAuto}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " " + c.apply);
        fill();
        TfrmAdjustOverride dialog(parcel, nullptr);
        dialog.show();
        type(dialog, "txtAmount", c.amount);
        choose(dialog, c.adjustment);
        choose(dialog, c.apply);
        click(dialog, "btnOk");

        EXPECT_TRUE(prompts->asked().empty());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(overrides(), c.after);
        EXPECT_TRUE(parcel.Modified());
        ExpectSumsOfItsLines(parcel);
    }
}

TEST_F(OverrideDialogTest, OkClearsTheChosenOverridesAndCloses) {
    struct Case {
        const char* item;
        std::vector<std::pair<float, int>> after;
    } const cases[] = {
        {"rgClear0", {{0, otNone}, {0, otNone}, {0, otNone}}},
        {"rgClear1", {{0, otNone}, {0, otNone}, {200, otAuto}}},
        {"rgClear2", {{0, otNone}, {1500, otManual}, {0, otNone}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        fill();
        TfrmClearOverride dialog(parcel, nullptr);
        dialog.show();
        choose(dialog, c.item);
        click(dialog, "btnOk");

        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(overrides(), c.after);
        ExpectSumsOfItsLines(parcel);
    }
}

TEST_F(OverrideDialogTest, CancelAndEscapeChangeNoLine) {
    TfrmAdjustOverride adjust(parcel, nullptr);
    showActive(adjust);
    type(adjust, "txtAmount", "10");
    choose(adjust, "rgApply0");
    click(adjust, "btnCancel");
    EXPECT_EQ(adjust.result(), QDialog::Rejected);

    TfrmClearOverride clear(parcel, nullptr);
    showActive(clear);
    choose(clear, "rgClear0");
    QTest::keyClick(&clear, Qt::Key_Escape);
    EXPECT_FALSE(clear.isVisible());

    EXPECT_EQ(overrides(), unchanged);
    EXPECT_FALSE(parcel.Modified());
}

TEST_F(OverrideDialogTest, EnterInTheAmountRunsOk) {
    TfrmAdjustOverride dialog(parcel, nullptr);
    showActive(dialog);
    QTest::keyClicks(child(dialog, "txtAmount"), "25");
    QTest::keyClick(child(dialog, "txtAmount"), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(parcel.GetLine(0).Override, 1250);
}
} // namespace
