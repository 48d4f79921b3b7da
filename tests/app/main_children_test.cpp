/*
 * Tests how the main window's Price List and Summary children behave through the shared
 * MainWindowTest fixture. They reopen from settings at start and write those settings back at
 * exit, open and close with the View and Window commands, and take up a newly opened price list,
 * as the Calculator does. Each test writes settings, calls start(), then acts through named
 * commands and reads widgets by object name. The frmPriceList, frmSummary and frmCalculator
 * pointers are expected to turn null once their windows close.
 */
#include "app/calculator.h"
#include "app/main_support.h"
#include "app/pricelist.h"
#include "app/summary.h"
#include "model/summary_table.h"

#include <QComboBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Takes the first QTableWidget among the window's children, so it suits windows with a single
// grid.
QTableWidget* gridOf(QWidget& window) {
    return window.findChild<QTableWidget*>();
}

QString cell(QWidget& window, int row, int column) {
    const QTableWidgetItem* item = gridOf(window)->item(row, column);
    // A cell that was never filled has no item and reads as an empty string.
    return item ? item->text() : QString();
}

// A later list: bands 0.30 ct apart where November's are 0.10 ct apart.
PriceFixture decemberList() {
    PriceFixture fixture;
    // Tripling each November bound spaces the bands 0.30 ct apart, so a 2.55 ct stone falls in
    // band 8 (2.55 / 0.30 = 8.5) instead of band 25 (2.55 / 0.10 = 25.5).
    fixture.bounds = PriceFixture::TenthBounds();
    for (float& b : fixture.bounds)
        b *= 3;
    fixture.dateCode = 2612;
    return fixture;
}

TEST_F(MainWindowTest, PriceListAndSummaryReopenAtStartAndWriteTheirSettingsAtExit) {
    // Summary=2 reads back as stPurity and Weight=9 as band 9. Both Show=1 entries open their
    // windows at start beside the Calculator, which gives three subwindows.
    writeSettings("[Summary]\nShow=1\nSummary=2\n[Price List]\nShow=1\nWeight=9\nShape=3\n");
    start();
    ASSERT_NE(frmPriceList, nullptr);
    ASSERT_NE(frmSummary, nullptr);
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 3);
    for (const char* name : {"ViewPriceList", "ViewSummary"})
        EXPECT_TRUE(command(name)->isChecked()) << name;
    for (const char* name : {"WindowPriceList", "WindowSummary"})
        EXPECT_TRUE(command(name)->isVisible()) << name;
    EXPECT_EQ(frmSummary->SummaryType(), stPurity);
    EXPECT_EQ(frmPriceList->band(), 9);

    // Switching the summary to colour turns the stored Summary value from 2 into 3 when the window
    // closes at exit.
    frmSummary->findChild<QPushButton*>("btnColour")->click();
    main->close();
    EXPECT_EQ(readSetting("Summary", "Show"), "1");
    EXPECT_EQ(readSetting("Summary", "Summary"), "3");
    EXPECT_EQ(readSetting("Price List", "Show"), "1");
    EXPECT_EQ(readSetting("Price List", "Shape"), "3");
    EXPECT_EQ(frmSummary, nullptr);
    EXPECT_EQ(frmPriceList, nullptr);
}

