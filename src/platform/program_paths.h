#pragma once

#include <QString>

// Where the program and its files live. Folders end in a separator.

// The program's name: its title, and the base name of its settings and log files.
inline constexpr char kProgramName[] = "lumivant";

QString programFilePath();
QString programDir();
// The application's title shown on the standard error box.
QString applicationTitle();

// $XDG_CONFIG_HOME/lumivant/ (by default ~/.config/lumivant/); the program's
// folder when the platform names no configuration folder.
QString configDir();
// Creates the configuration folder when missing, one level only. Throws
// InOutError "Cannot create " + folder when that fails.
void ensureConfigDir();
QString settingsFilePath();

// The error log beside the program, and where it goes when that cannot be written.
QString errorLogPath();
QString fallbackErrorLogPath();

// Test seam: stands in for the program's folder; an empty text restores it.
void setProgramDirForTests(const QString& folder);
