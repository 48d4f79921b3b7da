#include "platform/error_handler.h"

#include "platform/error_log.h"
#include "platform/program_paths.h"
#include "platform/prompts.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>

namespace {
std::function<void()>& terminator() {
    static std::function<void()> function;
    return function;
}

void endProgram() {
    if (const auto& function = terminator()) {
        function();
        return;
    }
    std::_Exit(EXIT_FAILURE);
}
} // namespace

void setProgramTerminator(std::function<void()> function) {
    terminator() = std::move(function);
}

QString errorBoxText(const QString& message) {
    QString text = message;
    if (!text.endsWith(u'.'))
        text += u'.';
    return text + "\n\nPress OK to ignore and risk data corruption.\n" +
           "Press Cancel to kill the program.";
}

void reportUnhandledError(const QString& message) noexcept {
    try {
        // A log that cannot be written must not hide the error itself.
        if (appendToErrorLog(message).isEmpty())
            std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        if (prompts().error(applicationTitle(), errorBoxText(message)) == PromptButton::Cancel)
            endProgram();
    } catch (...) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    }
}

void reportCurrentException() noexcept {
    QString message;
    try {
        throw;
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = QStringLiteral("Unknown error");
    }
    reportUnhandledError(message);
}
