#include "app/calculator_fixture.h"

#include <QApplication>

namespace {

// A priced small stone of `stones` x 0.50 ct as the Calculator would build it.
TParcelStone smallLine(int stones, int16_t calcType = ctSingleStone) {
    TParcelStone s;
    s.Stones = stones;
    s.Weight = 0.5f * static_cast<float>(stones);
    s.AvgWeight = 0.5f;
    s.Colour = 1;
    s.Purity = 2;
    s.Shape = 1;
    s.PricePerCt = 400;
    s.CalcType = calcType;
    return s;
}

} // namespace

class CalculatorLinesTest : public CalculatorTest {
protected:
    // A valid single stone of 1 ct in the fields.
    void enterStone() {
        chooseGrades(0, 0, 0);
        enter("txtWeight", "1");
        ASSERT_TRUE(button("btnAdd")->isEnabled());
    }
    bool entryMode() const {
        return !button("btnAdd")->isHidden() && !button("btnClear")->isHidden() &&
               button("btnUpdate")->isHidden() && button("btnDelete")->isHidden() &&
               button("btnCancel")->isHidden();
    }
    bool editMode() const {
        return button("btnAdd")->isHidden() && button("btnClear")->isHidden() &&
               !button("btnUpdate")->isHidden() && !button("btnDelete")->isHidden() &&
               !button("btnCancel")->isHidden();
    }
};

TEST_F(CalculatorLinesTest, AddOnAParcelWithoutWeightAsksForItsInformation) {
    create();
    parcel.New(); // no declared weight
    int asked = 0;
    double weightGiven = 0;
    parcel.ParcelInfoRequest = [&] {
        ++asked;
        parcel.SetParcelWeight(weightGiven);
    };

    enterStone();
    button("btnAdd")->click(); // the dialog left without a weight
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(parcel.LineCount(), 0);
    // Cleared all the same, as clear-after-add 2 says: grades stay.
    EXPECT_EQ(edit("txtWeight")->text(), "");
    EXPECT_EQ(edit("txtAvgWeight")->text(), "");
    EXPECT_EQ(edit("txtStones")->text(), "1");
    EXPECT_EQ(prices(), QStringList({"", "", ""}));
    EXPECT_FALSE(button("btnAdd")->isEnabled());
    EXPECT_EQ(box("cboColour")->currentIndex(), 0);

    weightGiven = 50;
    enter("txtWeight", "1");
    button("btnAdd")->click();
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(parcel.LineCount(), 1);
    EXPECT_EQ(parcel.GetLine(0).Weight, 1.0f);
    EXPECT_EQ(parcel.GetLine(0).PricePerCt, static_cast<float>(PriceFixture::Price(6, 0, 0, 0)));
}

TEST_F(CalculatorLinesTest, ClearAfterAddKeepsWhatItsModeSays) {
    create();
    calc->SetMultipleStone();
    const struct {
        int mode;
        const char *stones, *weight, *override;
        int colour;
        bool addEnabled;
    } cases[] = {
        {cmClearNothing, "2", "1.00", "7", 0, true},
        {cmClearWeight, "2", "", "7", 0, false},
        {cmClearValues, "", "", "", 0, false},
        {cmClearAll, "", "", "", -1, false},
    };
    const auto addTwoStones = [&] {
        chooseGrades(0, 0, 0);
        edit("txtOverride")->setText("7");
        enter("txtStones", "2");
        enter("txtWeight", "1");
        button("btnAdd")->click();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        calc->setClearMode(c.mode);
        const int lines = parcel.LineCount();
        addTwoStones();
        EXPECT_EQ(parcel.LineCount(), lines + 1);
        EXPECT_EQ(edit("txtStones")->text(), c.stones);
        EXPECT_EQ(edit("txtWeight")->text(), c.weight);
        EXPECT_EQ(edit("txtOverride")->text(), c.override);
        EXPECT_EQ(box("cboColour")->currentIndex(), c.colour);
        EXPECT_EQ(button("btnAdd")->isEnabled(), c.addEnabled);
    }
    // Clear-after-add 1: a new weight alone gives the next stone with the same count.
    calc->setClearMode(cmClearWeight);
    addTwoStones();
    enter("txtWeight", "4");
    EXPECT_EQ(calc->stone().Stones, 2);
    EXPECT_EQ(edit("txtAvgWeight")->text(), "2.00");
    EXPECT_TRUE(button("btnAdd")->isEnabled());
}

