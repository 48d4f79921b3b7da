#include "app/exchange.h"

#include "app/dialogfields.h"
#include "app/number_field.h"
#include "model/errors.h"
#include "model/figure_limits.h"
#include "model/numformat.h"
#include "model/pricing.h"
#include "platform/guard.h"
#include "platform/help.h"
#include "platform/prompts.h"
#include "ui_exchange.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>

namespace {
constexpr int kSymbolLength = 3;

// The rate as a 32-bit float, or nothing when the text is no number within its range.
std::optional<float> readRate(const QString& text) {
    try {
        const double value = ParseFloat(text.toStdString());
        if (!std::isfinite(value) || std::fabs(value) > FLT_MAX)
            return std::nullopt;
        return static_cast<float>(value);
    } catch (const ConvertError&) {
        return std::nullopt;
    }
}
} // namespace

TfrmExchange::TfrmExchange(ExchangeSettings& defaults, QWidget* parent)
    : QDialog(parent), defaults_(defaults), ui(std::make_unique<Ui::TfrmExchange>()) {
    ui->setupUi(this);
    makeFixedDialog(this);
    centreOnScreen(this);
    installHelpKey(this);
    installSelectForEdit(ui->edtRate);
    installSelectForEdit(ui->edtSymbol);
    installNumberField(ui->edtRate, NumberKeys::FreeText);
    connect(ui->btnOk, &QPushButton::clicked, this, guardedSlot([this] { btnOkClick(); }));
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    guarded([this] { FormCreate(); });
}

TfrmExchange::~TfrmExchange() = default;

void TfrmExchange::FormCreate() {
    ui->edtRate->setText(QString::fromStdString(FormatFixed(defaults_.Rate, 4)));
    const QString symbol = QString::fromStdString(defaults_.Symbol);
    // The limit is for typing; a longer symbol from the settings file is shown whole.
    ui->edtSymbol->setMaxLength(std::max(kSymbolLength, static_cast<int>(symbol.size())));
    ui->edtSymbol->setText(symbol);
    (DividesByRate(defaults_.Conversion) ? ui->rbConversion1 : ui->rbConversion0)->setChecked(true);
}

void TfrmExchange::refuse(const QString& message, QWidget* field) {
    prompts().beep();
    prompts().message(windowTitle(), message, MessageIcon::Warning);
    field->setFocus();
}

void TfrmExchange::btnOkClick() {
    const std::optional<float> rate = readRate(ui->edtRate->text());
    if (!rate)
        return refuse("Rate must be numeric", ui->edtRate);
    switch (CheckRate(*rate)) {
    case RateFault::NotAboveZero:
        return refuse("Rate must be greater than zero", ui->edtRate);
    case RateFault::OutOfRange:
        return refuse(QString::fromStdString("Rate must be between " + RateBoundsText()),
                      ui->edtRate);
    case RateFault::None:
        break;
    }
    if (ui->edtSymbol->text().isEmpty())
        return refuse("Symbol cannot be blank.", ui->edtSymbol);

    defaults_.Rate = *rate;
    defaults_.Symbol = ui->edtSymbol->text().toStdString();
    defaults_.Conversion = ui->rbConversion0->isChecked() ? CurrencyPerDollar : DollarPerCurrency;
    accept();
}
