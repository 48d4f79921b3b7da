#include "platform/help.h"

#include "platform/guard.h"
#include "platform/program_paths.h"
#include "platform/prompts.h"

#include <QShortcut>
#include <QUrl>
#include <QWidget>

QString helpFilePath(const QString& keyword) {
    QString file = keyword;
    file.remove(0, file.indexOf(u'/') + 1);
    return programDir() + file;
}

void showHelp() {
    const QString path = helpFilePath();
    if (!prompts().openUrl(QUrl::fromLocalFile(path)))
        prompts().message(QString(), "Cannot open the help file " + path, MessageIcon::Error);
}

void installHelpKey(QWidget* window) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F1), window);
    shortcut->setContext(Qt::WindowShortcut);
    // A child window inside a window that has the key as well (an MDI child in the
    // main window) makes the key ambiguous; either way it means the same help.
    QObject::connect(shortcut, &QShortcut::activated, window, guardedSlot([] { showHelp(); }));
    QObject::connect(shortcut, &QShortcut::activatedAmbiguously, window,
                     guardedSlot([] { showHelp(); }));
}
