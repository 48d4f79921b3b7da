/*
 * Keeps an INI file's bytes untouched and records only where each section begins and ends; a
 * section becomes a list of lines the first time set edits it. value searches the sections of a
 * name in file order, reading edited ones from their lines and the rest from the bytes, and set
 * rewrites, drops or appends key lines in those lists. Section names are views into content_,
 * which is never changed after the constructor.
 */
#include "platform/ini_text.h"

#include <cstring>
#include <utility>

namespace {
const QByteArrayView kUtf8Bom = "\xEF\xBB\xBF";

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

QByteArrayView trimmed(QByteArrayView text) {
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

// An empty view may have a null data pointer, which memchr must not get even with size zero.
qsizetype find(QByteArrayView text, char c) {
    const void* at = text.isEmpty() ? nullptr : std::memchr(text.data(), c, size_t(text.size()));
    return at ? static_cast<const char*>(at) - text.data() : -1;
}

bool isComment(QByteArrayView trimmedLine) {
    return trimmedLine.startsWith(';') || trimmedLine.startsWith('#');
}

// The name of a "[Section]" line, if it is one.
std::optional<QByteArrayView> sectionName(QByteArrayView trimmedLine) {
    // "[ Main ] x" gives "Main"; with no "]" the line is no header, and text after the "]" is
    // ignored.
    if (!trimmedLine.startsWith('['))
        return std::nullopt;
    const qsizetype close = find(trimmedLine, ']');
    if (close < 0)
        return std::nullopt;
    return trimmed(trimmedLine.sliced(1, close - 1));
}

// The key of a "Key=Value" line as spelt, if it is one.
std::optional<QByteArrayView> keyOf(QByteArrayView trimmedLine) {
    if (trimmedLine.isEmpty() || isComment(trimmedLine))
        return std::nullopt;
    const qsizetype equals = find(trimmedLine, '=');
    // No "=" means no key, and a line starting with "=" has an empty key, so it counts as having
    // none.
    if (equals <= 0)
        return std::nullopt;
    return trimmed(trimmedLine.first(equals));
}

QByteArrayView valueOf(QByteArrayView trimmedLine) {
    return trimmed(trimmedLine.sliced(find(trimmedLine, '=') + 1));
}

bool isAscii(QByteArrayView text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// A name of the file against one asked for, without letter case.
class NameMatch {
public:
    explicit NameMatch(const QString& name)
        : name_(name), latin1_(name.toLatin1()),
          ascii_(isAscii(latin1_) && name.size() == latin1_.size()) {}

    bool operator()(QByteArrayView spelt) const {
        // Two ASCII spellings compare byte by byte without case, with no QString built; anything
        // else is decoded as UTF-8 and compared as text.
        if (ascii_ && isAscii(spelt))
            return spelt.size() == latin1_.size() &&
                   qstrnicmp(spelt.data(), spelt.size(), latin1_.constData(), latin1_.size()) == 0;
        return QString::fromUtf8(spelt).compare(name_, Qt::CaseInsensitive) == 0;
    }

private:
    QString name_;
    QByteArray latin1_;
    bool ascii_;
};

// Calls f(line) for each line of text, without its line end.
template <class F> void forEachLine(QByteArrayView text, F&& f) {
    // "a\r\nb\n" gives "a" and "b": a final line end adds no empty line. A false from f stops.
    while (!text.isEmpty()) {
        qsizetype end = find(text, '\n');
        QByteArrayView line = end < 0 ? text : text.first(end);
        text = end < 0 ? QByteArrayView() : text.sliced(end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        if (!f(line))
            return;
    }
}
} // namespace

IniDocument::IniDocument(QByteArray content) : content_(std::move(content)) {
    // One CRLF anywhere makes every line end that text() adds a CRLF.
    if (content_.contains("\r\n"))
        newline_ = "\r\n";
    sections_.emplace_back();
    const QByteArrayView all(content_);
    qsizetype start = 0;
    while (start < all.size()) {
        qsizetype end = find(all.sliced(start), '\n');
        end = end < 0 ? all.size() : start + end;
        QByteArrayView line = trimmed(all.sliced(start, end - start));
        // A file saved by an editor that marks UTF-8 starts with a byte order mark.
        if (start == 0 && line.startsWith(kUtf8Bom))
            line = trimmed(line.sliced(kUtf8Bom.size()));
        // A header ends the previous section at its first byte: for "x=1\n[A]\ny=2\n" section 0
        // spans [0,4) and A spans [4,12), header included.
        if (const auto name = sectionName(line)) {
            sections_.back().end = start;
            Section section;
            section.begin = start;
            section.name = *name;
            sections_.push_back(section);
        }
        start = end + 1;
    }
    sections_.back().end = all.size();
}

const QList<qsizetype>& IniDocument::sectionsNamed(const QString& section) const {
    // The cache key is the case-folded name, so "Main" and "MAIN" share one entry; its list is
    // filled on the first ask and extended by set.
    const QString folded = section.toCaseFolded();
    const auto known = byName_.constFind(folded);
    if (known != byName_.cend())
        return *known;
    QList<qsizetype>& found = byName_[folded];
    const NameMatch matches(section);
    for (size_t i = 1; i < sections_.size(); ++i)
        if (!sections_[i].name.isNull() && matches(sections_[i].name))
            found.append(static_cast<qsizetype>(i));
    return found;
}

QList<QByteArray>& IniDocument::edit(Section& section) const {
    if (!section.lines) {
        section.lines.emplace();
        forEachLine(QByteArrayView(content_).sliced(section.begin, section.end - section.begin),
                    [&](QByteArrayView line) {
                        section.lines->append(line.toByteArray());
                        return true;
                    });
    }
    return *section.lines;
}

std::optional<QByteArray> IniDocument::value(const QString& section, const QString& key) const {
    const NameMatch matches(key);
    std::optional<QByteArray> found;
    // Trims the raw line and keeps the value of the first matching key; returning false stops the
    // scan.
    auto look = [&](QByteArrayView line) {
        line = trimmed(line);
        const auto lineKey = keyOf(line);
        if (lineKey && matches(*lineKey))
            found = valueOf(line).toByteArray();
        return !found;
    };
    // Sections are searched in file order and the first match wins, the same line that set keeps.
    for (const qsizetype index : sectionsNamed(section)) {
        const Section& s = sections_[static_cast<size_t>(index)];
        if (s.lines) {
            // The header is the first line.
            for (qsizetype i = 1; i < s.lines->size() && look(s.lines->at(i)); ++i) {
            }
        } else {
            bool header = true;
            forEachLine(
                QByteArrayView(content_).sliced(s.begin, s.end - s.begin),
                [&](QByteArrayView line) { return std::exchange(header, false) || look(line); });
        }
        if (found)
            return found;
    }
    return std::nullopt;
}

void IniDocument::set(const QString& section, const QString& key,
                      const std::optional<QString>& value) {
    const NameMatch matches(key);
    const QList<qsizetype> matching = sectionsNamed(section);
    bool written = false;
    for (const qsizetype index : matching) {
        // Every section of that name is split, even one without the key, so the append below can
        // use the last one's lines.
        QList<QByteArray>& lines = edit(sections_[static_cast<size_t>(index)]);
        // Only one line may hold the key, or a reader could see a stale copy.
        qsizetype kept = 1;
        // Compacts in place, kept trailing i: the first matching line is rewritten, and later
        // copies, or every copy when value is empty, are dropped. [hdr, "a=1", ";c", "A=2"] with
        // a=5 becomes [hdr, "a=5", ";c"].
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const auto lineKey = keyOf(trimmed(lines[i]));
            if (lineKey && matches(*lineKey)) {
                if (!value || written)
                    continue;
                lines[i] = lineKey->toByteArray() + '=' + value->toUtf8();
                written = true;
            }
            if (kept != i)
                lines[kept] = std::move(lines[i]);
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
        QList<QByteArray>& lines = *sections_[static_cast<size_t>(matching.back())].lines;
        // after stays 0 when the section holds no key, which puts the line just below the header;
        // [hdr, "k=1", "", ";c"] gets it at index 2.
        qsizetype after = 0;
        for (qsizetype i = 1; i < lines.size(); ++i)
            if (keyOf(trimmed(lines[i])))
                after = i;
        lines.insert(after + 1, line);
        return;
    }
    Section added;
    // An added section goes at the end of the document, named as the caller spelt it.
    added.lines = QList<QByteArray>{'[' + section.toUtf8() + ']', line};
    // A blank line parts it from the text before it.
    for (auto last = sections_.crbegin(); last != sections_.crend(); ++last) {
        QByteArrayView lastLine;
        if (last->lines) {
            if (last->lines->isEmpty())
                continue;
            lastLine = last->lines->back();
        } else {
            if (last->begin == last->end)
                continue;
            lastLine = QByteArrayView(content_).sliced(last->begin, last->end - last->begin);
            if (lastLine.endsWith('\n'))
                lastLine.chop(1);
            lastLine = lastLine.sliced(lastLine.lastIndexOf('\n') + 1);
        }
        // The last section holding text decides: a blank line comes first only when its last line
        // has text, a leftover "\r" counting as blank to trimmed. With no text at all, none is
        // added.
        added.blankBefore = !trimmed(lastLine).isEmpty();
        break;
    }
    // Registers the new index under the folded name so later calls find the section.
    byName_[section.toCaseFolded()].append(static_cast<qsizetype>(sections_.size()));
    sections_.push_back(std::move(added));
}

QByteArray IniDocument::text() const {
    QByteArray result;
    result.reserve(content_.size() + 1024);
    for (const Section& section : sections_) {
        if (section.blankBefore)
            result += newline_;
        // Edited sections get newline_ after each line; unedited ones are copied byte for byte
        // with their own line ends.
        if (section.lines) {
            for (const QByteArray& line : *section.lines) {
                result += line;
                result += newline_;
            }
        } else if (section.end > section.begin) {
            const QByteArrayView text =
                QByteArrayView(content_).sliced(section.begin, section.end - section.begin);
            result += text;
            // Only the file's last line can lack a line end; adding one keeps an appended section
            // on its own line.
            if (!text.endsWith('\n'))
                result += newline_;
        }
    }
    return result;
}
