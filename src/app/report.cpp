/*
 * Draws the parcel report with one QPainter, either on a printer or, for a PDF printer with an
 * output file name, on a QPdfWriter that writes into a ReportFile. Print chooses the target;
 * drawOn starts the painter, and drawReport then lays out the title, header block, stone table,
 * totals, summaries and last footer in that order. All drawing shares a vertical cursor y_, the
 * page's rule gaps and a per-row state that startRow resets. Every text goes through drawFitted,
 * which shrinks it to fit. reportProgress turns a cancel or a failed file write into an exception
 * that Print or printToFile catches.
 */
#include "app/report.h"

#include "model/errors.h"
#include "model/numformat.h"
#include "model/parcel.h"
#include "model/safe_save.h"
#include "model/summary_table.h"
#include "platform/prompts.h"

#include <QFile>
#include <QFontMetrics>
#include <QPdfWriter>
#include <QPen>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {
// Stops of the stone table and columns of the summaries, in millimetres from the left margin.
// Each list holds one position per column, in the order of the columns.
constexpr std::array<double, rcColumnCount> stoneStopsMM{8,  25,  40,  56,  66, 80,
                                                         95, 111, 130, 150, 172};
// The label column starts at its position; every figure column ends at its position, since summary
// figures are right-aligned.
constexpr std::array<double, scColumnCount> summaryColumnsMM{0, 38, 56, 73, 93, 114};
constexpr double marginMM = 15;
// How often the stone table reports its progress, in lines.
constexpr int progressEveryLines = 256;
// The smallest size a text is shrunk to; a text that is wider even so is squeezed.
constexpr double smallestPoints = 1;
// How many measured widths, or shrunk fonts, are kept per font and room.
constexpr qsizetype maxKnownWidths = 4096;

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

QString writeFailure(const QString& file, const QString& reason) {
    return QStringLiteral("The report could not be written to %1: %2").arg(file, reason);
}

// Falls back to the exception's own message when the error carries no reason.
QString reasonOf(const SaveError& error) {
    return QString::fromLocal8Bit(error.Reason().empty() ? error.what() : error.Reason().c_str());
}
} // namespace

// The PDF on its way to its file, saved by the parcel file's rule: written whole
// and put in place, or not at all. The first failed write stops the writing and
// keeps its reason.
class ReportFile : public QIODevice {
public:
    // A SaveError from making the file becomes an InOutError naming the path. The device is opened
    // write-only here because QIODevice refuses writes to a closed device.
    explicit ReportFile(const QString& path) : path_(path) {
        try {
            file_.emplace(QFile::encodeName(path).toStdString());
        } catch (const SaveError& e) {
            throw InOutError(writeFailure(path, reasonOf(e)).toStdString());
        }
        open(QIODevice::WriteOnly);
    }
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    // The reason of the first failed write; empty while none failed.
    const QString& failure() const { return failure_; }

    // Puts the whole file in place, or raises the error that prevented it.
    void commit() {
        writeOut();
        // Commit is tried only when no write failed; a failure from Commit itself is kept the same
        // way as a write failure.
        if (failure_.isEmpty() && file_) {
            try {
                file_->Commit();
            } catch (const SaveError& e) {
                failure_ = reasonOf(e);
            }
        }
        // The file is released in every case before raising, so a later commit or discard finds no
        // file and writes nothing.
        file_.reset();
        if (!failure_.isEmpty())
            throw InOutError(writeFailure(path_, failure_).toStdString());
    }

    // Drops the file without Commit; any later write then returns -1 because file_ is empty.
    void discard() { file_.reset(); }

protected:
    // The device is only ever written.
    qint64 readData(char*, qint64) override { return -1; }
    // Data is gathered in buffer_ and passed on once it reaches 65536 bytes: writes of 40000 and
    // then 30000 bytes hold 70000 bytes, which go out together. After the first failure every
    // write returns -1, which the writer sees as a device error.
    qint64 writeData(const char* data, qint64 size) override {
        if (!failure_.isEmpty() || !file_)
            return -1;
        buffer_.append(data, static_cast<std::size_t>(size));
        if (buffer_.size() >= bufferSize)
            writeOut();
        // The failure may come from the flush just done, so this is checked again.
        return failure_.isEmpty() ? size : -1;
    }

private:
    static constexpr std::size_t bufferSize = 1 << 16;

