// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/typed_number.h"

#include "core/text/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace tavo {
inline namespace text {

namespace {

std::optional<double> ParseNormalized(std::string_view text, std::span<char> buffer)
{
    const auto length = NormalizeNumberFormInto(text, buffer);
    if (!length)
        return std::nullopt;
    double value = 0;
    const auto [end, fault] = std::from_chars(buffer.data(), buffer.data() + *length, value);
    if (fault != std::errc{} || end != buffer.data() + *length || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> ReadTypedNumber(std::string_view text)
{
    // A point is what Save turns into a comma; the number form knows only the comma.
    std::array<char, 64> small{};
    std::string large;
    std::span<char> typed(small);
    if (text.size() * 2 + 2 > small.size()) {
        large.resize(text.size() * 2 + 2);
        typed = large;
    }
    const std::size_t length = text.copy(typed.data(), text.size());
    PointsToCommas(typed.first(length));
    return ParseNormalized(std::string_view(typed.data(), length), typed.subspan(length));
}

} // namespace text
} // namespace tavo
