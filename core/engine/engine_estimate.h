// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavo {
inline namespace engine {

// A figure the program derives from a characteristic (a maximum, a ratio of
// two rows): an estimate, not a value the game stores, so it carries the
// formula it was computed by for the figure's tooltip.
struct Estimate {
    // None where a text it needs is not a number (a warning names the row) or
    // where the formula has no finite result (a division by zero).
    std::optional<double> value;
    std::string formula;  // in the chosen language
};

// An estimate of `value` when it is finite, else an empty one.
Estimate EstimateOf(double value, std::string formula);

// A formula marked with TAVO_TR_NOOP("EngineFigure", …), in the chosen language.
std::string FigureFormula(const char* source);

inline constexpr int MaxFigureDecimals = 9;

// A figure as the window and the command line show it: a decimal comma,
// `decimals` digits after it and no trailing zeros ("1234,5", "0,3", "-12").
std::string FormatFigure(double value, int decimals);

} // namespace engine
} // namespace tavo
