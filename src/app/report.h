#pragma once

#include "model/report_text.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QString>

#include <array>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

class Progress;
class QPagedPaintDevice;
class QPaintDevice;
class QPrinter;
class ReportFile;
class TParcel;
class TPrice;

// Draws the parcel report on a printer: title and header blocks, the stone table with
// its heading repeated on every page, the totals, the chosen summaries (one too long for
// the paper goes on under its heading repeated) and a footer on every page. Positions are device
// pixels of the printer's own resolution from millimetre stops; line heights come from measuring
// text. A text that would run into the one before it in its row or out of the margins is drawn in a
// smaller font, that text alone, on the row's baseline; it is never cut.
class TParcelReport {
public:
    struct Options {
        ReportSort Sort;
        int PrintSummary = 0;              // 0 none, 1 the current kind, 2 all four
        TSummaryType SummaryKind = stSize; // the current kind
    };

    TParcelReport(TParcel& parcel, const TPrice& price, const Options& options);
    ~TParcelReport();

    // One print job from begin to end; a progress dialog shows when it takes long. False
    // when the user cancelled it there. A cancel or an error abandons the job: a printer
    // drops it, and a PDF file is written whole or not at all (a file of that name that
    // was there stays as it was). The error is raised again; one writing the file names
    // the file and the system's reason.
    bool Print(QPrinter& printer);

    // Round(dpi x mm / 25.4), halves to even.
    static int MMToPixels(const QPaintDevice& device, double millimetres, bool vertical);

private:
    using Stops = std::array<int, rcColumnCount>;
    using SummaryColumns = std::array<int, scColumnCount>;
    struct Cancelled {};

    bool printToFile(QPrinter& printer);
    void drawOn(QPagedPaintDevice& device);
    void drawReport();
    void drawHeaderBlock();
    void drawStoneRows(const Stops& stops);
    void drawTotals(const Stops& stops);
    void drawSummaries();
    void drawSummary(TSummaryType kind, const SummaryColumns& columns);
    int PrintListHeader(int left, int y, const Stops& stops);
    void PrintPageFooter(int left, int top);
    int PrintSummaryHeader(int left, int y, const SummaryColumns& columns, const QString& label);
    int PrintSummaryLine(int left, int y, const SummaryColumns& columns, const QString& label,
                         const SummaryFigureTexts& figures);
    // The 2-pixel rule under the texts that end at y, a gap clear of them and of the row
    // below; the pen keeps its width. Returns the row below it.
    int drawRule(int left, int right, int y);
    // The clear space on either side of a rule: a tenth of the text's height.
    int ruleGap() const;
    // The height a rule takes, its gaps included.
    int ruleSpace() const;
    void newPage();
    // Shows how far the job is; stops it when the user cancelled or the file failed.
    void reportProgress();

    int mm(double millimetres) const;
    void setFont(int points, bool bold, bool underline);
    void setBold(bool bold);
    void setPenWidth(int width);
    int textWidth(const QString& text) const;
    int textHeight() const;

    // The texts of one row, placed left to right: each keeps a blank's width from the one
    // before it and stays inside the margins.
    void startRow();
    // Text with its top-left corner at (x, y), or further right if the row's previous text
    // reaches there; it ends by `end` (the right margin when 0).
    void textOut(int x, int y, const QString& text, int end = 0);
    // Text ending at `stop` (from the left margin).
    void textRight(int stop, int y, const QString& text);
    // Text between `from` and `to`, at `from` or ending at `to`, shrunk to fit when wider.
    void drawFitted(int from, int to, int y, const QString& text, bool alignRight);
    QFont shrunkFont(const QString& text, int width, int room) const;

    TParcel& parcel_;
    const TPrice& price_;
    Options options_;
    QPagedPaintDevice* device_ = nullptr;
    ReportFile* file_ = nullptr; // the PDF being written, if any
    QString fileName_;
    std::unique_ptr<Progress> progress_;
    QPainter painter_;
    int left_ = 0;
    int top_ = 0;
    int y_ = 0;
    int lineHeight_ = 0;
    int page_ = 1;
    // How far the gaps around this page's rules moved its rows down: the page tests count
    // without them, as long as nothing reaches the footer.
    int pageGaps_ = 0;
    int linesDone_ = 0; // stone rows drawn so far
    int rowEnd_ = 0;    // where the row's last text ends; the left margin before the first
    bool rowEmpty_ = true;
    int rowBlank_ = 0; // the width of a blank in the row's font
    // Shrunk fonts by size, boldness and room, then by text.
    mutable std::map<std::tuple<int, bool, int>, QHash<QString, QFont>> shrunk_;
    // Widths of texts by font size and boldness.
    mutable std::map<std::pair<double, bool>, QHash<QString, int>> widths_;
};
