/*
 * Owns the one Prompts in use, created as QtPrompts on the first call; setPrompts swaps it and
 * returns the previous one so a test can put it back.
 */
#include "platform/prompts.h"

#include "model/messages.h"
#include "platform/qt_prompts.h"

#include <utility>

namespace {
std::unique_ptr<Prompts>& current() {
    static std::unique_ptr<Prompts> instance;
    return instance;
}
} // namespace

Prompts& prompts() {
    auto& instance = current();
    if (!instance)
        instance = std::make_unique<QtPrompts>();
    return *instance;
}

std::unique_ptr<Prompts> setPrompts(std::unique_ptr<Prompts> p) {
    return std::exchange(current(), std::move(p));
}

void installModelMessageHook() {
    // prompts() is looked up per message, so a later setPrompts applies.
    SetMessageHook([](const std::string& caption, const std::string& text) {
        prompts().message(QString::fromStdString(caption), QString::fromStdString(text));
    });
}
