#include "app/dialog_support.h"
#include "app/parcelinfo.h"
#include "model/grades.h"
#include "model/parcel_support.h"

#include <QAbstractButton>
#include <QTimer>

#include <cmath>

namespace {
class ParcelInfoTest : public DialogTest {
protected:
    // A parcel with information of its own, saved so that nothing is modified.
    void startWithInformation() {
        parcel.New();
        parcel.SetDate(EncodeDate(2010, 12, 24));
        parcel.SetTime(EncodeTime(9, 5, 0));
        parcel.SetRate(7.25f);
        parcel.SetSymbol("ZAR");
        parcel.SetConversion(DollarPerCurrency);
        parcel.SetParcelWeight(12.345);
        parcel.SetDescription("Run of mine");
        parcel.SetSeller("Seller Co");
        parcel.SetOrigin("North");
        parcel.SetAction(paPurchased);
        ParcelTestAccess::SetModified(parcel, false);
    }

    TestPriceList bands = StandardBands();
    TParcel parcel{bands.Price(), bands.Defaults};
};

TEST_F(ParcelInfoTest, NeverStartedParcelShowsTodayAndTheDefaults) {
    bands.Defaults = {2.5f, "R", DollarPerCurrency};
    TfrmParcelInfo dialog(parcel, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Parcel Information");
    EXPECT_EQ(text(dialog, "txtParcelDate"), "3/5/2011");
    EXPECT_EQ(text(dialog, "txtParcelTime"), "2:03:27 PM");
    EXPECT_EQ(text(dialog, "txtParcelRate"), "2.5000");
    EXPECT_EQ(text(dialog, "txtParcelSymbol"), "R");
    EXPECT_TRUE(checked(dialog, "rbgParcelConversion1"));
    for (const char* empty :
         {"txtParcelWeight", "txtParcelDescription", "txtParcelSeller", "txtParcelOrigin"})
        EXPECT_EQ(text(dialog, empty), "") << empty;
    EXPECT_TRUE(checked(dialog, "rbgParcelAction1"));
}

TEST_F(ParcelInfoTest, StartedParcelShowsItsOwnValues) {
    startWithInformation();
    CurrentFormatSettings().DecimalSeparator = ",";
    CurrentFormatSettings().ThousandSeparator = ".";
    TfrmParcelInfo dialog(parcel, nullptr);
    EXPECT_EQ(text(dialog, "txtParcelDate"), "12/24/2010");
    EXPECT_EQ(text(dialog, "txtParcelTime"), "9:05:00 AM");
    EXPECT_EQ(text(dialog, "txtParcelRate"), "7,2500");
    EXPECT_EQ(text(dialog, "txtParcelSymbol"), "ZAR");
    EXPECT_TRUE(checked(dialog, "rbgParcelConversion1"));
    EXPECT_EQ(text(dialog, "txtParcelWeight"), "12,35");
    EXPECT_EQ(text(dialog, "txtParcelDescription"), "Run of mine");
    EXPECT_EQ(text(dialog, "txtParcelSeller"), "Seller Co");
    EXPECT_EQ(text(dialog, "txtParcelOrigin"), "North");
    EXPECT_TRUE(checked(dialog, "rbgParcelAction2"));
}

// Codes only a damaged or hand-edited file holds show as "US$/Currency", as they price.
TEST_F(ParcelInfoTest, AnyConversionButZeroShowsAsUsDollarPerCurrency) {
    for (int conversion : {0, 1, 2, -1, 32767}) {
        SCOPED_TRACE(conversion);
        const char* item = conversion == 0 ? "rbgParcelConversion0" : "rbgParcelConversion1";
        bands.Defaults.Conversion = conversion; // a never-started parcel shows the default
        TParcel neverStarted(bands.Price(), bands.Defaults);
        TfrmParcelInfo fresh(neverStarted, nullptr);
        EXPECT_TRUE(checked(fresh, item));
        startWithInformation();
        parcel.SetConversion(conversion);
        TfrmParcelInfo own(parcel, nullptr);
        EXPECT_TRUE(checked(own, item));
    }
}

TEST_F(ParcelInfoTest, RefusedInputIsReportedInOneBoxAndNothingIsStored) {
    struct Case {
        const char* weight;
        const char* rate;
        const char* symbol;
        const char* date;
        const char* messages;
    } const cases[] = {
        {"", "1.0000", "   ", "1/2/2011",
         "Parcel Weight may not be blank.\r\nExchange Symbol may not be blank.\r\n"},
        {"0.00", "1.0000", "$", "1/2/2011", "Parcel Weight may not be zero.\r\n"},
        {"5", "", "$", "",
         "Exchange Rate may not be blank.\r\nDate is blank. Current date used.\r\n"},
        {"5", "0", "$", "1/2/2011", "Exchange Rate may not be zero.\r\n"},
        // Too small for the parcel's 32-bit rate: it would be stored as 0.
        {"5", "1e-50", "$", "1/2/2011", "Exchange Rate may not be zero.\r\n"},
        {"5", "-2", "$", "1/2/2011", "Exchange Rate must be greater than zero.\r\n"},
        {"5", "1e-40", "$", "1/2/2011", "Exchange Rate must be between 0.0001 and 1,000,000.\r\n"},
        {"5", "3.4e38", "$", "1/2/2011", "Exchange Rate must be between 0.0001 and 1,000,000.\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.messages);
        startWithInformation();
        prompts->clearAsked();
        TfrmParcelInfo dialog(parcel, nullptr);
        dialog.show();
        type(dialog, "txtParcelWeight", c.weight);
        type(dialog, "txtParcelRate", c.rate);
        type(dialog, "txtParcelSymbol", c.symbol);
        type(dialog, "txtParcelDate", c.date);
        click(dialog, "btnOk");

        ASSERT_EQ(prompts->asked().size(), 2u);
        EXPECT_EQ(prompts->asked()[0].kind, PromptKind::Beep);
        EXPECT_EQ(asked(PromptKind::Message), QStringList{c.messages});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_FALSE(parcel.Modified());
        EXPECT_EQ(parcel.ParcelWeight(), 12.345);
        EXPECT_EQ(parcel.Date(), EncodeDate(2010, 12, 24));
        if (*c.date == '\0') {
            EXPECT_EQ(text(dialog, "txtParcelDate"), "3/5/2011") << "filled in, not stored";
        }
    }
}

// The file keeps the weight as a 32-bit float and the dialog shows it with two
// decimals: a weight accepted once must come back from the file and be accepted again.
TEST_F(ParcelInfoTest, DeclaredWeightMustSurviveTheFileAndTheNextOpening) {
    const struct {
        const char* typed;
        const char* refused; // nullptr: stored
        const char* shownAgain;
    } cases[] = {
        {"1e-50", "Parcel Weight may not be zero.\r\n", nullptr},
        {"-1e-46", "Parcel Weight may not be zero.\r\n", nullptr},
        {"0.001", "Parcel Weight is too small.\r\n", nullptr},
        {"-0.004", "Parcel Weight is too small.\r\n", nullptr},
        {"1e39", "Parcel Weight is too large.\r\n", nullptr},
        {"-3.5e38", "Parcel Weight is too large.\r\n", nullptr},
        {"999999999999999999999999999999999999999999", "Parcel Weight is too large.\r\n", nullptr},
        {"0.01", nullptr, "0.01"},
        {"-0.006", nullptr, "-0.01"},
        {"1234.5", nullptr, "1234.50"},
        {"3.4e38", nullptr, "339999995214436424907732413799364296704.00"}, // the float, exactly
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        startWithInformation();
        prompts->clearAsked();
        {
            TfrmParcelInfo dialog(parcel, nullptr);
            dialog.show();
            type(dialog, "txtParcelWeight", c.typed);
            click(dialog, "btnOk");
            if (c.refused) {
                EXPECT_EQ(asked(PromptKind::Message), QStringList{c.refused});
                EXPECT_TRUE(dialog.isVisible());
                EXPECT_EQ(parcel.ParcelWeight(), 12.345);
                continue;
            }
            EXPECT_TRUE(prompts->asked().empty());
            EXPECT_FALSE(dialog.isVisible());
        }
        const std::string file = folder.filePath("weight.lvx").toStdString();
        ASSERT_TRUE(parcel.SaveToFile(file));
        ASSERT_TRUE(parcel.LoadFromFile(file));
        TfrmParcelInfo again(parcel, nullptr);
        again.show();
        EXPECT_EQ(text(again, "txtParcelWeight"), c.shownAgain);
        click(again, "btnOk");
        EXPECT_TRUE(prompts->asked().empty());
        EXPECT_FALSE(again.isVisible());
    }
}

// The lowest and highest rates are taken, and the file gives them back as they were.
TEST_F(ParcelInfoTest, TheLowestAndHighestRatesSurviveTheFile) {
    for (const auto& [typed, rate] : {std::pair{"0.0001", 0.0001f}, std::pair{"1000000", 1e6f}}) {
        SCOPED_TRACE(typed);
        startWithInformation();
        prompts->clearAsked();
        {
            TfrmParcelInfo dialog(parcel, nullptr);
            dialog.show();
            type(dialog, "txtParcelRate", typed);
            click(dialog, "btnOk");
            EXPECT_TRUE(prompts->asked().empty());
        }
        EXPECT_EQ(parcel.GetRate(), rate);
        const std::string file = folder.filePath("rate.lvx").toStdString();
        ASSERT_TRUE(parcel.SaveToFile(file));
        ASSERT_TRUE(parcel.LoadFromFile(file));
        EXPECT_EQ(parcel.GetRate(), rate);
    }
}

TEST_F(ParcelInfoTest, ValidInputIsStoredAsTypedAndClosesTheDialog) {
    startWithInformation();
    TfrmParcelInfo dialog(parcel, nullptr);
    dialog.show();
    type(dialog, "txtParcelWeight", "-5");
    type(dialog, "txtParcelRate", " 12.5 ");
    type(dialog, "txtParcelSymbol", " R ");
    choose(dialog, "rbgParcelConversion0");
    type(dialog, "txtParcelDescription", "Mixed");
    type(dialog, "txtParcelSeller", "");
    type(dialog, "txtParcelOrigin", "West");
    choose(dialog, "rbgParcelAction0");
    type(dialog, "txtParcelDate", "2/28/2011");
    type(dialog, "txtParcelTime", "17:30");
    click(dialog, "btnOk");

    EXPECT_TRUE(prompts->asked().empty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(parcel.ParcelWeight(), -5.0);
    EXPECT_EQ(parcel.GetRate(), 12.5f);
    EXPECT_EQ(parcel.GetSymbol(), " R ");
    EXPECT_EQ(parcel.GetConversion(), CurrencyPerDollar);
    EXPECT_EQ(parcel.Description(), "Mixed");
    EXPECT_EQ(parcel.Seller(), "");
    EXPECT_EQ(parcel.Origin(), "West");
    EXPECT_EQ(parcel.Action(), paTesting);
    EXPECT_EQ(parcel.Date(), EncodeDate(2011, 2, 28));
    EXPECT_DOUBLE_EQ(parcel.Time(), EncodeTime(17, 30, 0));
    EXPECT_TRUE(parcel.Modified());
}

TEST_F(ParcelInfoTest, BlankDateAndTimeAreNotedFilledInAndStored) {
    startWithInformation();
    TfrmParcelInfo dialog(parcel, nullptr);
    dialog.show();
    type(dialog, "txtParcelDate", "");
    type(dialog, "txtParcelTime", "");
    click(dialog, "btnOk");

    EXPECT_EQ(asked(PromptKind::Message),
              QStringList{"Date is blank. Current date used.\r\nTime is blank. Current time "
                          "used.\r\n"});
    EXPECT_EQ(text(dialog, "txtParcelDate"), "3/5/2011");
    EXPECT_EQ(text(dialog, "txtParcelTime"), "2:03:27 PM");
    EXPECT_EQ(parcel.Date(), EncodeDate(2011, 3, 5));
    EXPECT_DOUBLE_EQ(parcel.Time(), EncodeTime(14, 3, 27));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// A damaged file's date or time opens as an empty field, so OK fills in the current one.
TEST_F(ParcelInfoTest, DamagedDateAndTimeShowEmpty) {
    for (double damaged : {std::nan(""), 1e20}) {
        SCOPED_TRACE(damaged);
        startWithInformation();
        parcel.SetDate(damaged);
        parcel.SetTime(damaged);
        prompts->clearAsked();
        TfrmParcelInfo dialog(parcel, nullptr);
        dialog.show();
        EXPECT_EQ(text(dialog, "txtParcelDate"), "");
        EXPECT_EQ(text(dialog, "txtParcelTime"), "");
        EXPECT_EQ(text(dialog, "txtParcelDescription"), "Run of mine");
        click(dialog, "btnOk");
        EXPECT_TRUE(prompts->asked(PromptKind::Error).empty());
        EXPECT_EQ(parcel.Date(), EncodeDate(2011, 3, 5));
        EXPECT_DOUBLE_EQ(parcel.Time(), EncodeTime(14, 3, 27));
    }
}

TEST_F(ParcelInfoTest, UnreadableTextsAreSlipsAndTheDialogStaysOpen) {
    struct Case {
        const char* field;
        const char* value;
        bool dateStored;
    } const cases[] = {
        {"txtParcelWeight", "abc", false},     {"txtParcelWeight", "1,000", false},
        {"txtParcelRate", "1e40", false},      {"txtParcelDate", "2/30/2011", false},
        {"txtParcelTime", "25 o'clock", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.value);
        startWithInformation();
        prompts->clearAsked();
        TfrmParcelInfo dialog(parcel, nullptr);
        dialog.show();
        type(dialog, "txtParcelDate", "1/2/2011");
        type(dialog, "txtParcelDescription", "changed");
        type(dialog, c.field, c.value);
        click(dialog, "btnOk");

        ASSERT_EQ(prompts->asked().size(), 1u);
        EXPECT_EQ(prompts->asked()[0].kind, PromptKind::Message);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(parcel.Date(), c.dateStored ? EncodeDate(2011, 1, 2) : EncodeDate(2010, 12, 24));
        EXPECT_EQ(parcel.Description(), "Run of mine");
    }
}

TEST_F(ParcelInfoTest, CancelStoresNothing) {
    startWithInformation();
    TfrmParcelInfo dialog(parcel, nullptr);
    dialog.show();
    type(dialog, "txtParcelWeight", "99");
    click(dialog, "btnCancel");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(parcel.ParcelWeight(), 12.345);
    EXPECT_FALSE(parcel.Modified());
}

// The first line of a parcel without a weight opens the dialog from the parcel itself.
TEST_F(ParcelInfoTest, AddWithoutAWeightAddsTheLineOnlyWhenOneIsEntered) {
    QString enteredWeight;
    parcel.ParcelInfoRequest = [&] {
        TfrmParcelInfo dialog(parcel, nullptr);
        QTimer::singleShot(0, &dialog, [&] {
            EXPECT_EQ(text(dialog, "txtParcelWeight"), "0.00");
            click(dialog, "btnOk"); // the weight of the new parcel is refused
            if (!enteredWeight.isEmpty()) {
                type(dialog, "txtParcelWeight", enteredWeight);
                click(dialog, "btnOk");
            }
            if (dialog.isVisible())
                click(dialog, "btnCancel");
        });
        dialog.exec();
    };

    parcel.AddLine(SmallStone(0.5f, 10));
    EXPECT_EQ(asked(PromptKind::Message), QStringList{"Parcel Weight may not be zero.\r\n"});
    EXPECT_EQ(parcel.LineCount(), 0);
    EXPECT_EQ(parcel.ParcelWeight(), 0.0);

    enteredWeight = "25";
    parcel.AddLine(SmallStone(0.5f, 10));
    EXPECT_EQ(parcel.LineCount(), 1);
    EXPECT_EQ(parcel.ParcelWeight(), 25.0);
}

TEST_F(ParcelInfoTest, EnteringAnEditSelectsItsText) {
    startWithInformation();
    TfrmParcelInfo dialog(parcel, nullptr);
    showActive(dialog);
    EXPECT_EQ(focusName(), "txtParcelWeight");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(focusName(), "txtParcelDate");
    EXPECT_EQ(child<QLineEdit>(dialog, "txtParcelDate")->selectedText(), "12/24/2010");

    auto* seller = child<QLineEdit>(dialog, "txtParcelSeller");
    QTest::mouseClick(seller, Qt::LeftButton, {}, QPoint(5, 5));
    QApplication::processEvents();
    EXPECT_EQ(seller->selectedText(), "Seller Co");
}
// Tab into a radio group lands on its selected item, so Space cannot change the action.
TEST_F(ParcelInfoTest, TabIntoARadioGroupLandsOnItsSelectedItem) {
    startWithInformation();
    TfrmParcelInfo dialog(parcel, nullptr);
    showActive(dialog);
    child<QLineEdit>(dialog, "txtParcelOrigin")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    const QString selected = focusName();
    ASSERT_TRUE(selected.startsWith("rbgParcelAction")) << selected.toStdString();
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(QApplication::focusWidget())->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(focusName(), selected);
    EXPECT_TRUE(qobject_cast<QAbstractButton*>(QApplication::focusWidget())->isChecked());
}
} // namespace
