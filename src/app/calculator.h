#pragma once

#include "model/parcel.h"
#include "model/stone_check.h"

#include <QWidget>

#include <memory>

class CalculatorHost;
class ChildGeometry;
class QFocusEvent;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;

namespace Ui {
class TfrmCalculator;
}

enum TClearMode : int { cmClearNothing = 0, cmClearWeight = 1, cmClearValues = 2, cmClearAll = 3 };

// The window in which stones are entered one line at a time, priced, added to
// the parcel, and in which a parcel line is edited.
class TfrmCalculator : public QWidget {
    Q_OBJECT

public:
    // Creates its own QMdiSubWindow in `area` (geometry from the "Calculator" settings section).
    // `parcel` and `price` must outlive the window.
    TfrmCalculator(TParcel& parcel, const TPrice& price, CalculatorHost& host, QMdiArea* area);
    ~TfrmCalculator() override;

    QMdiSubWindow* subWindow() const;

    void SetSingleStone();
    void SetMultipleStone();
    void SetAverageWeight();
    // Reads the fields, derives the missing quantity and prices a valid stone.
    void CheckAllFields();
    void ClearAfterAdd();

    void setClearMode(int mode);
    int clearMode() const { return FClearMode; }
    int calcType() const { return FCalcType; }
    bool detail() const { return FDetail; }
    // The stone the last check built, or the line loaded for editing.
    const TParcelStone& stone() const { return FStone; }
    bool editing() const;

    // Sets the hidden txtParcel; a change loads that line for editing.
    void relayLineNumber(const QString& text);
    // The keyboard into the first quantity field the mode leaves open.
    void focusFirstField();
    // Back to entry mode without touching the parcel (the parcel was replaced).
    void endEdit();
    // What closing writes; the window stays open.
    void storeSettings();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void readSettings();
    void FormShow();
    void applyMode(int calcType, bool moveFocus);
    void setEditMode(bool edit);
    void clearPriceTexts();
    // Writes back what a check or a loaded line shows.
    void showView(const StoneView& view);
    void showLists(bool detail, const GradeCodes& selected);
    void selectGrades(const GradeCodes& selected);

    void btnAddClick();
    void btnClearClick();
    void btnUpdateClick();
    void btnDeleteClick();
    void btnCancelClick();
    void txtParcelChange();
    void leaveEdit();

    // Whether the focus leaving a field is the user's own move that checks it.
    bool userLeavesField(const QFocusEvent* event) const;
    bool isEntryControl(const QWidget* widget) const;
    // Runs the check when the fields were typed in since the last one; false when the
    // stone is then not one to store.
    bool checkTypedFields();
    bool numericKeyFilter(QKeyEvent* key);
    QLineEdit* fieldOf(EntryField field) const;
    // `searcher` is the box, or its list while it is dropped down.
    bool cboColourKeyPress(QKeyEvent* key, QObject* searcher);

    TParcel& parcel_;
    const TPrice& price_;
    CalculatorHost& host_;
    std::unique_ptr<Ui::TfrmCalculator> ui;
    QMdiSubWindow* subWindow_ = nullptr;
    ChildGeometry* geometry_ = nullptr;

    int FCalcType = ctSingleStone;
    bool FDetail = true;
    TParcelStone FStone;
    int FClearMode = cmClearValues;
    // Set while the program itself moves the focus: such a move checks nothing.
    bool programMove_ = false;
    // A field was typed in since the last check or the loaded line.
    bool typedSinceCheck_ = false;
};

// The one Calculator of the program; it lives for the whole run.
extern TfrmCalculator* frmCalculator;
