#pragma once

#include <QObject>

class QCoreApplication;

// Enter on a focused push button clicks it, as Space does, in every window. Buttons of
// dialogs do so already; this gives the same to the buttons of the other windows.
class EnterClicksFocusedButton : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

void installEnterClicksFocusedButton(QCoreApplication& app);