TEST_F(MainWindowTest, ViewCommandsOpenAndCloseTheWindows) {
    writeSettings();
    start();
    const struct {
        const char* view;
        const char* window;
        std::function<QWidget*()> instance;
    } cases[] = {
        {"ViewPriceList", "WindowPriceList", [] { return frmPriceList; }},
        {"ViewSummary", "WindowSummary", [] { return frmSummary; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        // The same View command opens the window here and, triggered again below, closes it.
        command(c.view)->trigger();
        ASSERT_NE(c.instance(), nullptr);
        EXPECT_TRUE(command(c.window)->isVisible());
        // Activating the Calculator first shows that the Window command brings this window back to
        // the front and moves the check mark to it.
        command("WindowCalculator")->trigger();
        command(c.window)->trigger();
        EXPECT_TRUE(command(c.window)->isChecked());
        EXPECT_FALSE(command("WindowCalculator")->isChecked());

        command(c.view)->trigger();
        EXPECT_EQ(c.instance(), nullptr);
        EXPECT_FALSE(command(c.window)->isVisible());
        // The closed subwindow is removed only once deferred deletes run; after that the
        // Calculator's subwindow is the only one left.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);
    }
    // Closed by its close box: the View command follows.
    command("ViewSummary")->trigger();
    // Closing the subwindow directly, not through the command, must still uncheck View and hide
    // the Window entry.
    frmSummary->subWindow()->close();
    EXPECT_FALSE(command("ViewSummary")->isChecked());
    EXPECT_FALSE(command("WindowSummary")->isVisible());
}

TEST_F(MainWindowTest, AnotherPriceListReachesBothOpenWindows) {
    writeSettings();
    start();
    command("ViewPriceList")->trigger();
    command("ViewSummary")->trigger();
    ASSERT_NE(frmPriceList, nullptr);
    ASSERT_NE(frmSummary, nullptr);
    QLabel* weight = frmPriceList->findChild<QLabel*>("edtWeight");
    ASSERT_EQ(weight->text(), "0.10");

    const QString other = file("december.plf");
    writeTextFile(other, toBytes(decemberList().Image()));
    // Texts only a refresh replaces.
    gridOf(*frmPriceList)->item(0, 1)->setText("stale");
    frmPriceList->findChild<QLabel*>("lblRecPerc")->setText("stale");
    // The queued path answers the file dialog that Open Price List raises.
    prompts->answerFile(other);
    command("FileOpenPriceList")->trigger();

    EXPECT_EQ(frmPriceList->subWindow()->windowTitle(), "Price List - " + other);
    EXPECT_EQ(weight->text(), "0.10"); // until the band changes
    EXPECT_EQ(cell(*frmPriceList, 0, 1), QString::number(PriceFixture::Price(1, 1, 0, 0)));
    EXPECT_EQ(frmPriceList->findChild<QLabel*>("lblRecPerc")->text(),
              QString::number(PriceFixture::Figure(1, 1, 0)) + "%");
    // 0.30 is the tripled second bound, so the Summary shows that it took the December list too.
    EXPECT_EQ(cell(*frmSummary, 1, 0), "0.30");
}

class MainWindowCalculatorTest : public MainWindowTest {
protected:
    // A 2.55 ct stone of colour 4, purity 6 and shape 3, entered and checked.
    static void priceLargeStone() {
        // CheckAllFields runs after the weight and again after the three combo choices, so the
        // stone is priced with all four values set.
        QWidget& calculator = *frmCalculator;
        type(calculator, "txtWeight", "2.55");
        frmCalculator->CheckAllFields();
        child<QComboBox>(calculator, "cboColour")->setCurrentIndex(4);
        child<QComboBox>(calculator, "cboPurity")->setCurrentIndex(6);
        child<QComboBox>(calculator, "cboShape")->setCurrentIndex(3);
        frmCalculator->CheckAllFields();
    }
};

TEST_F(MainWindowCalculatorTest, EveryStonePricedInTheCalculatorShowsInThePriceList) {
    writeSettings();
    start();
    command("ViewPriceList")->trigger();
    ASSERT_NE(frmCalculator, nullptr);
    ASSERT_NE(frmPriceList, nullptr);
    priceLargeStone();

    // At 0.10 ct per band, 2.55 ct lands in band 25. The Price List moves to that band and shape,
    // and its grid selects the stone's cell.
    EXPECT_EQ(frmPriceList->band(), 25);
    EXPECT_EQ(frmPriceList->shape(), 3);
    const QTableWidget* grid = frmPriceList->findChild<QTableWidget*>("grdLargePrices");
    EXPECT_EQ(grid->currentRow(), 4);
    EXPECT_EQ(grid->currentColumn(), 7);
}

// Opening a price list refills the one the Calculator holds: its next check prices
// from the new bands.
TEST_F(MainWindowCalculatorTest, TheCalculatorPricesFromAPriceListOpenedLater) {
    writeSettings();
    start();
    ASSERT_NE(frmCalculator, nullptr);
    priceLargeStone();
    // Before the new list arrives, the price comes from band 25 of the November bounds.
    ASSERT_EQ(frmCalculator->stone().PricePerCt, PriceFixture::Price(25, 3, 4, 6));

    const QString other = file("december.plf");
    writeTextFile(other, toBytes(decemberList().Image()));
    prompts->answerFile(other);
    command("FileOpenPriceList")->trigger();
    // Rechecking reprices the unchanged stone: 2.55 ct in 0.30 ct bands is band 8, hence Price(8,
    // 3, 4, 6).
    frmCalculator->CheckAllFields();
    EXPECT_EQ(frmCalculator->stone().PricePerCt, PriceFixture::Price(8, 3, 4, 6));
}

} // namespace
