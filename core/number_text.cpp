#include "number_text.h"

#include <charconv>
#include <cmath>

namespace tavo {

namespace {

// Texts of the values that are no numbers. None of them has the number form,
// so Save refuses such a field until the user types a number into it.
constexpr std::string_view NotANumberText = "NaN";
constexpr std::string_view InfinityText = "Infinity";
constexpr std::string_view NegativeInfinityText = "-Infinity";

constexpr int SignificantDigits = 7;
constexpr int SmallestPlainExponent = -4;
constexpr int FirstExponentForm = 7;

char* AppendExponent(char* out, int exponent)
{
    *out++ = 'E';
    *out++ = exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10)
        *out++ = '0';
    return std::to_chars(out, out + 4, magnitude).ptr;
}

} // namespace

std::string FormatSingle(float value)
{
    if (std::isnan(value))
        return std::string(NotANumberText);
    if (std::isinf(value))
        return std::string(value < 0 ? NegativeInfinityText : InfinityText);
    if (value == 0.0f)
        return "0";

    // "d.dddddde-XX": the exact value rounded to 7 significant digits.
    char scientific[32];
    const auto written = std::to_chars(scientific, scientific + sizeof scientific, static_cast<double>(value),
                                       std::chars_format::scientific, SignificantDigits - 1);
    const char* p = scientific;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    char digits[SignificantDigits];
    digits[0] = *p++;
    ++p;  // the point
    for (int i = 1; i < SignificantDigits; ++i)
        digits[i] = *p++;
    ++p;  // the 'e'
    int exponent = 0;
    const bool negativeExponent = *p == '-';
    ++p;
    std::from_chars(p, written.ptr, exponent);
    if (negativeExponent)
        exponent = -exponent;

    int count = SignificantDigits;
    while (count > 1 && digits[count - 1] == '0')
        --count;

    char text[32];
    char* out = text;
    if (negative)
        *out++ = '-';
    if (exponent < SmallestPlainExponent || exponent >= FirstExponentForm) {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = ',';
            for (int i = 1; i < count; ++i)
                *out++ = digits[i];
        }
        out = AppendExponent(out, exponent);
    } else if (exponent >= 0) {
        for (int i = 0; i <= exponent; ++i)
            *out++ = i < count ? digits[i] : '0';
        if (count > exponent + 1) {
            *out++ = ',';
            for (int i = exponent + 1; i < count; ++i)
                *out++ = digits[i];
        }
    } else {
        *out++ = '0';
        *out++ = ',';
        for (int i = exponent + 1; i < 0; ++i)
            *out++ = '0';
        for (int i = 0; i < count; ++i)
            *out++ = digits[i];
    }
    return std::string(text, out);
}

std::string FormatByte(std::uint8_t value)
{
    char text[4];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

std::optional<std::string> NormalizeNumberForm(std::string_view text)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto isDigit = [&](std::size_t k) { return k < n && text[k] >= '0' && text[k] <= '9'; };

    while (i < n && text[i] == ' ')
        ++i;
    std::string out;
    out.reserve(n + 2);
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            out.push_back('-');
        ++i;
    }
    const std::size_t integerStart = i;
    while (isDigit(i))
        ++i;
    const std::size_t integerDigits = i - integerStart;
    // std::from_chars wants a digit in front of the point.
    if (integerDigits == 0)
        out.push_back('0');
    out.append(text.substr(integerStart, integerDigits));
    std::size_t fractionDigits = 0;
    if (i < n && text[i] == ',') {
        ++i;
        const std::size_t fractionStart = i;
        while (isDigit(i))
            ++i;
        fractionDigits = i - fractionStart;
        if (fractionDigits > 0) {
            out.push_back('.');
            out.append(text.substr(fractionStart, fractionDigits));
        }
    }
    if (integerDigits + fractionDigits == 0)
        return std::nullopt;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        out.push_back('e');
        if (i < n && (text[i] == '+' || text[i] == '-'))
            out.push_back(text[i++]);
        const std::size_t exponentStart = i;
        while (isDigit(i))
            ++i;
        if (i == exponentStart)
            return std::nullopt;
        out.append(text.substr(exponentStart, i - exponentStart));
    }
    while (i < n && text[i] == ' ')
        ++i;
    if (i != n)
        return std::nullopt;
    return out;
}

} // namespace tavo
