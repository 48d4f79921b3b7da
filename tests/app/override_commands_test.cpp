#include "app/main_support.h"
#include "model/override_prices.h"
#include "model/parcel_checks.h"
#include "model/parcel_support.h"

#include <QLocale>
#include <QRadioButton>

namespace {
class OverrideCommandsTest : public MainWindowTest {};

TEST_F(OverrideCommandsTest, AdjustByAFractionalPercentageInADecimalCommaLocale) {
    DefaultLocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    startWithTwoLines();
    ASSERT_EQ(CurrentFormatSettings().DecimalSeparator, ",");
    ASSERT_TRUE(command("CalcAdjustOverride")->isEnabled());

    // A showing that was changed and cancelled leaves nothing to the next one.
    onNextDialog([&](QDialog& dialog) {
        EXPECT_EQ(dialog.parent(), main.get());
        QTest::keyClicks(child(dialog, "txtAmount"), "7");
        choose(dialog, "rgAdjustment1");
        choose(dialog, "rgApply3");
        click(dialog, "btnCancel");
    });
    command("CalcAdjustOverride")->trigger();
    EXPECT_EQ(Parcel->GetLine(0).OverrideType, otNone);

    bool designState = false;
    onNextDialog([&](QDialog& dialog) {
        designState = text(dialog, "txtAmount").isEmpty() && checked(dialog, "rgAdjustment0") &&
                      checked(dialog, "rgApply1");
        QTest::keyClicks(child(dialog, "txtAmount"), "2,5");
        choose(dialog, "rgApply0");
        click(dialog, "btnOk");
    });
    command("CalcAdjustOverride")->trigger();

    EXPECT_TRUE(designState);
    EXPECT_TRUE(prompts->asked().empty());
    EXPECT_EQ(Parcel->GetLine(0).Override, 1025);
    EXPECT_EQ(Parcel->GetLine(1).Override, 153.75f);
    EXPECT_EQ(Parcel->GetLine(1).OverrideType, otAuto);
    EXPECT_EQ(Parcel->TotalPrice(), 2562 + 77); // 2,562.5 goes to the even dollar
    ExpectSumsOfItsLines(*Parcel);
}

TEST_F(OverrideCommandsTest, ClearCommandClearsAsChosen) {
    startWithTwoLines();
    Parcel->UpdateLine(0, AdjustStone(Parcel->GetLine(0), TAdjustment::Absolute, 50));
    onNextDialog([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Clear Override Prices");
        EXPECT_EQ(dialog.parent(), main.get());
        click(dialog, "btnOk"); // "Clear Auto Overrides"
    });
    command("CalcClearOverride")->trigger();

    EXPECT_EQ(Parcel->GetLine(0).OverrideType, otNone);
    EXPECT_EQ(Parcel->GetLine(0).Override, 0);
    EXPECT_EQ(Parcel->GetLine(1).OverrideType, otManual);
    EXPECT_EQ(Parcel->TotalPrice(), 2500 + 90);
    ExpectSumsOfItsLines(*Parcel);
}
} // namespace
