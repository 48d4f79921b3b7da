#include "app/calculator.h"

#include "app/calculatorhost.h"
#include "app/dialogfields.h"
#include "app/settings_keys.h"
#include "model/errors.h"
#include "model/grades.h"
#include "model/numformat.h"
#include "model/price.h"
#include "model/pricing.h"
#include "platform/guard.h"
#include "platform/help.h"
#include "platform/settings_file.h"
#include "platform/window_geometry.h"
#include "ui_calculator.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <charconv>
#include <cstdint>
#include <limits>

TfrmCalculator* frmCalculator = nullptr;

namespace {

const QString Captions[] = {QStringLiteral("Single Stone Calculator"),
                            QStringLiteral("Multiple Stone Calculator"),
                            QStringLiteral("Average Weight Calculator")};

const FormatSettings& fs() {
    return CurrentFormatSettings();
}

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

constexpr NumberInput TypedNumber{.stripThousands = true, .emptyIsZero = true};

// Typed quantities are never negative; a pasted minus sign is no better than a letter.
float readFloat(const QLineEdit* edit) {
    const std::string text = edit->text().toStdString();
    const double value = ParseFloat(text, TypedNumber);
    if (value < 0)
        throw ConvertError("'" + text + "' is not a valid floating point value");
    return static_cast<float>(value);
}

int32_t readInteger(const QLineEdit* edit) {
    const std::string text = edit->text().toStdString();
    const int32_t value = ParseInteger(text, TypedNumber);
    if (value < 0)
        throw ConvertError("'" + text + "' is not a valid integer value");
    return value;
}

QString formatWeight(float value) {
    return qs(FormatNumber(value, 2));
}
QString formatDollars(float value) {
    return "$ " + qs(FormatNumber(value, 0));
}

// A stored override as a plain number in its shortest form: 1500, not 1,500.00.
QString plainNumber(float value) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    QString text = QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
    return text.replace('.', qs(fs().DecimalSeparator));
}

bool isLargeStone(float weight) {
    return PriceList && PriceList->IsLargeStone(weight);
}

float localPrice(float price) {
    if (!Parcel)
        return price;
    return static_cast<float>(LocalAmount(price, Parcel->GetRate(), Parcel->GetConversion()));
}

QString localPriceText(float price) {
    const QString symbol = Parcel ? qs(Parcel->GetSymbol()) : qs(DefaultSymbol);
    return symbol + ' ' + qs(FormatNumber(localPrice(price), 0));
}

// A grade code in the other kind of list: a group goes to its first member, a
// detailed grade to the group that holds it; -1 where there is no mapping.
int mapCode(int code, bool toDetail, int (*groupOf)(int), int (*firstOf)(int),
            const TGradeList& groups, const TGradeList& detailed) {
    const TGradeList& from = toDetail ? groups : detailed;
    if (code < 0 || code >= from.Count())
        return -1;
    return toDetail ? firstOf(code) : groupOf(code);
}

void fillBox(QComboBox* box, const TGradeList& list, int selected) {
    QStringList names;
    for (int i = 0; i < list.Count(); ++i)
        names << qs(list.Strings(i));
    box->clear();
    box->addItems(names);
    box->setCurrentIndex(selected < list.Count() ? selected : -1);
}

// Outside the colour groups' own letters, a small stone's colour letter picks its group.
QChar colourGroupLetter(QChar typed) {
    switch (typed.toUpper().unicode()) {
    case 'D':
    case 'E':
    case 'F':
        return 'D';
    case 'G':
    case 'H':
    case 'I':
    case 'J':
        return 'G';
    case 'K':
    case 'L':
    case 'M':
        return 'K';
    default:
        return typed;
    }
}

