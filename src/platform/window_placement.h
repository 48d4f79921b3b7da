#pragma once

#include "platform/window_geometry.h"

#include <QObject>
#include <QRect>

#include <optional>

class QMdiSubWindow;
class QWidget;

// Where a top-level window with MDI children stands: placed from its stored frame
// position and client size, kept wholly on a screen, grown for a child window, and the
// place a maximised window comes back to. It follows the window's moves and resizes.
class WindowPlacement : public QObject {
    Q_OBJECT
public:
    explicit WindowPlacement(QWidget& window);

    // Places the window at its stored bounds fitted onto the screens or, with none
    // stored, `firstStart` (bounded to the window's screen) centred on that screen.
    void restore(const std::optional<StoredBounds>& stored, QSize firstStart);
    // The frame position and client size to store: those the window shows, or those a
    // maximised, minimised or full-screen window comes back to.
    StoredBounds boundsToStore() const;
    // The whole frame on the screen its title bar is on, unless maximised.
    void keepOnScreens();
    // Grown, never beyond the screen, until `child` fits in its MDI area.
    void makeRoomFor(const QMdiSubWindow& child);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Neither maximised, minimised nor full screen: the window's own place and size show.
    bool placedByBounds() const;
    void keepNormalBounds();

    QWidget& window_;
    bool shown_ = false;
    // The window manager's frame has been reported (it comes after the first showing).
    bool frameSeen_ = false;
    QRect normalBounds_;
};
