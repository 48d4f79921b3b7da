#pragma once

#include "model/report_text.h"

#include <QPainter>
#include <QString>

#include <array>

class QPrinter;
class TParcel;
class TPrice;

// Draws the parcel report on a printer: title and header blocks, the stone table with
// its heading repeated on every page, the totals, the chosen summaries and a footer on
// every page. Positions are device pixels from millimetre stops; line heights come
// from measuring text.
class TParcelReport {
public:
    struct Options {
        ReportSort Sort;
        int PrintSummary = 0; // 0 none, 1 the current kind, 2 all four
        int SummaryKind = 0;  // the current kind
    };

    TParcelReport(TParcel& parcel, const TPrice& price, const Options& options);

    // One print job from begin to end. An error while drawing abandons the job (nothing
    // is left behind as a finished file) and is raised again.
    void Print(QPrinter& printer);

    // Round(dpi x mm / 25.4), halves to even.
    static int MMToPixels(const QPrinter& printer, double millimetres, bool vertical);

private:
    using Stops = std::array<int, ReportColumns>;
    using SummaryColumns = std::array<int, 6>;

    void drawReport();
    void drawHeaderBlock();
    void drawStoneRows(const Stops& stops);
    void drawTotals(const Stops& stops);
    void drawSummaries();
    void drawSummary(int kind, const SummaryColumns& columns);
    int PrintListHeader(int left, int y, const Stops& stops);
    void PrintPageFooter(int left, int top);
    int PrintSummaryHeader(int left, int y, const SummaryColumns& columns, const QString& label);
    int PrintSummaryLine(int left, int y, const SummaryColumns& columns, const QString& label,
                         float weight, float share, int stones, float pricePerCt, float price);
    // The 2-pixel rule under a heading; the pen keeps its width. Returns the row below it.
    int drawHeadingRule(int left, int right, int y);
    void newPage();

    int mm(double millimetres) const;
    void setFont(int points, bool bold, bool underline);
    void setBold(bool bold);
    void setPenWidth(int width);
    int textWidth(const QString& text) const;
    int textHeight() const;
    // Text with its top-left corner at (x, y).
    void textOut(int x, int y, const QString& text);
    void textRight(int stop, int y, const QString& text);

    TParcel& parcel_;
    const TPrice& price_;
    Options options_;
    QPrinter* printer_ = nullptr;
    QPainter painter_;
    int left_ = 0;
    int top_ = 0;
    int y_ = 0;
    int lineHeight_ = 0;
    int page_ = 1;
};
