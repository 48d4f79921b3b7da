#include "app/termination.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace {
bool requested = false;
}

void RequestTermination() {
    requested = true;
    // Queued, so a modal dialog that asked can still close normally first.
    if (auto* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

bool TerminationRequested() {
    return requested;
}

void ResetTermination() {
    requested = false;
}
