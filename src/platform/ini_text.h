#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Sets (or, with no value, removes) one key in the text of an INI file and leaves
// every other line exactly as it was: comments, blank lines, spacing and sections
// that are not ours survive our writes. Section and key names match without
// letter case; a changed key keeps the spelling it had in the file.
QByteArray setIniValue(const QByteArray& content, const QString& section, const QString& key,
                       const std::optional<QString>& value);
