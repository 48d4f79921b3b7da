#pragma once

#include "model/datetime.h"
#include "model/format_settings.h"

#include <QString>

// One line of the error log: the short date, a blank and the long time (the
// time is left out at exactly midnight), ":" and the message, its line breaks
// written as \r and \n.
QString errorLogLine(TDateTime when, const QString& message, const FormatSettings& format);

// Appends the line for message at the current time to the log beside the
// program, or to the one in the configuration folder when that cannot be
// written. Returns the path written, or an empty text when neither could be.
QString appendToErrorLog(const QString& message);