TEST_F(CalculatorLinesTest, EditUpdateDeleteAndCancelThroughTheRelay) {
    create();
    for (int stones : {1, 3, 5})
        parcel.AddLine(smallLine(stones, ctMultipleStone));

    host.relayLineNumber("2");
    ASSERT_TRUE(editMode());
    EXPECT_EQ(edit("txtStones")->text(), "3");
    EXPECT_EQ(edit("txtWeight")->text(), "1.50");
    EXPECT_EQ(edit("txtAvgWeight")->text(), "0.50");
    EXPECT_EQ(box("cboColour")->currentText(), "G-J");
    EXPECT_EQ(box("cboPurity")->currentText(), "SI");
    EXPECT_EQ(box("cboShape")->currentText(), "Makeables");
    EXPECT_EQ(prices(), QStringList({"$ 400", "$ 600", "$ 600"}));

    // The weight changed and checked: Update stores the stone rebuilt from the fields.
    leave("txtWeight", "2");
    button("btnUpdate")->click();
    EXPECT_TRUE(entryMode());
    EXPECT_EQ(host.relay, "0");
    EXPECT_EQ(parcel.GetLine(1).Weight, 2.0f);
    EXPECT_EQ(parcel.GetLine(1).PricePerCt,
              static_cast<float>(PriceFixture::Price(6, 1, 1, 2))); // 2/3 ct after the check
    EXPECT_EQ(parcel.GetLine(2).Weight, 2.5f);

    host.relayLineNumber("1");
    button("btnDelete")->click();
    EXPECT_TRUE(entryMode());
    ASSERT_EQ(parcel.LineCount(), 2);
    EXPECT_EQ(parcel.GetLine(0).Stones, 3);

    host.relayLineNumber("2");
    leave("txtWeight", "9");
    button("btnCancel")->click();
    EXPECT_TRUE(entryMode());
    EXPECT_EQ(host.relay, "0");
    EXPECT_EQ(parcel.GetLine(1).Weight, 2.5f);
}

TEST_F(CalculatorLinesTest, AutomaticOverrideSurvivesAnUpdateWithoutCheck) {
    create();
    TParcelStone line = smallLine(2);
    line.OverrideType = 2;
    line.Override = 900;
    parcel.AddLine(line);

    host.relayLineNumber("1");
    EXPECT_EQ(edit("txtOverride")->text(), "");
    EXPECT_EQ(text("txtPrice")->text(), "$ 400"); // list price x weight, not the override
    button("btnUpdate")->click();
    EXPECT_EQ(parcel.GetLine(0).OverrideType, 2);
    EXPECT_EQ(parcel.GetLine(0).Override, 900.0f);

    host.relayLineNumber("1");
    leave("txtWeight", edit("txtWeight")->text());
    button("btnUpdate")->click();
    EXPECT_EQ(parcel.GetLine(0).OverrideType, 0);
    EXPECT_EQ(parcel.GetLine(0).Override, 0.0f);
}

TEST_F(CalculatorLinesTest, ManualOverrideIsShownAndPricesTheLoadedLine) {
    create();
    TParcelStone line = smallLine(2);
    line.OverrideType = 1;
    for (float override : {1500.0f, 0.0f}) {
        line.Override = override;
        parcel.AddLine(line);
    }

    host.relayLineNumber("1");
    EXPECT_EQ(edit("txtOverride")->text(), "1500");
    EXPECT_EQ(text("txtPrice")->text(), "$ 1,500");

    host.relayLineNumber("2"); // another row loads in place of the first
    EXPECT_EQ(edit("txtOverride")->text(), "0");
    EXPECT_EQ(text("txtPrice")->text(), "$ 0");
    leave("txtOverride", "0");
    EXPECT_NE(text("txtPrice")->text(), "$ 0"); // the check prices by the list
    EXPECT_EQ(parcel.GetLine(0).Override, 1500.0f);
}

