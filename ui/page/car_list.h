// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QFont>
#include <QListView>
#include <QItemSelectionModel>
#include <QStringList>

#include <functional>
#include <optional>

namespace tavo::ui {
inline namespace page {

// The rows of the car list: row i is car i of the CarIndex.
class CarListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const QStringList& texts() const { return texts_; }
    // New rows: the selection is cleared without a notification.
    void fill(QStringList texts);
    // New texts for the same rows; the selection stays.
    void rename(QStringList texts);

    // How many fields of car `row` have unsaved edits: a car with some is
    // marked, and says how many in its tooltip.
    std::function<std::size_t(int row)> changedFields;
    QFont markedFont;
    QString changeNote(int row) const;

private:
    QStringList texts_;
};

// The selection of List1, which asks before the current row changes: a row the
// window refuses (the user cancelled the question about unsaved values) becomes
// neither current nor highlighted, by the mouse, the keyboard or from code.
class CarSelectionModel : public QItemSelectionModel {
public:
    using QItemSelectionModel::QItemSelectionModel;

    std::function<bool(int row)> mayChangeTo;
    bool asking = true;  // false while the window shows a state it already has

    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override;
    using QItemSelectionModel::select;

private:
    std::optional<int> refusedRow_;
};

// List1: an unsorted single-selection list. Selecting a row, by the user or from
// code, reports the new row once; a click on the current row reports that click;
// refilling the list selects nothing.
class CarList : public QListView {
    Q_OBJECT
public:
    explicit CarList(QWidget* parent);

    int count() const { return model_->rowCount(); }
    QString text(int row) const { return model_->texts().at(row); }
    const QStringList& texts() const { return model_->texts(); }
    int currentRow() const;
    void setCurrentRow(int row);

    void fill(QStringList texts) { model_->fill(std::move(texts)); }
    void rename(QStringList texts) { model_->rename(std::move(texts)); }
    // The marked rows are in the list's font, slanted.
    void setChangedFields(std::function<std::size_t(int row)> count);
    // The edits changed: the marks of every row, or of one, are painted again.
    // Only painted: a change of the model's data makes the view walk all its rows.
    void remark();
    void remark(int row);
    // Asked before the current row changes to another; a false answer keeps it.
    void setRowGate(std::function<bool(int row)> mayChangeTo);
    // Shows `row` as the current one without asking and without reporting it.
    void showCurrentRow(int row);

signals:
    void currentRowChanged(int row);
    // The user clicked the row that already was the current one: nothing
    // changes, yet it is a click on a car.
    void currentRowClicked(int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // A name cut at the list's edge shows in full as a tooltip.
    bool viewportEvent(QEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    CarListModel* model_;
    CarSelectionModel* selection_;
    int rowAtPress_ = -1;
};

} // namespace page
} // namespace tavo::ui
