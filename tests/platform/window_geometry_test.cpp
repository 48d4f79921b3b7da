/*
 * Checks the window placement helpers against one fixed area and against the primary screen's
 * available geometry. A table of stored bounds is fitted into an 800 by 600 area at (10, 20); a
 * top-level window is fitted with a frame around its client size; and an MDI child is restored
 * inside its area.
 */
#include "platform/window_geometry.h"
#include "support/qt_printers.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <gtest/gtest.h>

#include <climits>

namespace {
// One table row: the bounds as stored, the rectangle fitIntoArea must return for them, and a name
// that labels a failing row.
struct FitCase {
    const char* name;
    StoredBounds wanted;
    QRect expected;
};

TEST(WindowGeometry, StoredBoundsAreBroughtInsideTheArea) {
    // The area spans x 10 to 810 and y 20 to 620, so every expected rectangle lies within those
    // edges.
    const QRect area(10, 20, 800, 600);
    const QSize minimum(100, 30);
    // For "huge position" the window keeps its size and lands at the far corner: x = 810 − 300 =
    // 510 and y = 620 − 200 = 420. For "off the right edge", 700 + 300 passes 810, so x moves back
    // to 510.
    const FitCase cases[] = {
        {"fits: unchanged", {50, 60, 400, 300}, QRect(50, 60, 400, 300)},
        {"whole area", {10, 20, 800, 600}, QRect(10, 20, 800, 600)},
        {"too large: capped", {10, 20, 5000, 4000}, QRect(10, 20, 800, 600)},
        {"huge everything", {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, QRect(10, 20, 800, 600)},
        {"huge position", {INT_MAX, INT_MAX, 300, 200}, QRect(510, 420, 300, 200)},
        {"far negative", {INT_MIN, INT_MIN, 300, 200}, QRect(10, 20, 300, 200)},
        {"off the right edge", {700, 60, 300, 200}, QRect(510, 60, 300, 200)},
        {"above the top", {50, -40, 300, 200}, QRect(50, 20, 300, 200)},
        {"negative size", {50, 60, INT_MIN, -5}, QRect(50, 60, 100, 30)},
        {"zero size", {50, 60, 0, 0}, QRect(50, 60, 100, 30)},
    };
    for (const FitCase& c : cases)
        EXPECT_EQ(fitIntoArea(c.wanted, area, minimum), c.expected) << c.name;
}

TEST(WindowGeometry, TopLevelFrameFitsAndAFittingWindowStays) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QMargins frame(1, 20, 1, 1);
    // Frame position and client size, as stored.
    EXPECT_EQ(fitTopLevelOnScreens({40, 98, 500, 300}, frame), QRect(40, 98, 500, 300));
    const QRect huge = fitTopLevelOnScreens({INT_MAX, INT_MAX, INT_MAX, INT_MAX}, frame);
    // With a frame of 1 at the sides and 20 + 1 in height, the shrunk client size plus the frame
    // fills the available screen exactly.
    EXPECT_EQ(huge, QRect(screen.topLeft(), screen.size().shrunkBy(frame)));
    // A title bar above the screen comes down onto it.
    EXPECT_EQ(fitTopLevelOnScreens({40, -20, 500, 300}, frame).topLeft(), QPoint(40, screen.top()));
}

TEST(WindowGeometry, ChildIsRestoredWithinAScreenSizedArea) {
    QMdiArea area;
    auto* child = area.addSubWindow(new QWidget);
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    restoreChildGeometry(*child, {INT_MAX, INT_MAX, INT_MAX, INT_MAX});
    // The child's area here is the screen-sized one, so oversized bounds become the whole
    // available screen size at the origin.
    EXPECT_EQ(child->geometry(), QRect(QPoint(0, 0), screen));
    restoreChildGeometry(*child, {30, 40, 344, 186});
    EXPECT_EQ(child->geometry(), QRect(30, 40, 344, 186));
}
} // namespace
