// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/number_text.h"

#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>

namespace tavo {
namespace {

// Checks how floats and bytes are written as text and which typed texts are taken as numbers.
// Tables of values with their expected texts pin FormatSingle at chosen points, while two loops
// over random bit patterns check its rounding and its length limit. NormalizeNumberForm links
// writing and reading: it turns the decimal comma into the point that std::from_chars needs, so
// the round trip runs through both functions.
struct SingleCase {
    float value;
    const char* text;
};

class FormatSingleTest : public ::testing::TestWithParam<tavo::testing::NamedRow<SingleCase>> {};

// Named by the text it expects.
std::vector<tavo::testing::NamedRow<SingleCase>> Singles(std::initializer_list<SingleCase> rows)
{
    return tavo::testing::NameRows(rows, [](const SingleCase& c) { return tavo::testing::Quoted(c.text); });
}

TEST_P(FormatSingleTest, WritesTheTextForm)
{
    EXPECT_EQ(FormatSingle(GetParam().value), GetParam().text);
}

constexpr float Max = std::numeric_limits<float>::max();
// The smallest positive subnormal, 2^-149, which is written as 1,401298E-45.
constexpr float Smallest = std::numeric_limits<float>::denorm_min();

INSTANTIATE_TEST_SUITE_P(
    Examples, FormatSingleTest,
    ::testing::ValuesIn(Singles({{1.5f, "1,5"}, {0.1f, "0,1"}, {1234567.0f, "1234567"},
                                 {12345678.0f, "1,234568E+07"}, {0.0001f, "0,0001"},
                                 {0.00001f, "1E-05"}, {-2.25f, "-2,25"}, {7.0f, "7"},
                                 {100.0f, "100"}, {1000000.0f, "1000000"},
                                 {123456.7f, "123456,7"}, {0.5f, "0,5"},
                                 {-0.0625f, "-0,0625"}, {0.00012345678f, "0,0001234568"}})));

INSTANTIATE_TEST_SUITE_P(
    Boundaries, FormatSingleTest,
    ::testing::ValuesIn(Singles({
        // The last plain and the first E form at the top...
        {9999999.0f, "9999999"}, {10000000.0f, "1E+07"},
        {-10000000.0f, "-1E+07"}, {-9999999.0f, "-9999999"},
        // ...which 9999999.5 reaches already as a float (it rounds to 1E+07).
        {9999999.5f, "1E+07"},
        // ...and at the bottom: the float nearest 0.0001 lies below it but rounds up to 1E-04.
        {std::nextafter(0.0001f, 0.0f), "9,999999E-05"},
        // Rounding to 7 digits that carries into the next power of ten.
        {std::nextafter(1e-32f, 0.0f), "1E-32"}, {99999.996f, "99999,99"},
        // Both zeros, the extremes and subnormals.
        {0.0f, "0"}, {-0.0f, "0"}, {Max, "3,402823E+38"},
        {-Max, "-3,402823E+38"}, {Smallest, "1,401298E-45"},
        {-Smallest, "-1,401298E-45"}, {std::numeric_limits<float>::min(), "1,175494E-38"},
        {1e-40f, "9,999946E-41"}, {1e38f, "1E+38"}, {1e-5f, "1E-05"}})));

// A value that is no number shows a text outside the number form, so Save refuses it.
INSTANTIATE_TEST_SUITE_P(
    NoNumbers, FormatSingleTest,
    ::testing::ValuesIn(Singles({{std::numeric_limits<float>::quiet_NaN(), "NaN"},
                                 {-std::numeric_limits<float>::quiet_NaN(), "NaN"},
                                 {std::numeric_limits<float>::infinity(), "Infinity"},
                                 {-std::numeric_limits<float>::infinity(), "-Infinity"}})));

// Feeds NormalizeNumberForm with what FormatSingle really writes, so a change of either function
// that made such a text pass as a number would show here.
TEST(FormatSingle, NoNumberIsOfTheNumberForm)
{
    for (const float v : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()})
        EXPECT_FALSE(NormalizeNumberForm(FormatSingle(v)).has_value()) << FormatSingle(v);
}

// The text of any finite float reads back to a float within half a unit of the
// 7th digit, and that float writes the same text.
TEST(FormatSingle, RandomFloatsReadBackToTheirSevenDigitValue)
{
    // The fixed seed gives the same sequence in each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int n = 0; n < 200000; ++n) {
        // The generator's result type may be wider than 32 bits, and bit_cast needs both sizes
        // equal.
        const auto bits = static_cast<std::uint32_t>(random());
        const float v = std::bit_cast<float>(bits);
        if (!std::isfinite(v))
            continue;
        const std::string text = FormatSingle(v);
        const std::optional<std::string> normalized = NormalizeNumberForm(text);
        ASSERT_TRUE(normalized.has_value()) << text;
        // Read as a double, so that rounding to a float adds no error to the distance measured
        // below.
        double back = 0;
        ASSERT_EQ(std::from_chars(normalized->data(), normalized->data() + normalized->size(), back).ec,
                  std::errc())
            << text;
        // Leaves out zero, whose logarithm is not finite, and the subnormals.
        if (std::fpclassify(v) == FP_NORMAL) {
            // The power of ten of the first digit; the seventh digit is six places lower. For
            // 1234.5 the exponent is 3, the seventh digit is worth 0.001 and the bound is about
            // 0.0005. The factor is a little over one half to allow for rounding in the double
            // arithmetic.
            const double exponent = std::floor(std::log10(std::fabs(static_cast<double>(v))));
            EXPECT_LE(std::fabs(back - v), 0.5000001 * std::pow(10.0, exponent - 6)) << text;
        }
        // from_chars leaves its target alone when it fails; the 0 would then give another text
        // than a normal float and fail the comparison.
        float asFloat = 0;
        std::from_chars(normalized->data(), normalized->data() + normalized->size(), asFloat);
        if (std::fpclassify(v) == FP_NORMAL) {
            // asFloat is the float nearest to the text, so it lies no farther from it than v does
            // and rounds to the same seven digits, even where it is not v itself.
            EXPECT_EQ(FormatSingle(asFloat), text);
        }
    }
}

