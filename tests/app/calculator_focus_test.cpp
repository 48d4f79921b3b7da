// The Calculator under a real X server, where focus and activation are the platform's:
// a line chosen in the Parcel List shows as it is stored whatever had the focus, and only
// the user's own moves between the Calculator's fields check them.
#include "app/calculator.h"
#include "app/main_support.h"
#include "app/parcellist.h"
#include "model/parcel_support.h"

#include <QComboBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>

#include <string>
#include <tuple>

namespace {

auto fieldsOf(const TParcelStone& s) {
    return std::make_tuple(s.Weight, s.Stones, s.AvgWeight, s.Colour, s.Purity, s.Shape,
                           s.PricePerCt, s.OverrideType, s.Override, s.CalcType, s.Detail);
}

struct StoredLine {
    TParcelStone line;
    const char* pricePerCt; // what the Calculator shows for it
    const char* price;
};

// Each line stored at a price per carat the loaded list no longer gives.
const StoredLine Lines[] = {
    // 3 stones of 12.40 ct at $999.
    {[] {
         TParcelStone s = LargeStone(12.4f, 999, 3, 2, 1);
         s.Stones = 3;
         s.AvgWeight = 12.4f / 3;
         s.CalcType = ctMultipleStone;
         return s;
     }(),
     "$ 999", "$ 12,388"},
    // A single stone with an automatic override, neither shown nor used for its price.
    {[] {
         TParcelStone s = SmallStone(0.5f, 150);
         s.Colour = s.Purity = s.Shape = 1;
         s.OverrideType = otAuto;
         s.Override = 117;
         s.CalcType = ctSingleStone;
         return s;
     }(),
     "$ 150", "$ 75"},
    // Four stones by their average weight with a manual override of 400.
    {[] {
         TParcelStone s = SmallStone(2.0f, 321, 4);
         s.Colour = 2;
         s.OverrideType = otManual;
         s.Override = 400;
         s.CalcType = ctAverageWeight;
         return s;
     }(),
     "$ 321", "$ 800"},
};

const char* const ModeCommands[] = {"CalcSingleStone", "CalcMultipleStone", "CalcAverageWeight"};

class CalculatorFocusTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        writeSettings();
        start();
        StartParcel(*Parcel);
        for (const StoredLine& stored : Lines)
            Parcel->AddLine(stored.line);
        savedFile = file("stored.lvx");
        ASSERT_TRUE(Parcel->SaveToFile(savedFile.toStdString()));
        ASSERT_TRUE(activate(*main));
        command("ViewParcelList")->trigger();
        // Beside the Calculator, so a click meant for one never lands on the other.
        frmParcelList->subWindow()->move(calculatorWindow()->geometry().right() + 10, 0);
        fire(*frmParcelList->ParcelListTimer);
    }

    static QMdiSubWindow* calculatorWindow() { return frmCalculator->subWindow(); }
    static QTableView* grid() { return frmParcelList->findChild<QTableView*>("grdParcel"); }
    template <class T = QWidget> static T* control(const char* name) {
        return child<T>(*frmCalculator, name);
    }
    static QStringList prices() {
        return {control<QLabel>("txtPricePerCt")->text(), control<QLabel>("txtPrice")->text(),
                control<QLabel>("txtLocalPrice")->text()};
    }
    // Typed over the whole text, as after a click and Ctrl+A.
    static void typeInto(const char* name, const QString& text) {
        auto* field = control<QLineEdit>(name);
        clickOn(field);
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    // A press and release of the left button, as a user's click arrives.
    static void clickOn(QWidget* widget, QPoint at = {}) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
        QCoreApplication::processEvents();
    }
    static QPoint rowCentre(int row) {
        return grid()->visualRect(grid()->model()->index(row, 2)).center();
    }
    static void doubleClickRow(int row) {
        clickOn(grid()->viewport(), rowCentre(row));
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, rowCentre(row));
        QCoreApplication::processEvents();
    }
    static void returnOnRow(int row) {
        clickOn(grid()->viewport(), rowCentre(row));
        QTest::keyClick(grid(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // The first field the mode leaves open: a click there gives it the focus.
    static QWidget* firstField() {
        return control(frmCalculator->calcType() == ctMultipleStone ? "txtStones" : "txtWeight");
    }

    QString savedFile;
};

// Mode before x line x how it is chosen x what had the focus: the line shows as stored and
// an Update with the mouse stores it unchanged, also after a look at another window.
TEST_F(CalculatorFocusTest, AChosenLineShowsAndStoresAsItIsStored) {
    const struct {
        const char* name;
        std::function<void()> prepare;
    } focuses[] = {
        {"a field clicked", [] { clickOn(firstField()); }},
        {"Override clicked", [] { clickOn(control("txtOverride")); }},
        {"Clear clicked after a field",
         [] {
             clickOn(firstField());
             if (control("btnClear")->isVisible())
                 clickOn(control("btnClear"));
         }},
        {"Cancel clicked after a field",
         [] {
             clickOn(firstField());
             if (control("btnCancel")->isVisible())
                 clickOn(control("btnCancel"));
         }},
    };
    const struct {
        const char* name;
        std::function<void(int)> choose;
    } choosers[] = {{"double-click", doubleClickRow}, {"Return", returnOnRow}};
    const struct {
        const char* name;
        std::function<void()> lookAway;
    } looks[] = {
        {"nothing", [] {}},
        {"another row clicked and the Calculator's window command",
         [this] {
             clickOn(grid()->viewport(), rowCentre(0));
             command("WindowCalculator")->trigger();
         }},
        {"a dialog opened and closed",
         [this] {
             onNextDialog([](QDialog& dialog) { dialog.reject(); });
             command("ViewParcelInfo")->trigger();
         }},
        {"the grid clicked, then the field with the focus",
         [] {
             QWidget* focused = QApplication::focusWidget();
             clickOn(grid()->viewport(), rowCentre(0));
             clickOn(focused);
         }},
    };

    std::size_t round = 0;
    for (int mode = ctSingleStone; mode <= ctAverageWeight; ++mode)
        for (int row = 0; row < 3; ++row)
            for (const auto& chooser : choosers)
                for (const auto& focus : focuses) {
                    const auto& look = looks[round++ % std::size(looks)];
                    SCOPED_TRACE(std::string("mode ") + std::to_string(mode) + ", row " +
                                 std::to_string(row) + ", " + chooser.name + ", " + focus.name +
                                 ", then " + look.name);
                    command(ModeCommands[mode])->trigger();
                    focus.prepare();
                    const bool updateAllowed = control("btnUpdate")->isEnabled();
                    chooser.choose(row);
                    ASSERT_EQ(main->txtParcel->text(), QString::number(row + 1));
                    EXPECT_EQ(focusName(), row == 0 ? "txtStones" : "txtWeight");
                    look.lookAway();
                    ASSERT_TRUE(activate(*main));

                    const StoredLine& stored = Lines[row];
                    EXPECT_EQ(prices(),
                              QStringList({stored.pricePerCt, stored.price, stored.price}));
                    EXPECT_EQ(fieldsOf(frmCalculator->stone()), fieldsOf(stored.line));
                    // As the last check left it: an empty field clicked away from disables it.
                    EXPECT_EQ(control("btnUpdate")->isEnabled(), updateAllowed);
                    clickOn(control(updateAllowed ? "btnUpdate" : "btnCancel"));
                    EXPECT_EQ(main->txtParcel->text(), "0");
                    EXPECT_EQ(fieldsOf(Parcel->GetLine(row)), fieldsOf(stored.line));
                    fire(*frmParcelList->ParcelListTimer);
                }
}

TEST_F(CalculatorFocusTest, AnUpdateStraightAfterTheLoadLeavesTheFileAsItWas) {
    const QByteArray before = readTextFile(savedFile);
    command("CalcSingleStone")->trigger();
    for (int row = 0; row < 3; ++row) {
        doubleClickRow(row);
        clickOn(control("btnUpdate"));
    }
    ASSERT_TRUE(Parcel->SaveToFile(savedFile.toStdString()));
    EXPECT_EQ(readTextFile(savedFile), before);
}

// A mode switch only switches: the prices and buttons wait for the next check.
TEST_F(CalculatorFocusTest, AModeSwitchChecksNothing) {
    command("CalcMultipleStone")->trigger();
    typeInto("txtStones", "2");
    typeInto("txtWeight", "1");
    clickOn(control("txtStones")); // a click into another field checks
    for (const char* grade : {"cboColour", "cboPurity", "cboShape"}) {
        auto* box = control<QComboBox>(grade);
        box->setCurrentIndex(0);
        Q_EMIT box->activated(0);
    }
    const QStringList priced = prices();
    ASSERT_FALSE(priced.at(0).isEmpty());
    ASSERT_TRUE(control("btnAdd")->isEnabled());
    const bool detail = frmCalculator->detail();

    for (const char* mode : {"CalcAverageWeight", "CalcSingleStone", "CalcMultipleStone"}) {
        SCOPED_TRACE(mode);
        command(mode)->trigger();
        EXPECT_EQ(prices(), priced);
        EXPECT_TRUE(control("btnAdd")->isEnabled());
        EXPECT_EQ(frmCalculator->detail(), detail);
    }
    EXPECT_EQ(Parcel->LineCount(), 3);
}

// The user's Tab out of a field, and a click from it into another field or grade box, check.
TEST_F(CalculatorFocusTest, TheUsersMovesBetweenFieldsStillCheck) {
    command("CalcSingleStone")->trigger();
    doubleClickRow(0); // 12.40 ct in multiple-stone mode
    ASSERT_EQ(prices().at(0), "$ 999");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(focusName(), "txtWeight");
    EXPECT_NE(prices().at(0), "$ 999"); // priced from the list again

    clickOn(control("btnCancel"));
    doubleClickRow(1);
    ASSERT_EQ(prices().at(0), "$ 150");
    clickOn(control("cboPurity"));
    control<QComboBox>("cboPurity")->hidePopup(); // the click dropped the list down
    EXPECT_NE(prices().at(0), "$ 150");
    EXPECT_EQ(frmCalculator->stone().OverrideType, otNone); // the automatic override is gone
}

// Typed and left by a click on a button, a field is still stored: Update and Add check it.
TEST_F(CalculatorFocusTest, UpdateAndAddStoreWhatTheFieldsHold) {
    command("CalcSingleStone")->trigger();
    doubleClickRow(1);
    typeInto("txtWeight", "3");
    clickOn(control("btnUpdate"));
    EXPECT_EQ(Parcel->GetLine(1).Weight, 3.0f);

    typeInto("txtWeight", "4");
    typeInto("txtOverride", "250");
    clickOn(control("btnAdd"));
    ASSERT_EQ(Parcel->LineCount(), 4);
    EXPECT_EQ(Parcel->GetLine(3).Weight, 4.0f);
    EXPECT_EQ(Parcel->GetLine(3).Override, 250.0f);
}

// A refused value stops only the user's moves between fields: Clear, Delete, Cancel and the
// keyboard's way into the menus still do what they say.
TEST_F(CalculatorFocusTest, ARefusedValueBlocksNeitherTheButtonsNorTheMenus) {
    const QString refused = "2147483648";
    command("CalcSingleStone")->trigger();
    typeInto("txtOverride", refused);
    prompts->clearAsked();
    QTest::keyClick(control("txtOverride"), Qt::Key_Tab);
    ASSERT_EQ(asked(PromptKind::Message), QStringList{"Override is too large."});
    EXPECT_EQ(focusName(), "txtOverride");

    QTest::keyClick(control("txtOverride"), Qt::Key_F, Qt::AltModifier);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(qobject_cast<QMenu*>(menu), nullptr);
    EXPECT_EQ(menu->actions().first()->objectName(), "FileNew");
    menu->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(asked(PromptKind::Message).size(), 1);

    clickOn(control("btnClear"));
    EXPECT_EQ(control<QLineEdit>("txtOverride")->text(), "");
    EXPECT_EQ(asked(PromptKind::Message).size(), 1);

    const TParcelStone kept = Parcel->GetLine(1);
    doubleClickRow(1);
    typeInto("txtOverride", refused);
    clickOn(control("btnCancel"));
    EXPECT_EQ(main->txtParcel->text(), "0");
    EXPECT_EQ(fieldsOf(Parcel->GetLine(1)), fieldsOf(kept));

    doubleClickRow(2);
    typeInto("txtOverride", refused);
    clickOn(control("btnDelete"));
    EXPECT_EQ(main->txtParcel->text(), "0");
    EXPECT_EQ(Parcel->LineCount(), 2);
    EXPECT_EQ(asked(PromptKind::Message).size(), 1);
    EXPECT_EQ(asked(PromptKind::Error), QStringList());
}

} // namespace
