#include "app/report.h"

#include "model/errors.h"
#include "model/numformat.h"
#include "model/parcel.h"
#include "model/summary_table.h"

#include <QFile>
#include <QFontMetrics>
#include <QPen>
#include <QPrinter>

#include <cmath>

namespace {
// Stops of the stone table and columns of the summaries, in millimetres from the left margin.
constexpr std::array<double, ReportColumns> stoneStopsMM{8,  25,  40,  56,  66, 80,
                                                         95, 111, 130, 150, 172};
constexpr std::array<double, 6> summaryColumnsMM{0, 38, 56, 73, 93, 114};
constexpr double marginMM = 15;

QString q(const std::string& text) {
    return QString::fromStdString(text);
}
} // namespace

TParcelReport::TParcelReport(TParcel& parcel, const TPrice& price, const Options& options)
    : parcel_(parcel), price_(price), options_(options) {}

int TParcelReport::MMToPixels(const QPrinter& printer, double millimetres, bool vertical) {
    const int dpi = vertical ? printer.logicalDpiY() : printer.logicalDpiX();
    return static_cast<int>(RoundHalfEven(dpi * millimetres / 25.4));
}

int TParcelReport::mm(double millimetres) const {
    return MMToPixels(*printer_, millimetres, false);
}

void TParcelReport::Print(QPrinter& printer) {
    printer_ = &printer;
    printer.setDocName(q(ReportJobTitle(parcel_)));
    if (!painter_.begin(&printer))
        throw InOutError("Printing could not start");
    try {
        drawReport();
    } catch (...) {
        // Abandon the job: a printer drops it, a file being written is removed.
        printer.abort();
        painter_.end();
        if (!printer.outputFileName().isEmpty())
            QFile::remove(printer.outputFileName());
        throw;
    }
    painter_.end();
}

void TParcelReport::drawReport() {
    top_ = MMToPixels(*printer_, marginMM, true);
    left_ = mm(marginMM);
    Stops stops{};
    for (std::size_t i = 0; i < stops.size(); ++i)
        stops[i] = mm(stoneStopsMM[i]);
    page_ = 1;
    // The stops were laid out for Arial's widths; fontconfig maps the name to a
    // metric-compatible face (Liberation Sans) where Arial itself is missing.
    painter_.setFont(QFont(QStringLiteral("Arial")));
    setPenWidth(1);
    y_ = top_;

    setFont(14, true, true);
    textOut(left_, y_, "Lumivant 3.0.0");
    lineHeight_ = textHeight();
    y_ += lineHeight_;
    setFont(8, false, false);
    textOut(left_, y_, q(ReportSubtitle()));
    lineHeight_ = textHeight();
    y_ += 2 * lineHeight_;

    drawHeaderBlock();
    y_ = PrintListHeader(left_, y_, stops);
    drawStoneRows(stops);
    drawTotals(stops);
    if (options_.PrintSummary > 0)
        drawSummaries();
    PrintPageFooter(left_, top_);
}

void TParcelReport::drawHeaderBlock() {
    const ReportHeader h = MakeReportHeader(parcel_, options_.Sort);
    setFont(10, false, false);
    auto field = [this](double labelMM, double colonMM, double valueMM, const char* label,
                        const std::string& value) {
        setBold(true);
        textOut(left_ + mm(labelMM), y_, QString::fromLatin1(label));
        textOut(left_ + mm(colonMM), y_, QStringLiteral(":"));
        setBold(false);
        textOut(left_ + mm(valueMM), y_, q(value));
    };
    field(0, 25, 27, "Description", h.Description);
    lineHeight_ = textHeight(); // 10-point plain: the report's line height from here on
    y_ += lineHeight_;
    field(0, 25, 27, "File", h.File);
    y_ += lineHeight_;
    field(0, 25, 27, "Date", h.Date);
    field(90, 100, 102, "Time", h.Time);
    y_ += lineHeight_;
    field(0, 25, 27, "Parcel Weight", h.ParcelWeight);
    field(66, 100, 102, "Unallocated Weight", h.UnallocatedWeight);
    y_ += lineHeight_;
    field(0, 25, 27, "Sort Order", h.SortOrder);
    field(74, 100, 102, "Exchange Rate", h.ExchangeRate);
    y_ += 2 * lineHeight_;
}

void TParcelReport::drawStoneRows(const Stops& stops) {
    const int purityStart = stops[5] - textWidth(QStringLiteral("Purity"));
    const int shapeStart = stops[6] - textWidth(QStringLiteral("Shape"));
    const int pageHeight = printer_->height();
    for (int i = 0; i < parcel_.LineCount(); ++i) {
        const ReportCells cells = ReportRowAt(parcel_, options_.Sort, i);
        for (int c : {0, 1, 2, 3, 4, 7, 8, 9, 10})
            textRight(stops[static_cast<std::size_t>(c)], y_,
                      q(cells[static_cast<std::size_t>(c)]));
        textOut(left_ + purityStart, y_, q(cells[5]));
        textOut(left_ + shapeStart, y_, q(cells[6]));
        y_ += lineHeight_;
        if (y_ > pageHeight - top_ - 2 * lineHeight_) {
            newPage();
            y_ = PrintListHeader(left_, y_, stops);
        }
    }
}