TEST_F(CalculatorLinesTest, ALoadedLineBringsItsModeWithoutMovingTheFocus) {
    create();
    parcel.AddLine(smallLine(4, ctAverageWeight));
    edit("txtOverride")->setFocus();
    ASSERT_EQ(calc->focusWidget(), edit("txtOverride"));

    host.relayLineNumber("1");
    EXPECT_EQ(calc->windowTitle(), "Average Weight Calculator");
    EXPECT_EQ(calc->calcType(), ctAverageWeight);
    EXPECT_TRUE(edit("txtAvgWeight")->isEnabled());
    EXPECT_FALSE(edit("txtStones")->isEnabled());
    EXPECT_EQ(edit("txtStones")->text(), "4");
    EXPECT_EQ(calc->focusWidget(), edit("txtOverride"));

    button("btnCancel")->click();
    EXPECT_EQ(calc->calcType(), ctAverageWeight);
}

TEST_F(CalculatorLinesTest, UpdateStaysDisabledAfterAnInvalidCheck) {
    create();
    parcel.AddLine(smallLine(1));
    enter("txtWeight", ""); // invalid: Update disabled
    host.relayLineNumber("1");
    EXPECT_FALSE(button("btnUpdate")->isEnabled());
    leave("txtWeight", edit("txtWeight")->text());
    EXPECT_TRUE(button("btnUpdate")->isEnabled());
}

TEST_F(CalculatorLinesTest, LineNumbersPastTheParcelAreRefused) {
    create();
    parcel.AddLine(smallLine(1));
    for (const char* number : {"2", "-1"}) {
        host.relayLineNumber(number);
        EXPECT_TRUE(entryMode()) << number;
        EXPECT_EQ(host.relay, "0") << number; // the same row can be sent again later
    }
    host.relayLineNumber("1");
    EXPECT_TRUE(editMode());
    parcel.DeleteLine(0);
    prompts->clearAsked();
    button("btnUpdate")->click(); // the line went away under the edit
    EXPECT_EQ(prompts->asked(PromptKind::Error).size(), 1u);
    EXPECT_TRUE(editMode());
    button("btnCancel")->click();
    EXPECT_TRUE(entryMode());
}

TEST_F(CalculatorLinesTest, EndEditLeavesTheParcelAlone) {
    create();
    parcel.AddLine(smallLine(1));
    host.relayLineNumber("1");
    calc->endEdit();
    EXPECT_TRUE(entryMode());
    EXPECT_EQ(host.relay, "0");
    EXPECT_EQ(parcel.LineCount(), 1);
    host.relayLineNumber("1"); // the same row loads again
    EXPECT_TRUE(editMode());
}

TEST_F(CalculatorLinesTest, EnterStoresACheckedEditAndEscapeCancelsIt) {
    create();
    parcel.AddLine(smallLine(1));
    host.relayLineNumber("1");
    enter("txtWeight", "3");
    EXPECT_TRUE(entryMode());
    EXPECT_EQ(parcel.GetLine(0).Weight, 3.0f);

    host.relayLineNumber("1");
    edit("txtWeight")->setText("4");
    QTest::keyClick(box("cboShape"), Qt::Key_Escape);
    EXPECT_TRUE(entryMode());
    EXPECT_EQ(parcel.GetLine(0).Weight, 3.0f);
}

TEST_F(CalculatorLinesTest, LargeLineLoadsWithDetailedLists) {
    create();
    TParcelStone line = smallLine(1);
    line.Weight = line.AvgWeight = 3.0f;
    line.Detail = true;
    line.Colour = 4; // H
    parcel.AddLine(line);
    TParcelStone stale = smallLine(1);
    stale.Weight = stale.AvgWeight = 3.0f; // group codes on a large stone
    parcel.AddLine(stale);

    host.relayLineNumber("1");
    EXPECT_TRUE(calc->detail());
    EXPECT_EQ(box("cboColour")->currentText(), "H");
    host.relayLineNumber("2");
    EXPECT_EQ(box("cboColour")->currentText(), "G"); // G-J shown as its first member
    EXPECT_EQ(calc->stone().Colour, 1);
}
