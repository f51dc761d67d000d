// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/database/parameter_ranges.h"

#include <optional>
#include <string>

namespace tavo {
inline namespace database {

// The help of a row, in the chosen language. The summary is its label's tooltip: what the
// parameter does (or that it is not known), its unit and its field. The full
// help of «Справка о параметре» adds its group and, once the file's ranges are
// read, the row's range in the file and where `value` stands among them.
std::string ParameterSummary(int index);
std::string ParameterHelp(int index, const RowRange* range, std::optional<double> value);

// The note of a value beyond 1,5 interquartile ranges from the file's
// quartiles: "Необычное значение для этого файла: больше, чем у 39 из 40
// характеристик.". None for a usual value, a text row and a row without numbers.
std::optional<std::string> UnusualValueNote(const RowRange& range, double value);

} // namespace database
} // namespace tavo
