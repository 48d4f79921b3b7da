#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <limits>
#include <vector>

class QAbstractItemView;
class QLabel;
class QWidget;

// The largest figures a parcel's windows are laid out for: its weight in ct, its
// stones, its price in US$, and a price per carat.
namespace LargestFigure {
inline constexpr double Weight = 10'000'000;
inline constexpr std::int64_t Stones = 100'000'000;
inline constexpr std::int64_t Price = 100'000'000'000;
inline constexpr std::int64_t PricePerCt = 1'000'000;
} // namespace LargestFigure

// A row of figures under their captions, laid out at the form's places: a figure
// whose text needs more room than its place gets it, and everything to its right
// moves along by as much, so no figure ever shows a cut text, and a caption's text that
// would come closer than a given gap to the one before it moves along too. Where the row
// would pass a given right edge, the captions and figures that do not fit go on to a
// further row below, so every figure stays in view.
class FigureRow {
public:
    // One caption over the controls it names, left to right (a figure and its arrows,
    // or two figures under one centred caption).
    struct Column {
        QLabel* caption = nullptr;
        std::vector<QWidget*> controls;
    };
    // Takes the controls' present geometry as the form's places; the texts of neighbouring
    // captions keep at least `captionGap` pixels apart.
    explicit FigureRow(std::vector<Column> columns, int captionGap = 0);

    // Places every caption and control again for the texts they show now, in as many
    // rows as needed to keep them left of `maxRight`.
    void fit(int maxRight = std::numeric_limits<int>::max());
    // The right edge the texts shown now need when all stand in one row.
    int oneRowRight() const { return oneRowRight_; }
    // The bottom edge of the lowest control as last placed.
    int bottom() const { return bottom_; }

private:
    struct Placed {
        QWidget* widget;
        QRect place;
    };
    struct PlacedColumn {
        Placed caption;
        std::vector<Placed> controls;
        // The column's extent at the form's places.
        int left = 0;
        int right = 0;
    };
    std::vector<PlacedColumn> columns_;
    int captionGap_ = 0;
    int oneRowRight_ = 0;
    int bottom_ = 0;
    int formRight_ = 0;
    int formTop_ = 0;
    int formBottom_ = 0;
};

// The width a grid column needs to show `text` in one of its cells whole.
int cellWidthFor(const QAbstractItemView& view, const QString& text);

// The widest of `texts` as a cell of `view`; figures are measured with their digits
// turned into the font's widest digit, so any figure of as many digits fits as well.
int widestCellWidth(const QAbstractItemView& view, const QStringList& texts);
