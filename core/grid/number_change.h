// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavo {
inline namespace grid {

// What «Изменить выделенные…» does to each selected number.
enum class NumberChange { Set, Add, Multiply };

struct NumberOperation {
    NumberChange change = NumberChange::Set;
    double value = 0;
    std::string text;  // the value as the user typed it, for the sentences
};

// The operation with the value typed for it (a decimal comma or point), or
// nothing when the text is no number.
std::optional<NumberOperation> ReadNumberOperation(NumberChange change, std::string_view text);

// A selected cell: its row's parameter index (0..99) and its text as typed.
struct NumberCell {
    int index = 0;
    std::string text;
};

// Why a cell keeps its text.
enum class ChangeFault {
    NotANumber,  // adding or multiplying a text that is not a number
    NotWhole,    // a result that is not a whole number, for a row of whole numbers
    DoesNotFit,  // a result beyond what the row's field can hold
    TooSmall,    // a result other than zero, too close to zero for a Single
};

struct ChangedText {
    std::size_t cell = 0;  // the cell's place in the list given
    std::string text;      // the result as the page shows it
};

struct ChangeRefusal {
    std::size_t cell = 0;
    int index = 0;
    std::string text;        // the cell's text, kept
    ChangeFault fault = ChangeFault::NotANumber;
    std::string resultText;  // the result that does not fit (empty for NotANumber)
};

struct NumberChangeResult {
    std::vector<ChangedText> changed;    // only the cells whose text becomes another
    std::vector<ChangeRefusal> refused;
    std::size_t textCells = 0;           // cells of text rows, left alone
};

// The operation over the cells: each number row's result written as the
// page would show the stored value (a Single with at most 7 significant
// digits, fewer where Save's 9 characters need it; a Byte's whole number).
NumberChangeResult ChangeNumbers(std::span<const NumberCell> cells, const NumberOperation& operation);

} // namespace grid
} // namespace tavo
