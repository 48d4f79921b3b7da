#pragma once

#include <QString>

// What the Calculator needs of the window that frames it. The main window
// implements it; tests use a fake.
class CalculatorHost {
public:
    virtual ~CalculatorHost() = default;
    virtual QString settingsFileName() const = 0;
    // The Calculator became the active child window.
    virtual void checkWindowCalculator() = 0;
    // Marks the clear-after-add option of that code in the Options menu.
    virtual void checkClearAfterAddItem(int clearMode) = 0;
    // Writes the line-number relay of the main window ("0" = no line is edited).
    virtual void relayLineNumber(const QString& text) = 0;
    // Moves an open Price List window to a priced stone; does nothing while none is open.
    virtual void showStoneInPriceList(int colour, int purity, float avgWeight, int shape) = 0;
};
