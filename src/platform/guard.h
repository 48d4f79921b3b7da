#pragma once

#include "platform/error_handler.h"

#include <concepts>
#include <utility>

// Every handler of ours (command, slot, timer, window event, window creation)
// runs its body through guarded(), so that no exception unwinds through Qt's
// frames: what escapes goes to the application-wide handler and the handler's
// remaining steps are abandoned. Returns false when the body failed.
template <class F> bool guarded(F&& body) noexcept {
    try {
        std::forward<F>(body)();
        return true;
    } catch (...) {
        reportCurrentException();
        return false;
    }
}

// A slot for QObject::connect that runs f through guarded(). It takes as many
// of the signal's arguments as f accepts.
template <class F> auto guardedSlot(F f) {
    return [f = std::move(f)]<class... Args>(
        Args && ... args) mutable requires std::invocable<F&, Args...> {
        guarded([&] { f(std::forward<Args>(args)...); });
    };
}
