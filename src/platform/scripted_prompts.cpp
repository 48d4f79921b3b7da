#include "platform/scripted_prompts.h"

#include <QPrinter>

namespace {
template <class T> T next(std::deque<T>& queue, const T& fallback) {
    if (queue.empty())
        return fallback;
    const T answer = queue.front();
    queue.pop_front();
    return answer;
}

class ScriptedProgress : public Progress {
public:
    ScriptedProgress(std::vector<AskedPrompt>& asked, ProgressAnswer answer)
        : asked_(asked), index_(asked.size() - 1), answer_(std::move(answer)) {}

    bool update(const QString& text, int done, int total) override {
        if (index_ < asked_.size() && asked_[index_].kind == PromptKind::Progress) {
            asked_[index_].text = text;
            asked_[index_].done = done;
            asked_[index_].total = total;
        }
        return !answer_ || answer_(text, done, total);
    }

private:
    std::vector<AskedPrompt>& asked_;
    std::size_t index_;
    ProgressAnswer answer_;
};
} // namespace

std::vector<AskedPrompt> ScriptedPrompts::asked(PromptKind kind) const {
    std::vector<AskedPrompt> result;
    for (const auto& prompt : asked_)
        if (prompt.kind == kind)
            result.push_back(prompt);
    return result;
}

void ScriptedPrompts::message(const QString& caption, const QString& text, MessageIcon icon) {
    asked_.push_back({PromptKind::Message, caption, text, icon, {}, false, {}});
}

PromptButton ScriptedPrompts::confirm(const QString& caption, const QString& text) {
    asked_.push_back({PromptKind::Confirm, caption, text, MessageIcon::None, {}, false, {}});
    return next(buttons_, PromptButton::Cancel);
}

PromptButton ScriptedPrompts::error(const QString& caption, const QString& text) {
    asked_.push_back({PromptKind::Error, caption, text, MessageIcon::Error, {}, false, {}});
    return next(buttons_, PromptButton::Ok);
}

void ScriptedPrompts::beep() {
    asked_.push_back({PromptKind::Beep, {}, {}, {}, {}, false, {}});
}

std::optional<QString> ScriptedPrompts::openFile(const FileDialogOptions& options) {
    asked_.push_back({PromptKind::OpenFile, options.title, {}, {}, options, false, {}});
    return next(files_, std::optional<QString>());
}

std::optional<QString> ScriptedPrompts::saveFile(const FileDialogOptions& options) {
    asked_.push_back({PromptKind::SaveFile, options.title, {}, {}, options, false, {}});
    return next(files_, std::optional<QString>());
}

std::optional<QString> ScriptedPrompts::pickFolder(const QString& title, const QString& folder) {
    FileDialogOptions options;
    options.title = title;
    options.folder = folder;
    asked_.push_back({PromptKind::PickFolder, title, {}, {}, options, false, {}});
    return next(folders_, std::optional<QString>());
}

bool ScriptedPrompts::printDialog(QPrinter&, const QString& title, bool offerPageRange) {
    asked_.push_back({PromptKind::PrintDialog, title, {}, {}, {}, offerPageRange, {}});
    return next(prints_, false);
}

bool ScriptedPrompts::printerSetup(QPrinter& printer, const QString& title) {
    asked_.push_back({PromptKind::PrinterSetup, title, {}, {}, {}, false, {}});
    const bool confirmed = next(prints_, false);
    if (confirmed && !pageSetups_.empty()) {
        printer.setPageSize(pageSetups_.front().first);
        printer.setPageOrientation(pageSetups_.front().second);
        pageSetups_.pop_front();
    }
    return confirmed;
}

bool ScriptedPrompts::openUrl(const QUrl& url) {
    asked_.push_back({PromptKind::OpenUrl, {}, {}, {}, {}, false, url});
    return next(opener_, true);
}

std::unique_ptr<Progress> ScriptedPrompts::progress(const QString& caption) {
    asked_.push_back({PromptKind::Progress, caption, {}, {}, {}, false, {}});
    return std::make_unique<ScriptedProgress>(asked_, next(progress_, ProgressAnswer{}));
}
