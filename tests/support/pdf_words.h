/*
 * Runs the pdftotext and pdftoppm tools as child processes and parses their standard output. Words
 * with their boxes come from the -bbox markup, and horizontal rules come from a grey rendering of
 * one page. Both functions throw std::runtime_error when the tool fails or runs past two minutes.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <cctype>
#include <stdexcept>
#include <vector>

// The words of a PDF as pdftotext places them: text and box in points from the
// page's top-left corner.
struct PdfWord {
    QString text;
    QRectF box;
};

struct PdfPage {
    QSizeF size;
    std::vector<PdfWord> words;
};

namespace pdf_words_detail {
// Parses the text between name=" and the next quote; a missing attribute, or one that is not a
// number, gives 0.
inline double attribute(const QString& line, const QString& name) {
    const qsizetype at = line.indexOf(name + "=\"");
    if (at < 0)
        return 0;
    const qsizetype begin = at + name.size() + 2;
    return line.mid(begin, line.indexOf('"', begin) - begin).toDouble();
}

// &amp; is replaced last, so an escaped "&amp;lt;" ends as the literal text "&lt;" rather than
// "<".
inline QString unescaped(QString text) {
    return text.replace("&lt;", "<")
        .replace("&gt;", ">")
        .replace("&quot;", "\"")
        .replace("&amp;", "&");
}
} // namespace pdf_words_detail

// Pages `first` to `last` (1-based; 0 for the ends of the document).
inline std::vector<PdfPage> readPdfWords(const QString& pdf, int first = 0, int last = 0) {
    using namespace pdf_words_detail;
    QStringList args{"-bbox"};
    if (first > 0)
        args << "-f" << QString::number(first);
    if (last > 0)
        args << "-l" << QString::number(last);
    // "-" sends the output to standard output, which is read in full once the process has ended.
    args << pdf << "-";
    QProcess pdftotext;
    pdftotext.start("pdftotext", args);
    if (!pdftotext.waitForFinished(120000) || pdftotext.exitCode() != 0)
        throw std::runtime_error("pdftotext -bbox failed");
    std::vector<PdfPage> pages;
    const QString out = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (const QString& raw : out.split('\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith("<page ")) {
            pages.push_back({QSizeF(attribute(line, "width"), attribute(line, "height")), {}});
        } else if (line.startsWith("<word ") && !pages.empty()) {
            // The word's text lies between the first '>' and the last '<' of its one-line element.
            const qsizetype begin = line.indexOf('>') + 1;
            const QPointF topLeft(attribute(line, "xMin"), attribute(line, "yMin"));
            const QPointF bottomRight(attribute(line, "xMax"), attribute(line, "yMax"));
            pages.back().words.push_back({unescaped(line.mid(begin, line.lastIndexOf('<') - begin)),
                                          QRectF(topLeft, bottomRight)});
        }
    }
    return pages;
}

// The horizontal rules of page `page` (1-based): dark runs of pixels at least `minLength`
// points long, rendered at `dpi`; their boxes in points from the page's top-left corner.
// Rows of one rule merge into one box.
inline std::vector<QRectF> readPdfRules(const QString& pdf, int page, double minLength,
                                        int dpi = 600) {
    QProcess pdftoppm;
    pdftoppm.start("pdftoppm", {"-gray", "-r", QString::number(dpi), "-f", QString::number(page),
                                "-l", QString::number(page), pdf});
    if (!pdftoppm.waitForFinished(120000) || pdftoppm.exitCode() != 0)
        throw std::runtime_error("pdftoppm failed");
    const QByteArray image = pdftoppm.readAllStandardOutput();
    // A binary greymap: "P5", width, height and the largest value, then one byte a pixel.
    qsizetype at = 0;
    QList<int> header;
    // Exactly four fields are always read. If the data runs out, the missing fields are empty and
    // toInt gives 0, so the check below rejects the image.
    while (header.size() < 4) {
        while (at < image.size() && std::isspace(static_cast<unsigned char>(image[at])))
            ++at;
        const qsizetype begin = at;
        while (at < image.size() && !std::isspace(static_cast<unsigned char>(image[at])))
            ++at;
        const QByteArray field = image.mid(begin, at - begin);
        header << (header.isEmpty() ? (field == "P5" ? 0 : -1) : field.toInt());
    }
    // Skips the single whitespace byte that ends the header, before the pixel bytes start.
    ++at;
    const int width = header[1];
    const int height = header[2];
    // Only a maximum value of 255, one byte per pixel, is accepted, and the data must hold width ×
    // height bytes. That product is taken in qsizetype so it cannot overflow int.
    if (header[0] != 0 || header[3] != 255 || image.size() - at < qsizetype(width) * height)
        throw std::runtime_error("pdftoppm gave no greymap");
    // At 600 dpi one pixel is 72 / 600 = 0.12 points.
    const double point = 72.0 / dpi;
    std::vector<QRectF> rules;
    // Starting at -2 means row 0 can never count as the row after the last rule row.
    int lastRow = -2;
    for (int y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const unsigned char*>(image.constData() + at) + qsizetype(y) * width;
        int bestBegin = 0, bestLength = 0;
        // Finds the row's longest run of pixels darker than 200. Setting x = end + 1 steps past
        // the light pixel that ended the run.
        for (int x = 0; x < width;) {
            int end = x;
            while (end < width && row[end] < 200)
                ++end;
            if (end - x > bestLength)
                bestBegin = x, bestLength = end - x;
            x = end + 1;
        }
        // At 600 dpi, a minLength of 72 points needs a run of at least 600 pixels.
        if (bestLength * point < minLength)
            continue;
        const QRectF box(bestBegin * point, y * point, bestLength * point, point);
        // A row directly below the previous rule row widens the last box by union, even when its
        // run starts at another x; a gap of one row starts a new rule.
        if (lastRow == y - 1 && !rules.empty())
            rules.back() |= box;
        else
            rules.push_back(box);
        lastRow = y;
    }
    return rules;
}