void TParcelReport::drawTotals(const Stops& stops) {
    const ReportTotals totals = MakeReportTotals(parcel_);
    setPenWidth(2);
    painter_.drawLine(left_, y_, left_ + stops[10], y_);
    y_ += 1;
    setBold(true);
    for (const ReportCells* line : {&totals.Line1, &totals.Line2}) {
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
    for (int kind = stSize; kind <= stColour; ++kind)
        if (options_.PrintSummary == 2 ||
            (options_.PrintSummary == 1 && options_.SummaryKind == kind))
            drawSummary(kind, columns);
}

void TParcelReport::drawSummary(int kind, const SummaryColumns& columns) {
    const ReportSummaryLayout layout = ReportSummaryLayoutOf(kind);
    if (y_ > printer_->height() - top_ - layout.PageTestLines * lineHeight_)
        newPage();
    setFont(12, true, true);
    textOut(left_, y_, q(SummaryTitle(kind)));
    y_ += 2 * lineHeight_;
    setFont(10, false, false);
    y_ = PrintSummaryHeader(left_, y_, columns, q(layout.Heading));
    const double totalWeight = parcel_.TotalWeight();
    for (const TSummaryRow& row : SummaryRows(kind, parcel_, price_)) {
        if (row.Blank) {
            y_ += lineHeight_;
            continue;
        }
        const float share = totalWeight != 0
                                ? static_cast<float>(static_cast<double>(row.Weight) / totalWeight)
                                : 0.0f;
        const float perCt = row.Weight != 0 ? row.Price / row.Weight : 0.0f;
        y_ = PrintSummaryLine(left_, y_, columns, q(row.Label), row.Weight, share, row.Stones,
                              perCt, row.Price);
    }
    y_ += layout.SpaceAfterLines * lineHeight_;
}

int TParcelReport::PrintListHeader(int left, int y, const Stops& stops) {
    const bool bold = painter_.font().bold();
    setBold(true);
    const int h = textHeight();
    const ReportCells headings = ReportHeadings();
    const ReportCells units = ReportUnits(parcel_);
    for (std::size_t c = 0; c < stops.size(); ++c)
        textOut(left + stops[c] - textWidth(q(headings[c])), y, q(headings[c]));
    y += h;
    for (std::size_t c = 0; c < stops.size(); ++c)
        if (!units[c].empty())
            textOut(left + stops[c] - textWidth(q(headings[c])) / 2 - textWidth(q(units[c])) / 2, y,
                    q(units[c]));
    y = drawHeadingRule(left, left + stops[10], y + h);
    setBold(bold);
    return y;
}

void TParcelReport::PrintPageFooter(int left, int top) {
    const QFont saved = painter_.font();
    QFont font = saved;
    font.setPointSize(8);
    font.setBold(false);
    painter_.setFont(font);
    const QString text = q(ReportFooterText(parcel_, page_));
    textOut(printer_->width() - left - textWidth(text), printer_->height() - top, text);
    painter_.setFont(saved);
}

int TParcelReport::PrintSummaryHeader(int left, int y, const SummaryColumns& columns,
                                      const QString& label) {
    const bool bold = painter_.font().bold();
    setBold(true);
    const int h = textHeight();
    textOut(left + columns[0], y, label);
    for (auto [column, heading] : {std::pair{1, "Weight"}, std::pair{3, "Stones"},
                                   std::pair{4, "Price/Ct"}, std::pair{5, "Price"}})
        textRight(columns[static_cast<std::size_t>(column)], y, QString::fromLatin1(heading));
    textOut(left + columns[2] - textWidth(QStringLiteral("99.99")) / 2 -
                textWidth(QStringLiteral("%")) / 2,
            y, QStringLiteral("%"));
    y = drawHeadingRule(left, left + columns[5], y + h);
    setBold(bold);
    return y;
}

int TParcelReport::PrintSummaryLine(int left, int y, const SummaryColumns& columns,
                                    const QString& label, float weight, float share, int stones,
                                    float pricePerCt, float price) {
    textOut(left + columns[0], y, label);
    if (weight > 0) {
        const ReportSummaryFigures figures =
            MakeReportSummaryFigures(weight, share, stones, pricePerCt, price);
        for (std::size_t i = 0; i < figures.size(); ++i)
            textRight(columns[i + 1], y, q(figures[i]));
    }
    return y + textHeight();
}

int TParcelReport::drawHeadingRule(int left, int right, int y) {
    const int penWidth = painter_.pen().width();
    setPenWidth(2);
    painter_.drawLine(left, y, right, y);
    setPenWidth(penWidth);
    return y + 1;
}

void TParcelReport::newPage() {
    PrintPageFooter(left_, top_);
    if (!printer_->newPage())
        throw InOutError("Printing could not start a new page");
    ++page_;
    y_ = top_;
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

int TParcelReport::textWidth(const QString& text) const {
    return painter_.fontMetrics().horizontalAdvance(text);
}

int TParcelReport::textHeight() const {
    return painter_.fontMetrics().height();
}

void TParcelReport::textOut(int x, int y, const QString& text) {
    painter_.drawText(x, y + painter_.fontMetrics().ascent(), text);
}

void TParcelReport::textRight(int stop, int y, const QString& text) {
    textOut(left_ + stop - textWidth(text), y, text);
}
