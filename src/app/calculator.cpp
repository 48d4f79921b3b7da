#include "app/calculator.h"

#include "app/calculatorhost.h"
#include "app/dialogfields.h"
#include "app/mdichild.h"
#include "app/number_field.h"
#include "app/settings_keys.h"
#include "model/errors.h"
#include "model/grades.h"
#include "model/numformat.h"
#include "model/price.h"
#include "platform/guard.h"
#include "platform/help.h"
#include "platform/settings_file.h"
#include "ui_calculator.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopedValueRollback>

#include <cstdint>
#include <optional>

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

void fillBox(QComboBox* box, const TGradeList& list, int selected) {
    QStringList names;
    for (int i = 0; i < list.Count(); ++i)
        names << qs(list.Strings(i));
    box->clear();
    box->addItems(names);
    box->setCurrentIndex(selected < list.Count() ? selected : -1);
}

void setText(QLineEdit* edit, const std::optional<std::string>& text) {
    if (text)
        edit->setText(qs(*text));
}
void setText(QLabel* label, const std::optional<std::string>& text) {
    if (text)
        label->setText(qs(*text));
}

bool isTypedCharacter(const QKeyEvent* key) {
    const QString text = key->text();
    return !text.isEmpty() && text.at(0).isPrint() &&
           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// The number filter has taken the typed characters and the pastes. Of the other
// keys that would change the text, undo, redo, cut and those with a modifier are
// dropped; keys that only move, select, copy or delete pass.
bool numericKeyPasses(const QKeyEvent* key) {
    for (const auto edit : {QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo})
        if (key->matches(edit))
            return false;
    if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll))
        return true;
    switch (key->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        return true;
    default:
        break;
    }
    return key->text().isEmpty() ||
           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

bool isEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

TfrmCalculator::TfrmCalculator(TParcel& parcel, const TPrice& price, CalculatorHost& host,
                               QMdiArea* area)
    : parcel_(parcel), price_(price), host_(host), ui(std::make_unique<Ui::TfrmCalculator>()) {
    ui->setupUi(this);
    frmCalculator = this;
    subWindow_ = area->addSubWindow(this);
    subWindow_->setWindowTitle(windowTitle());
    subWindow_->installEventFilter(this);
    geometry_ = new ChildGeometry(subWindow_, CalculatorKeys::Window);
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
        connect(edit, &QLineEdit::textEdited, this, [this] { typedSinceCheck_ = true; });
    }
    installNumberField(ui->txtStones, NumberKeys::Integer);
    installNumberField(ui->txtOverride, NumberKeys::Integer);
    installNumberField(ui->txtWeight, NumberKeys::Decimal);
    installNumberField(ui->txtAvgWeight, NumberKeys::Decimal);
    // With the list dropped down its keys go to the list itself.
    ui->cboColour->view()->installEventFilter(this);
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
}

TfrmCalculator::~TfrmCalculator() {
    if (frmCalculator == this)
        frmCalculator = nullptr;
}

QMdiSubWindow* TfrmCalculator::subWindow() const {
    return subWindow_;
}

void TfrmCalculator::FormCreate() {
    // A settings file that cannot be read is reported and leaves the defaults in
    // force, with their menu item checked; the lists do not depend on it.
    if (!guarded([this] { readSettings(); }))
        host_.checkClearAfterAddItem(FClearMode);
    fillBox(ui->cboColour, ColourList, -1);
    fillBox(ui->cboPurity, PurityList, -1);
    fillBox(ui->cboShape, ShapeList, -1);
    FDetail = true;
}

void TfrmCalculator::readSettings() {
    const SettingsFile file(host_.settingsFileName());
    geometry_->restore(file);

    // Values only a hand-edited file can hold fall back to the defaults.
    FCalcType = file.read(CalculatorKeys::Type);
    if (FCalcType < ctSingleStone || FCalcType > ctAverageWeight)
        FCalcType = CalculatorKeys::Type.defaultValue;
    FClearMode = file.read(CalculatorKeys::Clear);
    if (FClearMode < cmClearNothing || FClearMode > cmClearAll)
        FClearMode = CalculatorKeys::Clear.defaultValue;
    host_.checkClearAfterAddItem(FClearMode);
    // Maximising may already have shown the window, before its mode was read.
    if (subWindow_->isVisible())
        FormShow();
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
    geometry_->store(batch)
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
    // Disabling the focused field moves the focus on as a Tab would.
    const QScopedValueRollback programMove(programMove_, true);
    ui->txtStones->setEnabled(calcType == ctMultipleStone);
    ui->txtStones->setText(calcType == ctSingleStone ? QStringLiteral("1") : QString());
    ui->txtAvgWeight->setEnabled(calcType == ctAverageWeight);
    setWindowTitle(Captions[calcType]);
    subWindow_->setWindowTitle(Captions[calcType]);
    FCalcType = calcType;
    if (moveFocus)
        focusFirstField();
}

