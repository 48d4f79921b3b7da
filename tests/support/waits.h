#pragma once

#include <QCoreApplication>
#include <QMetaMethod>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

// The limit of every wait for a state. The tests share a busy machine, and a wait ends as
// soon as its state is reached, so only a failing test ever waits this long.
inline constexpr int kStateWaitMs = 60000;

// Makes the window the active one and waits until it is. An activation the platform still
// has queued is handled before this returns, so none arrives later in the middle of a test.
inline bool activate(QWidget& window) {
    window.activateWindow();
    const bool active = QTest::qWaitFor([&] { return window.isActiveWindow(); }, kStateWaitMs);
    QCoreApplication::processEvents();
    return active && window.isActiveWindow();
}

// Runs the running timer's next tick now: a test waits for no real interval.
inline void fire(QTimer& timer) {
    if (!timer.isActive())
        ADD_FAILURE() << "the timer " << timer.objectName().toStdString() << " does not run";
    QMetaMethod::fromSignal(&QTimer::timeout).invoke(&timer);
}
