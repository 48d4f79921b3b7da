#include "app/report.h"

#include "model/byte_image.h"
#include "model/grades.h"
#include "model/parcel.h"
#include "model/price.h"
#include "model/price_fixture.h"
#include "model/summary_table.h"
#include "support/qt_printers.h"

#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Prints parcels to PDF files and reads their pages back as text.
class ReportPrint : public ::testing::Test {
protected:
    void SetUp() override {
        BuildGradeLists();
        fixture.bounds = PriceFixture::TenthBounds();
        if (!price.LoadFromFile(files.Write("list.plf", fixture.Image())))
            throw std::runtime_error("price list not loaded");
        parcel.New();
        parcel.SetParcelWeight(500);
        parcel.SetSymbol("R");
        parcel.SetRate(2.0f);
        parcel.SetDescription("Lot 7");
    }

    void addLines(int count) {
        for (int i = 0; i < count; ++i) {
            TParcelStone s;
            s.Weight = 1.5f + static_cast<float>(i % 7);
            s.Stones = 1;
            s.AvgWeight = s.Weight;
            s.Detail = true;
            s.Colour = static_cast<int16_t>(i % 10);
            s.Purity = static_cast<int16_t>(i % 11);
            s.Shape = static_cast<int16_t>(i % 5);
            s.PricePerCt = 1000;
            parcel.AddLine(s);
        }
    }

    // The report's pages as text, one entry per page.
    QStringList print(const TParcelReport::Options& options = {}) {
        const QString pdf = folder.filePath("report.pdf");
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        TParcelReport(parcel, price, options).Print(printer);
        QProcess pdftotext;
        pdftotext.start("pdftotext", {"-layout", pdf, "-"});
        if (!pdftotext.waitForFinished(20000) || pdftotext.exitCode() != 0)
            throw std::runtime_error("pdftotext failed");
        QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split('\f');
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        return pages;
    }

    // Texts must appear in this order within `text`.
    static void expectInOrder(const QString& text, const QStringList& texts) {
        qsizetype at = 0;
        for (const QString& t : texts) {
            const qsizetype found = text.indexOf(t, at);
            EXPECT_GE(found, 0) << "missing or out of order: " << t.toStdString();
            if (found >= 0)
                at = found + t.size();
        }
    }

    QTemporaryDir folder;
    TempFolder files;
    PriceFixture fixture;
    TPrice price;
    TParcel parcel;
};

TEST_F(ReportPrint, OnePageHoldsEveryBlockInOrder) {
    addLines(3);
    const QStringList pages = print();
    ASSERT_EQ(pages.size(), 1);
    expectInOrder(pages[0], {"Lumivant 3.0.0",
                             "Description",
                             "Lot 7",
                             "File",
                             "Untitled",
                             "Date",
                             "Time",
                             "Parcel Weight",
                             "500.00Ct",
                             "Unallocated Weight",
                             "Sort Order",
                             "None",
                             "Exchange Rate",
                             "R2.00",
                             "Num",
                             "Local Price",
                             "(Ct)",
                             "(R)",
                             "D  ",
                             "Saw 1",
                             "E  ",
                             "Saw 2",
                             "F  ",
                             "Make 1",
                             "$1,000",
                             "R2,000",
                             "Untitled - Page 1"});
    EXPECT_EQ(pages[0].count("Page"), 1);
}

TEST_F(ReportPrint, LongParcelRepeatsTheHeadingAndNumbersEveryPage) {
    addLines(150);
    const QStringList pages = print();
    ASSERT_GE(pages.size(), 3);
    for (int p = 0; p < pages.size(); ++p) {
        EXPECT_EQ(pages[p].count("Local Price"), 1) << "page " << p + 1;
        EXPECT_EQ(pages[p].count(" - Page "), 1) << "page " << p + 1;
        EXPECT_TRUE(pages[p].contains(QString("Untitled - Page %1").arg(p + 1))) << p + 1;
    }
    EXPECT_FALSE(pages[0].contains("$150")); // totals only at the end
    EXPECT_TRUE(pages.last().contains("150"));
}

TEST_F(ReportPrint, LastRowCrossingTheLimitLeavesAPageWithTheHeadingAndTotals) {
    // The fewest lines for which the report takes two pages: its last row crossed the limit.
    int lines = 1;
    for (;; ++lines) {
        parcel.New();
        parcel.SetParcelWeight(500);
        addLines(lines);
        if (print().size() == 2)
            break;
        ASSERT_LT(lines, 200);
    }
    const QStringList pages = print();
    EXPECT_TRUE(pages[1].contains("Local Price"));
    EXPECT_TRUE(pages[1].contains("Untitled - Page 2"));
    EXPECT_TRUE(pages[1].contains(QString::number(lines))); // the stones total
    EXPECT_FALSE(pages[1].contains("Saw 1"));               // no stone row
}

TEST_F(ReportPrint, DeclaredWeightWithoutLines) {
    const QStringList pages = print();
    ASSERT_EQ(pages.size(), 1);
    expectInOrder(pages[0], {"Num", "0.00", "0", "$0", "R0", "Untitled - Page 1"});
}

TEST_F(ReportPrint, SummariesFollowTheChoice) {
    addLines(4);
    TParcelReport::Options current;
    current.PrintSummary = 1;
    current.SummaryKind = stPurity;
    const QString one = print(current).join('\f');
    EXPECT_TRUE(one.contains("Parcel Summary by Purity"));
    EXPECT_FALSE(one.contains("Parcel Summary by Size"));

    current.SummaryKind = 9; // no such kind: nothing printed
    EXPECT_FALSE(print(current).join('\f').contains("Parcel Summary"));

    TParcelReport::Options all;
    all.PrintSummary = 2;
    const QStringList pages = print(all);
    expectInOrder(pages.join('\f'),
                  {"Parcel Summary by Size", "Size", "Weight", "%", "Stones", "Price/Ct",
                   "Parcel Summary by Shape", "Sawable 1", "Parcel Summary by Purity", "IF", "Rej",
                   "Parcel Summary by Colour", "Rej"});
    for (int p = 0; p < pages.size(); ++p)
        EXPECT_EQ(pages[p].count(" - Page "), 1) << "page " << p + 1;
}

TEST_F(ReportPrint, AnErrorAbandonsTheJobAndLeavesNoFile) {
    addLines(2);
    TParcelStone broken;
    broken.Weight = 1;
    broken.Stones = 1;
    broken.AvgWeight = 1;
    broken.Detail = true;
    parcel.AddLine(broken);
    parcel.SetConversion(1);
    parcel.SetRate(0); // the local price divides by zero
    EXPECT_ANY_THROW(print());
    EXPECT_FALSE(QFile::exists(folder.filePath("report.pdf")));
    parcel.SetRate(2);
    EXPECT_EQ(print().size(), 1); // the next job starts afresh
}

} // namespace
