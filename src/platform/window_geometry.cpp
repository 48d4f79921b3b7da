/*
 * Fits stored window rectangles into an area and places windows by the result. Every fit goes
 * through fitRect, which treats each axis on its own with fitSpan in 64-bit arithmetic. The public
 * functions differ only in which area they choose. For a top-level window it is the available area
 * of the screen whose title-bar strip overlaps most. For a restored MDI child it is a screen-sized
 * room at the MDI area's origin. For a new MDI child it is the part of the viewport that lies on
 * its screen. Top-level bounds keep the settings form of frame top-left plus client size:
 * fitTopLevelOnScreens adds the frame margins before fitting and takes them off after.
 */
#include "platform/window_geometry.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdint>

namespace {
// One axis of a rectangle; 64-bit fields let a stored int position plus a stored int length be
// summed without overflow.
struct Span {
    std::int64_t start;
    std::int64_t length;
};

// Fits one axis: the length is raised to the minimum, then capped to the area, so the area wins
// over the minimum; then the start moves as little as needed. Example: start 900, length 300, area
// 0..1000 gives length 300 and start clamp(900, 0, 700) = 700.
Span fitSpan(std::int64_t start, std::int64_t length, std::int64_t minimum, std::int64_t areaStart,
             std::int64_t areaLength) {
    length = std::clamp(std::max(length, minimum), std::int64_t{0}, areaLength);
    // Because the length was capped to areaLength, the upper bound here is not below areaStart for
    // a non-negative area length.
    start = std::clamp(start, areaStart, areaStart + areaLength - length);
    return {start, length};
}

// Every value of the result lies within the area, which itself fits in int.
QRect fitRect(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height,
              const QRect& area, QSize minimum) {
    // The axes are fitted independently, so a rectangle off to the right keeps its top unchanged.
    const Span x = fitSpan(left, width, minimum.width(), area.left(), area.width());
    const Span y = fitSpan(top, height, minimum.height(), area.top(), area.height());
    return QRect(static_cast<int>(x.start), static_cast<int>(y.start), static_cast<int>(x.length),
                 static_cast<int>(y.length));
}

// Length of the intersection of [start, start+length) with the area, or 0 when they are disjoint.
// Example: start 10, length 100 against area 50, length 200 gives 110 - 50 = 60.
std::int64_t overlap(std::int64_t start, std::int64_t length, std::int64_t areaStart,
                     std::int64_t areaLength) {
    const std::int64_t from = std::max(start, areaStart);
    const std::int64_t to = std::min(start + length, areaStart + areaLength);
    return std::max<std::int64_t>(to - from, 0);
}

// Picks the screen by the overlap area of the title-bar strip, not of the whole window, so a
// window whose body hangs off a screen still belongs to the screen its title bar is on.
const QScreen* screenOfTitleBar(const StoredBounds& stored, const QMargins& frame) {
    // The strip the title bar takes: the frame's whole width, its top border high.
    const std::int64_t width =
        std::max<std::int64_t>(std::int64_t{stored.width} + frame.left() + frame.right(), 1);
    // Both sizes are at least 1 so the strip has an area even with empty margins, as restore()
    // passes before the frame is known, or with a zero stored width.
    const std::int64_t height = std::max(frame.top(), 1);
    const QScreen* best = nullptr;
    std::int64_t bestShare = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        const std::int64_t share = overlap(stored.left, width, area.left(), area.width()) *
                                   overlap(stored.top, height, area.top(), area.height());
        // A strict comparison keeps the first screen among equal shares, and leaves best null when
        // no screen overlaps at all.
        if (share > bestShare) {
            best = screen;
            bestShare = share;
        }
    }
    // The primary screen may itself be null when there are no screens; availableArea covers that
    // case.
    return best ? best : QGuiApplication::primaryScreen();
}

// Without any screen there is nothing to measure against; a small area keeps windows usable.
QRect availableArea(const QScreen* screen) {
    return screen ? screen->availableGeometry() : QRect(0, 0, 640, 480);
}
} // namespace

QRect fitIntoArea(const StoredBounds& wanted, const QRect& area, QSize minimum) {
    return fitRect(wanted.left, wanted.top, wanted.width, wanted.height, area, minimum);
}

// Example: frame (8, 30, 8, 8) and client 800x600 make a 816x638 outer rectangle to fit. The
// minimum of frame plus 1 keeps the client at least 1x1 after the frame is taken off.
QRect fitTopLevelOnScreens(const StoredBounds& stored, const QMargins& frame) {
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    // The stored size is the client's; the whole frame must fit.
    const QRect outer = fitRect(stored.left, stored.top, std::int64_t{stored.width} + frameWidth,
                                std::int64_t{stored.height} + frameHeight,
                                availableArea(screenOfTitleBar(stored, frame)),
                                QSize(frameWidth + 1, frameHeight + 1));
    // The fitted top-left is the frame's position, so only the size loses the margins.
    return QRect(outer.topLeft(), outer.size().shrunkBy(frame));
}

// QRect's right() and bottom() are inclusive on both rectangles, so their differences equal those
// of the exclusive edges. Before the window manager reports a frame, both geometries coincide and
// every margin is 0.
QMargins frameMarginsOf(const QWidget& window) {
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
}

QRect frameBoundsOf(const QWidget& window) {
    // Mixes the frame's position with the client's size, which is exactly the form the settings
    // file stores.
    return QRect(window.frameGeometry().topLeft(), window.size());
}

void placeTopLevel(QWidget& window, const QRect& bounds) {
    // Returning early when nothing changes avoids sending needless move and resize events to the
    // window's event filters.
    if (bounds == frameBoundsOf(window))
        return;
    window.resize(bounds.size());
    window.move(bounds.topLeft());
    // After a resize Qt places a native window by its client area, and before the window
    // manager reports the frame it takes the client area for the frame: the frame's place
    // is given once more, as such.
    if (QWindow* handle = window.windowHandle())
        handle->setFramePosition(bounds.topLeft());
}

void restoreChildGeometry(QMdiSubWindow& child, const StoredBounds& stored) {
    // The room has the size of the child's screen at the MDI area's origin, so a child can lie in
    // scrolled-to parts of the area but never be larger than a screen.
    const QRect room(QPoint(0, 0), availableArea(child.screen()).size());
    child.setGeometry(fitIntoArea(stored, room, child.minimumSizeHint()));
}

// The screen's available geometry is mapped into viewport coordinates and intersected with the
// viewport's rectangle, leaving only the part that can actually be seen.
void placeChildInView(QMdiSubWindow& child, const StoredBounds& wanted) {
    const QMdiArea* area = child.mdiArea();
    const QWidget* viewport = area ? area->viewport() : nullptr;
    QRect visible;
    if (viewport && viewport->isVisible()) {
        visible = viewport->rect();
        if (const QScreen* screen = viewport->screen()) {
            const QRect available = screen->availableGeometry();
            visible &= QRect(viewport->mapFromGlobal(available.topLeft()), available.size());
        }
    }
    // The rectangle stays empty when there is no MDI area, its viewport is hidden, or the viewport
    // lies off its screen.
    if (visible.isEmpty()) {
        restoreChildGeometry(child, wanted);
        return;
    }
    // No minimum is passed here, so in a small view the child may be made smaller than its size
    // hint.
    child.setGeometry(fitIntoArea(wanted, visible));
}
