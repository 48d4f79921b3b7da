#pragma once

#include "platform/prompts.h"

// Prompts shown with Qt's own message boxes and dialogs, over the active window.
class QtPrompts : public Prompts {
public:
    void message(const QString& caption, const QString& text, MessageIcon icon) override;
    PromptButton confirm(const QString& caption, const QString& text) override;
    PromptButton error(const QString& caption, const QString& text) override;
    void beep() override;
    std::optional<QString> openFile(const FileDialogOptions& options) override;
    std::optional<QString> saveFile(const FileDialogOptions& options) override;
    std::optional<QString> pickFolder(const QString& title, const QString& folder) override;
    bool printDialog(QPrinter& printer, const QString& title, bool offerPageRange) override;
    bool printerSetup(QPrinter& printer, const QString& title) override;
    std::unique_ptr<Progress> progress(const QString& caption) override;
    bool openUrl(const QUrl& url) override;
};

// "Description|*.a;*.b|..." as a Qt name filter list: "Description (*.a *.b);;...".
QString toQtNameFilter(const QString& filter);
