#include "app/dialog_support.h"
#include "app/exchange.h"
#include "model/pricing.h"

namespace {
class ExchangeTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        defaults = ExchangeSettings{};
    }

    ExchangeSettings defaults;
};

TEST_F(ExchangeTest, ShowsTheDefaultsInTheLocalesNotation) {
    struct Case {
        const char* decimal;
        float rate;
        int conversion;
        const char* rateText;
        const char* checkedItem;
    } const cases[] = {
        {".", 1.0f, 0, "1.0000", "rbConversion0"},
        {",", 1.0f, 1, "1,0000", "rbConversion1"},
        // From an edited settings file; the float holds 12345.677734375.
        {".", 12345.678f, 7, "12345.6777", "rbConversion1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rateText);
        CurrentFormatSettings().DecimalSeparator = c.decimal;
        defaults.Rate = c.rate;
        defaults.Conversion = c.conversion;
        TfrmExchange dialog(defaults, nullptr);
        EXPECT_EQ(dialog.windowTitle(), "Exchange Rate");
        EXPECT_EQ(text(dialog, "edtRate"), c.rateText);
        EXPECT_EQ(text(dialog, "edtSymbol"), "$");
        EXPECT_TRUE(checked(dialog, c.checkedItem));
    }
}

TEST_F(ExchangeTest, ARefusedEntryBeepsWarnsFocusesItsFieldAndStoresNothing) {
    struct Case {
        const char* rate;
        const char* symbol;
        const char* message;
        const char* focus;
    } const cases[] = {
        {"", "R", "Rate must be numeric", "edtRate"},
        {"abc", "R", "Rate must be numeric", "edtRate"},
        {"1,000", "R", "Rate must be numeric", "edtRate"},
        {"4e38", "R", "Rate must be numeric", "edtRate"},
        {"0", "R", "Rate must be greater than zero", "edtRate"},
        {"-2", "R", "Rate must be greater than zero", "edtRate"},
        {"1e-50", "R", "Rate must be greater than zero", "edtRate"},
        {"1e-40", "R", "Rate must be between 0.0001 and 1,000,000", "edtRate"},
        {"0.00009", "R", "Rate must be between 0.0001 and 1,000,000", "edtRate"},
        {"1000000.1", "R", "Rate must be between 0.0001 and 1,000,000", "edtRate"},
        {"3.4e38", "R", "Rate must be between 0.0001 and 1,000,000", "edtRate"},
        {"x", "", "Rate must be numeric", "edtRate"},
        {"2", "", "Symbol cannot be blank.", "edtSymbol"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rate) + "|" + c.symbol);
        prompts->clearAsked();
        TfrmExchange dialog(defaults, nullptr);
        showActive(dialog);
        type(dialog, "edtRate", c.rate);
        type(dialog, "edtSymbol", c.symbol);
        choose(dialog, "rbConversion1");
        QApplication::focusWidget()->clearFocus();
        click(dialog, "btnOk");

        ASSERT_EQ(prompts->asked().size(), 2u);
        EXPECT_EQ(prompts->asked()[0].kind, PromptKind::Beep);
        const AskedPrompt& box = prompts->asked()[1];
        EXPECT_EQ(box.kind, PromptKind::Message);
        EXPECT_EQ(box.caption, "Exchange Rate");
        EXPECT_EQ(box.text, c.message);
        EXPECT_EQ(box.icon, MessageIcon::Warning);
        EXPECT_EQ(focusName(), c.focus);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(defaults.Rate, 1.0f);
        EXPECT_EQ(defaults.Symbol, "$");
        EXPECT_EQ(defaults.Conversion, CurrencyPerDollar);
    }
}

TEST_F(ExchangeTest, OkStoresAllThreeAsTypedAndCloses) {
    TfrmExchange dialog(defaults, nullptr);
    dialog.show();
    type(dialog, "edtRate", " 7.5 ");
    type(dialog, "edtSymbol", " ");
    choose(dialog, "rbConversion1");
    click(dialog, "btnOk");

    EXPECT_TRUE(prompts->asked().empty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(defaults.Rate, 7.5f);
    EXPECT_EQ(defaults.Symbol, " ");
    EXPECT_EQ(defaults.Conversion, DollarPerCurrency);
}

TEST_F(ExchangeTest, TheLowestAndHighestRatesAreTaken) {
    for (const auto& [typed, rate] : {std::pair{"0.0001", 0.0001f}, std::pair{"1000000", 1e6f}}) {
        SCOPED_TRACE(typed);
        TfrmExchange dialog(defaults, nullptr);
        dialog.show();
        type(dialog, "edtRate", typed);
        click(dialog, "btnOk");
        EXPECT_TRUE(prompts->asked().empty());
        EXPECT_EQ(defaults.Rate, rate);
    }
}

TEST_F(ExchangeTest, OutOfRangeConversionIsStoredAsTheItemShown) {
    defaults.Conversion = -3;
    TfrmExchange dialog(defaults, nullptr);
    dialog.show();
    click(dialog, "btnOk");
    EXPECT_EQ(defaults.Conversion, DollarPerCurrency);
}

TEST_F(ExchangeTest, EnterRunsOkFromEitherFieldAndEscCancels) {
    for (const char* field : {"edtRate", "edtSymbol"}) {
        SCOPED_TRACE(field);
        defaults.Rate = 1.0f;
        TfrmExchange dialog(defaults, nullptr);
        showActive(dialog);
        type(dialog, "edtRate", "3");
        QTest::keyClick(child(dialog, field), Qt::Key_Return);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(defaults.Rate, 3.0f);
    }

    TfrmExchange dialog(defaults, nullptr);
    showActive(dialog);
    type(dialog, "edtRate", "9");
    QTest::keyClick(child(dialog, "edtRate"), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(defaults.Rate, 3.0f);
}

TEST_F(ExchangeTest, SymbolTakesThreeTypedCharactersButShowsALongerStoredOneWhole) {
    {
        TfrmExchange dialog(defaults, nullptr);
        showActive(dialog);
        auto* symbol = child<QLineEdit>(dialog, "edtSymbol");
        symbol->clear();
        QTest::keyClicks(symbol, "EURO");
        EXPECT_EQ(symbol->text(), "EUR");
    }
    defaults.Symbol = "EURO";
    TfrmExchange dialog(defaults, nullptr);
    dialog.show();
    EXPECT_EQ(text(dialog, "edtSymbol"), "EURO");
    click(dialog, "btnOk");
    EXPECT_EQ(defaults.Symbol, "EURO");
}
} // namespace
