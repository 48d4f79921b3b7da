#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

// The text of an INI file, parsed once, read and edited in place. Every line
// that is not edited stays exactly as it was: comments, blank lines, spacing and
// sections that are not ours survive our writes. Section and key names match
// without letter case; a changed key keeps the spelling it had in the file.
//
// Reads and writes agree on one rule: a key's value is the one on its first line
// among the sections of that name, and a write keeps only that line.
class IniDocument {
public:
    explicit IniDocument(const QByteArray& content = {});

    // The value after "=", without surrounding blanks; nullopt when the key is missing.
    std::optional<QByteArray> value(const QString& section, const QString& key) const;

    // Sets the key, or with no value removes every copy of it.
    void set(const QString& section, const QString& key, const std::optional<QString>& value);

    QByteArray text() const;

private:
    struct Line {
        QByteArray text;
        QString key; // folded; empty for headers, comments, blank and other lines
    };
    struct Section {
        QList<Line> lines; // a named section's first line is its header
    };

    QByteArray newline_ = "\n";
    std::vector<Section> sections_;           // the first holds the lines before any header
    QHash<QString, QList<qsizetype>> byName_; // folded name -> its sections, in file order
};
