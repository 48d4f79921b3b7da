#pragma once

#include <QApplication>

// The program's application object. Its notify is the last net for an
// exception that escaped a handler not run through guarded().
class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
