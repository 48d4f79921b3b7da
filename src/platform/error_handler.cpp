#include "platform/error_handler.h"

#include "model/errors.h"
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

namespace {
QString withFullStop(const QString& message) {
    return message.endsWith(u'.') ? message : message + u'.';
}

// A log that cannot be written must not hide the error itself.
void log(const QString& message) {
    if (appendToErrorLog(message).isEmpty())
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}
} // namespace

QString errorBoxText(const QString& message) {
    return withFullStop(message) + "\n\nPress OK to ignore and risk data corruption.\n" +
           "Press Cancel to kill the program.";
}

void reportUnhandledError(const QString& message) noexcept {
    try {
        log(message);
        if (prompts().error(applicationTitle(), errorBoxText(message)) == PromptButton::Cancel)
            endProgram();
    } catch (...) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    }
}

void reportInputError(const QString& message) noexcept {
    try {
        log(message);
        prompts().message(applicationTitle(), withFullStop(message), MessageIcon::Error);
    } catch (...) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    }
}

void reportFileProblem(const QString& message) noexcept {
    try {
        log(message);
        prompts().message(applicationTitle(), withFullStop(message), MessageIcon::Warning);
    } catch (...) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    }
}

void reportCurrentException() noexcept {
    try {
        throw;
    } catch (const InputError& e) {
        reportInputError(QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        reportUnhandledError(QString::fromUtf8(e.what()));
    } catch (...) {
        reportUnhandledError(QStringLiteral("Unknown error"));
    }
}