    // No exception may leave through the PDF writer's frames: a failure is kept.
    void writeOut() {
        // The buffer is cleared even when nothing is written, so it does not grow after a failure.
        if (failure_.isEmpty() && file_ && !buffer_.empty()) {
            try {
                file_->Write(buffer_);
            } catch (const SaveError& e) {
                failure_ = reasonOf(e);
            }
        }
        buffer_.clear();
    }

    QString path_;
    std::optional<TSafeFile> file_;
    std::string buffer_;
    QString failure_;
};

TParcelReport::TParcelReport(TParcel& parcel, const TPrice& price, const Options& options)
    : parcel_(parcel), price_(price), options_(options) {}

TParcelReport::~TParcelReport() = default;

// At 600 dpi, 15 mm gives 600 × 15 / 25.4 = 354.33, which rounds to 354 pixels.
int TParcelReport::MMToPixels(const QPaintDevice& device, double millimetres, bool vertical) {
    const int dpi = vertical ? device.logicalDpiY() : device.logicalDpiX();
    return static_cast<int>(RoundHalfEven(dpi * millimetres / 25.4));
}

// Horizontal resolution only; device_ must be set by drawOn first.
int TParcelReport::mm(double millimetres) const {
    return MMToPixels(*device_, millimetres, false);
}

// The document name is set before the target is chosen, so printToFile can copy it into the PDF
// title. Each job gets its own progress dialog.
bool TParcelReport::Print(QPrinter& printer) {
    printer.setDocName(q(ReportJobTitle(parcel_)));
    progress_ = prompts().progress(QStringLiteral("Printing"));
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return printToFile(printer);
    try {
        drawOn(printer);
    } catch (...) {
        printer.abort(); // the printer drops the job
        if (painter_.isActive())
            painter_.end();
        // Rethrowing inside a nested try runs the cleanup for every failure and then turns only a
        // cancel into false; any other error leaves Print.
        try {
            throw;
        } catch (const Cancelled&) {
            return false;
        }
    }
    return true;
}

// Written through a temporary file that replaces the named one only when whole.
bool TParcelReport::printToFile(QPrinter& printer) {
    // Kept so that reportProgress can name the file in its error.
    fileName_ = printer.outputFileName();
    ReportFile file(fileName_);
    QPdfWriter writer(&file);
    // The writer copies the printer's page layout and resolution, so millimetre positions come out
    // as they would on that printer.
    writer.setPageLayout(printer.pageLayout());
    writer.setResolution(printer.resolution());
    writer.setTitle(printer.docName());
    writer.setCreator(printer.creator());
    writer.setPdfVersion(printer.pdfVersion());
    // Lets reportProgress stop the drawing at the first failed write instead of drawing the rest
    // for nothing.
    file_ = &file;
    try {
        drawOn(writer);
    } catch (...) {
        // Cleared before the local file goes out of scope, so the member never points at a
        // destroyed device.
        file_ = nullptr;
        if (painter_.isActive())
            painter_.end();
        file.discard();
        try {
            throw;
        } catch (const Cancelled&) {
            return false;
        }
    }
    file_ = nullptr;
    // May still raise after a complete drawing, when the last writes or putting the file in place
    // fail.
    file.commit();
    return true;
}

// The final reportProgress catches a write failure or cancel before the painter ends; anything
// written while it ends is checked by ReportFile::commit.
void TParcelReport::drawOn(QPagedPaintDevice& device) {
    device_ = &device;
    if (!painter_.begin(&device))
        throw InOutError("Printing could not start");
    drawReport();
    reportProgress();
    painter_.end();
}