void TfrmCalculator::focusFirstField() {
    const QScopedValueRollback programMove(programMove_, true);
    (FCalcType == ctMultipleStone ? ui->txtStones : ui->txtWeight)->setFocus();
}

void TfrmCalculator::CheckAllFields() {
    StoneEntry entry;
    entry.Stones = ui->txtStones->text().toStdString();
    entry.Weight = ui->txtWeight->text().toStdString();
    entry.AvgWeight = ui->txtAvgWeight->text().toStdString();
    entry.Override = ui->txtOverride->text().toStdString();
    entry.Grades = {ui->cboColour->currentIndex(), ui->cboPurity->currentIndex(),
                    ui->cboShape->currentIndex()};
    entry.CalcType = FCalcType;
    entry.Detail = FDetail;
    const StoneView view = CheckStone(entry, FStone, &price_, parcel_.GetExchange(), fs());
    showView(view);
    if (QLineEdit* slip = fieldOf(view.FailedField)) {
        // Back to the field that holds the slip; the field it leaves is not checked again.
        const QScopedValueRollback programMove(programMove_, true);
        slip->setFocus();
    }
    if (view.Failure)
        std::rethrow_exception(view.Failure);
    typedSinceCheck_ = false;
    if (view.Priced)
        host_.showStoneInPriceList(FStone.Colour, FStone.Purity, FStone.AvgWeight, FStone.Shape);
}

QLineEdit* TfrmCalculator::fieldOf(EntryField field) const {
    switch (field) {
    case EntryField::Stones:
        return ui->txtStones;
    case EntryField::Weight:
        return ui->txtWeight;
    case EntryField::AvgWeight:
        return ui->txtAvgWeight;
    case EntryField::Override:
        return ui->txtOverride;
    case EntryField::None:
        break;
    }
    return nullptr;
}

void TfrmCalculator::showView(const StoneView& view) {
    FStone = view.Stone;
    setText(ui->txtWeight, view.WeightText);
    setText(ui->txtStones, view.StonesText);
    setText(ui->txtAvgWeight, view.AvgWeightText);
    if (view.ListsChanged)
        showLists(view.Detail, view.Selected.value_or(GradeCodes{}));
    else if (view.Selected)
        selectGrades(*view.Selected);
    setText(ui->txtOverride, view.OverrideText);
    setText(ui->txtPricePerCt, view.PricePerCtText);
    setText(ui->txtPrice, view.PriceText);
    setText(ui->txtLocalPrice, view.LocalPriceText);
    if (view.AddAllowed) {
        ui->btnAdd->setEnabled(*view.AddAllowed);
        ui->btnUpdate->setEnabled(*view.AddAllowed);
    }
}

void TfrmCalculator::clearPriceTexts() {
    ui->txtPricePerCt->clear();
    ui->txtPrice->clear();
    ui->txtLocalPrice->clear();
}

void TfrmCalculator::showLists(bool detail, const GradeCodes& selected) {
    fillBox(ui->cboColour, detail ? ColourList : ColourGroupList, selected.Colour);
    fillBox(ui->cboPurity, detail ? PurityList : PurityGroupList, selected.Purity);
    fillBox(ui->cboShape, detail ? ShapeList : ShapeGroupList, selected.Shape);
    FDetail = detail;
}

void TfrmCalculator::selectGrades(const GradeCodes& selected) {
    ui->cboColour->setCurrentIndex(selected.Colour);
    ui->cboPurity->setCurrentIndex(selected.Purity);
    ui->cboShape->setCurrentIndex(selected.Shape);
}

