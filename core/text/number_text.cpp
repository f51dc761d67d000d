// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/number_text.h"

#include "core/text/internal/seven_digits.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace tavo {
inline namespace text {

namespace {

// Texts of the values that are no numbers. None of them has the number form,
// so Save refuses such a field until the user types a number into it.
constexpr std::string_view NotANumberText = "NaN";
constexpr std::string_view InfinityText = "Infinity";
constexpr std::string_view NegativeInfinityText = "-Infinity";

char* PutText(char* out, std::string_view text)
{
    return std::copy(text.begin(), text.end(), out);
}

} // namespace

std::size_t FormatSingleInto(float value, std::span<char> out)
{
    char* const begin = out.data();
    char* end = nullptr;
    if (std::isnan(value))
        end = PutText(begin, NotANumberText);
    else if (std::isinf(value))
        end = PutText(begin, value < 0 ? NegativeInfinityText : InfinityText);
    else if (value == 0.0f)
        end = PutText(begin, "0");
    else
        end = detail::PutSevenDigits(begin, detail::SevenDigitsOf(value));
    return static_cast<std::size_t>(end - begin);
}

std::string FormatSingle(float value)
{
    std::array<char, MaxSingleTextLength> text;
    return std::string(text.data(), FormatSingleInto(value, text));
}

std::string FormatByte(std::uint8_t value)
{
    char text[4];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

void PointsToCommas(std::span<char> text)
{
    std::ranges::replace(text, '.', ',');
}

std::optional<std::size_t> NormalizeNumberFormInto(std::string_view text, std::span<char> buffer)
{
    if (buffer.size() < text.size() + 1)
        return std::nullopt;
    std::size_t i = 0;
    const std::size_t n = text.size();
    char* out = buffer.data();
    auto isDigit = [&](std::size_t k) { return k < n && text[k] >= '0' && text[k] <= '9'; };
    auto copyDigits = [&] {
        const std::size_t start = i;
        while (isDigit(i))
            *out++ = text[i++];
        return i - start;
    };

    while (i < n && text[i] == ' ')
        ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            *out++ = '-';
        ++i;
    }
    // std::from_chars wants a digit in front of the point; a missing one is a 0
    // that takes the place of the comma, so the text never grows by more than one.
    const std::size_t integerDigits = copyDigits();
    if (integerDigits == 0)
        *out++ = '0';
    std::size_t fractionDigits = 0;
    if (i < n && text[i] == ',') {
        ++i;
        char* const point = out;
        *out++ = '.';
        fractionDigits = copyDigits();
        if (fractionDigits == 0)
            out = point;
    }
    if (integerDigits + fractionDigits == 0)
        return std::nullopt;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        *out++ = 'e';
        if (i < n && (text[i] == '+' || text[i] == '-'))
            *out++ = text[i++];
        if (copyDigits() == 0)
            return std::nullopt;
    }
    while (i < n && text[i] == ' ')
        ++i;
    if (i != n)
        return std::nullopt;
    return static_cast<std::size_t>(out - buffer.data());
}

std::optional<std::string> NormalizeNumberForm(std::string_view text)
{
    std::string out(text.size() + 1, '\0');
    const std::optional<std::size_t> length = NormalizeNumberFormInto(text, out);
    if (!length)
        return std::nullopt;
    out.resize(*length);
    return out;
}

} // namespace text
} // namespace tavo
