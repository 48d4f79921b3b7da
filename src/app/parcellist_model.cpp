/*
 * Serves the Parcel List's table straight from the parcel. reload and clear reset the model and
 * fix the row count, the sort flag and the exchange settings that every later cell read uses. Each
 * cell's text is worked out only when the view asks for it, in cellText. data adds a per-column
 * alignment and a button-coloured background for the line-number column. headerData takes the
 * column titles from Titles.
 */
#include "app/parcellist_model.h"

#include "model/parcel.h"

#include <QApplication>
#include <QPalette>

namespace {
// One title per column, indexed by the same column numbers that headerData receives as `section`.
const char* const Titles[plcColumnCount] = {"#",        "Weight", "Stones",     "AvgWt",
                                            "Colour",   "Purity", "Shape",      "Price/Ct",
                                            "Override", "Price",  "Local Price"};

Qt::Alignment alignmentOf(int column) {
    switch (column) {
    case plcColour:
    case plcPurity:
        return Qt::AlignCenter;
    case plcShape:
        return Qt::AlignLeft | Qt::AlignVCenter;
    default:
        return Qt::AlignRight | Qt::AlignVCenter;
    }
}
} // namespace

ParcelListModel::ParcelListModel(TParcel& parcel, QObject* parent)
    : QAbstractTableModel(parent), parcel_(parcel) {}

// The reset brackets every change, so the view drops its old indexes. rows_ is fixed here until
// the next reset, and cellText covers lines the parcel loses before then.
void ParcelListModel::reload(bool sorted) {
    beginResetModel();
    sorted_ = sorted;
    rows_ = parcel_.LineCount();
    exchange_ = parcel_.GetExchange();
    // Sorting here keeps the first paint as quick as every other.
    if (sorted_ && rows_ > 0)
        parcel_.Sort();
    endResetModel();
}

void ParcelListModel::clear() {
    beginResetModel();
    rows_ = 0;
    endResetModel();
}

int ParcelListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int ParcelListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : plcColumnCount;
}

QString ParcelListModel::cellText(int row, int column) const {
    // Lines deleted since the last reset show as empty rows until the next one.
    if (row >= parcel_.LineCount())
        return {};
    if (sorted_) {
        const TSortedLine line = parcel_.GetSortedLine(row);
        return QString::fromStdString(
            ParcelListCellText(line.Stone, line.LineNo, column, exchange_));
    }
    return QString::fromStdString(
        ParcelListCellText(parcel_.GetLine(row), row + 1, column, exchange_));
}

// checkIndex turns away indexes that are out of range or have a parent, so cellText only sees a
// row below rows_ and a column below plcColumnCount.
QVariant ParcelListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // Called while painting, where nothing may escape; a cell that cannot be
        // worked out stays empty.
        try {
            return cellText(index.row(), index.column());
        } catch (...) {
            return QString();
        }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignmentOf(index.column()));
    case Qt::BackgroundRole:
        if (index.column() == plcLineNo)
            return QApplication::palette().button();
        return {};
    default:
        return {};
    }
}

// Only the column titles have text; the vertical header gets nothing.
QVariant ParcelListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= plcColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromLatin1(Titles[section]);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

// Cells can be selected but not edited, since ItemIsEditable is never set.
Qt::ItemFlags ParcelListModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
