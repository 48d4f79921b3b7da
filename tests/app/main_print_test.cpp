#include "app/main_support.h"
#include "app/summary.h"
#include "model/summary_table.h"

#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

namespace {

// File > Print through the scripted print dialog, onto a PDF file.
class MainPrintTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        pdf = file("parcel.pdf");
    }

    void startWithParcel(const QByteArray& settings = {}) {
        writeSettings(settings);
        start();
        Parcel->New();
        Parcel->SetParcelWeight(10);
        TParcelStone s;
        s.Weight = 2;
        s.Stones = 1;
        s.AvgWeight = 2;
        s.Detail = true;
        s.PricePerCt = 500;
        Parcel->AddLine(s);
        main->printer().setOutputFormat(QPrinter::PdfFormat);
        main->printer().setOutputFileName(pdf);
        main->printer().setPageSize(QPageSize(QPageSize::A4));
        main->MainTimerTimer(); // enables Print
    }

    QString printed() {
        QProcess pdftotext;
        pdftotext.start("pdftotext", {"-layout", pdf, "-"});
        pdftotext.waitForFinished(20000);
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }

    QString pdf;
};

TEST_F(MainPrintTest, CancelledDialogPrintsNothing) {
    startWithParcel();
    ASSERT_TRUE(command("FilePrint")->isEnabled());
    command("FilePrint")->trigger();
    ASSERT_EQ(prompts->asked(PromptKind::PrintDialog).size(), 1u);
    EXPECT_EQ(prompts->asked(PromptKind::PrintDialog)[0].caption, "Print Parcel");
    EXPECT_TRUE(prompts->asked(PromptKind::PrintDialog)[0].offerPageRange);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(MainPrintTest, CurrentSummaryComesFromTheSettingsWhenNoWindowIsOpen) {
    struct Case {
        QByteArray settings;
        const char* printedTitle;
    } cases[] = {
        {"[Lumivant]\nPrintSummary=1\n", "Parcel Summary by Size"}, // no stored kind
        {"[Lumivant]\nPrintSummary=1\n[Summary]\nSummary=2\n", "Parcel Summary by Purity"},
        // A kind only a hand-edited file holds reads as Size.
        {"[Lumivant]\nPrintSummary=1\n[Summary]\nSummary=-1\n", "Parcel Summary by Size"},
        {"[Lumivant]\nPrintSummary=1\n[Summary]\nSummary=99\n", "Parcel Summary by Size"},
        {"[Lumivant]\nPrintSummary=0\n[Summary]\nSummary=2\n", nullptr},
    };
    for (const Case& c : cases) {
        startWithParcel(c.settings);
        prompts->answerPrint(true);
        command("FilePrint")->trigger();
        const QString text = printed();
        EXPECT_TRUE(text.contains("Untitled - Page 1")) << c.settings.toStdString();
        EXPECT_EQ(text.count("Parcel Summary"), c.printedTitle ? 1 : 0) << c.settings.toStdString();
        if (c.printedTitle) {
            EXPECT_TRUE(text.contains(c.printedTitle)) << c.settings.toStdString();
        }
        main.reset();
        QFile::remove(pdf);
    }
}

// Codes only a hand-edited file holds read as None and Ascending, for the
// parcel's order and the report's line alike.
TEST_F(MainPrintTest, StoredSortCodesOutsideTheirRangesReadAsNoneAndAscending) {
    const struct {
        const char* stored;
        int primary, primaryOrder, secondary, secondaryOrder;
        const char* printed;
    } cases[] = {
        {"SortPrimary=99\nSortPrimaryOrder=-5\nSortSecondary=3\nSortSecondaryOrder=1\n", 0, 0, 3, 1,
         "None"},
        {"SortPrimary=3\nSortPrimaryOrder=-5\nSortSecondary=-1\nSortSecondaryOrder=7\n", 3, 0, 0, 0,
         "Weight (A), None"},
        {"SortPrimary=3\nSortPrimaryOrder=2\nSortSecondary=9\nSortSecondaryOrder=1\n", 3, 0, 0, 1,
         "Weight (A), None"},
        {"SortPrimary=8\nSortPrimaryOrder=1\nSortSecondary=1\nSortSecondaryOrder=99\n", 8, 1, 1, 0,
         "Price (D), Avg Wt (A)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        startWithParcel(QByteArray("[Lumivant]\nSortPrinter=1\n") + c.stored);
        EXPECT_EQ(Parcel->SortPrimary(), c.primary);
        EXPECT_EQ(Parcel->SortPrimaryOrder(), c.primaryOrder);
        EXPECT_EQ(Parcel->SortSecondary(), c.secondary);
        EXPECT_EQ(Parcel->SortSecondaryOrder(), c.secondaryOrder);
        prompts->answerPrint(true);
        command("FilePrint")->trigger();
        const QString text = printed();
        const QRegularExpression line("Sort Order +: " + QRegularExpression::escape(c.printed) +
                                      "( {2,}|\n)");
        EXPECT_TRUE(text.contains(line)) << text.toStdString();
        main.reset();
        QFile::remove(pdf);
    }
}

TEST_F(MainPrintTest, CurrentSummaryIsTheOpenWindowsKind) {
    startWithParcel("[Lumivant]\nPrintSummary=1\n[Summary]\nSummary=0\n");
    command("ViewSummary")->trigger();
    ASSERT_NE(frmSummary, nullptr);
    frmSummary->SetSummaryType(stPurity);
    prompts->answerPrint(true);
    command("FilePrint")->trigger();
    const QString text = printed();
    EXPECT_EQ(text.count("Parcel Summary"), 1);
    EXPECT_TRUE(text.contains("Parcel Summary by Purity"));
}

} // namespace