// The top margin uses vertical resolution and the left margin horizontal. Page, gaps and progress
// count are reset so that every job starts at page 1.
void TParcelReport::drawReport() {
    top_ = MMToPixels(*device_, marginMM, true);
    left_ = mm(marginMM);
    Stops stops{};
    for (std::size_t i = 0; i < stops.size(); ++i)
        stops[i] = mm(stoneStopsMM[i]);
    page_ = 1;
    pageGaps_ = 0;
    linesDone_ = 0;
    // The stops were laid out for Arial's widths; fontconfig maps the name to a
    // metric-compatible face (Liberation Sans) where Arial itself is missing.
    painter_.setFont(QFont(QStringLiteral("Arial")));
    setPenWidth(1);
    y_ = top_;

    setFont(14, true, true);
    startRow();
    textOut(left_, y_, "Lumivant 3.0.0");
    // Only used to step past the title line; the header block sets the line height used from then
    // on.
    lineHeight_ = textHeight();
    y_ += lineHeight_;
    setFont(8, false, false);
    startRow();
    textOut(left_, y_, q(ReportSubtitle()));
    lineHeight_ = textHeight();
    // Two lines of the 8-point subtitle font leave a gap above the header block.
    y_ += 2 * lineHeight_;

    drawHeaderBlock();
    y_ = PrintListHeader(left_, y_, stops);
    drawStoneRows(stops);
    drawTotals(stops);
    if (options_.PrintSummary > 0)
        drawSummaries();
    // The last page's footer; newPage draws the footers of every earlier page.
    PrintPageFooter(left_, top_);
}

void TParcelReport::drawHeaderBlock() {
    // A field with labelMM 0 starts a new row, so a second field on the same line continues the
    // row and cannot overlap the first.
    const ReportHeader h = MakeReportHeader(parcel_, options_.Sort);
    setFont(10, false, false);
    // A value ends a blank before the row's next label, or at the right margin.
    auto field = [this](double labelMM, double colonMM, double valueMM, const char* label,
                        const std::string& value, double nextLabelMM = 0) {
        if (labelMM == 0)
            startRow();
        setBold(true);
        textOut(left_ + mm(labelMM), y_, QString::fromLatin1(label));
        textOut(left_ + mm(colonMM), y_, QStringLiteral(":"));
        setBold(false);
        const int end = nextLabelMM > 0 ? left_ + mm(nextLabelMM) - textWidth(QStringLiteral(" "))
                                        : device_->width() - left_;
        textOut(left_ + mm(valueMM), y_, q(value), end);
    };
    field(0, 25, 27, "Description", h.Description);
    lineHeight_ = textHeight(); // 10-point plain: the report's line height from here on
    y_ += lineHeight_;
    field(0, 25, 27, "File", h.File);
    y_ += lineHeight_;
    // The date value ends one blank before 90 mm, where "Time" begins.
    field(0, 25, 27, "Date", h.Date, 90);
    field(90, 100, 102, "Time", h.Time);
    y_ += lineHeight_;
    field(0, 25, 27, "Parcel Weight", h.ParcelWeight, 66);
    field(66, 100, 102, "Unallocated Weight", h.UnallocatedWeight);
    y_ += lineHeight_;
    field(0, 25, 27, "Sort Order", h.SortOrder, 74);
    field(74, 100, 102, "Exchange Rate", h.ExchangeRate);
    y_ += 2 * lineHeight_;
}

void TParcelReport::drawStoneRows(const Stops& stops) {
    // Purity and shape are left-aligned from where their right-aligned headings begin, that is, a
    // stop minus the heading's width. A purity text ends one blank before the shape column.
    const int purityStart = stops[rcPurity] - textWidth(QStringLiteral("Purity"));
    const int shapeStart = stops[rcShape] - textWidth(QStringLiteral("Shape"));
    const int blank = textWidth(QStringLiteral(" "));
    // The footer is drawn with its top here, one margin above the page's bottom.
    const int footerTop = device_->height() - top_;
    // The totals follow the last row without a test of their own: they and their rule
    // stay above the footer.
    const int totalsEnd = footerTop - 2 * lineHeight_ - ruleSpace();
    for (int i = 0; i < parcel_.LineCount(); ++i) {
        // Progress is reported at rows 0, 256, 512 and so on.
        linesDone_ = i;
        if (i % progressEveryLines == 0)
            reportProgress();
        const ReportCells cells = ReportRowAt(parcel_, options_.Sort, i);
        startRow();
        for (int c = 0; c < rcColumnCount; ++c) {
            const QString text = q(cells[static_cast<std::size_t>(c)]);
            if (c == rcPurity)
                textOut(left_ + purityStart, y_, text, left_ + shapeStart - blank);
            else if (c == rcShape)
                textOut(left_ + shapeStart, y_, text);
            else
                textRight(stops[static_cast<std::size_t>(c)], y_, text);
        }
        y_ += lineHeight_;
        // Counted without the rules' gaps, which so cost a page no row.
        if (y_ - pageGaps_ > footerTop - 2 * lineHeight_ ||
            (i + 1 == parcel_.LineCount() && y_ > totalsEnd)) {
            newPage();
            y_ = PrintListHeader(left_, y_, stops);
        }
    }
}

