/*
 * This is a frameless, always-on-top start-up window that shows a scaled picture, a white title
 * and the version line. It closes after kShowMilliseconds, or on a left click on the panel or the
 * picture. One event filter on all four children decides which presses count. The timer and the
 * click both end in close(), and WA_DeleteOnClose then frees the widget. showSplash creates the
 * window and forces a paint before start-up goes on.
 */
#include "app/splash.h"

#include "app/dialogfields.h"
#include "app/pictures.h"
#include "app/versionlabel.h"
#include "platform/guard.h"
#include "ui_splash.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>

namespace {
// The splash's face where it is installed, else a serif that is.
QFont splashFont(const QFont& base, int pixels, bool bold) {
    QFont font = base;
    // Families are tried in this order; the last is the fallback serif.
    font.setFamilies(
        {"Copperplate Gothic Bold", "Copperplate Gothic", "Copperplate", "DejaVu Serif"});
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void whiteText(QWidget* label, int pixels, bool bold) {
    label->setFont(splashFont(label->font(), pixels, bold));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
}
} // namespace

TfrmSplash::TfrmSplash()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      ui(std::make_unique<Ui::TfrmSplash>()), Timer1(new QTimer(this)) {
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // The window takes the size of the panel as designed.
    setFixedSize(ui->Panel1->size());
    // The picture is scaled into the icon's box with its aspect ratio kept.
    ui->ProgramIcon->setPixmap(
        QPixmap(splashPicturePath)
            .scaled(ui->ProgramIcon->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    whiteText(ui->Label1, 27, true);
    whiteText(ui->lblVersion, 15, false);
    // The panel and the picture close the window; the two texts take their clicks
    // so that they do not reach the panel beneath.
    for (QObject* item : {static_cast<QObject*>(ui->Panel1), static_cast<QObject*>(ui->ProgramIcon),
                          static_cast<QObject*>(ui->Label1), static_cast<QObject*>(ui->lblVersion)})
        item->installEventFilter(this);
    Timer1->setInterval(kShowMilliseconds);
    // A coarse timer may fire up to 5% early.
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, guardedSlot([this] { Timer1Timer(); }));
    centreOnScreen(this);
    // The version text is filled in before the timer starts counting.
    guarded([this] { FormCreate(); });
    Timer1->start();
}

TfrmSplash::~TfrmSplash() = default;

void TfrmSplash::FormCreate() {
    showProgramVersion(ui->lblVersion);
}

// Presses and double clicks on the panel and the picture go on to QWidget's default handling; on
// the two texts they are swallowed.
bool TfrmSplash::eventFilter(QObject* watched, QEvent* event) {
    const bool isText = watched == ui->Label1 || watched == ui->lblVersion;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return isText;
    case QEvent::MouseButtonRelease: {
        if (isText)
            return true;
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* widget = static_cast<QWidget*>(watched);
        // A click counts only when the left button is released inside the widget, so pressing and
        // then dragging off cancels it.
        if (mouse->button() == Qt::LeftButton &&
            widget->rect().contains(mouse->position().toPoint()))
            guarded([this] { FormClick(); });
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void TfrmSplash::FormClick() {
    // The timer is stopped so it cannot fire again while the close's deferred deletion is pending.
    Timer1->stop();
    close();
}

void TfrmSplash::Timer1Timer() {
    close();
}

TfrmSplash* showSplash() {
    auto* splash = new TfrmSplash;
    splash->show();
    splash->raise();
    splash->repaint();
    // Painted at once, before the program goes on with its start-up.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return splash;
}
