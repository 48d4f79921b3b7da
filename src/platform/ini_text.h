#pragma once

#include <QByteArray>
#include <QByteArrayView>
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
//
// Parsing only finds the sections; a section is split into lines when it is
// edited, so a large file costs one pass and edits cost only the sections edited.
class IniDocument {
public:
    explicit IniDocument(QByteArray content = {});

    // The value after "=", without surrounding blanks; nullopt when the key is missing.
    std::optional<QByteArray> value(const QString& section, const QString& key) const;

    // Sets the key, or with no value removes every copy of it.
    void set(const QString& section, const QString& key, const std::optional<QString>& value);

    QByteArray text() const;

private:
    struct Section {
        // Its lines in the text read, header included; empty for a section we added.
        qsizetype begin = 0;
        qsizetype end = 0;
        QByteArrayView name; // null for the lines before the first header
        bool blankBefore = false;
        // Once edited: its lines without line ends, the header first.
        std::optional<QList<QByteArray>> lines;
    };

    const QList<qsizetype>& sectionsNamed(const QString& section) const;
    QList<QByteArray>& edit(Section& section) const;

    QByteArray content_;
    QByteArray newline_ = "\n";
    std::vector<Section> sections_;                   // the first holds the lines before any header
    mutable QHash<QString, QList<qsizetype>> byName_; // folded name -> sections, as asked
};
