// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavo {
inline namespace grid {

// The columns of the table a filter may name, as its header shows them.
struct FilterColumns {
    std::vector<std::string> labels;  // per column of the table; an empty label names none
    int nameColumn = 1;               // where a word that is no comparison is looked for
    int firstParameterColumn = 3;     // parameter 0's column, which "#1" names
};

enum class FilterOperator { Less, LessOrEqual, Greater, GreaterOrEqual, Equal, NotEqual };

// Why a filter text cannot be read.
enum class FilterFault {
    MissingColumn,     // an operator with no column before it: "> 5"
    NotAColumn,        // the text before an operator names no column: "Скоростъ > 5"
    AmbiguousColumn,   // the label is shown by several columns ("??? (звук)")
    NoSuchParameter,   // "#0", "#101"
    MissingOperator,   // a column with no comparison after it: "Вес 1500"
    MissingValue,      // an operator with nothing after it: "Вес >"
    UnclosedQuote,     // a quoted value without its closing quote
    MissingCondition,  // «и» with no condition after it, or before it
    ExtraText,         // more after a comparison than «и» and the next one: "Вес > 5 < 7"
};

// The facts of an unreadable filter, for the one sentence that says so.
struct FilterError {
    FilterFault fault = FilterFault::NotAColumn;
    std::size_t position = 0;  // of the word at fault, in characters from 1
    std::string word;          // the word at fault, as typed
    std::vector<int> columns;  // AmbiguousColumn: the parameters (from 0) whose columns show the label
    int parameterCount = 0;    // NoSuchParameter: the parameters the table has
};

// A cell's text: the one the table shows for `column` of the row being tested.
using RowCellText = std::function<std::string(int column)>;

// A filter read from the filter box: parts of the name, and comparisons of a
// column with a value or with another column, all of which a row must meet.
class RowFilter {
public:
    // The filter that every row passes: an empty filter box.
    RowFilter() = default;

    bool MatchesEverything() const { return nameParts_.empty() && comparisons_.empty(); }
    bool Matches(const RowCellText& cell) const;

    // What the filter reads, for the window's tooltip and the tests.
    struct Operand {
        std::optional<int> column;  // a column of the table, or else a value
        std::string text;           // the value as typed
        std::optional<double> number;
    };
    struct Comparison {
        int column = 0;
        FilterOperator op = FilterOperator::Equal;
        Operand other;
    };
    const std::vector<std::u32string>& nameParts() const { return nameParts_; }
    const std::vector<Comparison>& comparisons() const { return comparisons_; }

private:
    friend std::variant<RowFilter, FilterError> ReadRowFilter(std::string_view, const FilterColumns&);
    int nameColumn_ = 1;
    std::vector<std::u32string> nameParts_;  // lower-cased, as ContainsIgnoringCase compares
    std::vector<Comparison> comparisons_;
};

// Reads a filter text, for example "Скорость > 150 и Вес < 1200", "#4 > #5" or
// "falcon". Conditions are joined by «и» (or "and"), in any case. A condition
// is a column, an operator (>, <, >=, <=, =, <>, !=, ≥, ≤, ≠) and a value or a
// column; a column is named by its label as the header shows it (the longest
// one that fits, so that a label may hold spaces and «и») or by its parameter
// number as the page shows it, "#1" to "#100". A value is a number (decimal
// comma or point) or a text, in quotes where it holds «и». Any other condition
// is a part of the car's name, found in any case.
std::variant<RowFilter, FilterError> ReadRowFilter(std::string_view text, const FilterColumns& columns);

} // namespace grid
} // namespace tavo
