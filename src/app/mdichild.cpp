#include "app/mdichild.h"

#include "platform/guard.h"
#include "platform/settings_file.h"

#include <QAction>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
const QString TopKey = QStringLiteral("Top");
const QString LeftKey = QStringLiteral("Left");
const QString HeightKey = QStringLiteral("Height");
const QString WidthKey = QStringLiteral("Width");
const QString WindowStateKey = QStringLiteral("Window State");
} // namespace

MdiChild::MdiChild(QWidget* content, QMdiArea* area, ChildWindowLinks links, QString section,
                   ChildGeometry defaults)
    : QObject(content), links_(std::move(links)), section_(std::move(section)),
      defaults_(defaults) {
    subWindow_ = area->addSubWindow(content);
    subWindow_->setAttribute(Qt::WA_DeleteOnClose);
    subWindow_->setWindowTitle(content->windowTitle());
    subWindow_->installEventFilter(this);
    normalGeometry_ = subWindow_->geometry();
    connect(area, &QMdiArea::subWindowActivated, this, guardedSlot([this](QMdiSubWindow* w) {
                if (w && w == subWindow_ && links_.activated)
                    links_.activated();
            }));
    if (links_.window)
        links_.window->setVisible(true);
}

void MdiChild::restoreGeometry(const SettingsFile& file) {
    const int top = file.readInt(section_, TopKey, defaults_.top);
    const int left = file.readInt(section_, LeftKey, defaults_.left);
    const int height = file.readInt(section_, HeightKey, defaults_.height);
    const int width = file.readInt(section_, WidthKey, defaults_.width);
    subWindow_->setGeometry(left, top, width, height);
    normalGeometry_ = subWindow_->geometry();
    if (file.readBool(section_, WindowStateKey, false))
        subWindow_->setWindowState(subWindow_->windowState() | Qt::WindowMaximized);
    else
        subWindow_->setWindowState(subWindow_->windowState() & ~Qt::WindowMaximized);
}

void MdiChild::storeGeometry(SettingsFile& file) const {
    const bool maximised = subWindow_->isMaximized();
    // A maximised window comes back where it stood before it was maximised.
    const QRect bounds = maximised ? normalGeometry_ : subWindow_->geometry();
    file.writeInt(section_, TopKey, bounds.top());
    file.writeInt(section_, LeftKey, bounds.left());
    file.writeInt(section_, HeightKey, bounds.height());
    file.writeInt(section_, WidthKey, bounds.width());
    file.writeBool(section_, WindowStateKey, maximised);
}

void MdiChild::close() {
    // The commands follow even when the settings cannot be written.
    guarded([this] {
        SettingsFile file(links_.settingsFileName);
        storeGeometry(file);
        if (storeSettings)
            storeSettings(file);
    });
    if (links_.view && links_.view->isChecked())
        links_.view->setChecked(false);
    if (links_.window)
        links_.window->setVisible(false);
    if (closed)
        closed();
}

bool MdiChild::eventFilter(QObject* watched, QEvent* event) {
    if (watched != subWindow_)
        return false;
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        if (!subWindow_->isMaximized() && !subWindow_->isMinimized())
            normalGeometry_ = subWindow_->geometry();
        break;
    case QEvent::Close:
        if (!closing_) {
            closing_ = true;
            close();
        }
        break;
    default:
        break;
    }
    return false;
}
