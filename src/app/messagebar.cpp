#include "app/messagebar.h"

#include <QChildEvent>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QStatusTipEvent>

MessageBar::MessageBar(QMainWindow& window) : QObject(&window), window_(window) {
    // A normal item of the bar: hidden by the bar while a hint shows, back when it is gone.
    note_ = new QLabel(window.statusBar());
    note_->setObjectName("lblMessageNote");
    window.statusBar()->addWidget(note_, 1);
    window.installEventFilter(this);
}

void MessageBar::setNote(const QString& text) {
    note_->setText(text);
}

QString MessageBar::note() const {
    return note_->text();
}

bool MessageBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_) {
        // A dialog is polished before it first shows; from then on its hints reach the bar.
        if (event->type() == QEvent::ChildPolished)
            if (auto* dialog = qobject_cast<QDialog*>(static_cast<QChildEvent*>(event)->child()))
                dialog->installEventFilter(this);
        return false;
    }
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog)
        return false;
    if (event->type() == QEvent::StatusTip && dialog->isModal()) {
        window_.statusBar()->showMessage(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    // A dialog closed with the pointer over a control leaves no hint behind.
    if (event->type() == QEvent::Hide && dialog->isModal())
        window_.statusBar()->clearMessage();
    return false;
}
