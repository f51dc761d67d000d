// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTableView>

namespace tavo::ui {
inline namespace table {

// A table whose first columns stay in place while the others scroll: a second
// view over the same model lies over the left edge, shows only those columns
// and shares the selection and the vertical scroll. The keyboard stays with
// this view; the cells under the fixed columns are scrolled out from under them.
class FrozenTableView : public QTableView {
    Q_OBJECT
public:
    FrozenTableView(int fixedColumns, QWidget* parent);

    // After setModel: the fixed view takes the same model and selection.
    void Freeze();
    QTableView& fixedView() const { return *fixed_; }
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

signals:
    // A double click on a cell of the fixed columns.
    void fixedCellActivated(const QModelIndex& index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;

private:
    int FixedWidth() const;
    void PlaceFixedView();
    // The header as tall as its tallest label wrapped in its section's width.
    void FitHeaderHeight();
    // A click on a fixed column's header sorts as a click on this view's would.
    void SortFromFixedHeader(int section);

    int fixedColumns_;
    QTableView* fixed_;
};

} // namespace table
} // namespace tavo::ui
