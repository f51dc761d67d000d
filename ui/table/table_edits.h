// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/database/field_key.h"
#include "core/grid/number_change.h"
#include "core/grid/paste_placement.h"
#include "core/names/label_table.h"
#include "ui/document/cars_document.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavo::ui {
inline namespace table {

// A selected cell of the all-cars table, as the window gathers it.
struct SelectedCell {
    FieldKey key;
    std::string text;       // as the table shows it
    bool isNumber = false;  // a number row's cell
    GridCell place;         // where the view shows it
    std::string car;        // the car as the list names it, for the sentences
};

// A cell an edit of the selection leaves as it was, and why.
struct KeptCell {
    FieldKey key;
    std::string car;
    ChangeRefusal refusal;
};

// What an edit of many cells comes to: one step for the document, and what
// the window says about it.
struct TableEdit {
    QString name;                    // the step's name in the undo menu
    CarsDocument::FieldTexts texts;  // for CarsDocument::EditFields; empty: no step
    std::vector<KeptCell> kept;      // «Изменить выделенные…»: cells it could not change
    std::size_t textCells = 0;       // «Изменить выделенные…»: cells of text rows left alone
    std::optional<PasteRefusal> refusedPaste;  // a paste refused whole: nothing changes
};

// «Изменить выделенные…»: the operation over the selected number cells.
TableEdit ChangeSelected(const std::vector<SelectedCell>& cells, const NumberOperation& operation);

// Ctrl+Return: the text typed set into every selected cell.
TableEdit SetSelected(const std::vector<SelectedCell>& cells, const std::string& text);

// «Вернуть сохранённые значения»: the selected fields back to their stored values.
TableEdit RevertSelected(const std::vector<SelectedCell>& cells);

// The table as a paste sees it: its shape in the view, the field of each of
// its editable cells, and its column headers (for the sentences).
struct PasteTable {
    TableShape shape;
    std::function<std::optional<FieldKey>(GridCell)> keyAt;
    std::vector<std::string> columnLabels;
};

// Ctrl+V: the clipboard's text placed at the selection (paste_placement.h).
// Texts are taken as typed: a value Save would refuse is pasted and marked.
TableEdit Paste(std::string_view clipboard, const std::vector<GridCell>& selection, std::optional<GridCell> current,
                const PasteTable& table);

// Ctrl+C: the selected cells as tab-separated lines, with a header line of
// `columnLabels` (every column's, by view column) when it is given.
QString Copy(const std::vector<SelectedCell>& cells, const std::vector<std::string>& columnLabels = {},
             std::string_view lineEnd = "\n");

// What the window says after the edit, one sentence each: the refused paste,
// the first `shownCells` cells kept (and how many more), the text cells left
// alone. `labels` are the page's.
QStringList Notices(const TableEdit& edit, const LabelTable& labels, std::size_t shownCells = 20);

} // namespace table
} // namespace tavo::ui
