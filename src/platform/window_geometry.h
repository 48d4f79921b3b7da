#pragma once

#include <QMargins>
#include <QRect>

class QMdiSubWindow;
class QWidget;

// A window's bounds as the settings file gives them back: whatever a hand-edited or
// damaged file holds, negative and huge values included.
struct StoredBounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const StoredBounds&) const = default;
};

// `wanted` brought inside `area`: the size capped to the area (and raised to at least
// `minimum` while the area allows), then the position moved as little as needed for the
// whole rectangle to lie inside. Computed in 64 bits, so no stored value overflows.
QRect fitIntoArea(const StoredBounds& wanted, const QRect& area, QSize minimum = {});

// A top-level window stored as its frame's position and its client size, fitted onto the
// available area of the screen its title bar is on (the primary screen when it is on
// none). `frame` is the window manager's border around the client area. Returns the same
// form: the frame's top-left and the client size.
QRect fitTopLevelOnScreens(const StoredBounds& stored, const QMargins& frame);

// The window manager's border around a top-level window's client area; empty until the
// window manager has reported it.
QMargins frameMarginsOf(const QWidget& window);

// A top-level window's frame position and client size, the form the settings file holds.
QRect frameBoundsOf(const QWidget& window);

// Places a top-level window by its frame's position and its client size, also before the
// window manager has reported its frame.
void placeTopLevel(QWidget& window, const QRect& bounds);

// Restores an MDI child from its stored bounds (its geometry within the MDI area), kept
// inside a screen-sized area at the MDI area's origin: a child can be scrolled to, never
// sized beyond what the screen can show.
void restoreChildGeometry(QMdiSubWindow& child, const StoredBounds& stored);

// Places an MDI child that has no stored place: wholly inside the part of its MDI area
// that can be seen on the screen, its size capped to that part. An area not yet shown
// has no such part; the child is then kept as a restored one is.
void placeChildInView(QMdiSubWindow& child, const StoredBounds& wanted);
