// SPDX-License-Identifier: GPL-3.0-or-later
// Where a block from the clipboard goes in the all-cars table.
#include "core/grid/paste_placement.h"

#include "core/messages/grid_message.h"

#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavo {
namespace {

// Ten rows; position, name and characteristic, then 100 parameters.
constexpr TableShape Shape{10, 103, 3};

struct PlaceCase : testing::NamedCase {
    TextGrid grid;
    std::vector<GridCell> selection;
    std::optional<GridCell> current;
    std::vector<PlacedText> placed;
    std::optional<PasteFault> fault;
};

PlaceCase Placed(const char* name, TextGrid grid, std::vector<GridCell> selection, std::optional<GridCell> current,
                 std::vector<PlacedText> placed)
{
    PlaceCase c;
    c.name = name;
    c.grid = std::move(grid);
    c.selection = std::move(selection);
    c.current = current;
    c.placed = std::move(placed);
    return c;
}

PlaceCase Refused(const char* name, TextGrid grid, std::vector<GridCell> selection, std::optional<GridCell> current,
                  PasteFault fault)
{
    PlaceCase c = Placed(name, std::move(grid), std::move(selection), current, {});
    c.fault = fault;
    return c;
}

// The cells of a rectangle, row by row.
std::vector<GridCell> Block(GridCell first, int rows, int columns)
{
    std::vector<GridCell> cells;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            cells.push_back({first.row + r, first.column + c});
    return cells;
}

std::vector<PlacedText> Same(const std::vector<GridCell>& cells, const std::string& text)
{
    std::vector<PlacedText> placed;
    for (const GridCell& cell : cells)
        placed.push_back({cell, text});
    return placed;
}

const TextGrid TwoByTwo = {{"a", "b"}, {"c", "d"}};

class PlacePasteTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlacePasteTest, PlacesTheGridOrRefusesItWhole)
{
    const PlaceCase& c = GetParam();
    const auto result = PlacePaste(c.grid, c.selection, c.current, Shape);
    if (c.fault) {
        ASSERT_TRUE(std::holds_alternative<PasteRefusal>(result));
        EXPECT_EQ(std::get<PasteRefusal>(result).fault, *c.fault);
        return;
    }
    ASSERT_TRUE(std::holds_alternative<std::vector<PlacedText>>(result))
        << PasteRefusalMessage(std::get<PasteRefusal>(result));
    const auto& placed = std::get<std::vector<PlacedText>>(result);
    ASSERT_EQ(placed.size(), c.placed.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(placed[i].cell, c.placed[i].cell) << i;
        EXPECT_EQ(placed[i].text, c.placed[i].text) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlacePasteTest,
    ::testing::Values(
        Placed("OneValueIntoOneCell", {{"7"}}, {{2, 5}}, GridCell{2, 5}, {{{2, 5}, "7"}}),
        Placed("OneValueOverARectangle", {{"7"}}, Block({1, 4}, 2, 3), GridCell{1, 4}, Same(Block({1, 4}, 2, 3), "7")),
        Placed("OneValueOverCellsChosenOneByOne", {{"7"}}, {{3, 7}, {1, 4}}, GridCell{3, 7},
               {{{1, 4}, "7"}, {{3, 7}, "7"}}),
        Placed("ABlockTheShapeOfTheSelection", TwoByTwo, Block({4, 3}, 2, 2), GridCell{5, 4},
               {{{4, 3}, "a"}, {{4, 4}, "b"}, {{5, 3}, "c"}, {{5, 4}, "d"}}),
        Placed("ABlockRepeatedOverAMultiple", TwoByTwo, Block({0, 3}, 4, 2), GridCell{0, 3},
               {{{0, 3}, "a"}, {{0, 4}, "b"}, {{1, 3}, "c"}, {{1, 4}, "d"}, {{2, 3}, "a"}, {{2, 4}, "b"}, {{3, 3}, "c"},
                {{3, 4}, "d"}}),
        Placed("ABlockFromTheCurrentCellOfAnotherSelection", TwoByTwo, Block({1, 4}, 3, 3), GridCell{2, 5},
               {{{2, 5}, "a"}, {{2, 6}, "b"}, {{3, 5}, "c"}, {{3, 6}, "d"}}),
        Placed("ABlockFromTheFirstCellWithoutACurrentOne", TwoByTwo, {{7, 9}, {6, 8}}, std::nullopt,
               {{{6, 8}, "a"}, {{6, 9}, "b"}, {{7, 8}, "c"}, {{7, 9}, "d"}}),
        Placed("ABlockAtTheCurrentCellWithNothingSelected", TwoByTwo, {}, GridCell{8, 101},
               {{{8, 101}, "a"}, {{8, 102}, "b"}, {{9, 101}, "c"}, {{9, 102}, "d"}}),
        Placed("AShortRowLeavesItsMissingCellAlone", {{"1", "2"}, {"3"}}, {{0, 3}}, GridCell{0, 3},
               {{{0, 3}, "1"}, {{0, 4}, "2"}, {{1, 3}, "3"}}),
        Refused("PastTheLastRow", {{"1"}, {"2"}, {"3"}}, {{8, 3}}, GridCell{8, 3}, PasteFault::BeyondLastRow),
        Refused("PastTheLastColumn", {{"1", "2", "3"}}, {{0, 101}}, GridCell{0, 101}, PasteFault::BeyondLastColumn),
        Refused("OntoTheCharacteristicColumn", {{"1", "2"}}, {{0, 2}}, GridCell{0, 2}, PasteFault::OntoFixedColumn),
        Refused("OneValueOverWholeRowsTakesInTheName", {{"1"}}, Block({0, 0}, 2, 103), GridCell{0, 0},
                PasteFault::OntoFixedColumn),
        Refused("OneValueOverCellsOneOfThemTheName", {{"1"}}, {{0, 5}, {3, 1}}, GridCell{0, 5},
                PasteFault::OntoFixedColumn),
        Refused("NothingOnTheClipboard", {}, {{0, 3}}, GridCell{0, 3}, PasteFault::NothingToPaste),
        Refused("NoCell", {{"1"}}, {}, std::nullopt, PasteFault::NoCell)),
    testing::CaseName{});

TEST(PasteRefusalMessageTest, SaysHowFarTheBlockWouldReach)
{
    const auto result = PlacePaste({{"1", "2", "3", "4"}, {"5", "6", "7", "8"}, {"9", "10", "11", "12"}}, {}, GridCell{8, 5},
                                   Shape);
    ASSERT_TRUE(std::holds_alternative<PasteRefusal>(result));
    const PasteRefusal& refusal = std::get<PasteRefusal>(result);
    EXPECT_EQ(refusal.blockRows, 3);
    EXPECT_EQ(refusal.blockColumns, 4);
    EXPECT_EQ(refusal.start, (GridCell{8, 5}));
    EXPECT_EQ(PasteRefusalMessage(refusal), "Вставка не помещается в таблицу: блок 3 × 4 (строк × столбцов) от строки 9 "
                                            "занял бы строки до 11-й, а в таблице их 10. Ничего не вставлено.");
}

TEST(PasteRefusalMessageTest, NamesTheFixedColumnByItsLabel)
{
    const std::vector<GridCell> selection = {{4, 1}};
    auto result = PlacePaste({{"x"}}, selection, GridCell{4, 1}, Shape);
    ASSERT_TRUE(std::holds_alternative<PasteRefusal>(result));
    PasteRefusal& refusal = std::get<PasteRefusal>(result);
    EXPECT_EQ(refusal.column, 1);
    refusal.columnLabel = "Имя";
    EXPECT_NE(PasteRefusalMessage(refusal).find("столбец «Имя» не меняется"), std::string::npos);
}

} // namespace
} // namespace tavo
