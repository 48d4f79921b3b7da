#include "app/clipped_controls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QWidget>

namespace {

QString describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

bool isFormControl(const QWidget& widget, const QWidget& window) {
    const QString name = widget.objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_")) && widget.isVisibleTo(&window);
}

// The room the control needs for what it shows; an empty size needs no check.
QSize neededSize(const QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        if (label->text().isEmpty())
            return label->frameWidth() > 0 ? label->minimumSizeHint() : QSize();
        if (label->wordWrap())
            return QSize(0, label->heightForWidth(label->width()));
        return label->minimumSizeHint();
    }
    if (const auto* button = qobject_cast<const QPushButton*>(&widget)) {
        // The style's own minimum width for buttons is a preference, not a need: the
        // text and the button's margins must fit.
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
        return QSize(text.width() + margin, text.height() + 4);
    }
    if (qobject_cast<const QCheckBox*>(&widget) || qobject_cast<const QRadioButton*>(&widget))
        return widget.sizeHint();
    if (qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QComboBox*>(&widget))
        return QSize(0, widget.minimumSizeHint().height());
    if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) {
        // The title and a few pixels of frame on either side.
        const QSize title = group->fontMetrics().size(Qt::TextShowMnemonic, group->title());
        return QSize(title.width() + 8, 0);
    }
    return {};
}

} // namespace

QStringList clippedControls(const QWidget& window) {
    QStringList found;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!isFormControl(*widget, window))
            continue;
        const QWidget* parent = widget->parentWidget();
        if (parent && !parent->rect().contains(widget->geometry()))
            found << widget->objectName() + ": " + describe(widget->geometry()) +
                         " reaches past its parent " + parent->objectName() + " (" +
                         describe(parent->rect()) + ")";
        const QSize needed = neededSize(*widget);
        if (needed.width() > widget->width() || needed.height() > widget->height())
            found << widget->objectName() + ": " + describe(widget->geometry()) + " needs " +
                         QString::number(needed.width()) + "x" + QString::number(needed.height());
    }
    return found;
}
