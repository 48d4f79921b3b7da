/*
 * Checks the splash window: a frameless, always-on-top splash-type window with picture, program
 * name and version. It closes and is deleted on a click on the picture or border, on its own
 * three-second timer, or when closed. Each test opens splashes through showSplash and watches them
 * with QPointer, which turns null once the widget is deleted.
 */
#include "app/splash.h"
#include "app/version_window_support.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace {
class SplashTest : public VersionWindowTest {
protected:
    // Gone for good: closed and freed.
    static bool freed(const QPointer<TfrmSplash>& splash) {
        // Delivering posted DeferredDelete events first lets a deletion scheduled by closing
        // happen before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return splash.isNull();
    }
};

TEST_F(SplashTest, BorderlessOnTopWithPictureAndVersion) {
    QPointer<TfrmSplash> splash = showSplash();
    EXPECT_TRUE(splash->isVisible());
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(splash->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(splash->windowType(), Qt::SplashScreen) << "no task-bar button";
    EXPECT_EQ(splash->size(), QSize(644, 432));
    EXPECT_EQ(child<QLabel>(*splash, "ProgramIcon")->pixmap().size(), QSize(640, 428));
    auto* version = child<QLabel>(*splash, "lblVersion");
    EXPECT_EQ(version->text(), "Version 3.2.1 build 1430");
    EXPECT_EQ(version->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_FALSE(version->font().bold());
    auto* name = child<QLabel>(*splash, "Label1");
    EXPECT_EQ(name->text(), "Lumivant");
    EXPECT_TRUE(name->font().bold());
    auto* panel = child<QFrame>(*splash, "Panel1");
    EXPECT_EQ(panel->frameShape(), QFrame::Box) << "a single line, no bevel";
    EXPECT_EQ(panel->frameShadow(), QFrame::Plain);
    EXPECT_EQ(panel->lineWidth(), 3);
    splash->close();
    EXPECT_TRUE(freed(splash));
}

TEST_F(SplashTest, ClickOnPictureOrBorderClosesButNotOnTheTexts) {
    // Points are local to each target widget; clicks on either label must leave the splash open.
    struct Case {
        const char* target;
        QPoint at;
        bool closes;
    } const cases[] = {
        {"Label1", QPoint(10, 10), false},
        {"lblVersion", QPoint(200, 10), false},
        {"ProgramIcon", QPoint(320, 300), true},
        {"Panel1", QPoint(1, 1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        QPointer<TfrmSplash> splash = showSplash();
        QTest::mouseClick(child(*splash, c.target), Qt::LeftButton, {}, c.at);
        EXPECT_EQ(freed(splash), c.closes);
        // A splash the case left open is closed so the next case starts with none.
        if (splash)
            splash->close();
    }
}

TEST_F(SplashTest, EachClosesByItselfAfterThreeSeconds) {
    QPointer<TfrmSplash> first = showSplash();
    // Two splashes at once show that each owns its timer: firing the first timer frees only the
    // first.
    QPointer<TfrmSplash> second = showSplash();
    auto* firstTimer = first->findChild<QTimer*>();
    auto* secondTimer = second->findChild<QTimer*>();
    ASSERT_TRUE(firstTimer && secondTimer);
    EXPECT_EQ(firstTimer->interval(), 3000);
    EXPECT_EQ(firstTimer->timerType(), Qt::PreciseTimer); // a coarse one may fire 5% early
    fire(*firstTimer);
    EXPECT_TRUE(freed(first));
    EXPECT_FALSE(freed(second)) << "each closes by its own timer";
    fire(*secondTimer);
    EXPECT_TRUE(freed(second));
}

TEST_F(SplashTest, UnreadableVersionIsReportedAndShownAsUnknown) {
    // An empty resource module gives the splash no version to read.
    const ResourceModule empty;
    setVersionModuleForTests(&empty);
    QPointer<TfrmSplash> splash = showSplash();
    EXPECT_EQ(child<QLabel>(*splash, "lblVersion")->text(), "Version ??");
    EXPECT_EQ(prompts->asked(PromptKind::Error).size(), 1u);
    splash->close();
    EXPECT_TRUE(freed(splash));
}
} // namespace
