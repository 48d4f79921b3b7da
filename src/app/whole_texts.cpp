#include "app/whole_texts.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <algorithm>

namespace {

// The room a control needs for what it shows now; controls without text keep their place.
int neededWidth(const QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget); label && !label->text().isEmpty())
        return label->sizeHint().width();
    return 0;
}

QString withWidestDigits(const QString& text, const QFontMetrics& metrics) {
    QChar widest = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit)
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widest))
            widest = QLatin1Char(digit);
    QString result = text;
    for (QChar& c : result)
        if (c.isDigit())
            c = widest;
    return result;
}

} // namespace

FigureRow::FigureRow(std::vector<Column> columns) {
    for (const Column& column : columns) {
        PlacedColumn placed{{column.caption, column.caption->geometry()}, {}};
        for (QWidget* control : column.controls) {
            placed.controls.push_back({control, control->geometry()});
            formRight_ = std::max(formRight_, control->geometry().right() + 1);
        }
        columns_.push_back(std::move(placed));
    }
}

void FigureRow::fit() {
    // How far the form's places have moved right so far.
    int shift = 0;
    right_ = 0;
    for (const PlacedColumn& column : columns_) {
        int grown = 0;
        for (const Placed& control : column.controls) {
            const int width = std::max(control.place.width(), neededWidth(*control.widget));
            control.widget->setGeometry(control.place.x() + shift + grown, control.place.y(), width,
                                        control.place.height());
            grown += width - control.place.width();
            right_ = std::max(right_, control.widget->geometry().right() + 1);
        }
        // The caption spans what it spanned, and its own text too.
        const QRect caption = column.caption.place;
        const int captionWidth =
            std::max(caption.width() + grown, neededWidth(*column.caption.widget));
        column.caption.widget->setGeometry(caption.x() + shift, caption.y(), captionWidth,
                                           caption.height());
        grown = std::max(grown, captionWidth - caption.width());
        shift += grown;
    }
}

int cellWidthFor(const QAbstractItemView& view, const QString& text) {
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.font = view.font();
    option.fontMetrics = view.fontMetrics();
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = text;
    option.displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    const QSize size =
        view.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &view);
    // A table gives one pixel of each cell to its grid line.
    const auto* table = qobject_cast<const QTableView*>(&view);
    return size.width() + (table && table->showGrid() ? 1 : 0);
}

int widestCellWidth(const QAbstractItemView& view, const QStringList& texts) {
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, cellWidthFor(view, withWidestDigits(text, view.fontMetrics())));
    return widest;
}
