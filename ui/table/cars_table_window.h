// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/database/car_database.h"
#include "core/database/field_key.h"

#include <QMainWindow>
#include <QModelIndexList>

#include <cstddef>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QTimer;

namespace tavo::ui {
inline namespace document {
class CarsDocument;
} // namespace document
inline namespace common {
class Preferences;
} // namespace common
} // namespace tavo::ui

namespace tavo::ui {
inline namespace table {

class CarsTableModel;
class CarsTableSort;
class FrozenTableView;
struct SelectedCell;
struct TableEdit;

// «Таблица всех машин»: every characteristic of every car in one table, a
// second view of the window's document beside the page. Its edits are the
// document's, each one step of the one history; the page's car is the
// table's current row, both ways. Its size, the widths of its columns and
// the hidden ones are remembered.
class CarsTableWindow : public QMainWindow {
    Q_OBJECT
public:
    CarsTableWindow(CarsDocument& document, Preferences& preferences, QWidget* parent);
    ~CarsTableWindow() override;

    CarsTableModel& model() const { return *model_; }
    CarsTableSort& sorted() const { return *sorted_; }
    FrozenTableView& view() const { return *view_; }

    // The name column as the car list shows the names.
    void ShowMakeNames(bool makeNames);
    // The field of a cell of the view, none for the fixed columns.
    std::optional<FieldKey> KeyAt(const QModelIndex& viewIndex) const;
    // The view's cell of a field; invalid when its row is filtered out.
    QModelIndex ViewIndexOf(const FieldKey& key) const;

    // The next cell after the current one in the view's order (`direction`
    // +1), or the one before it (-1), whose value differs from the
    // comparison's, round the table once; it becomes the current cell.
    void GoToDifference(int direction);
    // The edits of the selection, each one step of the document's history
    // whatever the number of cells, and said in the status line where
    // something is refused or left alone.
    void RevertSelection();
    void SetSelection(const QString& text);  // Ctrl+Return: the text typed, into every selected cell
    void ChangeSelection();                  // «Изменить выделенные…»
    void CopySelection() const;              // Ctrl+C
    void PasteClipboard();                   // Ctrl+V
    // The filter box's text applied: the rows it keeps, or a sentence why none.
    void ApplyFilter();
    QLineEdit& filterBox() const { return *filter_; }
    QString statusMessage() const;
    // A sentence for the status line until the next one.
    void Say(const QString& sentence);

signals:
    // The user moved to a row: its characteristic belongs on the page.
    void characteristicChosen(std::size_t car, CharacteristicChoice choice);
    // Return or a double click on a row's car: the page is wanted in front.
    void pageRequested();
    // Ctrl+S: the window's Save.
    void saveRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildView();
    void BuildFilterBar();
    void BuildMenus();
    void ConnectViews();
    void BuildHeaderMenu(QMenu& menu);
    void ShowCounts();
    void FollowPage();
    void CurrentRowChanged(const QModelIndex& current);
    void RestoreLayout();
    std::vector<SelectedCell> SelectedCells() const;
    // The header of each column as the filter and the clipboard name it.
    std::vector<std::string> ColumnLabels() const;
    void Apply(TableEdit edit);

    CarsDocument& document_;
    Preferences& preferences_;
    CarsTableModel* model_ = nullptr;
    CarsTableSort* sorted_ = nullptr;
    FrozenTableView* view_ = nullptr;
    QLabel* counts_ = nullptr;
    QLineEdit* filter_ = nullptr;
    QTimer* filterDelay_ = nullptr;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    bool followingPage_ = false;  // the current row is being set from the page
    QList<int> shownWidths_;      // per column, its width when last shown: a hidden one has none
};

} // namespace table
} // namespace tavo::ui
