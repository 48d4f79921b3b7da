/*
 * GUI tests of the stone calculator MDI window, using the CalculatorTest fixture. Fields are
 * driven by typing or by the enter and leave helpers. Results are read back from the widgets'
 * texts, the calculator's stone record, the prompts the fixture records, and the host's counters.
 * The tests cover the three modes, list and override prices with local currency conversion, and
 * the switch between grouped and detailed grade lists. They also cover key and paste filtering
 * under two decimal notations, and the reading and writing of the Calculator settings section.
 */
#include "app/calculator_fixture.h"
#include "model/notations.h"

#include "platform/settings_file.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QMenu>

#include <filesystem>

namespace {

// Builds the expected price text from a list price, so tests need not hard-code the fixture's
// prices.
QString dollars(int value) {
    return "$ " + QString::fromStdString(FormatNumber(static_cast<std::int64_t>(value), 0));
}

} // namespace

// In single-stone mode the count is fixed at 1 and disabled, and the average mirrors the weight as
// displayed.
TEST_F(CalculatorTest, SingleStoneTakesTheWeightAsShownForTheAverage) {
    create();
    EXPECT_EQ(calc->windowTitle(), "Single Stone Calculator");
    EXPECT_EQ(edit("txtStones")->text(), "1");
    EXPECT_FALSE(edit("txtStones")->isEnabled());
    EXPECT_FALSE(edit("txtAvgWeight")->isEnabled());

    enter("txtWeight", "1234.5");
    EXPECT_EQ(edit("txtWeight")->text(), "1,234.50");
    EXPECT_EQ(edit("txtAvgWeight")->text(), "1,234.50");
    EXPECT_EQ(calc->stone().AvgWeight, 1234.5f);

    // The typed 1.238 is kept as Weight, but the average takes the rounded display, 1.24.
    enter("txtWeight", "1.238");
    EXPECT_EQ(calc->stone().Weight, 1.238f);
    EXPECT_EQ(edit("txtWeight")->text(), "1.24");
    EXPECT_EQ(calc->stone().AvgWeight, 1.24f);
    // Return re-reads the displayed text, so Weight itself becomes 1.24.
    QTest::keyClick(edit("txtWeight"), Qt::Key_Return);
    EXPECT_EQ(calc->stone().Weight, 1.24f);
    EXPECT_EQ(calc->stone().Stones, 1);
}

// Three stones weighing 1 give an average shown as 0.33 but kept and priced as the unrounded 1/3.
TEST_F(CalculatorTest, MultipleStonePricesByTheUnroundedAverage) {
    create();
    calc->SetMultipleStone();
    EXPECT_EQ(calc->windowTitle(), "Multiple Stone Calculator");
    chooseGrades(0, 0, 0);
    enter("txtStones", "3");
    enter("txtWeight", "1");
    EXPECT_EQ(edit("txtAvgWeight")->text(), "0.33");
    EXPECT_EQ(calc->stone().AvgWeight, 1.0f / 3.0f);
    EXPECT_FALSE(calc->stone().Detail);
    EXPECT_EQ(calc->stone().CalcType, ctMultipleStone);
    // 1/3 ct is in the band from 0.30 ct, which 0.33 would also be; the price is per carat x 1 ct.
    const int perCt = PriceFixture::Price(3, 0, 0, 0);
    EXPECT_EQ(prices(), QStringList({dollars(perCt), dollars(perCt), dollars(perCt)}));
    EXPECT_TRUE(button("btnAdd")->isEnabled());
    ASSERT_EQ(host.shownStones.size(), 1u);
    // The host is told of the stone once, with the unrounded average.
    EXPECT_EQ(host.shownStones.back(), std::make_tuple(0, 0, 1.0f / 3.0f, 0));
}

