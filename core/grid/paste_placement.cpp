// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/grid/paste_placement.h"

#include <algorithm>
#include <set>

namespace tavo {
inline namespace grid {

namespace {

struct Rectangle {
    GridCell first;
    int rows = 0;
    int columns = 0;
};

// The selection as one rectangle, when it is one (every cell of its bounds selected).
std::optional<Rectangle> AsRectangle(std::span<const GridCell> selection)
{
    if (selection.empty())
        return std::nullopt;
    const std::set<GridCell> cells(selection.begin(), selection.end());
    GridCell low = selection.front();
    GridCell high = selection.front();
    for (const GridCell& cell : cells) {
        low = {std::min(low.row, cell.row), std::min(low.column, cell.column)};
        high = {std::max(high.row, cell.row), std::max(high.column, cell.column)};
    }
    const Rectangle bounds{low, high.row - low.row + 1, high.column - low.column + 1};
    if (static_cast<long long>(bounds.rows) * bounds.columns != static_cast<long long>(cells.size()))
        return std::nullopt;
    return bounds;
}

int Width(const TextGrid& grid)
{
    std::size_t width = 0;
    for (const auto& row : grid)
        width = std::max(width, row.size());
    return static_cast<int>(width);
}

PasteRefusal Refusal(PasteFault fault, const Rectangle& block, TableShape shape)
{
    PasteRefusal refusal;
    refusal.fault = fault;
    refusal.blockRows = block.rows;
    refusal.blockColumns = block.columns;
    refusal.start = block.first;
    refusal.shape = shape;
    return refusal;
}

std::optional<PasteRefusal> CheckFits(const Rectangle& block, TableShape shape)
{
    if (block.first.column < shape.fixedColumns) {
        PasteRefusal refusal = Refusal(PasteFault::OntoFixedColumn, block, shape);
        refusal.column = std::max(block.first.column, 0);
        return refusal;
    }
    if (block.first.row < 0 || block.first.row + block.rows > shape.rows)
        return Refusal(PasteFault::BeyondLastRow, block, shape);
    if (block.first.column + block.columns > shape.columns)
        return Refusal(PasteFault::BeyondLastColumn, block, shape);
    return std::nullopt;
}

// The grid's cell for a place of a block covered by copies of it.
const std::string* GridText(const TextGrid& grid, int rows, int columns, int row, int column)
{
    const auto& line = grid[static_cast<std::size_t>(row % rows)];
    const auto c = static_cast<std::size_t>(column % columns);
    return c < line.size() ? &line[c] : nullptr;
}

} // namespace

std::variant<std::vector<PlacedText>, PasteRefusal> PlacePaste(const TextGrid& grid, std::span<const GridCell> selection,
                                                              std::optional<GridCell> current, TableShape shape)
{
    const int rows = static_cast<int>(grid.size());
    const int columns = Width(grid);
    if (rows == 0 || columns == 0)
        return Refusal(PasteFault::NothingToPaste, {}, shape);
    std::vector<PlacedText> placed;
    const std::optional<Rectangle> selected = AsRectangle(selection);
    const bool single = rows == 1 && columns == 1;
    if (single && selection.size() > 1 && !selected) {
        // One value over cells chosen one by one: each of them gets it.
        for (const GridCell& cell : std::set<GridCell>(selection.begin(), selection.end())) {
            if (const auto refusal = CheckFits({cell, 1, 1}, shape))
                return *refusal;
            placed.push_back({cell, grid[0][0]});
        }
        return placed;
    }
    Rectangle block;
    if (selected && selected->rows % rows == 0 && selected->columns % columns == 0) {
        block = *selected;
    } else if (current || !selection.empty()) {
        block = {current ? *current : *std::min_element(selection.begin(), selection.end()), rows, columns};
    } else {
        return Refusal(PasteFault::NoCell, {{}, rows, columns}, shape);
    }
    if (const auto refusal = CheckFits(block, shape))
        return *refusal;
    for (int r = 0; r < block.rows; ++r)
        for (int c = 0; c < block.columns; ++c)
            if (const std::string* text = GridText(grid, rows, columns, r, c))
                placed.push_back({{block.first.row + r, block.first.column + c}, *text});
    return placed;
}

} // namespace grid
} // namespace tavo
