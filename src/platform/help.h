#pragma once

#include <QString>

class QWidget;

// The help keyword of every window but the splash.
inline constexpr char kHelpKeyword[] = "HTML/lumvhelp.chm";

// "HTML/<file>" names a file in the program's folder.
QString helpFilePath(const QString& keyword = QString::fromLatin1(kHelpKeyword));

// Hands the help file to the platform's default opener (Help > Contents, F1).
void showHelp();

// Makes F1 anywhere in window show the help; also for a window placed inside
// another that has the key (an MDI child).
void installHelpKey(QWidget* window);
