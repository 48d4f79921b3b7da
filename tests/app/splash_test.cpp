#include "app/splash.h"
#include "app/version_window_support.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QPointer>

namespace {
class SplashTest : public VersionWindowTest {
protected:
    // Gone for good: closed and freed.
    static bool freed(const QPointer<TfrmSplash>& splash) {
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
        if (splash)
            splash->close();
    }
}

TEST_F(SplashTest, EachClosesByItselfAfterThreeSeconds) {
    QElapsedTimer clock;
    clock.start();
    QPointer<TfrmSplash> first = showSplash();
    QPointer<TfrmSplash> second = showSplash();
    EXPECT_TRUE(QTest::qWaitFor([&] { return freed(first); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return freed(second); }, 5000));
    EXPECT_GE(clock.elapsed(), TfrmSplash::kShowMilliseconds - 50);
}

TEST_F(SplashTest, UnreadableVersionIsReportedAndShownAsUnknown) {
    const ResourceModule empty;
    setVersionModuleForTests(&empty);
    QPointer<TfrmSplash> splash = showSplash();
    EXPECT_EQ(child<QLabel>(*splash, "lblVersion")->text(), "Version ??");
    EXPECT_EQ(prompts->asked(PromptKind::Error).size(), 1u);
    splash->close();
    EXPECT_TRUE(freed(splash));
}
} // namespace
