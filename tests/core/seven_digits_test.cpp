// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/internal/seven_digits.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace tavo::detail {
namespace {

std::string Digits(const SevenDigits& r)
{
    return std::string(r.digits.data(), static_cast<std::size_t>(r.count));
}

struct ShortCase {
    float value;
    const char* digits;  // nullptr: the short way does not settle them
    int exponent;
};

class ShortDecimalDigitsTest : public ::testing::TestWithParam<tavo::testing::NamedRow<ShortCase>> {};

std::vector<tavo::testing::NamedRow<ShortCase>> Shorts(std::initializer_list<ShortCase> rows)
{
    return tavo::testing::NameRows(rows, [](const ShortCase& c) { return tavo::testing::NumberName(c.value); });
}

TEST_P(ShortDecimalDigitsTest, SettlesTheValuesNearShortDecimals)
{
    const ShortCase& c = GetParam();
    const std::optional<SevenDigits> digits = ShortDecimalDigits(c.value);
    if (c.digits == nullptr) {
        EXPECT_FALSE(digits.has_value()) << Digits(*digits);
        return;
    }
    ASSERT_TRUE(digits.has_value());
    EXPECT_EQ(Digits(*digits), c.digits);
    EXPECT_EQ(digits->exponent, c.exponent);
    EXPECT_EQ(digits->negative, c.value < 0);
    EXPECT_EQ(*digits, RoundToSevenDigits(c.value));
}

INSTANTIATE_TEST_SUITE_P(
    Exact, ShortDecimalDigitsTest,
    ::testing::ValuesIn(Shorts({{1500.0f, "15", 3}, {-2.25f, "225", 0}, {0.0625f, "625", -2},
                                {100.0f, "1", 2}, {1.0f, "1", 0}, {9999999.0f, "9999999", 6},
                                {0.0078125f, "78125", -3}})));

INSTANTIATE_TEST_SUITE_P(
    NearestFloats, ShortDecimalDigitsTest,
    ::testing::ValuesIn(Shorts({{0.35f, "35", -1}, {-1234.56f, "123456", 3}, {0.1f, "1", -1},
                                {3.2f, "32", 0}, {0.0001234f, "1234", -4},
                                {123456.7f, "1234567", 5}})));

// Left to std::to_chars: more than 7 digits before the comma or after it, values
// without a short decimal, and the float just below a power of ten that rounds
// to the decade below.
INSTANTIATE_TEST_SUITE_P(
    Unsettled, ShortDecimalDigitsTest,
    ::testing::ValuesIn(Shorts({{12345678.0f, nullptr, 0}, {1e10f, nullptr, 0},
                                {0.00390625f, nullptr, 0}, {1.0f / 3.0f, nullptr, 0},
                                {std::nextafter(0.0001f, 0.0f), nullptr, 0}, {0.0001f, nullptr, 0},
                                {0.0f, nullptr, 0}, {std::numeric_limits<float>::denorm_min(), nullptr, 0},
                                {std::numeric_limits<float>::infinity(), nullptr, 0},
                                {std::numeric_limits<float>::quiet_NaN(), nullptr, 0}})));

// Wherever the short way gives digits they are the rounding's, over values of
// every kind: random bits, the floats nearest to random short decimals, their
// neighbours, and exact quarters.
TEST(ShortDecimalDigits, GivesTheRoundingsDigitsOverRandomValues)
{
    std::mt19937 random(19);
    std::uniform_int_distribution<std::uint32_t> whole(1, 9'999'999);
    std::uniform_int_distribution<int> fraction(0, 7);
    int settledNearest = 0;
    constexpr int Rounds = 30000;
    for (int n = 0; n < Rounds; ++n) {
        const float typed = static_cast<float>(static_cast<double>(whole(random)) / std::pow(10.0, fraction(random)));
        const float quarter = static_cast<float>(static_cast<int>(whole(random) % 80000) - 8000) / 4.0f;
        const float noise = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        for (const float v : {typed, -typed, std::nextafter(typed, 0.0f), std::nextafter(typed, 1e30f), quarter,
                              noise}) {
            if (!std::isfinite(v) || v == 0.0f)
                continue;
            const std::optional<SevenDigits> digits = ShortDecimalDigits(v);
            if (digits) {
                ASSERT_EQ(*digits, RoundToSevenDigits(v)) << v;
            }
            if (v == typed)
                settledNearest += digits.has_value();
        }
    }
    // The values one types are settled the short way, but for a few: just
    // below a power of ten, or where 7-digit numbers lie closer than floats.
    EXPECT_GE(settledNearest, Rounds * 99 / 100);
}

} // namespace
} // namespace tavo::detail
