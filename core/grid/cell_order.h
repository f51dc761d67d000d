// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace tavo {
inline namespace grid {

// How the cells of a table column are ordered: by their numbers, or as texts.
enum class CellKind { Number, Text };

enum class SortDirection { Ascending, Descending };

// What a cell sorts by, worked out once per cell so that sorting a column of
// tens of thousands of cars reads every text once, not at every comparison.
struct CellSortKey {
    // 0: a number (a number column) or a text (a text column); 1: a text that
    // a number column cannot read; 2: empty. The higher ranks stay last
    // whichever way the column is sorted.
    int rank = 2;
    bool numeric = false;  // rank 0 of a number column: ordered by `number`
    double number = 0;
    std::u32string folded;  // lower-cased, ё as е: the order a reader expects
    std::string text;       // the text itself, which orders texts that fold alike
};

// The key of a cell's text as the table shows it (up to its first NUL). A
// number column reads a decimal comma or point.
CellSortKey SortKeyOf(std::string_view text, CellKind kind);

// The order of two keys of one column: numbers by value, texts character by
// character whatever the machine's language; empty and unreadable cells last
// in both directions. Cells of equal keys compare equal, so that a stable
// sort keeps them in the file's order.
int CompareSortKeys(const CellSortKey& a, const CellSortKey& b, SortDirection direction = SortDirection::Ascending);
bool SortsBefore(const CellSortKey& a, const CellSortKey& b, SortDirection direction = SortDirection::Ascending);

// The same for two texts, without keeping their keys.
int CompareCellTexts(std::string_view a, std::string_view b, CellKind kind);

// Texts as the filter compares them: lower-cased, ё as е, then character for
// character (sorting then orders texts equal so by the texts themselves).
// Negative, zero or positive.
int CompareTexts(std::string_view a, std::string_view b);

} // namespace grid
} // namespace tavo
