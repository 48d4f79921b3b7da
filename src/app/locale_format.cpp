#include "app/locale_format.h"

namespace {
// The run of `c` that starts at `i`.
qsizetype runLength(const QString& text, qsizetype i) {
    qsizetype n = 1;
    while (i + n < text.size() && text[i + n] == text[i])
        ++n;
    return n;
}
} // namespace

std::string patternFromQt(const QString& qtPattern) {
    QString out;
    for (qsizetype i = 0; i < qtPattern.size();) {
        const QChar c = qtPattern[i];
        const qsizetype n = runLength(qtPattern, i);
        if (c == u'\'') {
            // Quoted text stays quoted; '' is a quote character.
            const qsizetype end = qtPattern.indexOf(u'\'', i + 1);
            const qsizetype stop = end < 0 ? qtPattern.size() : end + 1;
            out += qtPattern.mid(i, stop - i);
            i = stop;
            continue;
        }
        switch (c.unicode()) {
        case u'd':
            // Day names have no token here; they are left out.
            if (n <= 2)
                out += QString(n, u'd');
            break;
        case u'M':
            out += QString(qMin<qsizetype>(n, 4), u'm');
            break;
        case u'y':
            out += n <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
            break;
        case u'h':
        case u'H':
            out += QString(qMin<qsizetype>(n, 2), u'h');
            break;
        case u'm':
            out += QString(qMin<qsizetype>(n, 2), u'n');
            break;
        case u's':
            out += QString(qMin<qsizetype>(n, 2), u's');
            break;
        case u'z':
            break;
        case u'A':
        case u'a':
            out += QStringLiteral("ampm");
            if (i + n < qtPattern.size() && (qtPattern[i + n] == u'P' || qtPattern[i + n] == u'p'))
                ++i;
            break;
        case u't':
            break;
        default:
            out += QString(n, c);
        }
        i += n;
    }
    return out.trimmed().toStdString();
}

FormatSettings formatSettingsFromLocale(const QLocale& locale) {
    FormatSettings fs;
    fs.ThousandSeparator = locale.groupSeparator().toStdString();
    fs.DecimalSeparator = locale.decimalPoint().toStdString();
    fs.ShortDateFormat = patternFromQt(locale.dateFormat(QLocale::ShortFormat));
    fs.LongTimeFormat = patternFromQt(locale.timeFormat(QLocale::LongFormat));
    fs.TimeAMString = locale.amText().toStdString();
    fs.TimePMString = locale.pmText().toStdString();
    for (int month = 1; month <= 12; ++month) {
        const auto i = static_cast<size_t>(month - 1);
        fs.LongMonthNames[i] = locale.standaloneMonthName(month, QLocale::LongFormat).toStdString();
        fs.ShortMonthNames[i] = locale.monthName(month, QLocale::ShortFormat).toStdString();
    }
    return fs;
}
