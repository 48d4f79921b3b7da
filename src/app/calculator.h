#pragma once

// Placeholder until the Calculator window lands; same interface.
#include "app/calculatorhost.h"

#include <QWidget>

class QMdiArea;
class QMdiSubWindow;

class TfrmCalculator : public QWidget {
public:
    TfrmCalculator(CalculatorHost& host, QMdiArea* area);
    QMdiSubWindow* subWindow() const { return subWindow_; }
    void SetSingleStone() { calcType_ = 0; }
    void SetMultipleStone() { calcType_ = 1; }
    void SetAverageWeight() { calcType_ = 2; }
    void CheckAllFields() {}
    void SetDetail(bool) {}
    void ClearAfterAdd() {}
    void setClearMode(int mode) { clearMode_ = mode; }
    int clearMode() const { return clearMode_; }
    int calcType() const { return calcType_; }
    void relayLineNumber(const QString& text) { lineNumber_ = text; }
    void endEdit() { lineNumber_ = "0"; }
    void storeSettings() {}
    QString lineNumber_ = "0";

private:
    CalculatorHost& host_;
    QMdiSubWindow* subWindow_;
    int clearMode_ = 2;
    int calcType_ = 0;
};
extern TfrmCalculator* frmCalculator;
