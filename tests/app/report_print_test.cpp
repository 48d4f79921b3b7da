#include "app/report.h"

#include "model/byte_image.h"
#include "model/grades.h"
#include "model/parcel.h"
#include "model/price.h"
#include "model/price_fixture.h"
#include "model/summary_table.h"
#include "support/pdf_words.h"
#include "support/qt_printers.h"
#include "support/waits.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <stdexcept>
#include <utility>
#include <vector>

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

    // Prints onto report.pdf at the printer's own resolution; returns the printable area
    // in points.
    QRectF printPdf(const TParcelReport::Options& options = {},
                    QPageSize::PageSizeId paper = QPageSize::A4,
                    QPageLayout::Orientation orientation = QPageLayout::Portrait) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf());
        printer.setPageSize(QPageSize(paper));
        printer.setPageOrientation(orientation);
        TParcelReport(parcel, price, options).Print(printer);
        return printer.pageLayout().paintRect(QPageLayout::Point);
    }
    QString pdf() const { return folder.filePath("report.pdf"); }

    // The report's pages as text, one entry per page.
    QStringList print(const TParcelReport::Options& options = {}) {
        printPdf(options);
        return printedText();
    }
    // The pages of report.pdf as text, one entry per page.
    QStringList printedText() const {
        QProcess pdftotext;
        pdftotext.start("pdftotext", {"-layout", pdf(), "-"});
        if (!pdftotext.waitForFinished(kStateWaitMs) || pdftotext.exitCode() != 0)
            throw std::runtime_error("pdftotext failed");
        QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split('\f');
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        return pages;
    }

    // No two words of a page overlap, and every word lies within the 15 mm margins of the
    // printable area (the footer in the bottom margin).
    static void expectApartAndInside(const std::vector<PdfPage>& pages, const QRectF& printable,
                                     int firstPage = 1) {
        const double margin = 15 / 25.4 * 72;
        const double tolerance = 0.1; // points
        const QRectF inside = printable.adjusted(margin - tolerance, margin - tolerance,
                                                 tolerance - margin, tolerance);
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const std::vector<PdfWord>& words = pages[p].words;
            const auto page = static_cast<int>(p) + firstPage;
            ASSERT_FALSE(words.empty()) << "page " << page;
            for (std::size_t i = 0; i < words.size(); ++i) {
                EXPECT_TRUE(inside.contains(words[i].box))
                    << "page " << page << ": " << words[i].text.toStdString() << " at "
                    << ::testing::PrintToString(words[i].box.toRect());
                const QRectF a =
                    words[i].box.adjusted(tolerance, tolerance, -tolerance, -tolerance);
                for (std::size_t j = i + 1; j < words.size(); ++j)
                    EXPECT_FALSE(a.intersects(words[j].box))
                        << "page " << page << ": " << words[i].text.toStdString() << " overlaps "
                        << words[j].text.toStdString();
            }
        }
    }

    // Every word keeps a visible gap from the rules of its page (the heading and totals
    // rules, longer than any underlined title). Returns how many rules the pages hold.
    int expectClearOfRules(const std::vector<PdfPage>& pages, int firstPage = 1) const {
        const double gap = 0.5;                      // points
        const double shortestRule = 100 / 25.4 * 72; // the summaries' rules are 114 mm
        int count = 0;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const int page = static_cast<int>(p) + firstPage;
            for (const QRectF& rule : readPdfRules(pdf(), page, shortestRule)) {
                ++count;
                for (const PdfWord& w : pages[p].words) {
                    if (w.box.right() <= rule.left() || w.box.left() >= rule.right())
                        continue;
                    EXPECT_TRUE(w.box.bottom() <= rule.top() - gap ||
                                w.box.top() >= rule.bottom() + gap)
                        << "page " << page << ": " << w.text.toStdString() << " at " << w.box.top()
                        << ".." << w.box.bottom() << " touches the rule at " << rule.top() << ".."
                        << rule.bottom();
                }
            }
        }
        return count;
    }

    // No word but the footer reaches below the footer's top.
    static void expectAboveTheFooter(const std::vector<PdfPage>& pages, const QRectF& printable) {
        const double footerTop = printable.bottom() - 15 / 25.4 * 72;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            for (const PdfWord& w : pages[p].words) {
                if (std::abs(w.box.top() - footerTop) < 0.5)
                    continue; // the footer
                EXPECT_LE(w.box.bottom(), footerTop + 0.1)
                    << "page " << p + 1 << ": " << w.text.toStdString();
            }
        }
    }

    static bool hasWord(const PdfPage& page, const QString& text) {
        return std::any_of(page.words.begin(), page.words.end(),
                           [&](const PdfWord& w) { return w.text == text; });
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

// A4 portrait holds 54 rows. The totals follow the last row on its page only where they and
// their rule stay above the footer: after 52 rows they do, after 53 they go to the next page
// under the table's heading, as after 54, where the row test itself starts the page.
TEST_F(ReportPrint, TotalsAndTheirRuleStayAboveTheFooter) {
    const struct {
        int lines;
        int totalsPage;
    } cases[] = {{52, 1}, {53, 2}, {54, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lines << " lines");
        parcel.New();
        parcel.SetParcelWeight(500);
        addLines(c.lines);
        const QRectF printable = printPdf();
        const std::vector<PdfPage> pages = readPdfWords(pdf());
        expectAboveTheFooter(pages, printable);
        ASSERT_EQ(pages.size(), static_cast<std::size_t>(c.totalsPage));
        const int rules = expectClearOfRules(pages);
        EXPECT_EQ(rules, c.totalsPage + 1); // a heading rule a page, and the totals rule
        const double footerTop = printable.bottom() - 15 / 25.4 * 72;
        const std::vector<QRectF> lastRules = readPdfRules(pdf(), c.totalsPage, 100 / 25.4 * 72);
        ASSERT_FALSE(lastRules.empty());
        EXPECT_LT(lastRules.back().bottom(), footerTop);

        // Each page's lines of text: the last row on the first page, the totals on theirs,
        // alone under the heading when they moved.
        const QStringList texts = printedText();
        ASSERT_EQ(texts.size(), c.totalsPage);
        const auto linesOf = [&](int page) {
            QStringList lines = texts[page - 1].split('\n');
            lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
            return lines;
        };
        const QStringList firstPage = linesOf(1);
        EXPECT_TRUE(std::any_of(firstPage.begin(), firstPage.end(), [&](const QString& line) {
            return line.trimmed().startsWith(QString::number(c.lines) + ' ');
        })) << texts[0].toStdString();
        const ReportTotals totals = MakeReportTotals(parcel);
        const QString totalPrice = QString::fromStdString(totals.Line1[rcPrice]);
        const QStringList totalsPage = linesOf(c.totalsPage);
        ASSERT_GE(totalsPage.size(), 3);
        EXPECT_TRUE(totalsPage[totalsPage.size() - 3].contains(totalPrice))
            << texts.last().toStdString();
        EXPECT_TRUE(totalsPage.last().contains(QString("Untitled - Page %1").arg(c.totalsPage)));
        if (c.totalsPage > 1) { // the heading's two lines, the totals and the footer
            EXPECT_EQ(totalsPage.size(), 5) << texts.last().toStdString();
            EXPECT_TRUE(totalsPage[0].contains("Local Price"));
        }
    }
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

    current.SummaryKind = static_cast<TSummaryType>(9); // no such kind: nothing printed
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
    EXPECT_FALSE(QFile::exists(pdf()));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{}); // nor a partial one
    parcel.SetRate(2);
    EXPECT_EQ(print().size(), 1); // the next job starts afresh
}

