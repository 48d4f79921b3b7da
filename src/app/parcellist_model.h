#pragma once

#include "model/parcel_list_texts.h"

#include <QAbstractTableModel>

class TParcel;

// The rows of the Parcel List, read from the parcel when a cell is asked for: the
// stored order, or the display order while the screen sort is on. The line count
// and the exchange settings are taken at each reset, so the view never asks for a
// line the parcel no longer has.
class ParcelListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ParcelListModel(TParcel& parcel, QObject* parent = nullptr);

    // Takes the parcel as it is now; `sorted` follows the display order.
    void reload(bool sorted);
    // No rows at all.
    void clear();
    bool sorted() const { return sorted_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QString cellText(int row, int column) const;

    TParcel& parcel_;
    int rows_ = 0;
    bool sorted_ = false;
    ExchangeSettings exchange_;
};
