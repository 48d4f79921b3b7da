/*
 * Catches what escapes event delivery, hands it to the application-wide handler and reports the
 * event as unhandled.
 */
#include "platform/guarded_application.h"

#include "platform/error_handler.h"

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportCurrentException();
        return false;
    }
}
