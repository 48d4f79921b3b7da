#include "app/adjustoverride.h"
#include "app/dialog_support.h"
#include "app/exchange.h"
#include "app/parcelinfo.h"
#include "model/notations.h"
#include "model/parcel_checks.h"
#include "model/parcel_support.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace {

class NumberFieldsTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        StartParcel(parcel);
        parcel.SetParcelWeight(10);
        parcel.AddLine(SmallStone(0.5f, 1000, 2));
    }

    TestPriceList bands = StandardBands();
    TParcel parcel{bands.Price(), bands.Defaults};
    ExchangeSettings defaults;
};

// In the dialogs' number fields "." or the locale's decimal mark enters the locale's
// mark, once; the amount also refuses what is no digit or minus sign. OK then stores
// the value the text reads as.
TEST_F(NumberFieldsTest, TypedKeysGiveTheTextAndValue) {
    struct Window {
        std::function<std::unique_ptr<QDialog>()> create;
        std::function<double()> value; // after OK
    };
    const Window adjust{[&] {
                            auto dialog = std::make_unique<TfrmAdjustOverride>(parcel, nullptr);
                            choose(*dialog, "rgAdjustment1"); // the amount is added
                            choose(*dialog, "rgApply0");
                            return std::unique_ptr<QDialog>(std::move(dialog));
                        },
                        [&] { return parcel.GetLine(0).Override - 1000.0; }};
    const Window exchange{[&] { return std::make_unique<TfrmExchange>(defaults, nullptr); },
                          [&] { return static_cast<double>(defaults.Rate); }};
    const Window info{[&] { return std::make_unique<TfrmParcelInfo>(parcel, nullptr); },
                      [&] { return parcel.ParcelWeight(); }};
    const Window infoRate{[&] { return std::make_unique<TfrmParcelInfo>(parcel, nullptr); },
                          [&] { return static_cast<double>(parcel.GetRate()); }};
    const struct {
        const Window& window;
        const char* field;
        FormatSettings notation;
        const char *keys, *text;
        size_t beeps;
        double value;
    } cases[] = {
        {adjust, "txtAmount", FormatSettings(), "-1.5", "-1.5", 0, -1.5},
        {adjust, "txtAmount", FormatSettings(), "1,5", "15", 1, 15},
        {adjust, "txtAmount", germanNotation(), "2.5", "2,5", 0, 2.5},
        {adjust, "txtAmount", germanNotation(), "2,5.1", "2,51", 1, 2.51},
        {adjust, "txtAmount", germanNotation(), "a-1x", "-1", 2, -1},
        {exchange, "edtRate", FormatSettings(), "2.5", "2.5", 0, 2.5},
        {exchange, "edtRate", germanNotation(), "2.5", "2,5", 0, 2.5},
        {exchange, "edtRate", germanNotation(), "1,2.3", "1,23", 1, 1.23},
        {info, "txtParcelWeight", FormatSettings(), "12.5", "12.5", 0, 12.5},
        {info, "txtParcelWeight", germanNotation(), "12.5", "12,5", 0, 12.5},
        {info, "txtParcelWeight", germanNotation(), "1,2,5", "1,25", 1, 1.25},
        {infoRate, "txtParcelRate", germanNotation(), "7.25", "7,25", 0, 7.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.keys + " " + c.notation.DecimalSeparator);
        CurrentFormatSettings() = c.notation;
        prompts->clearAsked();
        std::unique_ptr<QDialog> dialog = c.window.create();
        showActive(*dialog);
        auto* field = child<QLineEdit>(*dialog, c.field);
        field->setFocus();
        field->selectAll(); // typing replaces the text shown, and its mark
        QTest::keyClicks(field, c.keys);
        EXPECT_EQ(field->text(), c.text);
        EXPECT_EQ(prompts->asked(PromptKind::Beep).size(), c.beeps);
        click(*dialog, "btnOk");
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_NEAR(c.window.value(), c.value, 1e-4); // the override is a 32-bit float
    }
}

} // namespace
