// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/mods/merge.h"
#include "core/names/label_table.h"

#include <QAbstractTableModel>

#include <map>
#include <vector>

namespace tavo::ui {
inline namespace dialogs {

// The conflicts of a merge as the dialog's table shows them: the car, the
// characteristic, the parameter, the original's, A's and B's version, and the
// version the user chose. One row per conflict, in the merge's order.
class MergeConflictsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Car, Characteristic, Parameter, Base, A, B, Taken, ColumnCount };

    explicit MergeConflictsModel(QObject* parent);

    // New conflicts; a choice made for a conflict of the same key is kept.
    void SetConflicts(std::vector<Conflict> conflicts, const LabelTable& labels);
    void Choose(const QList<int>& rows, MergeSide side);
    void ChooseAll(MergeSide side);

    const std::map<ConflictKey, MergeSide>& choices() const { return choices_; }
    int Undecided() const;
    // The counts of a run that listed these conflicts, as the choices made
    // since would give them: each conflict counted for the side now chosen,
    // not the one the run took.
    MergeCounts WithChoices(MergeCounts listed) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString Text(const Conflict& conflict, int column) const;

    std::vector<Conflict> conflicts_;
    std::map<ConflictKey, MergeSide> choices_;
    LabelTable labels_;
};

// "оригинал", "A", "B".
QString SideName(MergeSide side);

} // namespace dialogs
} // namespace tavo::ui
