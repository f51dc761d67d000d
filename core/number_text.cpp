#include "number_text.h"

#include <algorithm>
#include <bit>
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

namespace {

// A finite non-zero value rounded to 7 significant digits: d,dddddd × 10^exponent.
struct SevenDigits {
    bool negative = false;
    char digits[SignificantDigits] = {'0', '0', '0', '0', '0', '0', '0'};
    int count = 0;  // digits without the trailing zeros, at least 1
    int exponent = 0;
};

// Reads "-d.dddde-XX" as std::to_chars writes a float (or a float widened to
// double) in the scientific format: the exponent has always two digits.
SevenDigits ReadScientific(const char* p, const char* end, int& totalDigits)
{
    SevenDigits r;
    r.negative = *p == '-';
    p += r.negative;
    const char* e = end - 4;
    r.exponent = (e[2] - '0') * 10 + (e[3] - '0');
    if (e[1] == '-')
        r.exponent = -r.exponent;
    r.digits[0] = p[0];
    const int fraction = p[1] == '.' ? static_cast<int>(e - (p + 2)) : 0;
    totalDigits = 1 + fraction;
    r.count = std::min(totalDigits, SignificantDigits);
    for (int i = 1; i < r.count; ++i)
        r.digits[i] = p[i + 1];
    while (r.count > 1 && r.digits[r.count - 1] == '0')
        --r.count;
    return r;
}

// The shortest digits that read back to the float are its 7-digit rounding
// when they are at most 7 and no two 7-digit numbers fit into one float step
// (the step 10^(X-6) of the 7th digit is at least the float's step 2^(E-23)).
bool ShortestIsSevenDigitRounding(float value, const SevenDigits& shortest, int totalDigits)
{
    if (totalDigits > SignificantDigits || std::fpclassify(value) != FP_NORMAL)
        return false;
    // Just below a power of ten the shortest text may already be that power.
    if (shortest.count == 1 && shortest.digits[0] == '1')
        return false;
    const int binaryExponent = static_cast<int>((std::bit_cast<std::uint32_t>(value) >> 23) & 0xFF) - 127;
    constexpr double Log2Of10 = 3.321928094887362;
    return (shortest.exponent - (SignificantDigits - 1)) * Log2Of10 >= binaryExponent - 23;
}

SevenDigits RoundToSevenDigits(float value)
{
    char text[32];
    const auto shortest = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    int totalDigits = 0;
    const SevenDigits fast = ReadScientific(text, shortest.ptr, totalDigits);
    if (ShortestIsSevenDigitRounding(value, fast, totalDigits))
        return fast;
    // The exact value (a float is exact as a double) rounded to 7 digits.
    const auto precise = std::to_chars(text, text + sizeof text, static_cast<double>(value),
                                       std::chars_format::scientific, SignificantDigits - 1);
    return ReadScientific(text, precise.ptr, totalDigits);
}

char* PutDigits(char* out, const char* digits, int from, int to)
{
    for (int i = from; i < to; ++i)
        *out++ = digits[i];
    return out;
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

    const SevenDigits r = RoundToSevenDigits(value);
    char text[32];
    char* out = text;
    if (r.negative)
        *out++ = '-';
    if (r.exponent < SmallestPlainExponent || r.exponent >= FirstExponentForm) {
        *out++ = r.digits[0];
        if (r.count > 1) {
            *out++ = ',';
            out = PutDigits(out, r.digits, 1, r.count);
        }
        out = AppendExponent(out, r.exponent);
    } else if (r.exponent >= 0) {
        for (int i = 0; i <= r.exponent; ++i)
            *out++ = i < r.count ? r.digits[i] : '0';
        if (r.count > r.exponent + 1) {
            *out++ = ',';
            out = PutDigits(out, r.digits, r.exponent + 1, r.count);
        }
    } else {
        *out++ = '0';
        *out++ = ',';
        for (int i = r.exponent + 1; i < 0; ++i)
            *out++ = '0';
        out = PutDigits(out, r.digits, 0, r.count);
    }
    return std::string(text, out);
}

std::string FormatByte(std::uint8_t value)
{
    char text[4];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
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

} // namespace tavo
