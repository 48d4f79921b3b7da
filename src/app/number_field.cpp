#include "app/number_field.h"

#include "model/format_settings.h"
#include "platform/guard.h"
#include "platform/prompts.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

#include <optional>

namespace {

class NumberField : public QObject {
public:
    NumberField(QLineEdit* edit, NumberKeys keys) : QObject(edit), edit_(edit), keys_(keys) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What typing `typed` enters, or nothing when the field refuses it.
    std::optional<QString> entered(const QString& typed, bool& holdsMark) const;
    // What `typed` enters over the current selection, or nothing when refused.
    std::optional<QString> typedText(const QString& typed) const;
    bool keyPress(const QKeyEvent* key);
    void paste(QClipboard::Mode mode);
    void contextMenu(const QContextMenuEvent* event);

    QLineEdit* edit_;
    NumberKeys keys_;
};

QString decimalMark() {
    return QString::fromStdString(CurrentFormatSettings().DecimalSeparator);
}

std::optional<QString> NumberField::entered(const QString& typed, bool& holdsMark) const {
    const QString mark = decimalMark();
    if (keys_ != NumberKeys::Integer && (typed == u"." || typed == mark)) {
        if (holdsMark)
            return std::nullopt;
        holdsMark = true;
        return mark;
    }
    if (keys_ == NumberKeys::FreeText)
        return typed;
    if (typed.size() == 1 && typed.at(0) >= u'0' && typed.at(0) <= u'9')
        return typed;
    if (keys_ == NumberKeys::Signed && typed == u"-")
        return typed;
    return std::nullopt;
}

std::optional<QString> NumberField::typedText(const QString& typed) const {
    // A mark inside the selection goes when the typing replaces it.
    QString kept = edit_->text();
    if (edit_->hasSelectedText())
        kept.remove(edit_->selectionStart(), edit_->selectedText().size());
    bool holdsMark = kept.contains(decimalMark());
    QString text;
    for (const QChar c : typed) {
        const std::optional<QString> piece = entered(QString(c), holdsMark);
        if (!piece)
            return std::nullopt;
        text += *piece;
    }
    return text;
}

bool NumberField::keyPress(const QKeyEvent* key) {
    if (key->matches(QKeySequence::Paste)) {
        paste(QClipboard::Clipboard);
        return true;
    }
    const QString typed = key->text();
    if (typed.isEmpty() || !typed.at(0).isPrint() ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const std::optional<QString> text = typedText(typed);
    if (!text) {
        prompts().beep();
        return true;
    }
    if (*text == typed)
        return false;
    edit_->insert(*text);
    return true;
}

void NumberField::paste(QClipboard::Mode mode) {
    if (edit_->isReadOnly())
        return;
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    if (pasted.isEmpty())
        return;
    if (const std::optional<QString> text = typedText(pasted))
        edit_->insert(*text);
    else
        prompts().beep();
}

void NumberField::contextMenu(const QContextMenuEvent* event) {
    QMenu* menu = edit_->createStandardContextMenu();
    // The menu's Paste is the action Qt connected to the edit's paste(); Qt makes that
    // connection by name, so it is found and taken over by name as well.
    for (QAction* action : menu->actions())
        if (QObject::disconnect(action, &QAction::triggered, edit_, &QLineEdit::paste) ||
            QObject::disconnect(action, SIGNAL(triggered()), edit_, SLOT(paste())))
            QObject::connect(action, &QAction::triggered, edit_,
                             guardedSlot([this] { paste(QClipboard::Clipboard); }));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

bool NumberField::eventFilter(QObject* watched, QEvent* event) {
    if (watched != edit_)
        return false;
    bool handled = false;
    guarded([&] {
        switch (event->type()) {
        case QEvent::KeyPress:
            handled = keyPress(static_cast<QKeyEvent*>(event));
            break;
        case QEvent::ContextMenu:
            contextMenu(static_cast<QContextMenuEvent*>(event));
            handled = true;
            break;
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::MiddleButton &&
                QGuiApplication::clipboard()->supportsSelection() &&
                edit_->rect().contains(mouse->position().toPoint())) {
                edit_->deselect();
                paste(QClipboard::Selection);
                handled = true;
            }
            break;
        }
        default:
            break;
        }
    });
    return handled;
}

} // namespace

void installNumberField(QLineEdit* edit, NumberKeys keys) {
    edit->installEventFilter(new NumberField(edit, keys));
}
