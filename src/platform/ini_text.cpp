#include "platform/ini_text.h"

#include <QList>

namespace {
const QByteArray kUtf8Bom = "\xEF\xBB\xBF";

bool isComment(const QByteArray& trimmed) {
    return trimmed.startsWith(';') || trimmed.startsWith('#');
}

// The name of a "[Section]" line, if it is one.
std::optional<QString> sectionName(const QByteArray& trimmed) {
    if (!trimmed.startsWith('['))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(']');
    if (close < 0)
        return std::nullopt;
    return QString::fromUtf8(trimmed.mid(1, close - 1)).trimmed();
}

// The key of a "Key=Value" line, if it is one.
std::optional<QByteArray> keyOf(const QByteArray& trimmed) {
    if (trimmed.isEmpty() || isComment(trimmed))
        return std::nullopt;
    const qsizetype equals = trimmed.indexOf('=');
    if (equals <= 0)
        return std::nullopt;
    return trimmed.left(equals).trimmed();
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

QByteArray setIniValue(const QByteArray& content, const QString& section, const QString& key,
                       const std::optional<QString>& value) {
    const QByteArray newline = content.contains("\r\n") ? "\r\n" : "\n";
    QList<QByteArray> lines = content.split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast(); // the text ended with a line break
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);

    bool inSection = false;
    qsizetype written = -1;       // the line that now holds the key
    qsizetype lastInSection = -1; // header or last key line of the last matching section
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray trimmed = lines[i].trimmed();
        // A file saved by an editor that marks UTF-8 starts with a byte order mark.
        if (i == 0 && trimmed.startsWith(kUtf8Bom))
            trimmed = trimmed.mid(kUtf8Bom.size()).trimmed();
        if (const auto name = sectionName(trimmed)) {
            inSection = sameName(*name, section);
            if (inSection)
                lastInSection = i;
            continue;
        }
        if (!inSection)
            continue;
        const auto lineKey = keyOf(trimmed);
        if (!lineKey)
            continue;
        lastInSection = i;
        if (!sameName(QString::fromUtf8(*lineKey), key))
            continue;
        // Only one line may hold the key, or a reader could see a stale copy.
        if (value && written < 0) {
            lines[i] = *lineKey + '=' + value->toUtf8();
            written = i;
        } else {
            lines.removeAt(i);
            if (lastInSection >= i)
                lastInSection = i - 1;
            --i;
        }
    }

    if (value && written < 0) {
        const QByteArray line = key.toUtf8() + '=' + value->toUtf8();
        if (lastInSection >= 0) {
            lines.insert(lastInSection + 1, line);
        } else {
            if (!lines.isEmpty() && !lines.back().trimmed().isEmpty())
                lines.append(QByteArray());
            lines.append('[' + section.toUtf8() + ']');
            lines.append(line);
        }
    }
    QByteArray result = lines.join(newline);
    if (!lines.isEmpty())
        result += newline;
    return result;
}
