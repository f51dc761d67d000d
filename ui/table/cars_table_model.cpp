// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table/cars_table_model.h"

#include "ui/common/texts.h"
#include "ui/common/window_design.h"
#include "ui/document/cars_document.h"
#include "ui/document/comparison.h"

#include "core/database/parameter_help.h"
#include "core/text/cp1251.h"

#include <QColor>
#include <QFont>

#include <algorithm>
#include <map>

namespace tavo::ui {
inline namespace table {

namespace {

// The game's own names of rows are single long words (PowerBandKwMax,
// xPTWratio, Motor_time): a header may break them where a capital follows a
// small letter or after an underscore, so that a narrow column shows the
// whole name on several lines rather than its middle.
QString WithBreaksInNames(const QString& label)
{
    QString broken;
    broken.reserve(label.size() + 4);
    for (qsizetype i = 0; i < label.size(); ++i) {
        if (i > 0 && ((label[i].isUpper() && label[i - 1].isLower()) || label[i - 1] == u'_'))
            broken += QChar(0x200B);  // zero width space: a place to break, nothing shown
        broken += label[i];
    }
    return broken;
}

// The comparison's values kept for at most this many rows: a few screens.
constexpr std::size_t KeptReferences = 512;

// The whole set of cells a change may touch: a change of one row's span of
// columns is one signal, and a change of more rows than this one for all.
constexpr qsizetype MostRowsSignalled = 2000;

} // namespace

CarsTableModel::CarsTableModel(CarsDocument& document, QObject* parent)
    : QAbstractTableModel(parent), document_(document)
{
    Rebuild();
    connect(&document_, &CarsDocument::databaseChanged, this, [this] {
        beginResetModel();
        Rebuild();
        endResetModel();
    });
    connect(&document_, &CarsDocument::fieldsChanged, this, &CarsTableModel::FieldsChanged);
    // The marks of unusual values and of differences, and the stored values after a write.
    connect(&document_, &CarsDocument::rangesChanged, this, &CarsTableModel::AllCellsChanged);
    connect(&document_, &CarsDocument::referenceChanged, this, [this] {
        // Told at every load of the page: without a comparison before or now, no cell changes.
        if (!comparing_ && !document_.comparing())
            return;
        comparing_ = document_.comparing();
        references_.clear();
        AllCellsChanged();
    });
    connect(&document_, &CarsDocument::written, this, &CarsTableModel::AllCellsChanged);
}

void CarsTableModel::Rebuild()
{
    rows_.clear();
    firstRow_.clear();
    references_.clear();
    const std::vector<CarEntry>& cars = document_.carIndex().cars;
    if (!document_.databasePath())
        return;
    rows_.reserve(cars.size() * 2);
    firstRow_.reserve(cars.size());
    for (const CarEntry& car : cars) {
        firstRow_.push_back(static_cast<int>(rows_.size()));
        rows_.push_back({car.position, CharacteristicChoice::First});
        if (car.typeAtScan == TwoCharacteristics)
            rows_.push_back({car.position, CharacteristicChoice::Second});
    }
    names_ = FromUtf8(document_.ListTexts(makeNames_));
}

void CarsTableModel::ShowMakeNames(bool makeNames)
{
    makeNames_ = makeNames;
    names_ = FromUtf8(document_.ListTexts(makeNames_));
    if (!rows_.empty())
        emit dataChanged(index(0, NameColumn), index(rowCount() - 1, NameColumn), {Qt::DisplayRole});
}

int CarsTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CarsTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : FixedColumns + ParameterCount;
}

std::optional<int> CarsTableModel::ParameterOf(int column)
{
    if (column < FixedColumns || column >= FixedColumns + ParameterCount)
        return std::nullopt;
    return column - FixedColumns;
}

std::optional<FieldKey> CarsTableModel::KeyAt(const QModelIndex& index) const
{
    const std::optional<int> parameter = ParameterOf(index.column());
    if (!index.isValid() || !parameter || index.row() >= rowCount())
        return std::nullopt;
    const Characteristic& row = rows_[static_cast<std::size_t>(index.row())];
    return FieldKey{row.car, row.choice, *parameter};
}

std::optional<int> CarsTableModel::RowOf(std::size_t car, CharacteristicChoice choice) const
{
    if (car >= firstRow_.size())
        return std::nullopt;
    const int row = firstRow_[car] + (choice == CharacteristicChoice::Second ? 1 : 0);
    if (row >= rowCount() || rows_[static_cast<std::size_t>(row)].car != car ||
        rows_[static_cast<std::size_t>(row)].choice != choice)
        return std::nullopt;
    return row;
}

QModelIndex CarsTableModel::IndexOf(const FieldKey& key) const
{
    const std::optional<int> row = RowOf(key.car, key.choice);
    return row ? index(*row, ColumnOf(key.index)) : QModelIndex();
}

QVariant CarsTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (const std::optional<FieldKey> key = KeyAt(index))
        return FieldData(*key, role);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(index.column() == NameColumn ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    const Characteristic& row = rows_[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
    case PositionColumn:
        return QString::number(row.car + 1);
    case NameColumn:
        return names_.value(static_cast<qsizetype>(row.car));
    default:
        return row.choice == CharacteristicChoice::First ? QStringLiteral("1") : QStringLiteral("2");
    }
}

QVariant CarsTableModel::FieldData(const FieldKey& key, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        const std::optional<std::string> text = document_.FieldText(key);
        return text ? FromUtf8(UpToFirstNul(*text)) : QString();
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignCenter);
    case ChangedRole:
        return document_.FieldChanged(key);
    case RefusedRole:
        return document_.FieldRefused(key);
    case DiffersRole: {
        const std::optional<std::string> text = document_.FieldText(key);
        return text && Differs(key, *text);
    }
    case UnusualRole:
    case Qt::ToolTipRole: {
        const std::optional<std::string> note = document_.FieldUnusual(key);
        return note ? QVariant(FromUtf8(*note)) : QVariant();
    }
    case Qt::BackgroundRole: {
        // As the page paints its boxes: refused over changed over differing.
        if (document_.FieldRefused(key))
            return QColor(FromColorref(colours::ValueBoxWrong));
        if (document_.FieldChanged(key))
            return QColor(FromColorref(colours::ValueBoxChanged));
        const std::optional<std::string> text = document_.FieldText(key);
        if (text && Differs(key, *text))
            return QColor(FromColorref(colours::ReferenceDiffers));
        return {};
    }
    default:
        return {};
    }
}

