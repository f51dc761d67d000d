// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/grid/tab_separated.h"

#include <compare>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace tavo {
inline namespace grid {

// A cell of the table as the view shows it: its row and column, from 0.
struct GridCell {
    int row = 0;
    int column = 0;

    friend auto operator<=>(const GridCell&, const GridCell&) = default;
};

// The table as the view shows it: its rows and columns, of which the first
// `fixedColumns` (position, name, characteristic) are not edited.
struct TableShape {
    int rows = 0;
    int columns = 0;
    int fixedColumns = 0;
};

struct PlacedText {
    GridCell cell;
    std::string text;
};

// Why a pasted block is not placed.
enum class PasteFault {
    NothingToPaste,   // the clipboard holds no cells
    NoCell,           // no cell is selected or current
    BeyondLastRow,    // the block runs past the table's last row
    BeyondLastColumn, // … past its last column
    OntoFixedColumn,  // … over a column that is not edited
};

struct PasteRefusal {
    PasteFault fault = PasteFault::NothingToPaste;
    int blockRows = 0;     // the block's size as it would be placed
    int blockColumns = 0;
    GridCell start;        // where it would begin
    TableShape shape;
    int column = 0;        // OntoFixedColumn: the first such column it covers
    std::string columnLabel;  // that column's header, where the caller knows it
};

// Where a pasted grid goes over the selection, as a spreadsheet places it:
// - a selection made of whole copies of the grid (one value over any number
//   of cells, a block the size of the selection, or a multiple of it) gets
//   it repeated over every selected cell;
// - any other selection gets the grid once, from the current cell (or the
//   selection's first one).
// A grid that would reach past the table or onto a fixed column is refused
// whole; a cell missing at the end of a short row of the grid is not placed.
std::variant<std::vector<PlacedText>, PasteRefusal> PlacePaste(const TextGrid& grid, std::span<const GridCell> selection,
                                                              std::optional<GridCell> current, TableShape shape);

} // namespace grid
} // namespace tavo
