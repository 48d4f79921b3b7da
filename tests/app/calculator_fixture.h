#pragma once

#include "app/calculator.h"
#include "app/calculatorhost.h"
#include "model/grades.h"
#include "model/numformat.h"
#include "model/parcel.h"
#include "model/price.h"
#include "model/price_fixture.h"
#include "support/error_reports.h"
#include "support/qt_printers.h"
#include "support/scoped_prompts.h"
#include "support/waits.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

// Stands in for the main window: keeps its own line-number relay and copies
// every change of it back into the Calculator, as the main window does.
class FakeCalculatorHost : public CalculatorHost {
public:
    explicit FakeCalculatorHost(QString settings) : settings_(std::move(settings)) {}

    QString settingsFileName() const override { return settings_; }
    void checkWindowCalculator() override { ++windowChecks; }
    void checkClearAfterAddItem(int clearMode) override {
        clearItems.push_back(clearMode);
        if (onCheckClearItem)
            onCheckClearItem();
    }
    void relayLineNumber(const QString& text) override {
        if (text == relay)
            return;
        relay = text;
        if (calculator)
            calculator->relayLineNumber(text);
    }
    void showStoneInPriceList(int colour, int purity, float avgWeight, int shape) override {
        shownStones.emplace_back(colour, purity, avgWeight, shape);
    }

    TfrmCalculator* calculator = nullptr;
    QString relay = QStringLiteral("0");
    int windowChecks = 0;
    std::vector<int> clearItems;
    std::function<void()> onCheckClearItem;
    std::vector<std::tuple<int, int, float, int>> shownStones;

private:
    QString settings_;
};

// A Calculator in an MDI area with a loaded price list and a started parcel.
// Small bands start every 0.10 ct; large stones from 2.00 ct, bands 0.50 ct apart.
class CalculatorTest : public ::testing::Test {
protected:
    static constexpr float LargeBound = 2.0f;

    void SetUp() override {
        BuildGradeLists();
        PriceFixture fixture;
        fixture.bounds = PriceFixture::TenthAndHalfBounds();
        ASSERT_TRUE(price.LoadFromFile(folder.Write("list.plf", fixture.Image())));
        parcel.New();
        parcel.SetParcelWeight(100);
    }

    void TearDown() override { calc.reset(); }

    QString settingsPath() const { return QString::fromStdString(folder.Path("lumivant.ini")); }

    TfrmCalculator& create() {
        calc = std::make_unique<TfrmCalculator>(parcel, price, host, &area);
        host.calculator = calc.get();
        calc->subWindow()->show();
        area.show(); // the first showing sets the stored mode
        return *calc;
    }

    QLineEdit* edit(const char* name) const { return calc->findChild<QLineEdit*>(name); }
    QComboBox* box(const char* name) const { return calc->findChild<QComboBox*>(name); }
    QLabel* text(const char* name) const { return calc->findChild<QLabel*>(name); }
    QPushButton* button(const char* name) const { return calc->findChild<QPushButton*>(name); }

    // Types into a field and presses Enter, which runs the check.
    void enter(const char* name, const QString& value) {
        edit(name)->setText(value);
        QTest::keyClick(edit(name), Qt::Key_Return);
    }
    // Types into a field and leaves it, which runs the check.
    void leave(const char* name, const QString& value) {
        edit(name)->setText(value);
        QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit(name), &focusOut);
    }
    // A grade chosen by the user, which runs the check.
    void choose(const char* name, int index) {
        QComboBox* b = box(name);
        b->setCurrentIndex(index);
        Q_EMIT b->activated(index);
    }
    void chooseGrades(int colour, int purity, int shape) {
        choose("cboColour", colour);
        choose("cboPurity", purity);
        choose("cboShape", shape);
    }
    QStringList prices() const {
        return {text("txtPricePerCt")->text(), text("txtPrice")->text(),
                text("txtLocalPrice")->text()};
    }

    ScopedScriptedPrompts prompts;
    TempFolder folder;
    ErrorReportScope errorReports{QString::fromStdString(folder.Folder().string())};
    TPrice price;
    ExchangeSettings exchangeDefaults;
    TParcel parcel{price, exchangeDefaults};
    FakeCalculatorHost host{settingsPath()};
    QMdiArea area;
    std::unique_ptr<TfrmCalculator> calc;
};
