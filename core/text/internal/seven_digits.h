// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The 7 significant digits a Single is shown with, and their layout as text
// (number_text.h). For the core's own sources and its tests only.
#ifndef TAVO_CORE_INTERNALS
#error "core/internal headers belong to the core library; use its public headers"
#endif

#include "core/text/number_text.h"

#include <array>
#include <optional>

namespace tavo::detail {

inline constexpr int SignificantDigits = 7;

// A finite non-zero value rounded to 7 significant digits: d,dddddd × 10^exponent.
struct SevenDigits {
    bool negative = false;
    std::array<char, SignificantDigits> digits{'0', '0', '0', '0', '0', '0', '0'};
    int count = 0;  // digits without the trailing zeros, at least 1; the others are '0'
    int exponent = 0;

    friend bool operator==(const SevenDigits&, const SevenDigits&) = default;
};

// The rounding of any finite non-zero value, by std::to_chars.
SevenDigits RoundToSevenDigits(float value);

// The digits of a value that is a decimal of at most 7 digits with at most 7
// after the comma (1500, 0,25, 1234,5), or the float nearest to one (0,35),
// found and checked with exact arithmetic instead of printing the value;
// nothing where that does not settle them. Where it gives digits, they are
// RoundToSevenDigits's.
std::optional<SevenDigits> ShortDecimalDigits(float value);

// The digits the program shows: the short decimal's where there is one, else the rounding.
SevenDigits SevenDigitsOf(float value);

// Writes the digits with a decimal comma: plain from 1E-04 to below 1E+07,
// else d,ddddddE±XX. At most MaxSingleTextLength characters; returns the end.
char* PutSevenDigits(char* out, const SevenDigits& digits);

} // namespace tavo::detail
