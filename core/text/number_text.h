// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tavo {
inline namespace text {

// The text form of the numeric fields: a decimal comma, at most 7 significant
// digits, the form d,dddE+XX below 1E-04 and from 1E+07 on, "0" for both zeros.
std::string FormatSingle(float value);

// The longest texts FormatSingle writes: "-1,234567E-38" and "-0,0001234567".
inline constexpr std::size_t MaxSingleTextLength = 13;

// The same into a caller's buffer, without allocating: `out` must hold at
// least MaxSingleTextLength characters. Returns the length written.
std::size_t FormatSingleInto(float value, std::span<char> out);

std::string FormatByte(std::uint8_t value);

// A point typed for the decimal comma: every "." of the text becomes ",". The
// one place where a point is read as the comma.
void PointsToCommas(std::span<char> text);

// The number form: optional spaces, an optional sign, digits with at most one
// comma and at least one digit, an optional exponent (E or e, optional sign,
// digits), optional spaces. Returns the text rewritten for std::from_chars
// ("-12.5e3"), or nothing when the text is not of the number form.
std::optional<std::string> NormalizeNumberForm(std::string_view text);

// The same into a caller's buffer, without allocating: `out` must hold at least
// text.size() + 1 characters. Returns the length written.
std::optional<std::size_t> NormalizeNumberFormInto(std::string_view text, std::span<char> out);

} // namespace text
} // namespace tavo