TEST_F(ReportPrint, StopsFallOnTheMillimetresAtThePrintersResolution) {
    addLines(1);
    const QRectF printable = printPdf();
    const PdfPage page = readPdfWords(pdf()).at(0);
    const double left = printable.left() + 15 / 25.4 * 72;
    const auto num = std::find_if(page.words.begin(), page.words.end(),
                                  [](const PdfWord& w) { return w.text == "Num"; });
    ASSERT_NE(num, page.words.end());
    // The right-aligned headings end at their stops, to a fraction of a screen pixel (0.75 pt).
    std::vector<std::pair<QString, double>> headings;
    for (const PdfWord& w : page.words)
        if (std::abs(w.box.top() - num->box.top()) < 1)
            headings.emplace_back(w.text, (w.box.right() - left) / 72 * 25.4);
    const std::vector<std::pair<QString, double>> stops{
        {"Num", 8},     {"Weight", 25}, {"Stones", 40}, {"Avg", 0},        {"Wt", 56},
        {"Col", 66},    {"Purity", 80}, {"Shape", 95},  {"Price/Ct", 111}, {"Override", 130},
        {"Price", 150}, {"Local", 0},   {"Price", 172}};
    ASSERT_EQ(headings.size(), stops.size());
    for (std::size_t i = 0; i < stops.size(); ++i) {
        EXPECT_EQ(headings[i].first, stops[i].first);
        if (stops[i].second > 0) {
            EXPECT_NEAR(headings[i].second, stops[i].second, 0.03) << stops[i].first.toStdString();
        }
    }
}