void TParcelReport::drawTotals(const Stops& stops) {
    // Progress now counts every row as done.
    linesDone_ = parcel_.LineCount();
    const ReportTotals totals = MakeReportTotals(parcel_);
    // The 2-pixel pen stays for the rest of the job; drawRule restores it after each rule.
    setPenWidth(2);
    y_ = drawRule(left_, left_ + stops[rcLocalPrice], y_);
    setBold(true);
    for (const ReportCells* line : {&totals.Line1, &totals.Line2}) {
        startRow();
        // Empty cells are skipped, so only the columns that have totals are drawn.
        for (std::size_t c = 0; c < line->size(); ++c)
            if (!(*line)[c].empty())
                textRight(stops[c], y_, q((*line)[c]));
        y_ += lineHeight_;
    }
}

void TParcelReport::drawSummaries() {
    SummaryColumns columns{};
    for (std::size_t i = 0; i < columns.size(); ++i)
        columns[i] = mm(summaryColumnsMM[i]);
    // With 2, every kind is drawn in SummaryTypes order; with 1, only the stored kind is, and a
    // kind matching none draws nothing.
    for (const TSummaryType kind : SummaryTypes)
        if (options_.PrintSummary == 2 ||
            (options_.PrintSummary == 1 && options_.SummaryKind == kind))
            drawSummary(kind, columns);
}

void TParcelReport::drawSummary(TSummaryType kind, const SummaryColumns& columns) {
    const ReportSummaryLayout layout = ReportSummaryLayoutOf(kind);
    const std::vector<TSummaryRow> rows = SummaryRows(kind, parcel_, price_);
    const int footerTop = device_->height() - top_;
    setFont(10, false, false);
    // The summary's full height: two lines for the title, the heading with its rule, and each row
    // at its own height.
    int height = 2 * lineHeight_ + textHeight() + ruleSpace(); // title, heading and rule
    for (const TSummaryRow& row : rows)
        height += row.Blank ? lineHeight_ : textHeight();
    // The kind's line heights, and room for the whole summary where a page has it.
    if (y_ - pageGaps_ > footerTop - layout.PageTestLines * lineHeight_ ||
        (y_ + height > footerTop && top_ + height <= footerTop))
        newPage();
    setFont(12, true, true);
    startRow();
    textOut(left_, y_, q(SummaryTitle(kind)));
    y_ += 2 * lineHeight_;
    setFont(10, false, false);
    const QString heading = q(layout.Heading);
    y_ = PrintSummaryHeader(left_, y_, columns, heading);
    const double totalWeight = parcel_.TotalWeight();
    for (const TSummaryRow& row : rows) {
        // A blank row adds space without a page test.
        if (row.Blank) {
            y_ += lineHeight_;
            continue;
        }
        // On paper too short for the whole summary, the rest follows on the next page.
        if (y_ + textHeight() > footerTop) {
            newPage();
            y_ = PrintSummaryHeader(left_, y_, columns, heading);
        }
        y_ = PrintSummaryLine(left_, y_, columns, q(row.Label),
                              ReportSummaryFigures(row, totalWeight));
    }
    y_ += layout.SpaceAfterLines * lineHeight_;
}

int TParcelReport::PrintListHeader(int left, int y, const Stops& stops) {
    // The caller's boldness is restored at the end, so the rows after the heading keep their font.
    const bool bold = painter_.font().bold();
    setBold(true);
    const int h = textHeight();
    const ReportCells headings = ReportHeadings();
    const ReportCells units = ReportUnits(parcel_);
    startRow();
    for (std::size_t c = 0; c < stops.size(); ++c)
        textOut(left + stops[c] - textWidth(q(headings[c])), y, q(headings[c]));
    y += h;
    startRow();
    for (std::size_t c = 0; c < stops.size(); ++c)
        if (!units[c].empty())
            textOut(left + stops[c] - textWidth(q(headings[c])) / 2 - textWidth(q(units[c])) / 2, y,
                    q(units[c]));
    y = drawRule(left, left + stops[rcLocalPrice], y + h);
    setBold(bold);
    return y;
}

