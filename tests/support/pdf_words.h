#pragma once

#include <QProcess>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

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
inline double attribute(const QString& line, const QString& name) {
    const qsizetype at = line.indexOf(name + "=\"");
    if (at < 0)
        return 0;
    const qsizetype begin = at + name.size() + 2;
    return line.mid(begin, line.indexOf('"', begin) - begin).toDouble();
}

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
            const qsizetype begin = line.indexOf('>') + 1;
            const QPointF topLeft(attribute(line, "xMin"), attribute(line, "yMin"));
            const QPointF bottomRight(attribute(line, "xMax"), attribute(line, "yMax"));
            pages.back().words.push_back({unescaped(line.mid(begin, line.lastIndexOf('<') - begin)),
                                          QRectF(topLeft, bottomRight)});
        }
    }
    return pages;
}
