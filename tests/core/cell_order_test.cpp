// SPDX-License-Identifier: GPL-3.0-or-later
// The order of the cells of a column of the all-cars table.
#include "core/grid/cell_order.h"

#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tavo {
namespace {

struct OrderCase : testing::NamedCase {
    std::string a;
    std::string b;
    CellKind kind = CellKind::Number;
    int ascending = 0;   // the sign of the order of a and b, ascending
    int descending = 0;  // … and descending
};

OrderCase Order(const char* name, std::string a, std::string b, CellKind kind, int ascending, int descending)
{
    OrderCase c;
    c.name = name;
    c.a = std::move(a);
    c.b = std::move(b);
    c.kind = kind;
    c.ascending = ascending;
    c.descending = descending;
    return c;
}

int Sign(int order)
{
    return (order > 0) - (order < 0);
}

class CellOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(CellOrderTest, OrdersTwoCellsOfAColumn)
{
    const OrderCase& c = GetParam();
    const CellSortKey a = SortKeyOf(c.a, c.kind);
    const CellSortKey b = SortKeyOf(c.b, c.kind);
    EXPECT_EQ(Sign(CompareSortKeys(a, b, SortDirection::Ascending)), c.ascending);
    EXPECT_EQ(Sign(CompareSortKeys(a, b, SortDirection::Descending)), c.descending);
    EXPECT_EQ(Sign(CompareSortKeys(b, a, SortDirection::Ascending)), -c.ascending);
    EXPECT_EQ(Sign(CompareCellTexts(c.a, c.b, c.kind)), c.ascending);
    EXPECT_EQ(SortsBefore(a, b), c.ascending < 0);
}

constexpr CellKind Number = CellKind::Number;
constexpr CellKind Text = CellKind::Text;

INSTANTIATE_TEST_SUITE_P(
    Cases, CellOrderTest,
    ::testing::Values(Order("NumbersByValueNotByText", "2", "10", Number, -1, 1),
                      Order("ADecimalCommaOrPoint", "1,5", "1.25", Number, 1, -1),
                      Order("OneNumberInTwoSpellings", "1,5", "1.50", Number, 0, 0),
                      Order("MinusZeroIsZero", "-0", "0", Number, 0, 0),
                      Order("AnExponent", "1,5E+03", "999", Number, 1, -1),
                      Order("NegativeNumbers", "-5", "-0,5", Number, -1, 1),
                      Order("EmptyLastBothWays", "", "5", Number, 1, 1),
                      Order("SpacesAreEmpty", "  ", "-5", Number, 1, 1),
                      Order("UnreadableAfterNumbersBothWays", "abc", "5", Number, 1, 1),
                      Order("UnreadableBeforeEmpty", "abc", "", Number, -1, -1),
                      Order("UnreadableAmongThemselvesAsTexts", "b", "a", Number, 1, 1),
                      Order("TextsIgnoringCase", "b", "A", Text, 1, -1),
                      Order("TextsOfOneSpellingInTwoCases", "ABC", "abc", Text, -1, 1),
                      Order("YoWithYe", "ёлка", "жук", Text, -1, 1),
                      Order("CyrillicAfterLatin", "яма", "zebra", Text, 1, -1),
                      Order("TextsAsTextsNotNumbers", "10.wav", "9.wav", Text, -1, 1),
                      Order("ATextUpToItsNul", std::string("abc\0\0", 5), "abc", Text, 0, 0),
                      Order("EmptyTextLastBothWays", "", "a", Text, 1, 1)),
    testing::CaseName{});

TEST(CellOrderTest, AStableSortKeepsTheFileOrderOfEqualCellsInBothDirections)
{
    const std::vector<std::string> texts = {"5", "", "1,0", "x", "1", "5,0", "", "1.00"};
    for (const SortDirection direction : {SortDirection::Ascending, SortDirection::Descending}) {
        std::vector<std::size_t> rows(texts.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i] = i;
        std::vector<CellSortKey> keys;
        for (const std::string& text : texts)
            keys.push_back(SortKeyOf(text, CellKind::Number));
        std::ranges::stable_sort(rows, [&](std::size_t a, std::size_t b) { return SortsBefore(keys[a], keys[b], direction); });
        const std::vector<std::size_t> expected = direction == SortDirection::Ascending
                                                      ? std::vector<std::size_t>{2, 4, 7, 0, 5, 3, 1, 6}
                                                      : std::vector<std::size_t>{0, 5, 2, 4, 7, 3, 1, 6};
        EXPECT_EQ(rows, expected);
    }
}

} // namespace
} // namespace tavo
