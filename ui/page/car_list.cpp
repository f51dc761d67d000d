// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/page/car_list.h"

#include <QColor>
#include <QItemSelectionModel>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QSignalBlocker>

namespace tavo::ui {
inline namespace page {

int CarListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(texts_.size());
}

QVariant CarListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= texts_.size())
        return {};
    if (role == Qt::DisplayRole)
        return texts_.at(index.row());
    if (!changedFields || changedFields(index.row()) == 0)
        return {};
    // A changed car stands out of the white list in yellow and slanted.
    if (role == Qt::ForegroundRole)
        return QColor(0xFF, 0xE0, 0x40);
    if (role == Qt::FontRole)
        return markedFont;
    return {};
}

QString CarListModel::changeNote(int row) const
{
    const std::size_t changed = changedFields ? changedFields(row) : 0;
    return changed > 0 ? tr("несохранённые изменения, параметров: %n", nullptr, static_cast<int>(changed)) : QString();
}



void CarListModel::fill(QStringList texts)
{
    beginResetModel();
    texts_ = std::move(texts);
    endResetModel();
}

void CarListModel::rename(QStringList texts)
{
    if (texts.size() != texts_.size()) {
        fill(std::move(texts));
        return;
    }
    texts_ = std::move(texts);
    if (!texts_.isEmpty())
        emit dataChanged(index(0), index(static_cast<int>(texts_.size()) - 1), {Qt::DisplayRole});
}

void CarSelectionModel::setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command)
{
    const bool change = index.isValid() && index != currentIndex();
    if (change && asking && mayChangeTo && !mayChangeTo(index.row())) {
        // The selection that a mouse press makes right after the current row must go too.
        refusedRow_ = index.row();
        return;
    }
    refusedRow_.reset();
    QItemSelectionModel::setCurrentIndex(index, command);
}

void CarSelectionModel::select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command)
{
    if (refusedRow_ && selection.contains(model()->index(*refusedRow_, 0))) {
        refusedRow_.reset();
        return;
    }
    QItemSelectionModel::select(selection, command);
}

CarList::CarList(QWidget* parent)
    : QListView(parent), model_(new CarListModel(this)), selection_(new CarSelectionModel(model_, this))
{
    setModel(model_);
    setSelectionModel(selection_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every row has the height of one line, so a list of 100 000 cars is laid out at once.
    setUniformItemSizes(true);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { emit currentRowChanged(current.isValid() ? current.row() : -1); });
    // A click that made its row current was reported by the change already.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.row() == rowAtPress_)
            emit currentRowClicked(index.row());
    });
}

QItemSelectionModel::SelectionFlags CarList::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    // The highlight always marks the current car, on which the commands act: a
    // click beside the rows or Ctrl with the current row must not take it away.
    const QItemSelectionModel::SelectionFlags command = QListView::selectionCommand(index, event);
    if (!index.isValid() || command.testAnyFlags(QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::NoUpdate;
    return command;
}

void CarList::mousePressEvent(QMouseEvent* event)
{
    rowAtPress_ = currentRow();
    QListView::mousePressEvent(event);
}

bool CarList::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QListView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    const QString text = index.isValid() ? model_->texts().at(index.row()) : QString();
    QStringList tip;
    if (!text.isEmpty() && fontMetrics().horizontalAdvance(text) > viewport()->width() - 2 * spacing() - 6)
        tip.append(text);
    if (index.isValid())
        if (const QString note = model_->changeNote(index.row()); !note.isEmpty())
            tip.append(note);
    if (!tip.isEmpty())
        QToolTip::showText(help->globalPos(), tip.join(u'\n'), viewport(), visualRect(index));
    else
        QToolTip::hideText();
    return true;
}

int CarList::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void CarList::setCurrentRow(int row)
{
    setCurrentIndex(model_->index(row));
}

void CarList::setChangedFields(std::function<std::size_t(int row)> count)
{
    model_->changedFields = std::move(count);
    model_->markedFont = font();
    model_->markedFont.setItalic(true);
}

void CarList::remark()
{
    viewport()->update();
}

void CarList::remark(int row)
{
    if (row >= 0 && row < count())
        viewport()->update(visualRect(model_->index(row)));
}

void CarList::setRowGate(std::function<bool(int row)> mayChangeTo)
{
    selection_->mayChangeTo = std::move(mayChangeTo);
}

void CarList::showCurrentRow(int row)
{
    const QSignalBlocker block(this);
    selection_->asking = false;
    if (row < 0)
        selection_->clear();
    else
        setCurrentIndex(model_->index(row));
    selection_->asking = true;
}

} // namespace page
} // namespace tavo::ui
