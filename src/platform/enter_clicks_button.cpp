#include "platform/enter_clicks_button.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

bool EnterClicksFocusedButton::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto* button = qobject_cast<QPushButton*>(watched);
    // An auto-default button (every button of a dialog) clicks itself on Enter.
    if (!button || !button->hasFocus() || !button->isEnabled() || button->autoDefault())
        return false;
    button->click();
    return true;
}

void installEnterClicksFocusedButton(QCoreApplication& app) {
    app.installEventFilter(new EnterClicksFocusedButton(&app));
}
