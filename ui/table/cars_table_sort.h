// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/grid/cell_order.h"

#include <QSortFilterProxyModel>
#include <QString>

#include <functional>
#include <vector>

namespace tavo::ui {
inline namespace table {

// The table's rows in the order of a column: numbers as numbers, texts as
// texts, again the other way round, empty cells last both ways; the position
// column gives the file's order back. The key of every row is read once per sort, not once per
// comparison: a sort of 32 767 cars asks each field once. The order is the
// one of the last sort: an edit does not move its row away from the cursor.
// A filter, where set, keeps the rows it accepts.
class CarsTableSort : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit CarsTableSort(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* source) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // The header of the column sorted by carries the direction after its first
    // line: the label keeps the whole width, which a header's own arrow takes a part of.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Accepts a source row, or every row when none is set; the rows are filtered again.
    using RowFilter = std::function<bool(int sourceRow)>;
    void SetRowFilter(RowFilter filter);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    void ReadKeys(int column);

    std::vector<CellSortKey> keys_;  // per source row, of the sorted column
    RowFilter filter_;
};

} // namespace table
} // namespace tavo::ui
