/*
 * These helpers measure texts and lay out again the rows of captioned controls, so that no text
 * shows cut. FigureRow keeps each column's caption and control geometry at construction as the
 * form's places. fit works from those places every time, so repeated fits never build on one
 * another. cellWidthFor asks the style for an item-view cell's size, and widestCellWidth applies
 * it to figures whose digits are widened.
 */
#include "app/whole_texts.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <algorithm>
#include <optional>

namespace {

// The room a control needs for what it shows now; controls without text keep their place.
int neededWidth(const QWidget& widget) {
    // Only a non-empty label counts; for any other control the result 0 lets its place's width
    // win.
    if (const auto* label = qobject_cast<const QLabel*>(&widget); label && !label->text().isEmpty())
        return label->sizeHint().width();
    return 0;
}

// Where a caption's text starts within a caption `width` wide.
int textOffset(const QLabel& caption, int width) {
    // Example: in a caption 100 wide with text 60 wide, a centred text starts at 20 and a
    // right-aligned one at 40.
    const int text = caption.fontMetrics().horizontalAdvance(caption.text());
    const Qt::Alignment alignment =
        QStyle::visualAlignment(caption.layoutDirection(), caption.alignment());
    if (alignment & Qt::AlignHCenter)
        return (width - text) / 2;
    if (alignment & Qt::AlignRight)
        return width - text;
    return 0;
}

QString withWidestDigits(const QString& text, const QFontMetrics& metrics) {
    QChar widest = QLatin1Char('0');
    // Ties keep the lower digit; each digit of the text becomes this one, and other characters
    // stay.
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

FigureRow::FigureRow(std::vector<Column> columns, int captionGap) : captionGap_(captionGap) {
    // Starting at the largest int lets the first min take the first top; formRight_ counts
    // controls only.
    formTop_ = std::numeric_limits<int>::max();
    for (const Column& column : columns) {
        const QRect caption = column.caption->geometry();
        // Right edges are exclusive, hence the +1 to QRect::right.
        PlacedColumn placed{{column.caption, caption}, {}, caption.left(), caption.right() + 1};
        formTop_ = std::min(formTop_, caption.top());
        formBottom_ = std::max(formBottom_, caption.bottom() + 1);
        for (QWidget* control : column.controls) {
            const QRect place = control->geometry();
            placed.controls.push_back({control, place});
            placed.left = std::min(placed.left, place.left());
            placed.right = std::max(placed.right, place.right() + 1);
            formRight_ = std::max(formRight_, place.right() + 1);
            formTop_ = std::min(formTop_, place.top());
            formBottom_ = std::max(formBottom_, place.bottom() + 1);
        }
        columns_.push_back(std::move(placed));
    }
    oneRowRight_ = formRight_;
    bottom_ = formBottom_;
}

void FigureRow::fit(int maxRight) {
    if (columns_.empty())
        return;
    // A further row lies below the one before as the form's row lies below the top.
    const int rowStep = formBottom_;
    const int rowLeft = columns_.front().left;
    // How far the form's places have moved right so far, on the row being placed and
    // were every column in one row; and how far down.
    int shift = 0;
    int oneRowShift = 0;
    int down = 0;
    // Where the text of the caption before ends, on the row being placed and in one row.
    std::optional<int> textEnd;
    std::optional<int> oneRowTextEnd;
    oneRowRight_ = 0;
    // Example: a previous text end of 100, a gap of 8 and a start of 104 need 4 more pixels of
    // shift.
    auto clearOf = [this](const std::optional<int>& end, int start) {
        return end ? std::max(0, *end + captionGap_ - start) : 0;
    };
    for (size_t i = 0; i < columns_.size(); ++i) {
        const PlacedColumn& column = columns_[i];
        std::vector<int> widths;
        int grown = 0;
        int right = column.right;
        for (const Placed& control : column.controls) {
            widths.push_back(std::max(control.place.width(), neededWidth(*control.widget)));
            // Growth adds up within the column, so each later control's right edge includes what
            // the earlier ones gained.
            grown += widths.back() - control.place.width();
            right = std::max(right, control.place.right() + 1 + grown);
        }
        // The caption spans what it spanned, and its own text too.
        const QRect caption = column.caption.place;
        const auto* captionLabel = qobject_cast<const QLabel*>(column.caption.widget);
        const int captionWidth =
            std::max(caption.width() + grown, neededWidth(*column.caption.widget));
        right = std::max(right, caption.left() + captionWidth);
        const int textStart =
            caption.left() + (captionLabel ? textOffset(*captionLabel, captionWidth) : 0);
        const int textWidth =
            captionLabel ? captionLabel->fontMetrics().horizontalAdvance(captionLabel->text())
                         : captionWidth;
        // The one-row layout is tracked apart from the wrapped one, and only its right edge is
        // kept.
        oneRowShift += clearOf(oneRowTextEnd, textStart + oneRowShift);
        oneRowRight_ = std::max(oneRowRight_, right + oneRowShift);
        shift += clearOf(textEnd, textStart + shift);
        // The first column never wraps; a wrapped column lands at the first column's left, for
        // example shift -290 for a rowLeft of 10 and a left of 300.
        if (i > 0 && right + shift > maxRight) {
            shift = rowLeft - column.left;
            down += rowStep;
        }
        int x = shift;
        for (size_t c = 0; c < column.controls.size(); ++c) {
            const Placed& control = column.controls[c];
            control.widget->setGeometry(control.place.x() + x, control.place.y() + down, widths[c],
                                        control.place.height());
            // Each control pushes the next one right by what it grew.
            x += widths[c] - control.place.width();
        }
        column.caption.widget->setGeometry(caption.x() + shift, caption.y() + down, captionWidth,
                                           caption.height());
        // The text ends are kept for the next caption's gap check.
        textEnd = textStart + shift + textWidth;
        oneRowTextEnd = textStart + oneRowShift + textWidth;
        const int growth = std::max(grown, captionWidth - caption.width());
        // Whichever grew more, the controls or the caption, moves every later column along.
        shift += growth;
        oneRowShift += growth;
    }
    // The bottom falls by as much as the lowest row moved down.
    bottom_ = formBottom_ + down;
}

int cellWidthFor(const QAbstractItemView& view, const QString& text) {
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.font = view.font();
    option.fontMetrics = view.fontMetrics();
    // HasDisplay makes the style count the text in the size.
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
