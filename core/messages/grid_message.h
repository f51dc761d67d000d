// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/grid/number_change.h"
#include "core/grid/paste_placement.h"
#include "core/grid/row_filter.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tavo {
inline namespace messages {

// The sentences of the all-cars table, in the language of the translation hook.

// "Фильтр не читается: …", for the status line.
std::string FilterErrorMessage(const FilterError& error);
// A filter that was read but that no car meets.
std::string FilterMatchesNothingMessage(std::string_view filter);

// Why a paste is refused.
std::string PasteRefusalMessage(const PasteRefusal& refusal);

// One cell «Изменить выделенные…» leaves as it was: `car` as the list shows
// it, `label` the row's label (either may be empty).
std::string ChangeRefusalMessage(const ChangeRefusal& refusal, std::string_view car, std::string_view label);
// After the first cells kept, told one by one: how many more there are.
std::string MoreCellsKeptMessage(std::size_t more);
// The cells of text rows that a change of numbers left alone.
std::string TextCellsLeftMessage(std::size_t count);
// The value typed into the dialog is no number.
std::string NotANumberOperationMessage(std::string_view text);

} // namespace messages
} // namespace tavo
