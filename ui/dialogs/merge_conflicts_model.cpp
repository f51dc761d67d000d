// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/merge_conflicts_model.h"
#include "core/messages/error_message.h"

#include "ui/common/texts.h"

#include <QColor>
#include <QCoreApplication>

namespace tavo::ui {
inline namespace dialogs {

namespace {

// The texts of the free functions, in the table's context.
struct TableText {
    Q_DECLARE_TR_FUNCTIONS(tavo::ui::dialogs::MergeConflictsModel)
};

// A version as the table shows it: a field's text as the page shows it, or
// what the file did with an addition.
QString VersionText(ItemKind kind, const ItemValue& value)
{
    if (kind == ItemKind::Field)
        return FromUtf8(VisibleText(value.text));
    switch (value.state) {
    case AdditionState::None:
        return kind == ItemKind::Car ? TableText::tr("нет машины") : TableText::tr("нет");
    case AdditionState::Added:
        return kind == ItemKind::Car ? TableText::tr("машина добавлена") : TableText::tr("добавлена");
    case AdditionState::ValuesChanged:
        return TableText::tr("изменены значения");
    }
    return {};
}

// Where a conflict taken from `side` counts: a field always, an addition only
// where that side's version is the addition (taking the side that changed a
// car's values instead leaves the addition out).
std::size_t* Counter(MergeCounts& counts, const Conflict& conflict, MergeSide side)
{
    if (side == MergeSide::Base)
        return nullptr;
    MergeItemCounts& items = side == MergeSide::A ? counts.a : counts.b;
    const ItemValue& version = side == MergeSide::A ? conflict.a : conflict.b;
    switch (conflict.kind) {
    case ItemKind::Field:
        return &items.fields;
    case ItemKind::SecondCharacteristic:
        return version.state == AdditionState::Added ? &items.secondCharacteristics : nullptr;
    case ItemKind::Car:
        return version.state == AdditionState::Added ? &items.cars : nullptr;
    }
    return nullptr;
}

} // namespace

QString SideName(MergeSide side)
{
    switch (side) {
    case MergeSide::Base:
        return TableText::tr("оригинал");
    case MergeSide::A:
        return QStringLiteral("A");
    case MergeSide::B:
        return QStringLiteral("B");
    }
    return {};
}

MergeConflictsModel::MergeConflictsModel(QObject* parent) : QAbstractTableModel(parent) {}

void MergeConflictsModel::SetConflicts(std::vector<Conflict> conflicts, const LabelTable& labels)
{
    beginResetModel();
    conflicts_ = std::move(conflicts);
    labels_ = labels;
    // Choices of conflicts that are no longer there go.
    std::map<ConflictKey, MergeSide> kept;
    for (const Conflict& conflict : conflicts_)
        if (const auto choice = choices_.find(conflict.key()); choice != choices_.end())
            kept.insert(*choice);
    choices_ = std::move(kept);
    endResetModel();
}

void MergeConflictsModel::Choose(const QList<int>& rows, MergeSide side)
{
    for (const int row : rows) {
        if (row < 0 || row >= rowCount())
            continue;
        choices_[conflicts_[static_cast<std::size_t>(row)].key()] = side;
        emit dataChanged(index(row, Taken), index(row, Taken));
    }
}

void MergeConflictsModel::ChooseAll(MergeSide side)
{
    QList<int> rows;
    for (int row = 0; row < rowCount(); ++row)
        rows.append(row);
    Choose(rows, side);
}

int MergeConflictsModel::Undecided() const
{
    return rowCount() - static_cast<int>(choices_.size());
}

MergeCounts MergeConflictsModel::WithChoices(MergeCounts listed) const
{
    for (const Conflict& conflict : conflicts_) {
        if (conflict.taken) {
            if (std::size_t* counter = Counter(listed, conflict, *conflict.taken))
                --*counter;
            --listed.decided;
        }
        if (const auto choice = choices_.find(conflict.key()); choice != choices_.end()) {
            if (std::size_t* counter = Counter(listed, conflict, choice->second))
                ++*counter;
            ++listed.decided;
        }
    }
    return listed;
}

int MergeConflictsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(conflicts_.size());
}

int MergeConflictsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString MergeConflictsModel::Text(const Conflict& conflict, int column) const
{
    switch (column) {
    case Car:
        return QStringLiteral("%1 %2").arg(conflict.car.position + 1).arg(FromUtf8(conflict.car.name));
    case Characteristic:
        return conflict.kind == ItemKind::Car ? QString()
                                              : QString::number(conflict.choice == CharacteristicChoice::First ? 1 : 2);
    case Parameter:
        if (conflict.kind == ItemKind::SecondCharacteristic)
            return tr("вторая характеристика");
        if (conflict.kind == ItemKind::Car)
            return tr("новая машина");
        return QStringLiteral("%1 %2").arg(conflict.index + 1).arg(
            FromUtf8(labels_.at(static_cast<std::size_t>(conflict.index))));
    case Base:
        return VersionText(conflict.kind, conflict.base);
    case A:
        return VersionText(conflict.kind, conflict.a);
    case B:
        return VersionText(conflict.kind, conflict.b);
    case Taken: {
        const auto choice = choices_.find(conflict.key());
        return choice == choices_.end() ? tr("не решено") : SideName(choice->second);
    }
    }
    return {};
}

QVariant MergeConflictsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Conflict& conflict = conflicts_[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return Text(conflict, index.column());
    if (role == Qt::ForegroundRole && index.column() == Taken && !choices_.contains(conflict.key()))
        return QColor(0xB0, 0, 0);
    return {};
}

QVariant MergeConflictsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char* const titles[] = {QT_TR_NOOP("Машина"),   QT_TR_NOOP("Хар."), QT_TR_NOOP("Параметр"),
                                         QT_TR_NOOP("Оригинал"), "A",                "B",
                                         QT_TR_NOOP("Взять")};
    return section >= 0 && section < ColumnCount ? tr(titles[section]) : QVariant();
}

} // namespace dialogs
} // namespace tavo::ui