// The count is the weight divided by the average, rounded half to even. 10/4 = 2.5 gives 2, 14/4 =
// 3.5 gives 4, 15/4 = 3.75 gives 4, and an empty average leaves the count empty, which toInt reads
// as 0.
TEST_F(CalculatorTest, AverageWeightRoundsTheStoneCountHalfToEven) {
    create();
    calc->SetAverageWeight();
    EXPECT_EQ(calc->windowTitle(), "Average Weight Calculator");
    EXPECT_TRUE(edit("txtAvgWeight")->isEnabled());
    const struct {
        const char* weight;
        const char* average;
        const char* stones;
    } cases[] = {{"10", "4", "2"}, {"14", "4", "4"}, {"15", "4", "4"}, {"10", "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.weight) + " / " + c.average);
        edit("txtAvgWeight")->setText(c.average);
        enter("txtWeight", c.weight);
        EXPECT_EQ(edit("txtStones")->text(), c.stones);
        EXPECT_EQ(calc->stone().Stones, QString(c.stones).toInt());
    }
}

// The override of 1000 is the dollar price. The local price divides it by the rate 2 (500) for
// DollarPerCurrency and for every code other than CurrencyPerDollar, which multiplies instead
// (2,000).
TEST_F(CalculatorTest, LocalPriceFollowsTheParcelsConversion) {
    parcel.SetSymbol("R");
    parcel.SetRate(2);
    create();
    chooseGrades(0, 0, 0);
    edit("txtOverride")->setText("1000");
    const struct {
        int conversion;
        const char* local;
    } cases[] = {{DollarPerCurrency, "R 500"},
                 {CurrencyPerDollar, "R 2,000"},
                 {2, "R 500"}, // any code but 0 divides
                 {-1, "R 500"}};
    for (const auto& c : cases) {
        parcel.SetConversion(c.conversion);
        enter("txtWeight", "1");
        EXPECT_EQ(text("txtPrice")->text(), "$ 1,000");
        EXPECT_EQ(text("txtLocalPrice")->text(), c.local);
    }
    EXPECT_EQ(calc->stone().OverrideType, 1);
    EXPECT_EQ(calc->stone().Override, 1000.0f);

    parcel.SetConversion(DollarPerCurrency);
    // A zero rate with a dividing conversion gives exactly one error prompt.
    parcel.SetRate(0);
    enter("txtWeight", "2");
    EXPECT_EQ(prompts->asked(PromptKind::Error).size(), 1u);
}

TEST_F(CalculatorTest, OverrideZeroOrEmptyPricesByTheList) {
    create();
    chooseGrades(0, 0, 0);
    const int perCt = PriceFixture::Price(6, 0, 0, 0); // 1 ct is in the last small band
    // Both texts price by the list, but OverrideType follows the text alone: "" gives 0 and "0"
    // gives 1.
    for (const char* override : {"", "0"}) {
        SCOPED_TRACE(override);
        edit("txtOverride")->setText(override);
        enter("txtWeight", "1");
        EXPECT_EQ(text("txtPrice")->text(), dollars(perCt));
        EXPECT_EQ(calc->stone().OverrideType, *override ? 1 : 0);
    }
}

// Reject grades price as $ 0, yet the stone still counts as valid and can be added.
TEST_F(CalculatorTest, RejectGradeIsValidAndPricedNothing) {
    create();
    enter("txtWeight", "0.5");
    chooseGrades(3, 4, 0); // colour group Rej, purity group Rej
    EXPECT_EQ(text("txtPricePerCt")->text(), "$ 0");
    EXPECT_EQ(text("txtPrice")->text(), "$ 0");
    EXPECT_TRUE(button("btnAdd")->isEnabled());
}

TEST_F(CalculatorTest, AnInvalidStoneEmptiesThePricesAndKeepsTheLists) {
    create();
    calc->SetMultipleStone();
    chooseGrades(1, 1, 1);
    enter("txtStones", "2");
    enter("txtWeight", "6");
    ASSERT_TRUE(calc->detail());
    ASSERT_TRUE(button("btnAdd")->isEnabled());

    // Without a count there is no average, so the prices empty and Add disables, while the lists
    // and the Detail flag stay as they were.
    enter("txtStones", ""); // no average: the lists stay detailed though the weight is gone
    EXPECT_TRUE(calc->detail());
    EXPECT_EQ(prices(), QStringList({"", "", ""}));
    EXPECT_FALSE(button("btnAdd")->isEnabled());
    EXPECT_EQ(calc->stone().AvgWeight, 0.0f);
    EXPECT_EQ(calc->stone().Detail, true); // kept from the last check with an average

    // With no colour chosen, the price stays empty even after the count returns.
    choose("cboColour", -1);
    enter("txtStones", "2");
    EXPECT_TRUE(text("txtPrice")->text().isEmpty()); // no colour chosen
}

TEST_F(CalculatorTest, GradesCrossBetweenGroupAndDetailedLists) {
    create();
    enter("txtWeight", "0.5");
    ASSERT_FALSE(calc->detail());
    chooseGrades(1, 4, -1); // G-J, Rej, no shape
    EXPECT_EQ(box("cboColour")->currentText(), "G-J");

    enter("txtWeight", "2");
    EXPECT_TRUE(calc->detail());
    EXPECT_EQ(box("cboColour")->currentText(), "G");
    EXPECT_EQ(box("cboPurity")->currentText(), "Rej");
    EXPECT_EQ(box("cboShape")->currentIndex(), -1);
    EXPECT_EQ(calc->stone().Colour, 3);
    EXPECT_EQ(calc->stone().Detail, true);

    choose("cboColour", 5); // I
    enter("txtWeight", "1.99");
    EXPECT_FALSE(calc->detail());
    EXPECT_EQ(box("cboColour")->currentText(), "G-J");
    EXPECT_EQ(box("cboPurity")->currentText(), "Rej");
    EXPECT_EQ(box("cboShape")->currentIndex(), -1);
    EXPECT_EQ(box("cboColour")->count(), ColourGroupList.Count());
}

TEST_F(CalculatorTest, ColourLetterPicksTheGroupOfASmallStone) {
    // Each letter is a search of its own, not the continuation of the one before.
    const int interval = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(0);
    create();
    enter("txtWeight", "0.5");
    ASSERT_FALSE(calc->detail());
    const struct {
        char key;
        const char* selected;
    } small[] = {{'h', "G-J"}, {'E', "D-F"}, {'m', "K-M"}, {'r', "Rej"}};
    for (const auto& c : small) {
        QTest::qWait(2);
        QTest::keyClick(box("cboColour"), c.key);
        EXPECT_EQ(box("cboColour")->currentText(), c.selected) << c.key;
    }
    EXPECT_EQ(calc->stone().Colour, 3); // the last letter ran the check

    // In the detailed list the same letter picks the single grade H.
    enter("txtWeight", "3");
    ASSERT_TRUE(calc->detail());
    QTest::qWait(2);
    QTest::keyClick(box("cboColour"), 'h');
    EXPECT_EQ(box("cboColour")->currentText(), "H");
    QApplication::setKeyboardInputInterval(interval);
}

// Digits pass, and in the weights "." or the locale's decimal mark enters the locale's
// mark once; every other key is refused with a beep.
TEST_F(CalculatorTest, KeyFiltersPassDigitsAndOneDecimalMark) {
    // Example: "1a2-.3 e" in the count refuses a, -, ., space and e, giving 5 beeps and "123". In
    // the weight the . is accepted, so there are 4 beeps. Under German notation a typed . becomes
    // ",", and a second mark is refused.
    create();
    calc->SetMultipleStone();
    const struct {
        FormatSettings notation;
        const char *field, *keys, *text;
        size_t beeps;
        float value; // what the check reads
    } cases[] = {
        {FormatSettings(), "txtStones", "1a2-.3 e", "123", 5, 123},
        {FormatSettings(), "txtOverride", "1a2-.3 e", "123", 5, 123},
        {FormatSettings(), "txtWeight", "1a2-.3 e", "12.3", 4, 12.3f},
        {FormatSettings(), "txtWeight", "2,31", "231", 1, 231},
        {FormatSettings(), "txtWeight", "2.3.1", "2.31", 1, 2.31f},
        {germanNotation(), "txtWeight", "2.31", "2,31", 0, 2.31f},
        {germanNotation(), "txtWeight", "2,31", "2,31", 0, 2.31f},
        {germanNotation(), "txtWeight", "2,3.1", "2,31", 1, 2.31f},
        {germanNotation(), "txtWeight", ".5", ",5", 0, 0.5f},
        {germanNotation(), "txtStones", "1.5", "15", 1, 15},
        {germanNotation(), "txtOverride", "1,5", "15", 1, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.keys + " " + c.notation.DecimalSeparator);
        // The notation is global state, so each case sets it and the test resets it at the end.
        CurrentFormatSettings() = c.notation;
        prompts->clearAsked();
        // Clearing every field keeps one case's values from feeding the next case's check.
        for (const char* field : {"txtStones", "txtWeight", "txtAvgWeight", "txtOverride"})
            edit(field)->clear();
        QTest::keyClicks(edit(c.field), c.keys);
        EXPECT_EQ(edit(c.field)->text(), c.text);
        EXPECT_EQ(prompts->asked(PromptKind::Beep).size(), c.beeps);
        // Return runs the check; no message shows that the filtered text parsed to the expected
        // value.
        QTest::keyClick(edit(c.field), Qt::Key_Return);
        EXPECT_TRUE(prompts->asked(PromptKind::Message).empty());
        const TParcelStone& s = calc->stone();
        const QString field = c.field;
        EXPECT_EQ(field == "txtWeight"   ? s.Weight
                  : field == "txtStones" ? static_cast<float>(s.Stones)
                                         : s.Override,
                  c.value);
        // Backspace is never filtered: it always drops the last character.
        edit(c.field)->setText(c.text);
        QTest::keyClick(edit(c.field), Qt::Key_Backspace);
        EXPECT_EQ(edit(c.field)->text(), QString(c.text).chopped(1));
    }
    CurrentFormatSettings() = FormatSettings();
}

// A mark inside the selection that typing replaces does not count.
TEST_F(CalculatorTest, TypingOverASelectedMarkTakesANewOne) {
    // After selectAll the old comma is about to be replaced, so "." enters a new mark. With only
    // "2" selected the comma stays, so the typed "." is refused with the single beep.
    create();
    CurrentFormatSettings() = germanNotation();
    edit("txtWeight")->setText("1,50");
    edit("txtWeight")->selectAll();
    QTest::keyClicks(edit("txtWeight"), "2.5");
    EXPECT_EQ(edit("txtWeight")->text(), "2,5");
    edit("txtWeight")->setSelection(0, 1); // "2" selected; the mark stays
    QTest::keyClicks(edit("txtWeight"), "3.");
    EXPECT_EQ(edit("txtWeight")->text(), "3,5");
    EXPECT_EQ(prompts->asked(PromptKind::Beep).size(), 1u);
    CurrentFormatSettings() = FormatSettings();
}

// Texts the key filter would refuse reach the field through enter. Each gives one message and
// leaves the last price and Add as they were.
TEST_F(CalculatorTest, ATextThatIsNotANumberStopsTheCheck) {
    create();
    chooseGrades(0, 0, 0);
    enter("txtWeight", "1");
    ASSERT_TRUE(button("btnAdd")->isEnabled());
    const QString before = text("txtPrice")->text();

    for (const char* pasted : {"1.2.3", "abc", "-5"}) {
        prompts->clearAsked();
        enter("txtWeight", pasted);
        EXPECT_EQ(prompts->asked(PromptKind::Message).size(), 1u) << pasted;
        EXPECT_EQ(text("txtPrice")->text(), before) << pasted;
        EXPECT_TRUE(button("btnAdd")->isEnabled()) << pasted;
    }
    prompts->clearAsked();
    edit("txtWeight")->setText("1");
    // An override beyond the accepted range is refused with its own message.
    enter("txtOverride", "99999999999");
    ASSERT_EQ(prompts->asked(PromptKind::Message).size(), 1u);
    EXPECT_EQ(prompts->asked()[0].text, "Override is too large.");
}

// Switching mode leaves the count empty and keeps the weight and average, and the prices stay
// because no check runs.
TEST_F(CalculatorTest, ModesNeitherClearTheFieldsNorRunTheCheck) {
    create();
    chooseGrades(0, 0, 0);
    enter("txtWeight", "1");
    const QStringList shown = prices();
    calc->SetAverageWeight();
    EXPECT_EQ(edit("txtStones")->text(), "");
    EXPECT_EQ(edit("txtWeight")->text(), "1.00");
    EXPECT_EQ(edit("txtAvgWeight")->text(), "1.00");
    EXPECT_EQ(prices(), shown);
    EXPECT_EQ(calc->calcType(), ctAverageWeight);
}

TEST_F(CalculatorTest, SettingsAreReadAtCreationAndWrittenOnClose) {
    {
        SettingsFile file(settingsPath());
        // Type 7 and Clear 9 are out of range and fall back to single stone and clear values. Left
        // and Width are taken as stored.
        file.writeInt("Calculator", "Type", 7);
        file.writeInt("Calculator", "Clear", 9);
        file.writeInt("Calculator", "Left", 12);
        file.writeInt("Calculator", "Width", 400);
    }
    create();
    EXPECT_EQ(calc->calcType(), ctSingleStone);
    EXPECT_EQ(calc->clearMode(), cmClearValues);
    EXPECT_EQ(host.clearItems, std::vector<int>{cmClearValues});
    EXPECT_EQ(calc->subWindow()->geometry(), QRect(12, 109, 400, 186));

    calc->SetAverageWeight();
    calc->setClearMode(cmClearAll);
    // close() returns false here: the settings are written and the window stays open.
    EXPECT_FALSE(calc->subWindow()->close()); // closing stores and keeps the window
    EXPECT_TRUE(calc->subWindow()->isVisible());

    const SettingsFile file(settingsPath());
    EXPECT_EQ(file.readInt("Calculator", "Type", -1), ctAverageWeight);
    EXPECT_EQ(file.readInt("Calculator", "Clear", -1), cmClearAll);
    EXPECT_EQ(file.readInt("Calculator", "Top", -1), 109);
    EXPECT_EQ(file.readInt("Calculator", "Width", -1), 400);
    EXPECT_FALSE(file.readBool("Calculator", "Window State", true));

    // A stored maximised state is applied at creation, together with the stored mode.
    SettingsFile(settingsPath()).writeBool("Calculator", "Window State", true);
    calc.reset();
    create();
    EXPECT_EQ(calc->windowTitle(), "Average Weight Calculator"); // the stored mode at showing
    EXPECT_TRUE(calc->subWindow()->isMaximized());
}

// Each activation of the calculator's sub-window makes the host check its window command once.
TEST_F(CalculatorTest, ActivationChecksTheWindowCommand) {
    create();
    area.show();
    auto* other = area.addSubWindow(new QWidget);
    other->show();
    area.setActiveSubWindow(other);
    const int before = host.windowChecks;
    area.setActiveSubWindow(calc->subWindow());
    EXPECT_EQ(host.windowChecks, before + 1);
}

namespace {
// A click into a filled field selects its text as Tab does, so typing replaces it:
// 14 typed over 10.00 is 14, never 1,410.00.
TEST_F(CalculatorTest, ClickingIntoAFieldSelectsItsText) {
    create();
    // Activating the area makes the mouse click and typing reach the focused field.
    ASSERT_TRUE(activate(area));
    calc->SetAverageWeight();
    chooseGrades(0, 0, 0);
    leave("txtWeight", "10");
    ASSERT_EQ(edit("txtWeight")->text(), "10.00");
    edit("txtAvgWeight")->setFocus();
    QTest::mouseClick(edit("txtWeight"), Qt::LeftButton, {}, QPoint(4, 4));
    QApplication::processEvents();
    EXPECT_EQ(edit("txtWeight")->selectedText(), "10.00");
    QTest::keyClicks(edit("txtWeight"), "14");
    EXPECT_EQ(edit("txtWeight")->text(), "14");
}
} // namespace

// Keys sent to the open popup's view still pick the group; Return closes the popup and runs the
// check.
TEST_F(CalculatorTest, ColourLetterWorksWithTheListDroppedDown) {
    const int interval = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(0);
    create();
    enter("txtWeight", "0.5");
    ASSERT_FALSE(calc->detail());
    QComboBox* colour = box("cboColour");
    colour->showPopup();
    ASSERT_TRUE(colour->view()->isVisible());
    QTest::keyClick(colour->view(), 'h');
    QTest::keyClick(colour->view(), Qt::Key_Return);
    EXPECT_FALSE(colour->view()->isVisible());
    EXPECT_EQ(colour->currentText(), "G-J");
    EXPECT_EQ(calc->stone().Colour, 1); // choosing ran the check
    QApplication::setKeyboardInputInterval(interval);
}

// Ctrl+V, Shift+Insert and Alt+A leave "5" as it was, while select-all, copy, Home and Delete keep
// working.
TEST_F(CalculatorTest, KeyFiltersDropPastesButLetCopyAndMovesThrough) {
    create();
    calc->SetMultipleStone();
    for (const char* field : {"txtStones", "txtWeight", "txtOverride"}) {
        SCOPED_TRACE(field);
        QLineEdit* e = edit(field);
        QGuiApplication::clipboard()->setText("12a-");
        e->setText("5");
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(e, Qt::Key_Insert, Qt::ShiftModifier);
        QTest::keyClick(e, Qt::Key_A, Qt::AltModifier);
        EXPECT_EQ(e->text(), "5");

        e->setText("123");
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(e->selectedText(), "123");
        QTest::keyClick(e, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "123");
        QTest::keyClick(e, Qt::Key_Home);
        QTest::keyClick(e, Qt::Key_Delete);
        EXPECT_EQ(e->text(), "23");
    }
}

// The context menu's Paste and the middle button paste as if the text were typed;
// a text with a character the field refuses goes in not at all, with a beep.
class CalculatorPasteTest : public CalculatorTest {
protected:
    // Each case starts from "5" with nothing selected, so an accepted paste appends to it. The
    // beep check relies on no accepted case ending as "5". "1.234,5" is refused because its .
    // already counts as a second mark.
    void expectPastesObeyTheKeyFilter(QClipboard::Mode mode,
                                      const std::function<void(QLineEdit*)>& paste) {
        create();
        calc->SetMultipleStone();
        const struct {
            FormatSettings notation;
            const char *field, *pasted, *text;
        } cases[] = {
            {FormatSettings(), "txtWeight", "2.31", "52.31"},
            {FormatSettings(), "txtWeight", "12a-", "5"},
            {FormatSettings(), "txtWeight", "1\n2", "5"},
            {FormatSettings(), "txtStones", "2.3", "5"},
            {FormatSettings(), "txtStones", "23", "523"},
            {germanNotation(), "txtWeight", "2.31", "52,31"},
            {germanNotation(), "txtWeight", "1.234,5", "5"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.field) + " " + c.pasted);
            CurrentFormatSettings() = c.notation;
            prompts->clearAsked();
            QLineEdit* e = edit(c.field);
            e->setText("5");
            e->deselect();
            QGuiApplication::clipboard()->setText(c.pasted, mode);
            paste(e);
            EXPECT_EQ(e->text(), c.text);
            EXPECT_EQ(prompts->asked(PromptKind::Beep).size(), e->text() == "5" ? 1u : 0u);
        }
        CurrentFormatSettings() = FormatSettings();
    }
};

