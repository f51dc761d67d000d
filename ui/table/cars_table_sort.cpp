// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table/cars_table_sort.h"

#include "ui/table/cars_table_model.h"

namespace tavo::ui {

CarsTableSort::CarsTableSort(QObject* parent) : QSortFilterProxyModel(parent)
{
    // Sorted when the user asks, not after every edit.
    setDynamicSortFilter(false);
    setSortRole(CarsTableModel::SortRole);
}

void CarsTableSort::ReadKeys(int column)
{
    keys_.clear();
    QAbstractItemModel* source = sourceModel();
    if (source == nullptr || column < 0)
        return;
    const int rows = source->rowCount();
    keys_.resize(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        const QVariant value = source->index(row, column).data(sortRole());
        Key& key = keys_[static_cast<std::size_t>(row)];
        if (value.typeId() == QMetaType::QString) {
            key.kind = Key::Kind::Text;
            key.text = value.toString();
        } else if (value.isValid()) {
            key.kind = Key::Kind::Number;
            key.number = value.toDouble();
        }
    }
}

void CarsTableSort::sort(int column, Qt::SortOrder order)
{
    ReadKeys(column);
    QSortFilterProxyModel::sort(column, order);
}

bool CarsTableSort::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto a = static_cast<std::size_t>(left.row());
    const auto b = static_cast<std::size_t>(right.row());
    // Keys of another set of rows (the file read anew): the file's order until the next sort.
    if (a >= keys_.size() || b >= keys_.size())
        return left.row() < right.row();
    const Key& x = keys_[a];
    const Key& y = keys_[b];
    if (x.kind != y.kind)
        return x.kind != Key::Kind::None && (y.kind == Key::Kind::None || x.kind == Key::Kind::Number);
    int order = 0;
    if (x.kind == Key::Kind::Number)
        order = x.number < y.number ? -1 : y.number < x.number ? 1 : 0;
    else if (x.kind == Key::Kind::Text)
        order = x.text.compare(y.text, Qt::CaseInsensitive);
    // Equal keys keep the file's order.
    return order != 0 ? order < 0 : left.row() < right.row();
}

void CarsTableSort::SetRowFilter(RowFilter filter)
{
    filter_ = std::move(filter);
    invalidateRowsFilter();
}

bool CarsTableSort::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    return !filter_ || filter_(sourceRow);
}

} // namespace tavo::ui