void TParcelReport::PrintPageFooter(int left, int top) {
    // The footer is always 8-point plain and right-aligned at the right margin, whatever the
    // page's font. The caller's font is restored afterwards.
    const QFont saved = painter_.font();
    QFont font = saved;
    font.setPointSize(8);
    font.setBold(false);
    painter_.setFont(font);
    const QString text = q(ReportFooterText(parcel_, page_));
    startRow();
    drawFitted(left, device_->width() - left, device_->height() - top, text, true);
    painter_.setFont(saved);
}

int TParcelReport::PrintSummaryHeader(int left, int y, const SummaryColumns& columns,
                                      const QString& label) {
    const bool bold = painter_.font().bold();
    setBold(true);
    const int h = textHeight();
    startRow();
    textOut(left + columns[scLabel], y, label);
    textRight(columns[scWeight], y, QStringLiteral("Weight"));
    // "%" is centred over where a right-aligned "99.99" ending at the share column would sit.
    textOut(left + columns[scShare] - textWidth(QStringLiteral("99.99")) / 2 -
                textWidth(QStringLiteral("%")) / 2,
            y, QStringLiteral("%"));
    for (auto [column, heading] :
         {std::pair{scStones, "Stones"}, std::pair{scPricePerCt, "Price/Ct"},
          std::pair{scPrice, "Price"}})
        textRight(columns[column], y, QString::fromLatin1(heading));
    y = drawRule(left, left + columns[scPrice], y + h);
    setBold(bold);
    return y;
}

int TParcelReport::PrintSummaryLine(int left, int y, const SummaryColumns& columns,
                                    const QString& label, const SummaryFigureTexts& figures) {
    startRow();
    textOut(left + columns[scLabel], y, label);
    for (int c = scWeight; c < scColumnCount; ++c)
        textRight(columns[static_cast<std::size_t>(c)], y,
                  q(figures[static_cast<std::size_t>(c - scWeight)]));
    return y + textHeight();
}

// A 2-pixel pen on y + gap + 1 covers y + gap to y + gap + 2. With a text height of 50, the gap is
// 5, the rule takes 12 pixels, and pageGaps_ grows by 11.
int TParcelReport::drawRule(int left, int right, int y) {
    const int gap = ruleGap();
    const int penWidth = painter_.pen().width();
    setPenWidth(2);
    painter_.drawLine(left, y + gap + 1, right, y + gap + 1); // 2 pixels wide about its line
    setPenWidth(penWidth);
    pageGaps_ += ruleSpace() - 1;
    return y + ruleSpace();
}

int TParcelReport::ruleGap() const {
    return textHeight() / 10;
}

int TParcelReport::ruleSpace() const {
    return 2 * ruleGap() + 2;
}

// The footer goes on the old page before the switch. The progress report lets a cancel act at
// every page break.
void TParcelReport::newPage() {
    PrintPageFooter(left_, top_);
    if (!device_->newPage())
        throw InOutError("Printing could not start a new page");
    ++page_;
    y_ = top_;
    pageGaps_ = 0;
    reportProgress();
}

// A failed write is checked first, so the job stops with the file's reason rather than drawing on.
// A false from the progress dialog means the user cancelled.
void TParcelReport::reportProgress() {
    if (file_ && !file_->failure().isEmpty())
        throw InOutError(writeFailure(fileName_, file_->failure()).toStdString());
    if (progress_ && !progress_->update(QStringLiteral("Printing page %1").arg(page_), linesDone_,
                                        parcel_.LineCount()))
        throw Cancelled{};
}

void TParcelReport::setFont(int points, bool bold, bool underline) {
    QFont font = painter_.font();
    font.setPointSize(points);
    font.setBold(bold);
    font.setUnderline(underline);
    painter_.setFont(font);
}

void TParcelReport::setBold(bool bold) {
    QFont font = painter_.font();
    font.setBold(bold);
    painter_.setFont(font);
}

void TParcelReport::setPenWidth(int width) {
    QPen pen = painter_.pen();
    pen.setWidth(width);
    painter_.setPen(pen);
}

