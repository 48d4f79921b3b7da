#include "app/parcelinfo.h"

#include "app/dialogfields.h"
#include "app/number_field.h"
#include "model/datetime.h"
#include "model/errors.h"
#include "model/figure_limits.h"
#include "model/grades.h"
#include "model/numformat.h"
#include "model/parcel.h"
#include "model/pricing.h"
#include "platform/guard.h"
#include "platform/help.h"
#include "platform/prompts.h"
#include "ui_parcelinfo.h"

#include <QButtonGroup>

#include <cfloat>
#include <cmath>

namespace {
QString today() {
    return QString::fromStdString(FormatDateTime(CurrentFormatSettings().ShortDateFormat, Date()));
}

QString timeNow() {
    return QString::fromStdString(FormatDateTime(CurrentFormatSettings().LongTimeFormat, Time()));
}

bool fitsFloat(double value) {
    return std::fabs(value) <= FLT_MAX;
}

// A 32-bit float, as the parcel keeps its rate; a value beyond its range is an error
// rather than an infinite rate.
float readRate(const std::string& text) {
    const double value = ParseFloat(text);
    if (!fitsFloat(value))
        throw InputError("Floating point overflow");
    return static_cast<float>(value);
}

// The weight is shown with two decimals, as typed and as the file's 32-bit float
// gives it back; one shown as 0.00 would be refused at the next OK.
bool showsAsZero(double weight) {
    for (const double kept : {weight, static_cast<double>(static_cast<float>(weight))})
        if (ParseFloat(FormatFixed(kept, 2)) == 0)
            return true;
    return false;
}
} // namespace

TfrmParcelInfo::TfrmParcelInfo(TParcel& parcel, QWidget* parent)
    : QDialog(parent), parcel_(parcel), ui(std::make_unique<Ui::TfrmParcelInfo>()) {
    ui->setupUi(this);
    makeFixedDialog(this);
    installHelpKey(this);
    conversion_ = makeRadioGroup(this, {ui->rbgParcelConversion0, ui->rbgParcelConversion1});
    action_ =
        makeRadioGroup(this, {ui->rbgParcelAction0, ui->rbgParcelAction1, ui->rbgParcelAction2});
    for (QLineEdit* edit :
         {ui->txtParcelWeight, ui->txtParcelDate, ui->txtParcelRate, ui->txtParcelTime,
          ui->txtParcelSymbol, ui->txtParcelDescription, ui->txtParcelSeller, ui->txtParcelOrigin})
        installSelectForEdit(edit);
    for (QLineEdit* number : {ui->txtParcelWeight, ui->txtParcelRate})
        installNumberField(number, NumberKeys::FreeText);
    connect(ui->btnOk, &QPushButton::clicked, this, guardedSlot([this] { btnOkClick(); }));
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    guarded([this] { FormCreate(); });
}

TfrmParcelInfo::~TfrmParcelInfo() = default;

void TfrmParcelInfo::FormCreate() {
    const TParcel& parcel = parcel_;
    const FormatSettings& fs = CurrentFormatSettings();
    if (parcel.Date() == 0) {
        // Never started: what a new parcel would get.
        ui->txtParcelDate->setText(today());
        ui->txtParcelTime->setText(timeNow());
        const ExchangeSettings& defaults = parcel.DefaultExchange();
        ui->txtParcelRate->setText(QString::fromStdString(FormatFixed(defaults.Rate, 4)));
        ui->txtParcelSymbol->setText(QString::fromStdString(defaults.Symbol));
        setRadioIndex(conversion_, DividesByRate(defaults.Conversion) ? 1 : 0);
        setRadioIndex(action_, paOffered);
        return;
    }
    ui->txtParcelDate->setText(
        QString::fromStdString(FormatStoredDateTime(fs.ShortDateFormat, parcel.Date())));
    ui->txtParcelTime->setText(
        QString::fromStdString(FormatStoredDateTime(fs.LongTimeFormat, parcel.Time())));
    ui->txtParcelRate->setText(QString::fromStdString(FormatFixed(parcel.GetRate(), 4)));
    ui->txtParcelSymbol->setText(QString::fromStdString(parcel.GetSymbol()));
    setRadioIndex(conversion_, DividesByRate(parcel.GetConversion()) ? 1 : 0);
    ui->txtParcelWeight->setText(QString::fromStdString(FormatFixed(parcel.ParcelWeight(), 2)));
    ui->txtParcelDescription->setText(QString::fromStdString(parcel.Description()));
    ui->txtParcelSeller->setText(QString::fromStdString(parcel.Seller()));
    ui->txtParcelOrigin->setText(QString::fromStdString(parcel.Origin()));
    setRadioIndex(action_, parcel.Action());
}

void TfrmParcelInfo::btnOkClick() {
    TParcel& parcel = parcel_;
    QString messages;
    bool valid = true;
    auto refuse = [&](const QString& message) {
        messages += message + "\r\n";
        valid = false;
    };

    const QString weightText = ui->txtParcelWeight->text();
    double weight = 0;
    if (weightText.isEmpty()) {
        refuse("Parcel Weight may not be blank.");
    } else {
        weight =
            readTypedField(ui->txtParcelWeight, [](const std::string& t) { return ParseFloat(t); });
        if (!fitsFloat(weight))
            refuse("Parcel Weight is too large.");
        else if (static_cast<float>(weight) == 0)
            refuse("Parcel Weight may not be zero.");
        else if (showsAsZero(weight))
            refuse("Parcel Weight is too small.");
    }

    const QString rateText = ui->txtParcelRate->text();
    float rate = 0;
    if (rateText.isEmpty())
        refuse("Exchange Rate may not be blank.");
    else if ((rate = readTypedField(ui->txtParcelRate, readRate)) == 0)
        refuse("Exchange Rate may not be zero.");
    else if (rate < 0) // a negative rate would price every line below nothing
        refuse("Exchange Rate must be greater than zero.");
    else if (!IsRate(rate))
        refuse(QString::fromStdString("Exchange Rate must be between " + RateBoundsText() + "."));

    if (ui->txtParcelSymbol->text().trimmed().isEmpty())
        refuse("Exchange Symbol may not be blank.");

    if (ui->txtParcelDate->text().isEmpty()) {
        messages += "Date is blank. Current date used.\r\n";
        ui->txtParcelDate->setText(today());
    }
    if (ui->txtParcelTime->text().isEmpty()) {
        messages += "Time is blank. Current time used.\r\n";
        ui->txtParcelTime->setText(timeNow());
    }

    if (!messages.isEmpty()) {
        prompts().beep();
        prompts().message(QString(), messages);
    }
    if (!valid)
        return;

    parcel.SetDate(
        readTypedField(ui->txtParcelDate, [](const std::string& t) { return ParseDate(t); }));
    parcel.SetTime(
        readTypedField(ui->txtParcelTime, [](const std::string& t) { return ParseTime(t); }));
    parcel.SetRate(rate);
    parcel.SetSymbol(ui->txtParcelSymbol->text().toStdString());
    parcel.SetConversion(conversion_->checkedId());
    parcel.SetParcelWeight(weight);
    parcel.SetDescription(ui->txtParcelDescription->text().toStdString());
    parcel.SetSeller(ui->txtParcelSeller->text().toStdString());
    parcel.SetOrigin(ui->txtParcelOrigin->text().toStdString());
    parcel.SetAction(action_->checkedId());
    accept();
}