TEST_F(CalculatorPasteTest, ContextMenuPasteObeysTheKeyFilter) {
    expectPastesObeyTheKeyFilter(QClipboard::Clipboard, [](QLineEdit* e) {
        // A keyboard-reason context menu opens at (2, 2); its Paste action is found by text and
        // triggered.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                e->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(e, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions())
            if (action->text().startsWith("&Paste"))
                action->trigger();
        menu->close();
    });
}

TEST_F(CalculatorPasteTest, MiddleButtonPasteObeysTheKeyFilter) {
    // Middle-button paste needs the X11-style selection clipboard.
    if (!QGuiApplication::clipboard()->supportsSelection())
        GTEST_SKIP() << "this platform has no selection to paste";
    expectPastesObeyTheKeyFilter(QClipboard::Selection, [](QLineEdit* e) {
        QTest::mouseClick(e, Qt::MiddleButton, {}, QPoint(e->width() - 2, e->height() / 2));
    });
}

TEST_F(CalculatorTest, CreationReadsTheSettingsBeforeFillingTheLists) {
    {
        SettingsFile file(settingsPath());
        file.writeInt("Calculator", "Clear", cmClearWeight);
        file.writeInt("Calculator", "Left", 12);
    }
    int colours = -1;
    int left = -1;
    // The hook runs during creation, when the clear item is checked: at that point the lists are
    // still empty (0), but the stored Left is already applied.
    host.onCheckClearItem = [&] {
        colours = area.findChild<QComboBox*>("cboColour")->count();
        left = area.subWindowList().value(0)->geometry().left();
    };
    create();
    EXPECT_EQ(colours, 0);
    EXPECT_EQ(left, 12);
    EXPECT_EQ(host.clearItems, std::vector<int>{cmClearWeight});
    EXPECT_EQ(box("cboColour")->count(), ColourList.Count());
}

TEST_F(CalculatorTest, UnreadableSettingsLeaveTheDefaultsAndTheLists) {
    // A regular file whose every read fails.
    std::filesystem::create_symlink("/proc/self/mem", folder.Path("lumivant.ini"));
    create();
    // The calculator itself shows no prompt for the failed read.
    EXPECT_TRUE(prompts->asked().empty()) << "the main window says it once";
    EXPECT_EQ(calc->calcType(), ctSingleStone);
    EXPECT_EQ(calc->clearMode(), cmClearValues);
    EXPECT_EQ(host.clearItems, std::vector<int>{cmClearValues});
    EXPECT_EQ(box("cboColour")->count(), ColourList.Count());
    EXPECT_EQ(calc->windowTitle(), "Single Stone Calculator");
}
