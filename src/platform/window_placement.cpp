/*
 * Keeps a top-level window's place through an event filter installed on that window. restore()
 * sets the first bounds and records them. After that, Move and Resize events refresh
 * normalBounds_, but only while the window is visible and in its normal state, so a maximised
 * window keeps the bounds it comes back to. The first Move after showing that reveals a frame
 * schedules keepOnScreens() once. boundsToStore() reads either the live frame bounds or the
 * recorded ones. The object is parented to the window and is deleted with it.
 */
#include "platform/window_placement.h"

#include "platform/guard.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {
StoredBounds storedBounds(const QRect& bounds) {
    return {bounds.left(), bounds.top(), bounds.width(), bounds.height()};
}
} // namespace

// The QObject parent is the watched window, so the filter lives exactly as long as the window.
WindowPlacement::WindowPlacement(QWidget& window) : QObject(&window), window_(window) {
    window_.installEventFilter(this);
}

void WindowPlacement::restore(const std::optional<StoredBounds>& stored, QSize firstStart) {
    QRect bounds;
    if (stored) {
        // Empty margins are passed because the frame is not known before showing; keepOnScreens()
        // refits once it is reported.
        bounds = fitTopLevelOnScreens(*stored, QMargins());
    } else {
        const QScreen* screen = window_.screen();
        const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 640, 480);
        // Example: a 1920x1080 area at (0, 0) and firstStart 800x600 give bounds with top-left
        // (560, 240).
        bounds = QRect(QPoint(0, 0), firstStart.boundedTo(area.size()));
        bounds.moveCenter(area.center());
    }
    window_.move(bounds.topLeft());
    window_.resize(bounds.size());
    // Recorded here directly, because keepNormalBounds() ignores the moves of a window that is not
    // yet visible.
    normalBounds_ = bounds;
}

StoredBounds WindowPlacement::boundsToStore() const {
    // Qt's own normal geometry cannot serve, as it is sometimes the frame's place and
    // sometimes the client area's.
    return storedBounds(placedByBounds() ? frameBoundsOf(window_) : normalBounds_);
}

void WindowPlacement::keepOnScreens() {
    if (!placedByBounds())
        return;
    placeTopLevel(window_, fitTopLevelOnScreens(storedBounds(frameBoundsOf(window_)),
                                                frameMarginsOf(window_)));
}

void WindowPlacement::makeRoomFor(const QMdiSubWindow& child) {
    const QMdiArea* area = child.mdiArea();
    if (!area || window_.isMaximized() || window_.isFullScreen())
        return;
    const QRect wanted = child.geometry();
    // How far the child reaches past the area's right edge. Example: area width 600 and child
    // right() 699 give wider = 100; zero or negative means it already fits.
    const int wider = wanted.right() + 1 - area->width();
    const int taller = wanted.bottom() + 1 - area->height();
    if (wider <= 0 && taller <= 0)
        return;
    // Grown, but never beyond the screen: the MDI area's scroll bars reach the rest.
    const QPoint frame = window_.frameGeometry().topLeft();
    // Both overflows are clamped at 0 so the window only grows. The client width and height are
    // used because the stored form holds the client size.
    placeTopLevel(window_,
                  fitTopLevelOnScreens({frame.x(), frame.y(), window_.width() + std::max(0, wider),
                                        window_.height() + std::max(0, taller)},
                                       frameMarginsOf(window_)));
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
    // Returning false on every path lets each event still reach the window itself.
    if (watched != &window_)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        shown_ = true;
        break;
    case QEvent::Move:
        keepNormalBounds();
        // Most window managers add their frame after the window is shown: once it is
        // known, the whole frame is brought onto the screen.
        if (shown_ && !frameSeen_ && window_.frameGeometry() != window_.geometry()) {
            // Set once, so only the first frame report triggers the deferred refit.
            frameSeen_ = true;
            // Deferred to the event loop with this as context, so the call is dropped if the
            // placement is destroyed first and runs after the move has been handled.
            QTimer::singleShot(0, this, guardedSlot([this] { keepOnScreens(); }));
        }
        break;
    case QEvent::Resize:
        keepNormalBounds();
        break;
    default:
        break;
    }
    return false;
}

bool WindowPlacement::placedByBounds() const {
    // Any one of the three states means the window's own geometry is not its normal place.
    return !(window_.windowState() &
             (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

void WindowPlacement::keepNormalBounds() {
    // Ignores hidden and non-normal windows, so the bounds a maximised window returns to are not
    // overwritten.
    if (window_.isVisible() && placedByBounds())
        normalBounds_ = frameBoundsOf(window_);
}
