#include "platform/ini_text.h"

namespace {
const QByteArray kUtf8Bom = "\xEF\xBB\xBF";

QString folded(const QString& name) {
    return name.toCaseFolded();
}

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

// The key of a "Key=Value" line as spelt, if it is one.
std::optional<QByteArray> keyOf(const QByteArray& trimmed) {
    if (trimmed.isEmpty() || isComment(trimmed))
        return std::nullopt;
    const qsizetype equals = trimmed.indexOf('=');
    if (equals <= 0)
        return std::nullopt;
    return trimmed.left(equals).trimmed();
}

// A file saved by an editor that marks UTF-8 starts with a byte order mark.
QByteArray withoutBom(QByteArray trimmed) {
    return trimmed.startsWith(kUtf8Bom) ? trimmed.mid(kUtf8Bom.size()).trimmed() : trimmed;
}
} // namespace

IniDocument::IniDocument(const QByteArray& content) {
    if (content.contains("\r\n"))
        newline_ = "\r\n";
    sections_.emplace_back();
    qsizetype start = 0;
    while (start < content.size()) {
        qsizetype end = content.indexOf('\n', start);
        if (end < 0)
            end = content.size();
        QByteArray text = content.mid(start, end - start);
        start = end + 1;
        if (text.endsWith('\r'))
            text.chop(1);
        QByteArray trimmed = text.trimmed();
        if (sections_.size() == 1 && sections_.front().lines.isEmpty())
            trimmed = withoutBom(trimmed);
        if (const auto name = sectionName(trimmed)) {
            byName_[folded(*name)].append(static_cast<qsizetype>(sections_.size()));
            sections_.emplace_back();
            sections_.back().lines.append({std::move(text), {}});
            continue;
        }
        const auto key = keyOf(trimmed);
        // Keys before any header belong to no section we read.
        QString foldedKey =
            key && sections_.size() > 1 ? folded(QString::fromUtf8(*key)) : QString();
        sections_.back().lines.append({std::move(text), std::move(foldedKey)});
    }
}

std::optional<QByteArray> IniDocument::value(const QString& section, const QString& key) const {
    const auto found = byName_.constFind(folded(section));
    if (found == byName_.cend())
        return std::nullopt;
    const QString wanted = folded(key);
    for (const qsizetype index : *found)
        for (const Line& line : sections_[static_cast<size_t>(index)].lines)
            if (line.key == wanted) {
                const QByteArray trimmed = line.text.trimmed();
                return trimmed.mid(trimmed.indexOf('=') + 1).trimmed();
            }
    return std::nullopt;
}

void IniDocument::set(const QString& section, const QString& key,
                      const std::optional<QString>& value) {
    const QString foldedSection = folded(section);
    const QString wanted = folded(key);
    bool written = false;
    const QList<qsizetype> matching = byName_.value(foldedSection);
    for (const qsizetype index : matching) {
        QList<Line>& lines = sections_[static_cast<size_t>(index)].lines;
        // Only one line may hold the key, or a reader could see a stale copy.
        qsizetype kept = 0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            Line& line = lines[i];
            if (line.key == wanted) {
                if (!value || written)
                    continue;
                line.text = *keyOf(line.text.trimmed()) + '=' + value->toUtf8();
                written = true;
            }
            if (kept != i)
                lines[kept] = std::move(line);
            ++kept;
        }
        lines.resize(kept);
    }
    if (!value || written)
        return;

    const QByteArray line = key.toUtf8() + '=' + value->toUtf8();
    if (!matching.isEmpty()) {
        // After the last key of the last section of that name; comments and blank
        // lines that end the section stay below it.
        QList<Line>& lines = sections_[static_cast<size_t>(matching.back())].lines;
        qsizetype after = 0;
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (!lines[i].key.isEmpty())
                after = i;
        lines.insert(after + 1, {line, wanted});
        return;
    }
    for (auto last = sections_.rbegin(); last != sections_.rend(); ++last)
        if (!last->lines.isEmpty()) {
            if (!last->lines.back().text.trimmed().isEmpty())
                last->lines.append({QByteArray(), {}});
            break;
        }
    byName_[foldedSection].append(static_cast<qsizetype>(sections_.size()));
    sections_.push_back({{{'[' + section.toUtf8() + ']', {}}, {line, wanted}}});
}

QByteArray IniDocument::text() const {
    qsizetype size = 0;
    for (const Section& section : sections_)
        for (const Line& line : section.lines)
            size += line.text.size() + newline_.size();
    QByteArray result;
    result.reserve(size);
    for (const Section& section : sections_)
        for (const Line& line : section.lines) {
            result += line.text;
            result += newline_;
        }
    return result;
}
