#pragma once

#include "support/waits.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>

#include <optional>

// Acts on the next modal window of type T as soon as it is up and active, as a user
// would act on it: a dialog run with exec() blocks the test until then. The watch is a
// child of `owner` and ends with it, so a dialog that never opens leaves no timer behind.
template <class T, class Action> QTimer* onNextModal(QObject* owner, Action action) {
    auto* timer = new QTimer(owner);
    timer->setInterval(5);
    std::optional<QDeadlineTimer> limit; // from the moment the dialog is up
    auto watch = [timer, action, limit]() mutable {
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!window)
            return;
        // Until the platform's activation arrives, the focus is still in the window below.
        if (!window->isActiveWindow()) {
            if (!limit)
                limit = QDeadlineTimer(kStateWaitMs);
            if (!limit->hasExpired())
                return;
            ADD_FAILURE() << "the dialog never became active"; // acted on, so the test ends
        }
        timer->stop();
        timer->deleteLater();
        action(*window);
    };
    QObject::connect(timer, &QTimer::timeout, watch);
    timer->start();
    return timer;
}