// Figures too wide for the room the stops leave are drawn smaller, never into each other.
TEST_F(ReportPrint, WideFiguresStayApartAndInsideTheMargins) {
    parcel.SetDescription(std::string(300, 'D')); // longer than the page is wide
    parcel.SetSymbol("LongSymbol");
    parcel.SetRate(3.5e12f);
    parcel.SetParcelWeight(1e12);
    TParcelStone big;
    big.Weight = 9999999.0f;
    big.Stones = 600000000;
    big.AvgWeight = 99999.99f;
    big.Detail = true;
    big.Colour = 9;
    big.Purity = 10;
    big.Shape = 3;
    big.PricePerCt = 999999999.0f;
    big.OverrideType = 1;
    big.Override = 999999999.0f;
    for (int i = 0; i < 3; ++i)
        parcel.AddLine(big);
    TParcelReport::Options all;
    all.PrintSummary = 2;
    const QRectF printable = printPdf(all);
    const std::vector<PdfPage> pages = readPdfWords(pdf());
    expectApartAndInside(pages, printable);
    EXPECT_TRUE(hasWord(pages[0], "600000000"));             // stones of a row, whole
    EXPECT_TRUE(hasWord(pages[0], "9,999,999,000,000,000")); // its price in a smaller font
    EXPECT_TRUE(hasWord(pages[0], "1,800,000,000"));         // the stones total
}

// The words of a page joined in their order, without blanks: a text split into words by
// pdftotext reads as one again.
QString joinedWords(const PdfPage& page) {
    QString joined;
    for (const PdfWord& w : page.words)
        joined += w.text;
    return joined;
}

// Two texts of one width in the row's font that part by a pixel at the size that fits the
// first, and figures far wider than their rooms: each prints whole.
TEST_F(ReportPrint, EveryShrunkTextPrintsWhole) {
    const std::string description =
        "BeiGMgmjcDgOTIZfigEubgtXvCVZeHWhoGNaMZjOeqeYAFFkLkEoSzlPbJOHSKOg"
        "qBhEdqUhiZHIEnSqZZgRasjcDXJvkaCcBJHEB";
    const std::string file = "sLYIqvscdONphDzCZhCgacqbgSErAnouYOcQkWSPKheuKfymnCUnENQnFXEHkubKiGBs"
                             "CVhPdNjpTjBILwxSjofqllYXFBHNhKImG";
    parcel.SetDescription(description);
    parcel.FileName = file;
    parcel.SetRate(3.4e38f);
    TParcelStone huge;
    huge.Weight = 1e6f;
    huge.Stones = 1;
    huge.AvgWeight = 1e6f;
    huge.Detail = true;
    huge.PricePerCt = 1e12f;
    parcel.AddLine(huge);
    const ReportCells row = ReportRowAt(parcel, {}, 0);
    const QRectF printable = printPdf();
    const std::vector<PdfPage> pages = readPdfWords(pdf());
    ASSERT_EQ(pages.size(), 1u);
    expectApartAndInside(pages, printable);
    const QString words = joinedWords(pages[0]);
    EXPECT_EQ(words.count(QString::fromStdString(file)), 2) << words.toStdString(); // row, footer
    for (const std::string& whole : {description, row[rcPrice], row[rcLocalPrice]})
        EXPECT_TRUE(words.contains(QString::fromStdString(whole))) << whole;
    EXPECT_FALSE(words.contains(QChar(0x2026))) << words.toStdString(); // nothing elided
}

// A file path longer than the page holds at the smallest size is squeezed, in its row and
// in the footer.
TEST_F(ReportPrint, PathTooLongForThePagePrintsWhole) {
    QString path;
    for (int i = 0; path.size() < 2000; ++i)
        path += QStringLiteral("/folder%1").arg(i);
    parcel.FileName = path.toStdString();
    addLines(1);
    const QRectF printable = printPdf();
    const std::vector<PdfPage> pages = readPdfWords(pdf());
    ASSERT_EQ(pages.size(), 1u);
    expectApartAndInside(pages, printable);
    EXPECT_EQ(joinedWords(pages[0]).count(path), 2) << joinedWords(pages[0]).toStdString();
}

