// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/internal/seven_digits.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace tavo::detail {

// The short decimals' check divides two floats and relies on the quotient being
// rounded once, to float, as IEEE arithmetic without excess precision does.
static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must round to float");

namespace {

constexpr int SmallestPlainExponent = -4;
constexpr int FirstExponentForm = 7;

char Digit(const SevenDigits& r, int i)
{
    return r.digits[static_cast<std::size_t>(i)];
}

void DropTrailingZeros(SevenDigits& r)
{
    while (r.count > 1 && Digit(r, r.count - 1) == '0')
        --r.count;
}

bool IsPowerOfTen(const SevenDigits& r)
{
    return r.count == 1 && r.digits[0] == '1';
}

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
        r.digits[static_cast<std::size_t>(i)] = p[i + 1];
    DropTrailingZeros(r);
    return r;
}

// A 7-digit number D of exponent X whose nearest float is a normal `value`
// lies within half a float step of it. D is then the value's 7-digit rounding
// when no two 7-digit numbers fit into one float step there: the step 10^(X-6)
// of D's 7th digit is at least the float's step 2^(E-23). (Equal steps are both
// 1, whole numbers, so there is no tie.) Just below a power of ten the 7th
// digit's step is ten times smaller: the caller checks that side itself.
bool SevenDigitStepCoversFloatStep(float value, int decimalExponent)
{
    if (std::fpclassify(value) != FP_NORMAL)
        return false;
    const int binaryExponent = static_cast<int>((std::bit_cast<std::uint32_t>(value) >> 23) & 0xFF) - 127;
    constexpr double Log2Of10 = 3.321928094887362;
    return (decimalExponent - (SignificantDigits - 1)) * Log2Of10 >= binaryExponent - 23;
}

// The short decimals n / 10^k: k up to 7, so that |value| × 10^k is exact in a
// double (24 bits times 5^7 < 2^17), and n below 10^7, exact in a float, as 10^k is.
constexpr int MostFractionDigits = 7;
constexpr double SevenDigitLimit = 1e7;

double PowerOfTen(int k)
{
    static constexpr std::array<double, MostFractionDigits + 1> Powers = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
    return Powers[static_cast<std::size_t>(k)];
}

// The binary digits of a normal float after its point, those up to its last 1.
int BinaryFractionDigits(float value)
{
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const std::uint32_t significand = (bits & 0x7FFFFF) | 0x800000;
    const int exponent = static_cast<int>((bits >> 23) & 0xFF) - 150;  // of the significand's last bit
    return std::max(0, -(exponent + std::countr_zero(significand)));
}

SevenDigits DigitsOfDecimal(bool negative, std::uint32_t whole, int fractionDigits)
{
    SevenDigits r;
    r.negative = negative;
    const auto written = std::to_chars(r.digits.data(), r.digits.data() + r.digits.size(), whole);
    const int length = static_cast<int>(written.ptr - r.digits.data());
    r.count = length;
    DropTrailingZeros(r);
    r.exponent = length - 1 - fractionDigits;
    return r;
}

// A float with f binary digits after the point, m / 2^f, is the decimal
// m × 5^f / 10^f, with f digits after the comma.
std::optional<SevenDigits> ExactDecimalDigits(float value)
{
    const int fractionDigits = BinaryFractionDigits(value);
    if (fractionDigits > MostFractionDigits)
        return std::nullopt;
    const double scaled = std::fabs(static_cast<double>(value)) * PowerOfTen(fractionDigits);
    if (scaled >= SevenDigitLimit)
        return std::nullopt;
    return DigitsOfDecimal(value < 0, static_cast<std::uint32_t>(scaled), fractionDigits);
}

// The digits of the first whole / 10^k whose nearest float is the value, if
// they are its rounding.
std::optional<SevenDigits> DigitsOfNearestDecimal(float value)
{
    const float magnitude = std::fabs(value);
    for (int k = 0; k <= MostFractionDigits; ++k) {
        const double scaled = static_cast<double>(magnitude) * PowerOfTen(k);
        if (scaled >= SevenDigitLimit - 0.5)
            return std::nullopt;
        // The nearest whole number, or one next to it: the checks below hold for any.
        const auto whole = static_cast<std::uint32_t>(scaled + 0.5);
        if (whole == 0 || static_cast<float>(whole) / static_cast<float>(PowerOfTen(k)) != magnitude)
            continue;
        // Just below a power of ten the value may round to 9,999999 of the decade below instead.
        const SevenDigits digits = DigitsOfDecimal(value < 0, whole, k);
        if (SevenDigitStepCoversFloatStep(value, digits.exponent) && (!IsPowerOfTen(digits) || scaled >= whole))
            return digits;
    }
    return std::nullopt;
}

char* PutDigits(char* out, const SevenDigits& r, int from, int to)
{
    for (int i = from; i < to; ++i)
        *out++ = Digit(r, i);
    return out;
}

char* PutExponent(char* out, int exponent)
{
    *out++ = 'E';
    *out++ = exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10)
        *out++ = '0';
    return std::to_chars(out, out + 2, magnitude).ptr;
}

} // namespace

SevenDigits RoundToSevenDigits(float value)
{
    char text[32];
    const auto shortest = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    int totalDigits = 0;
    const SevenDigits fast = ReadScientific(text, shortest.ptr, totalDigits);
    // The shortest digits that read back to the float lie within half its step.
    // Just below a power of ten they may already be that power.
    if (totalDigits <= SignificantDigits && !IsPowerOfTen(fast) && SevenDigitStepCoversFloatStep(value, fast.exponent))
        return fast;
    // The exact value (a float is exact as a double) rounded to 7 digits.
    const auto precise = std::to_chars(text, text + sizeof text, static_cast<double>(value),
                                       std::chars_format::scientific, SignificantDigits - 1);
    return ReadScientific(text, precise.ptr, totalDigits);
}

std::optional<SevenDigits> ShortDecimalDigits(float value)
{
    if (std::fpclassify(value) != FP_NORMAL)
        return std::nullopt;
    if (const std::optional<SevenDigits> exact = ExactDecimalDigits(value))
        return exact;
    return DigitsOfNearestDecimal(value);
}

SevenDigits SevenDigitsOf(float value)
{
    if (const std::optional<SevenDigits> shortDecimal = ShortDecimalDigits(value))
        return *shortDecimal;
    return RoundToSevenDigits(value);
}

char* PutSevenDigits(char* out, const SevenDigits& r)
{
    if (r.negative)
        *out++ = '-';
    if (r.exponent < SmallestPlainExponent || r.exponent >= FirstExponentForm) {
        *out++ = r.digits[0];
        if (r.count > 1) {
            *out++ = ',';
            out = PutDigits(out, r, 1, r.count);
        }
        return PutExponent(out, r.exponent);
    }
    if (r.exponent < 0) {
        *out++ = '0';
        *out++ = ',';
        out = std::fill_n(out, -r.exponent - 1, '0');
        return PutDigits(out, r, 0, r.count);
    }
    // The digits past the count are zeros, as the whole part needs them.
    out = PutDigits(out, r, 0, r.exponent + 1);
    if (r.count > r.exponent + 1) {
        *out++ = ',';
        out = PutDigits(out, r, r.exponent + 1, r.count);
    }
    return out;
}

} // namespace tavo::detail
