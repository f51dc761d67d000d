// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

namespace tavo {
inline namespace text {

// The number a value box's text stands for, as the charts, figures and ranges
// read it while the user types: the number form of the Save check
// (NormalizeNumberForm) with a decimal comma or point. None when the text is
// not of that form or its value is not a finite double. Unlike Save it takes
// any length and any range, so that a curve shows what was typed before Save
// would refuse it.
std::optional<double> ReadTypedNumber(std::string_view text);

} // namespace text
} // namespace tavo