// The sample parcel with every summary, on the sample price list.
TEST_F(ReportPrint, SampleParcelStaysApartAndInsideTheMargins) {
    const QString examples = QStringLiteral(QT_TESTCASE_SOURCEDIR "/../examples/");
    ASSERT_TRUE(price.LoadFromFile((examples + "sample-2026-11.plf").toStdString()));
    ASSERT_TRUE(parcel.LoadFromFile((examples + "sample-parcel.lvx").toStdString()));
    TParcelReport::Options all;
    all.PrintSummary = 2;
    all.Sort = {true, sfPrice, soDescending, sfWeight, soAscending};
    parcel.SetSortOrder(sfPrice, soDescending, sfWeight, soAscending);
    const QRectF printable = printPdf(all);
    const std::vector<PdfPage> pages = readPdfWords(pdf());
    ASSERT_GE(pages.size(), 2u);
    expectApartAndInside(pages, printable);
    // The stone table's heading and totals, and one heading per summary.
    EXPECT_EQ(expectClearOfRules(pages), 2 + 4);
}

// A summary's first column, page by page: the words at the left margin from its title to
// the next summary's title (headings and labels), the words in reading order.
std::vector<std::pair<int, QString>> summaryColumn(const std::vector<PdfPage>& pages,
                                                   const QRectF& printable, TSummaryType kind) {
    const QString title = QString::fromStdString(SummaryTitle(kind));
    const double margin = printable.left() + 15 / 25.4 * 72;
    std::vector<std::pair<int, QString>> column;
    bool inside = false;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        std::vector<PdfWord> words = pages[p].words;
        std::stable_sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
            return std::round(a.box.top()) != std::round(b.box.top()) ? a.box.top() < b.box.top()
                                                                      : a.box.left() < b.box.left();
        });
        for (std::size_t i = 0; i < words.size(); ++i) {
            QString line; // the title's words where a title starts here
            for (std::size_t j = i; j < words.size() && j < i + 4; ++j)
                line += (j > i ? " " : "") + words[j].text;
            if (line.startsWith("Parcel Summary by ")) {
                if (inside)
                    return column;
                inside = line == title;
                i += 3;
            } else if (inside && std::abs(words[i].box.left() - margin) < 0.5) {
                column.emplace_back(static_cast<int>(p) + 1, words[i].text);
            }
        }
    }
    return column;
}

// The pages on which the summary of `kind` prints its heading. Its first column holds every
// label of its rows, in order, and each of its pages starts with the heading.
std::vector<int> summaryHeadingPages(const std::vector<PdfPage>& pages, const QRectF& printable,
                                     TSummaryType kind, const TParcel& parcel,
                                     const TPrice& price) {
    const QString heading = QString::fromStdString(ReportSummaryLayoutOf(kind).Heading);
    QStringList labels; // what the summary's first column should hold
    for (const TSummaryRow& row : SummaryRows(kind, parcel, price))
        if (!row.Blank)
            labels << QString::fromStdString(row.Label).section(' ', 0, 0); // a word
    QStringList printed;
    std::vector<int> headingPages;
    int lastPage = 0;
    for (const auto& [page, text] : summaryColumn(pages, printable, kind)) {
        if (page != lastPage) { // each page of the summary starts with its heading
            EXPECT_EQ(text, heading) << "page " << page;
        }
        if (text == heading)
            headingPages.push_back(page);
        else
            printed << text;
        lastPage = page;
    }
    EXPECT_EQ(printed, labels) << heading.toStdString();
    return headingPages;
}

// The sample parcel with every summary: on paper too short for the size summary it continues
// on the next page under its heading; where the page test leaves room, each summary keeps to
// one page. No word reaches below the footer's top.
TEST_F(ReportPrint, SummariesStayAboveTheFooterOnEveryPaper) {
    const QString examples = QStringLiteral(QT_TESTCASE_SOURCEDIR "/../examples/");
    ASSERT_TRUE(price.LoadFromFile((examples + "sample-2026-11.plf").toStdString()));
    ASSERT_TRUE(parcel.LoadFromFile((examples + "sample-parcel.lvx").toStdString()));
    TParcelReport::Options all;
    all.PrintSummary = 2;
    const struct {
        QPageSize::PageSizeId paper;
        QPageLayout::Orientation orientation;
        int sizePages; // the pages the size summary takes
    } papers[] = {{QPageSize::A5, QPageLayout::Landscape, 2},
                  {QPageSize::A4, QPageLayout::Portrait, 1},
                  {QPageSize::A4, QPageLayout::Landscape, 1},
                  {QPageSize::Letter, QPageLayout::Portrait, 1},
                  {QPageSize::Letter, QPageLayout::Landscape, 1}};
    for (const auto& paper : papers) {
        SCOPED_TRACE(QPageSize::name(paper.paper).toStdString() +
                     (paper.orientation == QPageLayout::Landscape ? " landscape" : " portrait"));
        const QRectF printable = printPdf(all, paper.paper, paper.orientation);
        const std::vector<PdfPage> pages = readPdfWords(pdf());
        expectApartAndInside(pages, printable);
        if (paper.sizePages > 1) // and the repeated heading's rule too
            expectClearOfRules(pages);
        expectAboveTheFooter(pages, printable);

        for (const TSummaryType kind : SummaryTypes) {
            EXPECT_EQ(summaryHeadingPages(pages, printable, kind, parcel, price).size(),
                      kind == stSize ? static_cast<std::size_t>(paper.sizePages) : 1u)
                << ReportSummaryLayoutOf(kind).Heading;
        }
    }
}

