#pragma once

#include "platform/prompts.h"

#include <QPageLayout>
#include <QPageSize>

#include <deque>
#include <optional>
#include <utility>
#include <vector>

enum class PromptKind {
    Message,
    Confirm,
    Error,
    Beep,
    OpenFile,
    SaveFile,
    PickFolder,
    PrintDialog,
    PrinterSetup,
    OpenUrl
};

// One question as it was put.
struct AskedPrompt {
    PromptKind kind;
    QString caption; // box caption or dialog title
    QString text;
    MessageIcon icon = MessageIcon::None;
    FileDialogOptions file; // file dialogs; folder also for the folder picker
    bool offerPageRange = false;
    QUrl url;
};

// Prompts for tests: answers come from queues filled beforehand, and every
// question is recorded in order. An empty queue answers Cancel (confirm), OK
// (error box), "cancelled" (dialogs) and true (opener).
class ScriptedPrompts : public Prompts {
public:
    void answerButton(PromptButton button) { buttons_.push_back(button); }
    void answerFile(const QString& path) { files_.push_back(path); }
    void answerFolder(const QString& path) { folders_.push_back(path); }
    void answerCancel() { files_.push_back(std::nullopt); }
    void answerFolderCancel() { folders_.push_back(std::nullopt); }
    void answerPrint(bool accepted) { prints_.push_back(accepted); }
    // Print Setup confirmed with this paper, which goes into the printer.
    void answerPageSetup(const QPageSize& size, QPageLayout::Orientation orientation) {
        prints_.push_back(true);
        pageSetups_.push_back({size, orientation});
    }
    void answerOpener(bool opened) { opener_.push_back(opened); }

    const std::vector<AskedPrompt>& asked() const { return asked_; }
    // The questions of one kind, in order.
    std::vector<AskedPrompt> asked(PromptKind kind) const;
    void clearAsked() { asked_.clear(); }

    void message(const QString& caption, const QString& text, MessageIcon icon) override;
    PromptButton confirm(const QString& caption, const QString& text) override;
    PromptButton error(const QString& caption, const QString& text) override;
    void beep() override;
    std::optional<QString> openFile(const FileDialogOptions& options) override;
    std::optional<QString> saveFile(const FileDialogOptions& options) override;
    std::optional<QString> pickFolder(const QString& title, const QString& folder) override;
    bool printDialog(QPrinter& printer, const QString& title, bool offerPageRange) override;
    bool printerSetup(QPrinter& printer, const QString& title) override;
    bool openUrl(const QUrl& url) override;

private:
    std::vector<AskedPrompt> asked_;
    std::deque<PromptButton> buttons_;
    std::deque<std::optional<QString>> files_;
    std::deque<std::optional<QString>> folders_;
    std::deque<bool> prints_;
    std::deque<std::pair<QPageSize, QPageLayout::Orientation>> pageSetups_;
    std::deque<bool> opener_;
};
