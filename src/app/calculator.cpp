#include "app/calculator.h"

#include <QMdiArea>
#include <QMdiSubWindow>

TfrmCalculator* frmCalculator = nullptr;

TfrmCalculator::TfrmCalculator(CalculatorHost& host, QMdiArea* area)
    : host_(host), subWindow_(area->addSubWindow(this)) {
    setObjectName("frmCalculator");
    setWindowTitle("Single Stone Calculator");
    subWindow_->setGeometry(0, 109, 344, 186);
    host_.checkClearAfterAddItem(clearMode_);
}
