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
    OpenUrl,
    Progress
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
    int done = 0; // progress: the last update
    int total = 0;
};

// Answers a progress dialog's update: false cancels the job.
using ProgressAnswer = std::function<bool(const QString& text, int done, int total)>;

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
    // The next progress dialog hands every update to `answer`; without one it never cancels.
    void answerProgress(ProgressAnswer answer) { progress_.push_back(std::move(answer)); }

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
    // Recorded once, with its caption; text, done and total follow the last update.
    std::unique_ptr<Progress> progress(const QString& caption) override;
    bool openUrl(const QUrl& url) override;

private:
    std::vector<AskedPrompt> asked_;
    std::deque<PromptButton> buttons_;
    std::deque<std::optional<QString>> files_;
    std::deque<std::optional<QString>> folders_;
    std::deque<bool> prints_;
    std::deque<std::pair<QPageSize, QPageLayout::Orientation>> pageSetups_;
    std::deque<bool> opener_;
    std::deque<ProgressAnswer> progress_;
};
