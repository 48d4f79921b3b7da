#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Replaces the file at path with data: writes a temporary file in the same
// folder, flushes it and renames it over the target, so a failure at any point
// leaves the old file as it was. Throws InOutError when the file cannot be written.
void writeFileAtomically(const QString& path, const QByteArray& data);

// Test seam: runs after the temporary file is written and before the rename.
// An exception thrown here abandons the write like a real failure would.
void setBeforeRenameHook(std::function<void()> hook);
