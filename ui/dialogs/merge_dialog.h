// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/io/file_system.h"
#include "core/mods/merge.h"
#include "core/names/label_table.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace tavo::ui {
inline namespace common {
class Preferences;
} // namespace common
} // namespace tavo::ui

namespace tavo::ui {
inline namespace dialogs {

class MergeConflictsModel;
class UserInteraction;

// «Объединить моды»: the original, mod A, mod B and the file to write; the
// conflicts of the two mods in a table with a choice per row (A, B or the
// original; all rows at once by a button), the counts of what comes from
// where, and the merge written by the same operation as tavo-cli's.
class MergeDialog : public QDialog {
    Q_OBJECT
public:
    enum FileRole { Original, ModA, ModB, Output };

    MergeDialog(FileSystem& fs, UserInteraction& interaction, Preferences& preferences, const LabelTable& labels,
                const QString& openDatabase, QWidget* parent);

    void SetFile(FileRole role, const QString& path);
    // Reads the three files and shows their conflicts; false when they could not be merged.
    bool FindConflicts();
    // Writes the merge when every conflict is decided; true when it was written.
    bool Merge();

    MergeConflictsModel& conflicts() const { return *model_; }
    QString CountsText() const;

protected:
    // A, B and О in the table choose the version of the selected rows (Latin or Cyrillic letters).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Browse(FileRole role);
    void ChooseSelected(MergeSide side);
    std::optional<MergeRequest> Request(bool dryRun);
    // The merge run, its conflicts and counts shown; none when it could not run, which is said.
    std::optional<MergeOutcome> Run(const MergeRequest& request);
    void ShowOutcome(const MergeOutcome& outcome);
    void ShowProblem(const QString& text);
    void RememberFiles();

    FileSystem& fs_;
    UserInteraction& interaction_;
    Preferences& preferences_;
    LabelTable labels_;
    std::array<QLineEdit*, 4> files_{};
    MergeConflictsModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    QLabel* counts_ = nullptr;
    QPushButton* merge_ = nullptr;
    std::optional<MergeCounts> lastCounts_;
};

} // namespace dialogs
} // namespace tavo::ui