// The cache is keyed by size and boldness only, since drawReport sets the font family once per
// job. A table that reaches 4096 texts is emptied and refilled.
int TParcelReport::textWidth(const QString& text) const {
    // Measuring shapes the text, as drawing does again; rows repeat many of their texts.
    const QFont& font = painter_.font();
    QHash<QString, int>& known = widths_[{font.pointSizeF(), font.bold()}];
    if (const auto found = known.constFind(text); found != known.cend())
        return *found;
    if (known.size() >= maxKnownWidths)
        known.clear();
    return known[text] = painter_.fontMetrics().horizontalAdvance(text);
}

int TParcelReport::textHeight() const {
    return painter_.fontMetrics().height();
}

void TParcelReport::startRow() {
    rowEnd_ = left_;
    rowEmpty_ = true;
    // The blank is measured in the row's font at the moment the row starts.
    rowBlank_ = painter_.fontMetrics().horizontalAdvance(QLatin1Char(' '));
}

void TParcelReport::textOut(int x, int y, const QString& text, int end) {
    drawFitted(x, end > 0 ? end : device_->width() - left_, y, text, false);
}

// The stop is capped at the right margin.
void TParcelReport::textRight(int stop, int y, const QString& text) {
    drawFitted(left_, std::min(left_ + stop, device_->width() - left_), y, text, true);
}

// For example, with rowEnd_ 400 and a blank of 10, a right-aligned figure ending at 600 with width
// 150 starts at 410, has a room of 190, and is drawn at 450. A width of 250 would not fit and gets
// shrunk instead.
void TParcelReport::drawFitted(int from, int to, int y, const QString& text, bool alignRight) {
    if (text.isEmpty())
        return;
    // Not into the row's previous text, nor left of the margin; a figure keeps a blank's
    // width from the text before it.
    const int blank = alignRight && !rowEmpty_ ? rowBlank_ : 0;
    from = std::max({from, left_, rowEnd_ + blank});
    const int room = to - from;
    const int width = textWidth(text);
    const int baseline = y + painter_.fontMetrics().ascent();
    if (width <= room) {
        const int x = alignRight ? to - width : from;
        painter_.drawText(x, baseline, text);
        rowEnd_ = x + width;
    } else {
        const QFont rowFont = painter_.font();
        painter_.setFont(shrunkFont(text, width, room));
        const int shrunkWidth = painter_.fontMetrics().horizontalAdvance(text);
        // A room of zero or less still gives the text one pixel, so the scale below is never zero.
        const int shownWidth = std::min(shrunkWidth, std::max(room, 1));
        const int x = alignRight ? to - shownWidth : from;
        if (shrunkWidth == shownWidth) {
            painter_.drawText(x, baseline, text);
        } else {
            // Too wide even at the smallest size: squeezed into the room, every character kept.
            painter_.save();
            painter_.translate(x, baseline);
            // Only the width is scaled; the height and baseline stay those of the shrunk font.
            painter_.scale(static_cast<double>(shownWidth) / shrunkWidth, 1);
            painter_.drawText(0, 0, text);
            painter_.restore();
        }
        // The row's font comes back for the texts after this one.
        painter_.setFont(rowFont);
        rowEnd_ = x + shownWidth;
    }
    rowEmpty_ = false;
}

QFont TParcelReport::shrunkFont(const QString& text, int width, int room) const {
    const QFont rowFont = painter_.font();
    // Texts of one width part at smaller sizes: each text is measured for itself.
    QHash<QString, QFont>& known = shrunk_[{rowFont.pointSize(), rowFont.bold(), room}];
    if (const auto found = known.constFind(text); found != known.cend())
        return *found;
    if (known.size() >= maxKnownWidths)
        known.clear();
    QFont font = rowFont;
    // The size starts scaled by room over width and then drops by 3% per step until the text fits
    // or reaches 1 point. For example, 10 points with a width of 250 and a room of 190 starts at
    // 7.6, then 7.372. A room of zero or less goes straight to 1 point.
    double points = rowFont.pointSizeF() * std::max(room, 0) / width;
    for (; points > smallestPoints; points *= 0.97) {
        font.setPointSizeF(points);
        // Measured at the device's resolution, as the text will be drawn.
        if (QFontMetrics(font, device_).horizontalAdvance(text) <= room)
            return known[text] = font;
    }
    font.setPointSizeF(smallestPoints);
    return known[text] = font;
}