bool isTypedCharacter(const QKeyEvent* key) {
    const QString text = key->text();
    return !text.isEmpty() && text.at(0).isPrint() &&
           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

bool isEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

TfrmCalculator::TfrmCalculator(CalculatorHost& host, QMdiArea* area)
    : host_(host), ui(std::make_unique<Ui::TfrmCalculator>()) {
    ui->setupUi(this);
    frmCalculator = this;
    subWindow_ = area->addSubWindow(this);
    subWindow_->setWindowTitle(windowTitle());
    subWindow_->installEventFilter(this);
    installHelpKey(this);

    for (QLabel* text : {ui->txtPricePerCt, ui->txtPrice, ui->txtLocalPrice})
        text->setBackgroundRole(QPalette::Base);
    ui->btnUpdate->hide();
    ui->btnDelete->hide();
    ui->btnCancel->hide();
    ui->txtParcel->hide();

    for (QLineEdit* edit : {ui->txtStones, ui->txtWeight, ui->txtAvgWeight, ui->txtOverride}) {
        edit->installEventFilter(this);
        installSelectForEdit(edit);
    }
    for (QComboBox* box : {ui->cboColour, ui->cboPurity, ui->cboShape}) {
        box->installEventFilter(this);
        connect(box, &QComboBox::activated, this, guardedSlot([this] { CheckAllFields(); }));
    }
    connect(ui->btnAdd, &QPushButton::clicked, this, guardedSlot([this] { btnAddClick(); }));
    connect(ui->btnClear, &QPushButton::clicked, this, guardedSlot([this] { btnClearClick(); }));
    connect(ui->btnUpdate, &QPushButton::clicked, this, guardedSlot([this] { btnUpdateClick(); }));
    connect(ui->btnDelete, &QPushButton::clicked, this, guardedSlot([this] { btnDeleteClick(); }));
    connect(ui->btnCancel, &QPushButton::clicked, this, guardedSlot([this] { btnCancelClick(); }));
    connect(ui->txtParcel, &QLineEdit::textChanged, this,
            guardedSlot([this] { txtParcelChange(); }));
    connect(area, &QMdiArea::subWindowActivated, this, guardedSlot([this](QMdiSubWindow* window) {
                if (window && window == subWindow_)
                    host_.checkWindowCalculator();
            }));

    guarded([this] { FormCreate(); });
    guarded([this] { host_.checkClearAfterAddItem(FClearMode); });
}

TfrmCalculator::~TfrmCalculator() {
    if (frmCalculator == this)
        frmCalculator = nullptr;
}

QMdiSubWindow* TfrmCalculator::subWindow() const {
    return subWindow_;
}

void TfrmCalculator::FormCreate() {
    // The lists first, so a settings file that cannot be read still leaves a usable window.
    fillBox(ui->cboColour, ColourList, -1);
    fillBox(ui->cboPurity, PurityList, -1);
    fillBox(ui->cboShape, ShapeList, -1);
    FDetail = true;

    const SettingsFile file(host_.settingsFileName());
    // Values only a hand-edited file can hold fall back to the defaults.
    FCalcType = file.read(CalculatorKeys::Type);
    if (FCalcType < ctSingleStone || FCalcType > ctAverageWeight)
        FCalcType = CalculatorKeys::Type.defaultValue;
    FClearMode = file.read(CalculatorKeys::Clear);
    if (FClearMode < cmClearNothing || FClearMode > cmClearAll)
        FClearMode = CalculatorKeys::Clear.defaultValue;

    // Last: maximising may show the window at once, which sets the mode just read.
    const WindowKeys& window = CalculatorKeys::Window;
    restoreChildGeometry(*subWindow_, {file.read(window.Left), file.read(window.Top),
                                       file.read(window.Width), file.read(window.Height)});
    if (file.read(window.WindowState))
        subWindow_->setWindowState(subWindow_->windowState() | Qt::WindowMaximized);
}

void TfrmCalculator::FormShow() {
    switch (FCalcType) {
    case ctSingleStone:
        SetSingleStone();
        break;
    case ctMultipleStone:
        SetMultipleStone();
        break;
    case ctAverageWeight:
        SetAverageWeight();
        break;
    }
}

void TfrmCalculator::storeSettings() {
    SettingsBatch batch(host_.settingsFileName());
    writeWindowKeys(batch, CalculatorKeys::Window, subWindow_->geometry(),
                    subWindow_->isMaximized())
        .write(CalculatorKeys::Type, FCalcType)
        .write(CalculatorKeys::Clear, FClearMode)
        .commit();
}

void TfrmCalculator::setClearMode(int mode) {
    FClearMode = mode;
}

void TfrmCalculator::SetSingleStone() {
    applyMode(ctSingleStone, true);
}
void TfrmCalculator::SetMultipleStone() {
    applyMode(ctMultipleStone, true);
}
void TfrmCalculator::SetAverageWeight() {
    applyMode(ctAverageWeight, true);
}

void TfrmCalculator::applyMode(int calcType, bool moveFocus) {
    ui->txtStones->setEnabled(calcType == ctMultipleStone);
    ui->txtStones->setText(calcType == ctSingleStone ? QStringLiteral("1") : QString());
    ui->txtAvgWeight->setEnabled(calcType == ctAverageWeight);
    setWindowTitle(Captions[calcType]);
    subWindow_->setWindowTitle(Captions[calcType]);
    FCalcType = calcType;
    if (moveFocus)
        (calcType == ctMultipleStone ? ui->txtStones : ui->txtWeight)->setFocus();
}

void TfrmCalculator::CheckAllFields() {
    FStone.Weight = readFloat(ui->txtWeight);
    if (FStone.Weight > 0)
        ui->txtWeight->setText(formatWeight(FStone.Weight));
    FStone.Stones = readInteger(ui->txtStones);
    FStone.AvgWeight = readFloat(ui->txtAvgWeight);
    FStone.Colour = static_cast<int16_t>(ui->cboColour->currentIndex());
    FStone.Purity = static_cast<int16_t>(ui->cboPurity->currentIndex());
    FStone.Shape = static_cast<int16_t>(ui->cboShape->currentIndex());
    if (!ui->txtOverride->text().isEmpty()) {
        FStone.Override = static_cast<float>(readInteger(ui->txtOverride));
        FStone.OverrideType = 1;
    } else {
        FStone.Override = 0;
        FStone.OverrideType = 0;
    }

    switch (FCalcType) {
    case ctSingleStone:
        if (FStone.Weight > 0) {
            // The average is the weight as shown, to two decimals.
            ui->txtAvgWeight->setText(ui->txtWeight->text());
            FStone.AvgWeight = readFloat(ui->txtAvgWeight);
        } else {
            ui->txtAvgWeight->clear();
            FStone.AvgWeight = 0;
        }
        break;
    case ctMultipleStone:
        if (FStone.Stones > 0 && FStone.Weight > 0) {
            FStone.AvgWeight = FStone.Weight / static_cast<float>(FStone.Stones);
            ui->txtAvgWeight->setText(formatWeight(FStone.AvgWeight));
        } else {
            ui->txtAvgWeight->clear();
            FStone.AvgWeight = 0;
        }
        break;
    case ctAverageWeight:
        if (FStone.Weight > 0 && FStone.AvgWeight > 0) {
            const double stones = RoundHalfEven(static_cast<double>(FStone.Weight) /
                                                static_cast<double>(FStone.AvgWeight));
            if (stones > std::numeric_limits<int32_t>::max())
                throw RangeError("Range check error");
            FStone.Stones = static_cast<int32_t>(stones);
            ui->txtStones->setText(QString::number(FStone.Stones));
        } else {
            ui->txtStones->clear();
            FStone.Stones = 0;
        }
        break;
    }

    if (FStone.AvgWeight != 0) {
        const bool large = isLargeStone(FStone.AvgWeight);
        if (large != FDetail)
            SetDetail(large);
        FStone.Colour = static_cast<int16_t>(ui->cboColour->currentIndex());
        FStone.Purity = static_cast<int16_t>(ui->cboPurity->currentIndex());
        FStone.Shape = static_cast<int16_t>(ui->cboShape->currentIndex());
        FStone.CalcType = static_cast<int16_t>(FCalcType);
        FStone.Detail = FDetail;
    }

    const bool valid = FStone.Stones != 0 && FStone.Weight != 0 && FStone.AvgWeight != 0 &&
                       FStone.Colour >= 0 && FStone.Purity >= 0 && FStone.Shape >= 0;
    if (!valid) {
        clearPriceTexts();
        ui->btnAdd->setEnabled(false);
        ui->btnUpdate->setEnabled(false);
        return;
    }
    FStone.PricePerCt =
        PriceList ? static_cast<float>(PriceList->PricePerCarat(FStone.Shape, FStone.Colour,
                                                                FStone.AvgWeight, FStone.Purity))
                  : 0.0f;
    showPrices(FStone.PricePerCt, static_cast<float>(CountedLineAmount(FStone)));
    ui->btnAdd->setEnabled(true);
    ui->btnUpdate->setEnabled(true);
    host_.showStoneInPriceList(FStone.Colour, FStone.Purity, FStone.AvgWeight, FStone.Shape);
}

void TfrmCalculator::showPrices(float pricePerCt, float price) {
    ui->txtPricePerCt->setText(formatDollars(pricePerCt));
    ui->txtPrice->setText(formatDollars(price));
    ui->txtLocalPrice->setText(localPriceText(price));
}

void TfrmCalculator::clearPriceTexts() {
    ui->txtPricePerCt->clear();
    ui->txtPrice->clear();
    ui->txtLocalPrice->clear();
}

void TfrmCalculator::SetDetail(bool detail) {
    fillBox(
        ui->cboColour, detail ? ColourList : ColourGroupList,
        mapCode(FStone.Colour, detail, ColourGroupOf, FirstColourOf, ColourGroupList, ColourList));
    fillBox(
        ui->cboPurity, detail ? PurityList : PurityGroupList,
        mapCode(FStone.Purity, detail, PurityGroupOf, FirstPurityOf, PurityGroupList, PurityList));
    fillBox(ui->cboShape, detail ? ShapeList : ShapeGroupList,
            mapCode(FStone.Shape, detail, ShapeGroupOf, FirstShapeOf, ShapeGroupList, ShapeList));
    FDetail = detail;
}

void TfrmCalculator::btnAddClick() {
    if (ui->txtOverride->hasFocus())
        CheckAllFields();
    if (Parcel)
        Parcel->AddLine(FStone);
    ClearAfterAdd();
}

void TfrmCalculator::ClearAfterAdd() {
    switch (FClearMode) {
    case cmClearWeight:
        ui->txtWeight->clear();
        ui->txtAvgWeight->clear();
        clearPriceTexts();
        ui->btnAdd->setEnabled(false);
        break;
    case cmClearValues:
        ui->txtWeight->clear();
        ui->txtOverride->clear();
        ui->txtAvgWeight->clear();
        ui->txtStones->setText(FCalcType == ctSingleStone ? QStringLiteral("1") : QString());
        clearPriceTexts();
        ui->btnAdd->setEnabled(false);
        break;
    case cmClearAll:
        btnClearClick();
        break;
    }
}

void TfrmCalculator::btnClearClick() {
    ui->txtStones->setText(FCalcType == ctSingleStone ? QStringLiteral("1") : QString());
    ui->txtWeight->clear();
    ui->txtAvgWeight->clear();
    ui->txtOverride->clear();
    for (QComboBox* box : {ui->cboColour, ui->cboPurity, ui->cboShape})
        box->setCurrentIndex(-1);
    clearPriceTexts();
    ui->btnAdd->setEnabled(false);
}

bool TfrmCalculator::editing() const {
    return !ui->btnUpdate->isHidden();
}

void TfrmCalculator::setEditMode(bool edit) {
    ui->btnAdd->setVisible(!edit);
    ui->btnClear->setVisible(!edit);
    ui->btnUpdate->setVisible(edit);
    ui->btnDelete->setVisible(edit);
    ui->btnCancel->setVisible(edit);
}

void TfrmCalculator::relayLineNumber(const QString& text) {
    ui->txtParcel->setText(text);
}

void TfrmCalculator::endEdit() {
    setEditMode(false);
    relayLineNumber(QStringLiteral("0"));
    host_.relayLineNumber(QStringLiteral("0"));
}

void TfrmCalculator::txtParcelChange() {
    const int32_t lineNo = ParseInteger(ui->txtParcel->text().toStdString());
    if (lineNo == 0)
        return;
    // A number from a Parcel List that has not redrawn yet names no line: refuse it.
    if (!Parcel || lineNo < 0 || lineNo > Parcel->LineCount()) {
        endEdit();
        return;
    }

    setEditMode(true);
    FStone = Parcel->GetLine(lineNo - 1);
    const bool large = isLargeStone(FStone.AvgWeight);
    if (large != FDetail)
        SetDetail(large);
    if (FStone.CalcType != FCalcType && FStone.CalcType >= ctSingleStone &&
        FStone.CalcType <= ctAverageWeight)
        applyMode(FStone.CalcType, false);

    ui->txtStones->setText(QString::number(FStone.Stones));
    ui->txtWeight->setText(formatWeight(FStone.Weight));
    ui->txtAvgWeight->setText(formatWeight(FStone.AvgWeight));
    showGrades(FStone);

    if (FStone.OverrideType == 1)
        ui->txtOverride->setText(plainNumber(FStone.Override));
    else
        ui->txtOverride->clear();
    showPrices(FStone.PricePerCt, static_cast<float>(LineAmount(FStone, LoadedPricePerCt(FStone))));
}

// A line is shown in the lists its weight calls for; a line stored with the
// other kind of codes shows their mapping there rather than an unrelated grade.
void TfrmCalculator::showGrades(const TParcelStone& line) {
    const bool same = line.Detail == FDetail;
    ui->cboColour->setCurrentIndex(same ? line.Colour
                                        : mapCode(line.Colour, FDetail, ColourGroupOf,
                                                  FirstColourOf, ColourGroupList, ColourList));
    ui->cboPurity->setCurrentIndex(same ? line.Purity
                                        : mapCode(line.Purity, FDetail, PurityGroupOf,
                                                  FirstPurityOf, PurityGroupList, PurityList));
    ui->cboShape->setCurrentIndex(
        same ? line.Shape
             : mapCode(line.Shape, FDetail, ShapeGroupOf, FirstShapeOf, ShapeGroupList, ShapeList));
}

void TfrmCalculator::btnUpdateClick() {
    if (Parcel)
        Parcel->UpdateLine(ParseInteger(ui->txtParcel->text().toStdString()) - 1, FStone);
    leaveEdit();
}

void TfrmCalculator::btnDeleteClick() {
    if (Parcel)
        Parcel->DeleteLine(ParseInteger(ui->txtParcel->text().toStdString()) - 1);
    leaveEdit();
}

void TfrmCalculator::btnCancelClick() {
    leaveEdit();
}

void TfrmCalculator::leaveEdit() {
    setEditMode(false);
    ClearAfterAdd();
    host_.relayLineNumber(QStringLiteral("0"));
}

bool TfrmCalculator::eventFilter(QObject* watched, QEvent* event) {
    if (watched == subWindow_) {
        if (event->type() == QEvent::Close) {
            guarded([this] { storeSettings(); });
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::Show && !event->spontaneous())
            guarded([this] { FormShow(); });
        return false;
    }

    auto* edit = qobject_cast<QLineEdit*>(watched);
    // Leaving a field checks it; a context menu or another application taking the focus does not.
    if (edit && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) {
        guarded([this] { CheckAllFields(); });
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);

    // Escape cancels an edit and Enter stores it, as a dialog's buttons would.
    if (key->key() == Qt::Key_Escape && editing()) {
        ui->btnCancel->click();
        return true;
    }
    if (edit)
        return numericKeyFilter(edit == ui->txtWeight || edit == ui->txtAvgWeight, key);
    if (isEnter(key) && editing() && ui->btnUpdate->isEnabled()) {
        ui->btnUpdate->click();
        return true;
    }
    if (watched == ui->cboColour)
        return cboColourKeyPress(key);
    return false;
}

bool TfrmCalculator::numericKeyFilter(bool allowDecimal, QKeyEvent* key) {
    if (isEnter(key)) {
        // The stone is checked before an edit is stored, so Enter never stores stale fields.
        if (guarded([this] { CheckAllFields(); }) && editing() && ui->btnUpdate->isEnabled())
            ui->btnUpdate->click();
        return true;
    }
    if (!isTypedCharacter(key))
        return false;
    const QString text = key->text();
    if (text.size() == 1 && text.at(0) >= '0' && text.at(0) <= '9')
        return false;
    if (allowDecimal && text == qs(fs().DecimalSeparator))
        return false;
    return true;
}

bool TfrmCalculator::cboColourKeyPress(QKeyEvent* key) {
    if (!isTypedCharacter(key) || key->text().size() != 1)
        return false;
    bool large = false;
    if (!guarded([&] { large = isLargeStone(readFloat(ui->txtAvgWeight)); }))
        return true;
    const QChar typed = key->text().at(0);
    const QChar mapped = large ? typed : colourGroupLetter(typed);
    if (mapped == typed)
        return false;
    // Let the box search for the group's letter as if it had been typed.
    QKeyEvent replacement(QEvent::KeyPress, mapped.unicode(), key->modifiers(), QString(mapped));
    QApplication::sendEvent(ui->cboColour, &replacement);
    return true;
}
