#include "app/dialogfields.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace {
class SelectForEdit : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            auto* edit = static_cast<QLineEdit*>(watched);
            edit->selectAll();
            // A mouse click that gave the focus places the cursor after this event;
            // select again once it has.
            QTimer::singleShot(0, edit, &QLineEdit::selectAll);
        }
        return false;
    }
};

constexpr Qt::WindowStates OtherThanNormal =
    Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

// Takes a window out of the given states as soon as it enters one of them.
class RefuseStates : public QObject {
public:
    RefuseStates(QWidget* window, Qt::WindowStates refused) : QObject(window), refused_(refused) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange) {
            auto* window = static_cast<QWidget*>(watched);
            if (window->windowState() & refused_)
                // Not from within the change itself: the platform window is still in it.
                QTimer::singleShot(0, window, [window, refused = refused_] {
                    window->setWindowState(window->windowState() & ~refused);
                    if (window->isVisible())
                        window->activateWindow();
                });
        }
        return false;
    }

private:
    Qt::WindowStates refused_;
};
} // namespace

void installSelectForEdit(QLineEdit* edit) {
    edit->installEventFilter(new SelectForEdit(edit));
}

QButtonGroup* makeRadioGroup(QWidget* owner, std::initializer_list<QRadioButton*> items) {
    auto* group = new QButtonGroup(owner);
    int id = 0;
    for (QRadioButton* item : items)
        group->addButton(item, id++);
    // Tab enters the group at its checked item; the arrow keys move within it.
    const auto tabToChecked = [group] {
        for (QAbstractButton* item : group->buttons())
            item->setFocusPolicy(item->isChecked() || !group->checkedButton() ? Qt::StrongFocus
                                                                              : Qt::ClickFocus);
    };
    QObject::connect(group, &QButtonGroup::buttonToggled, group, tabToChecked);
    tabToChecked();
    return group;
}

void setRadioIndex(QButtonGroup* group, int index) {
    const int last = static_cast<int>(group->buttons().size()) - 1;
    if (QAbstractButton* item = group->button(std::clamp(index, 0, last)))
        item->setChecked(true);
}

void keepCloseBoxOnly(QWidget* dialog) {
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    dialog->installEventFilter(new RefuseStates(dialog, OtherThanNormal));
}

void makeSizeableDialog(QWidget* dialog) {
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                           Qt::WindowCloseButtonHint);
    dialog->installEventFilter(new RefuseStates(dialog, Qt::WindowMinimized));
}

void makeFixedDialog(QWidget* dialog) {
    keepCloseBoxOnly(dialog);
    dialog->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    dialog->setFixedSize(dialog->size());
}

void centreOnScreen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}
