// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavo {
inline namespace grid {

// Rows of cell texts as the clipboard carries a block of a spreadsheet. Rows
// may be of different lengths: a text editor's lines need not have as many
// tabs as each other.
using TextGrid = std::vector<std::vector<std::string>>;

// Tab-separated lines, each ended by `lineEnd`, as LibreOffice Calc and Excel
// put cells on the clipboard: a cell holding a tab, a line break or a quote is
// written in quotes with its quotes doubled.
std::string WriteTabSeparated(const TextGrid& grid, std::string_view lineEnd = "\n");

// Tab-separated text from LibreOffice Calc, Excel or a text editor: lines
// ended by CR LF, LF or CR, a last line end or none, a byte order mark or
// none; a cell beginning with a quote runs to its closing quote, holding tabs,
// line breaks and doubled quotes (a quote that is never closed is a character
// of its cell). Empty text gives no rows.
TextGrid ReadTabSeparated(std::string_view text);

// A selected cell of the table as copying takes it: where it stands in the
// table as the view shows it (from 0), and its text.
struct CopiedCell {
    int row = 0;
    int column = 0;
    std::string text;
    bool isNumber = false;  // a number row's text gets the decimal comma
};

// The selection as a block: its rows and columns in the view's order, a cell
// that is not selected empty; texts up to their first NUL, numbers with the
// decimal comma. With `columnLabels` (the header of every column of the
// table, given when whole columns are selected), a first line of the labels
// of the block's columns.
TextGrid CopiedBlock(std::span<const CopiedCell> cells, std::span<const std::string> columnLabels = {});

} // namespace grid
} // namespace tavo
