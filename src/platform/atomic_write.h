#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Replaces the file at path with data through the model's safe save (temporary
// file beside it, synced, renamed over it, permissions kept), so a failure at
// any point leaves the old file as it was; a link is written through. InOutError
// "Unable to write to <path>", with ": " and the reason where one is known, when
// the file cannot be written.
void writeFileAtomically(const QString& path, const QByteArray& data);

// Test seam: runs after the temporary file is written and before the rename.
// An exception thrown here abandons the write like a real failure would.
void setBeforeRenameHook(std::function<void()> hook);