// The buffer of FormatSingleInto holds every text: the longest forms fill it.
TEST(FormatSingle, NoTextIsLongerThanTheLongestForms)
{
    // Both forms take 13 characters: -1,234567E-38 and -0,0001234567.
    EXPECT_EQ(FormatSingle(-1.234567e-38f).size(), MaxSingleTextLength);
    EXPECT_EQ(FormatSingle(-0.0001234567f).size(), MaxSingleTextLength);
    std::mt19937 random(13);
    for (int n = 0; n < 20000; ++n) {
        // Nothing is filtered out here, so NaN and the infinities have to fit as well.
        const float v = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        // Exactly the maximum length, with no room for a closing NUL; only the returned length
        // says where the text ends.
        std::array<char, MaxSingleTextLength> text;
        const std::size_t length = FormatSingleInto(v, text);
        // Must stop the test on failure, because the string_view below would otherwise reach past
        // the array.
        ASSERT_LE(length, MaxSingleTextLength);
        EXPECT_EQ(std::string_view(text.data(), length), FormatSingle(v));
    }
}

TEST(FormatByte, WritesPlainDigits)
{
    EXPECT_EQ(FormatByte(0), "0");
    EXPECT_EQ(FormatByte(7), "7");
    EXPECT_EQ(FormatByte(40), "40");
    EXPECT_EQ(FormatByte(255), "255");
}

struct FormCase {
    const char* text;
    const char* normalized;  // nullptr: not of the number form
};

class NumberFormTest : public ::testing::TestWithParam<tavo::testing::NamedRow<FormCase>> {};

std::vector<tavo::testing::NamedRow<FormCase>> Forms(std::initializer_list<FormCase> rows)
{
    return tavo::testing::NameRows(rows, [](const FormCase& c) { return tavo::testing::Quoted(c.text); });
}

TEST_P(NumberFormTest, AcceptsExactlyTheNumberForm)
{
    const std::optional<std::string> result = NormalizeNumberForm(GetParam().text);
    // A null expectation needs its own branch, since a std::string cannot be compared with a null
    // pointer. The streamed *result is evaluated only if the check fails, and then there is a
    // value.
    if (GetParam().normalized == nullptr) {
        EXPECT_FALSE(result.has_value()) << *result;
    } else {
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, GetParam().normalized);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Accepted, NumberFormTest,
    ::testing::ValuesIn(Forms({{"7", "7"}, {" 7 ", "7"}, {"   -12,5  ", "-12.5"},
                               {"+3", "3"}, {"1,5", "1.5"}, {"1,5E+07", "1.5e+07"},
                               {"1e5", "1e5"}, {"2E-3", "2e-3"}, {"5,", "5"},
                               {",5", "0.5"}, {"-,5", "-0.5"}, {"007", "007"},
                               {"0", "0"}, {"-0", "-0"}, {"1,401298E-45", "1.401298e-45"},
                               {"1E0", "1e0"}, {"5,E3", "5e3"}})));

INSTANTIATE_TEST_SUITE_P(
    Refused, NumberFormTest,
    ::testing::ValuesIn(Forms({{"", nullptr}, {" ", nullptr}, {",", nullptr},
                               {"-", nullptr}, {"+,", nullptr}, {"1.5", nullptr},
                               {"1,2,3", nullptr}, {"abc", nullptr}, {"1E", nullptr},
                               {"1E+", nullptr}, {"E5", nullptr}, {"1 000", nullptr},
                               {"--1", nullptr}, {"+-1", nullptr}, {"1-", nullptr},
                               {"1D5", nullptr}, {"0x10", nullptr}, {"(1)", nullptr},
                               {"NaN", nullptr}, {"inf", nullptr}, {"1e5,5", nullptr},
                               {"1\t", nullptr}, {"- 1", nullptr}, {"1E 5", nullptr},
                               {"1,5\xC2\xA0", nullptr}})));

} // namespace
} // namespace tavo
