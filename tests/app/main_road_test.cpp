#include "app/calculator.h"
#include "app/main_support.h"
#include "model/parcel_support.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// The main road through the main window: a stone priced in the Calculator, added to a
// parcel that asks for its weight first, taken back for editing through the relay.
TEST_F(MainWindowTest, StoneIsPricedAddedAndTakenBackForEditing) {
    writeSettings();
    start();
    ASSERT_NE(frmCalculator, nullptr);
    QWidget& calculator = *frmCalculator;

    type(calculator, "txtWeight", "1.238");
    frmCalculator->CheckAllFields();
    for (const char* grade : {"cboColour", "cboPurity", "cboShape"})
        child<QComboBox>(calculator, grade)->setCurrentIndex(1);
    frmCalculator->CheckAllFields();
    EXPECT_EQ(text(calculator, "txtWeight"), "1.24");
    EXPECT_FALSE(child<QLabel>(calculator, "txtPricePerCt")->text().isEmpty());
    ASSERT_TRUE(child<QPushButton>(calculator, "btnAdd")->isEnabled());

    // The parcel has no weight yet: the Parcel Information dialog asks for one.
    onNextDialog([&](QDialog& dialog) {
        type(dialog, "txtParcelWeight", "25");
        click(dialog, "btnOk");
    });
    click(calculator, "btnAdd");
    ASSERT_EQ(Parcel->LineCount(), 1);
    EXPECT_EQ(Parcel->ParcelWeight(), 25.0);

    main->txtParcel->setText("1");
    EXPECT_TRUE(child<QPushButton>(calculator, "btnUpdate")->isVisible());

    // Starting another parcel ends the edit.
    prompts->answerButton(PromptButton::No);
    command("FileNew")->trigger();
    EXPECT_EQ(Parcel->LineCount(), 0);
    EXPECT_FALSE(child<QPushButton>(calculator, "btnUpdate")->isVisible());
    EXPECT_EQ(main->txtParcel->text(), "0");

    // The same line number chosen again reaches the Calculator again.
    StartParcel(*Parcel);
    Parcel->AddLine(SmallStone(0.3f, 10));
    main->txtParcel->setText("1");
    EXPECT_TRUE(child<QPushButton>(calculator, "btnUpdate")->isVisible());
}

} // namespace