void TfrmCalculator::btnAddClick() {
    // The new line is what the fields hold, whichever way the button was reached.
    CheckAllFields();
    if (!ui->btnAdd->isEnabled())
        return;
    parcel_.AddLine(FStone);
    ClearAfterAdd();
}

bool TfrmCalculator::checkTypedFields() {
    if (!typedSinceCheck_)
        return true;
    CheckAllFields();
    return ui->btnUpdate->isEnabled();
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
    // A hidden button hands the focus on as a Tab would.
    const QScopedValueRollback programMove(programMove_, true);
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
    if (lineNo < 0 || lineNo > parcel_.LineCount()) {
        endEdit();
        return;
    }

    setEditMode(true);
    typedSinceCheck_ = false;
    const TParcelStone line = parcel_.GetLine(lineNo - 1);
    const StoneView view = ShowLine(line, FDetail, &price_, parcel_.GetExchange(), fs());
    if (line.CalcType != FCalcType && line.CalcType >= ctSingleStone &&
        line.CalcType <= ctAverageWeight)
        applyMode(line.CalcType, false);
    showView(view);
    if (view.Failure)
        std::rethrow_exception(view.Failure);
}

void TfrmCalculator::btnUpdateClick() {
    // Untouched fields store the line as loaded or as last checked.
    if (!checkTypedFields())
        return;
    parcel_.UpdateLine(ParseInteger(ui->txtParcel->text().toStdString()) - 1, FStone);
    leaveEdit();
}

void TfrmCalculator::btnDeleteClick() {
    parcel_.DeleteLine(ParseInteger(ui->txtParcel->text().toStdString()) - 1);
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
    if (watched == ui->cboColour->view())
        return event->type() == QEvent::KeyPress &&
               cboColourKeyPress(static_cast<QKeyEvent*>(event), watched);

    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && event->type() == QEvent::FocusOut) {
        if (userLeavesField(static_cast<QFocusEvent*>(event)))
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
        return numericKeyFilter(key);
    if (isEnter(key) && editing() && ui->btnUpdate->isEnabled()) {
        ui->btnUpdate->click();
        return true;
    }
    if (watched == ui->cboColour)
        return cboColourKeyPress(key, watched);
    return false;
}

// Tab and Backtab out of a field, or a click on another field or grade box. The program
// moving the focus, a click on a button, the menus and other windows check nothing: a
// button does its own work, and a look elsewhere must not re-price a loaded line.
bool TfrmCalculator::userLeavesField(const QFocusEvent* event) const {
    if (programMove_)
        return false;
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
        return true;
    case Qt::MouseFocusReason:
        // The focus widget is already the one that takes the focus.
        return isEntryControl(QApplication::focusWidget());
    default:
        return false;
    }
}

bool TfrmCalculator::isEntryControl(const QWidget* widget) const {
    for (const QWidget* control : std::initializer_list<const QWidget*>{
             ui->txtStones, ui->txtWeight, ui->txtAvgWeight, ui->txtOverride, ui->cboColour,
             ui->cboPurity, ui->cboShape})
        if (widget == control)
            return true;
    return false;
}

bool TfrmCalculator::numericKeyFilter(QKeyEvent* key) {
    if (isEnter(key)) {
        // The stone is checked before an edit is stored, so Enter never stores stale fields.
        if (guarded([this] { CheckAllFields(); }) && editing() && ui->btnUpdate->isEnabled())
            ui->btnUpdate->click();
        return true;
    }
    return !numericKeyPasses(key);
}

bool TfrmCalculator::cboColourKeyPress(QKeyEvent* key, QObject* searcher) {
    if (!isTypedCharacter(key) || key->text().size() != 1)
        return false;
    bool large = false;
    if (!guarded([&] {
            large = EntryIsLargeStone(ui->txtAvgWeight->text().toStdString(), &price_, fs());
        }))
        return true;
    const QChar typed = key->text().at(0);
    if (typed.unicode() > 0x7f)
        return false;
    const QChar mapped = QChar::fromLatin1(ColourSearchLetter(typed.toLatin1(), large));
    if (mapped == typed)
        return false;
    // Let the box search for the group's letter as if it had been typed.
    QKeyEvent replacement(QEvent::KeyPress, mapped.unicode(), key->modifiers(), QString(mapped));
    QApplication::sendEvent(searcher, &replacement);
    return true;
}
