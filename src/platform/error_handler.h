#pragma once

#include <QString>

#include <functional>

// The application-wide handler for errors that no command handled itself:
// one line in the error log, then the standard error box. OK goes on; Cancel
// ends the program at once, without writing any settings.
void reportUnhandledError(const QString& message) noexcept;

// A slip in typed text: the same log line, then the message with its full stop
// in a plain error box with one OK button; the program goes on.
void reportInputError(const QString& message) noexcept;

// A file of ours the program cannot use and goes on without: the same log line,
// then the message with its full stop in a plain warning box with one OK button.
void reportFileProblem(const QString& message) noexcept;

// Reports the exception being handled (an InputError as a slip); call it only inside a catch block.
void reportCurrentException() noexcept;

// The text of the standard error box for message.
QString errorBoxText(const QString& message);

// Test seam: what Cancel in the error box does. By default the process ends at
// once (no destructors, no settings written); an empty function restores that.
void setProgramTerminator(std::function<void()> terminator);
