#include "model/messages.h"

#include <iostream>
#include <utility>

namespace {
MessageHook& currentHook() {
    static MessageHook hook;
    return hook;
}
} // namespace

void SetMessageHook(MessageHook hook) {
    currentHook() = std::move(hook);
}

void ShowMessage(const std::string& text, const std::string& caption) {
    if (const auto& hook = currentHook()) {
        hook(caption, text);
        return;
    }
    std::cerr << (caption.empty() ? "" : caption + ": ") << text << '\n';
}
