// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table/cars_table_sort.h"

#include "ui/table/cars_table_model.h"

#include "core/record/parameter_table.h"

namespace tavo::ui {
inline namespace table {

CarsTableSort::CarsTableSort(QObject* parent) : QSortFilterProxyModel(parent)
{
    // Sorted when the user asks, not after every edit.
    setDynamicSortFilter(false);
}

void CarsTableSort::ReadKeys(int column)
{
    keys_.clear();
    QAbstractItemModel* source = sourceModel();
    if (source == nullptr || column < 0)
        return;
    const std::optional<int> parameter = CarsTableModel::ParameterOf(column);
    const bool text = parameter ? Parameter(*parameter).isText() : column == CarsTableModel::NameColumn;
    const CellKind kind = text ? CellKind::Text : CellKind::Number;
    const int rows = source->rowCount();
    keys_.reserve(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row)
        keys_.push_back(SortKeyOf(source->index(row, column).data().toString().toStdString(), kind));
}

void CarsTableSort::setSourceModel(QAbstractItemModel* source)
{
    QSortFilterProxyModel::setSourceModel(source);
    // Other rows (another file, or the file read again): the keys of the column sorted by are read anew.
    connect(source, &QAbstractItemModel::modelReset, this, [this] {
        ReadKeys(sortColumn());
        invalidate();
    });
}

void CarsTableSort::sort(int column, Qt::SortOrder order)
{
    ReadKeys(column);
    QSortFilterProxyModel::sort(column, order);
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QVariant CarsTableSort::headerData(int section, Qt::Orientation orientation, int role) const
{
    QVariant data = QSortFilterProxyModel::headerData(section, orientation, role);
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section != sortColumn())
        return data;
    QString text = data.toString();
    const qsizetype lineEnd = text.indexOf(u'\n');
    const QString arrow = sortOrder() == Qt::AscendingOrder ? QStringLiteral(" ▲") : QStringLiteral(" ▼");
    text.insert(lineEnd < 0 ? text.size() : lineEnd, arrow);
    return text;
}

bool CarsTableSort::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto a = static_cast<std::size_t>(left.row());
    const auto b = static_cast<std::size_t>(right.row());
    // Keys of another set of rows (the file read anew): the file's order until the next sort.
    if (a >= keys_.size() || b >= keys_.size())
        return left.row() < right.row();
    // Sorting down, the proxy asks lessThan(b, a) for "a before b": the
    // direction is the key order's, so that empty cells stay last. Equal keys
    // are neither, and the stable sort keeps the file's order.
    if (sortOrder() == Qt::DescendingOrder)
        return SortsBefore(keys_[b], keys_[a], SortDirection::Descending);
    return SortsBefore(keys_[a], keys_[b], SortDirection::Ascending);
}

void CarsTableSort::SetRowFilter(RowFilter filter)
{
    filter_ = std::move(filter);
    // The rows mapped anew at once: removing the rows a filter drops range by
    // range would make the views walk their rows for every range.
    invalidate();
}

bool CarsTableSort::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    return !filter_ || filter_(sourceRow);
}

} // namespace table
} // namespace tavo::ui
