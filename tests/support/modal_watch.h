#pragma once

#include <QApplication>
#include <QObject>
#include <QTimer>

// Acts on the next modal window of type T as soon as it is up and active, as a user
// would act on it: a dialog run with exec() blocks the test until then. The watch is a
// child of `owner` and ends with it, so a dialog that never opens leaves no timer behind.
template <class T, class Action> QTimer* onNextModal(QObject* owner, Action action) {
    auto* timer = new QTimer(owner);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        // Until the platform's activation arrives, the focus is still in the window below.
        if (!window || !window->isActiveWindow())
            return;
        timer->stop();
        timer->deleteLater();
        action(*window);
    });
    timer->start();
    return timer;
}
