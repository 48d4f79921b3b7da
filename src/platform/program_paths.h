#pragma once

#include <QString>

// Where the program and its files live. Folders end in a separator.

// The program's name: the base name of its folder, settings and log files.
inline constexpr char kProgramName[] = "lumivant";
// The name people see on message boxes. Not given to Qt as the display name,
// which the window system would append to every window caption.
inline constexpr char kProgramDisplayName[] = "Lumivant";

QString programFilePath();
QString programDir();
// The application's title shown on message boxes: its display name.
QString applicationTitle();

// $XDG_CONFIG_HOME/lumivant/ (by default ~/.config/lumivant/); the program's
// folder when the platform names no configuration folder.
QString configDir();
// Creates the configuration folder when missing, with its missing parents. Throws
// InOutError "Cannot create " + folder when that fails.
void ensureConfigDir();
QString settingsFilePath();

// The data folder the file dialogs start in when the settings name none:
// "C:\\Lumv Data" on Windows, ~/Lumv Data elsewhere.
QString defaultDataDir();

// The error log beside the program, and where it goes when that cannot be written.
QString errorLogPath();
QString fallbackErrorLogPath();

// Test seam: stands in for the program's folder; an empty text restores it.
void setProgramDirForTests(const QString& folder);