// A summary starts under what precedes it only where the rest of the page holds it whole;
// else it starts on the next page, whole. A4 portrait: for each kind, the most lines that keep
// it on the first page, and one more. The size summary's page test asks a line more than the
// summary takes, so that summary moves by the page test alone.
TEST_F(ReportPrint, ASummaryThatDoesNotFitTheRestOfThePageStartsOnTheNext) {
    const struct {
        TSummaryType kind;
        int lines;
    } cases[] = {{stSize, 13}, {stShape, 40}, {stPurity, 31}, {stColour, 33}};
    for (const auto& c : cases) {
        for (const int more : {0, 1}) {
            const int lines = c.lines + more;
            SCOPED_TRACE(::testing::Message()
                         << ReportSummaryLayoutOf(c.kind).Heading << ", " << lines << " lines");
            parcel.New();
            parcel.SetParcelWeight(500);
            addLines(lines);
            TParcelReport::Options current;
            current.PrintSummary = 1;
            current.SummaryKind = c.kind;
            const QRectF printable = printPdf(current);
            const std::vector<PdfPage> pages = readPdfWords(pdf());
            ASSERT_EQ(pages.size(), static_cast<std::size_t>(1 + more));
            expectAboveTheFooter(pages, printable);
            EXPECT_EQ(summaryHeadingPages(pages, printable, c.kind, parcel, price),
                      std::vector<int>{1 + more});
        }
    }
}

// 100,000 lines of 100 ct, 1,000 stones and US$ 10,000 per carat: the totals are
// 10,000,000 ct, 100,000,000 stones and US$ 100,000,000,000.
TEST_F(ReportPrint, HundredThousandLinesWithTheLargestTotals) {
    parcel.SetParcelWeight(10000000);
    parcel.SetRate(1000);
    parcel.SetSymbol("ZAR");
    TParcelStone s;
    s.Weight = 100;
    s.Stones = 1000;
    s.AvgWeight = 0.1f;
    s.Detail = true;
    s.PricePerCt = 10000;
    for (int i = 0; i < 100000; ++i) {
        s.Colour = static_cast<int16_t>(i % 10);
        s.Purity = static_cast<int16_t>(i % 11);
        s.Shape = static_cast<int16_t>(i % 5);
        parcel.AddLine(s);
    }
    QElapsedTimer clock;
    clock.start();
    const QRectF printable = printPdf();
    std::cout << "[          ] 100,000 lines printed in " << clock.elapsed() << " ms\n";

    QProcess info;
    info.start("pdfinfo", {pdf()});
    ASSERT_TRUE(info.waitForFinished(kStateWaitMs));
    const QString pageLine = QString::fromUtf8(info.readAllStandardOutput())
                                 .split('\n')
                                 .filter(QRegularExpression("^Pages:"))
                                 .value(0);
    const int pageCount = pageLine.section(':', 1).trimmed().toInt();
    ASSERT_GT(pageCount, 1000);
    // The first pages, where line numbers grow from four digits to five, and the last ones.
    const std::vector<PdfPage> first = readPdfWords(pdf(), 1, 2);
    expectApartAndInside(first, printable);
    const std::vector<PdfPage> around = readPdfWords(pdf(), 150, 170);
    const auto tenThousand = std::find_if(
        around.begin(), around.end(), [](const PdfPage& page) { return hasWord(page, "10000"); });
    ASSERT_NE(tenThousand, around.end());
    expectApartAndInside(around, printable, 150);
    const std::vector<PdfPage> last = readPdfWords(pdf(), pageCount - 1, pageCount);
    expectApartAndInside(last, printable, pageCount - 1);
    const QStringList words = [&] {
        QStringList all;
        for (const PdfPage& page : last)
            for (const PdfWord& w : page.words)
                all << w.text;
        return all;
    }();
    for (const char* whole : {"100000", "10,000,000.00", "100,000,000", "0.10", "$10,000",
                              "$100,000,000,000", "ZAR100,000,000,000,000", "ZAR10,000,000"})
        EXPECT_TRUE(words.contains(whole)) << whole;
}

} // namespace
