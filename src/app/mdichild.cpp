#include "app/mdichild.h"

#include "app/settings_keys.h"
#include "platform/guard.h"
#include "platform/settings_file.h"
#include "platform/window_geometry.h"

#include <QAction>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <optional>

QTimer* startRedrawTimer(QWidget* owner, const QString& name, std::function<void()> tick) {
    auto* timer = new QTimer(owner);
    timer->setObjectName(name);
    timer->setInterval(1000);
    QObject::connect(timer, &QTimer::timeout, owner, guardedSlot(std::move(tick)));
    timer->start();
    return timer;
}

ChildGeometry::ChildGeometry(QMdiSubWindow* subWindow, const WindowKeys& keys)
    : QObject(subWindow), subWindow_(subWindow), keys_(keys),
      normalGeometry_(subWindow->geometry()) {
    subWindow_->installEventFilter(this);
}

MdiChild::MdiChild(QWidget* content, QMdiArea* area, ChildWindowLinks links, const WindowKeys& keys)
    : QObject(content), links_(std::move(links)) {
    subWindow_ = area->addSubWindow(content);
    subWindow_->setAttribute(Qt::WA_DeleteOnClose);
    subWindow_->setWindowTitle(content->windowTitle());
    subWindow_->installEventFilter(this);
    geometry_ = new ChildGeometry(subWindow_, keys);
    connect(area, &QMdiArea::subWindowActivated, this, guardedSlot([this](QMdiSubWindow* w) {
                if (w && w == subWindow_ && links_.activated)
                    links_.activated();
            }));
    if (links_.window)
        links_.window->setVisible(true);
}

void ChildGeometry::restore(const SettingsFile& file, bool fitContent) {
    // A key that is missing or no whole number counts as not stored.
    auto stored = [&file](const SettingKey<int>& key) -> std::optional<int> {
        constexpr int none = std::numeric_limits<int>::min();
        const int value = file.read(key, none);
        return value == none ? std::nullopt : std::optional<int>(value);
    };
    const std::optional<int> top = stored(keys_.Top);
    const std::optional<int> left = stored(keys_.Left);
    const std::optional<int> height = stored(keys_.Height);
    const std::optional<int> width = stored(keys_.Width);
    StoredBounds wanted{
        left.value_or(keys_.Left.defaultValue), top.value_or(keys_.Top.defaultValue),
        width.value_or(keys_.Width.defaultValue), height.value_or(keys_.Height.defaultValue)};
    if (fitContent) {
        const QSize hint = subWindow_->sizeHint();
        if (!width)
            wanted.width = std::max(wanted.width, hint.width());
        if (!height)
            wanted.height = std::max(wanted.height, hint.height());
    }
    if (top && left)
        // A hand-edited or damaged size or position still opens where it can be seen.
        restoreChildGeometry(*subWindow_, wanted);
    else
        placeChildInView(*subWindow_, wanted);
    normalGeometry_ = subWindow_->geometry();
    if (file.read(keys_.WindowState))
        subWindow_->setWindowState(subWindow_->windowState() | Qt::WindowMaximized);
    else
        subWindow_->setWindowState(subWindow_->windowState() & ~Qt::WindowMaximized);
}

SettingsBatch& ChildGeometry::store(SettingsBatch& batch) const {
    const bool maximised = subWindow_->isMaximized();
    // A maximised window comes back where it stood before it was maximised.
    const QRect bounds = maximised ? normalGeometry_ : subWindow_->geometry();
    return writeWindowKeys(batch, keys_, bounds, maximised);
}

bool ChildGeometry::eventFilter(QObject* watched, QEvent* event) {
    if (watched == subWindow_ &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
        !subWindow_->isMaximized() && !subWindow_->isMinimized())
        normalGeometry_ = subWindow_->geometry();
    return false;
}

void MdiChild::close() {
    // The commands follow even when the settings cannot be written.
    guarded([this] {
        SettingsBatch batch(links_.settingsFileName);
        geometry_->store(batch);
        if (storeSettings)
            storeSettings(batch);
        batch.commit();
    });
    if (links_.view && links_.view->isChecked())
        links_.view->setChecked(false);
    if (links_.window)
        links_.window->setVisible(false);
    if (closed)
        closed();
}

bool MdiChild::eventFilter(QObject* watched, QEvent* event) {
    if (watched == subWindow_ && event->type() == QEvent::Close && !closing_) {
        closing_ = true;
        close();
    }
    return false;
}