bool CarsTableModel::Differs(const FieldKey& key, const std::string& text) const
{
    if (!document_.comparing())
        return false;
    const std::optional<int> row = RowOf(key.car, key.choice);
    if (!row)
        return false;
    const std::optional<ValueTable>& reference = ReferenceOf(*row);
    return reference &&
           ComparableText(key.index, text) != ComparableText(key.index, (*reference)[static_cast<std::size_t>(key.index)]);
}

const std::optional<ValueTable>& CarsTableModel::ReferenceOf(int row) const
{
    if (const auto found = references_.find(row); found != references_.end())
        return found->second;
    if (references_.size() >= KeptReferences)
        references_.clear();
    const Characteristic& characteristic = rows_[static_cast<std::size_t>(row)];
    return references_.emplace(row, document_.ReferenceValuesOf(characteristic.car, characteristic.choice))
        .first->second;
}

QVariant CarsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    const std::optional<int> parameter = ParameterOf(section);
    if (role == Qt::DisplayRole) {
        if (section == PositionColumn)
            return tr("№");
        if (section == NameColumn)
            return tr("Машина");
        if (section == CharacteristicColumn)
            return tr("Хар.");
        if (!parameter)
            return {};
        const QString label = WithBreaksInNames(FromUtf8(document_.labels()[static_cast<std::size_t>(*parameter)]));
        return label.isEmpty() ? QString::number(*parameter + 1)
                               : QString::number(*parameter + 1) + u'\n' + label;
    }
    if (role == Qt::ToolTipRole) {
        if (section == PositionColumn)
            return tr("Место машины в файле");
        if (section == CharacteristicColumn)
            return tr("Характеристика 1 или 2");
        if (!parameter)
            return {};
        // The unit and what the row does, as the page's label says it.
        return FromUtf8(ParameterSummary(*parameter));
    }
    return {};
}

Qt::ItemFlags CarsTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const std::optional<FieldKey> key = KeyAt(index);
    // A characteristic that cannot be read shows nothing to edit.
    if (key && document_.StoredRecord(key->car, key->choice))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool CarsTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const std::optional<FieldKey> key = KeyAt(index);
    if (role != Qt::EditRole || !key || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const QString label = FromUtf8(document_.labels()[static_cast<std::size_t>(key->index)]);
    const QString row = label.isEmpty() ? QString::number(key->index + 1)
                                        : QString::number(key->index + 1) + u' ' + label;
    SetTexts(tr("%1, машина %2").arg(row).arg(key->car + 1), {{*key, value.toString().toStdString()}});
    return true;
}

void CarsTableModel::SetTexts(const QString& name,
                              const std::vector<std::pair<FieldKey, std::optional<std::string>>>& texts)
{
    document_.EditFields(name, texts);
}

void CarsTableModel::FieldsChanged(const QList<FieldKey>& keys)
{
    if (rows_.empty() || keys.isEmpty())
        return;
    // One signal per row, over the span of its changed columns.
    std::map<int, std::pair<int, int>> spans;
    for (const FieldKey& key : keys) {
        const std::optional<int> row = RowOf(key.car, key.choice);
        if (!row)
            continue;
        const int column = ColumnOf(key.index);
        auto [span, added] = spans.try_emplace(*row, column, column);
        if (!added) {
            span->second.first = std::min(span->second.first, column);
            span->second.second = std::max(span->second.second, column);
        }
    }
    if (static_cast<qsizetype>(spans.size()) > MostRowsSignalled) {
        emit dataChanged(index(spans.begin()->first, FixedColumns),
                         index(spans.rbegin()->first, columnCount() - 1));
        return;
    }
    for (const auto& [row, span] : spans)
        emit dataChanged(index(row, span.first), index(row, span.second));
}

void CarsTableModel::AllCellsChanged()
{
    if (!rows_.empty())
        emit dataChanged(index(0, FixedColumns), index(rowCount() - 1, columnCount() - 1));
}

} // namespace table
} // namespace tavo::ui
