// SPDX-License-Identifier: GPL-3.0-or-later
// Cells on the clipboard as spreadsheets and text editors put them there.
#include "core/grid/tab_separated.h"

#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavo {
namespace {

struct ReadCase : testing::NamedCase {
    std::string text;
    TextGrid grid;
};

ReadCase Read(const char* name, std::string text, TextGrid grid)
{
    ReadCase c;
    c.name = name;
    c.text = std::move(text);
    c.grid = std::move(grid);
    return c;
}

class ReadTabSeparatedTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadTabSeparatedTest, GivesTheGridOfTexts)
{
    EXPECT_EQ(ReadTabSeparated(GetParam().text), GetParam().grid);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadTabSeparatedTest,
    ::testing::Values(
        Read("LibreOfficeLines", "1500\t160\n1,5\tabc\n", {{"1500", "160"}, {"1,5", "abc"}}),
        Read("ExcelLines", "1500\t160\r\n1,5\tabc\r\n", {{"1500", "160"}, {"1,5", "abc"}}),
        Read("NoLastLineEnd", "1500\t160\r\n1,5\tabc", {{"1500", "160"}, {"1,5", "abc"}}),
        Read("OldMacLines", "a\rb\r", {{"a"}, {"b"}}),
        Read("OneCell", "7\n", {{"7"}}),
        Read("OneEmptyCell", "\n", {{""}}),
        Read("NothingAtAll", "", {}),
        Read("AByteOrderMark", "\xEF\xBB\xBF" "a\tb\n", {{"a", "b"}}),
        Read("EmptyCellsKept", "a\t\tc\t\n", {{"a", "", "c", ""}}),
        Read("AnEmptyLineInside", "a\n\nb\n", {{"a"}, {""}, {"b"}}),
        Read("RowsOfOtherLengths", "1\t2\n3\n", {{"1", "2"}, {"3"}}),
        Read("AQuotedTab", "\"x\ty\"\tz\n", {{"x\ty", "z"}}),
        Read("AQuotedLineBreak", "\"one\r\ntwo\"\tz\r\n", {{"one\r\ntwo", "z"}}),
        Read("DoubledQuotes", "\"say \"\"hi\"\"\"\n", {{"say \"hi\""}}),
        Read("TextAfterTheClosingQuote", "\"ab\"c\td\n", {{"abc", "d"}}),
        Read("AQuoteNeverClosed", "\"open\tb\n", {{"\"open", "b"}}),
        Read("AQuoteInsideACell", "5\"\t6\n", {{"5\"", "6"}}),
        Read("Cyrillic", "Стекло\tзвук.wav\n", {{"Стекло", "звук.wav"}}),
        // LibreOffice Calc 7.4's tab-separated text of a sheet: every text cell in quotes.
        Read("LibreOfficeQuotingEveryText",
             "\"Вес\"\t\"Скорость\"\t\"Стекло\"\n\"1500,5\"\t160\t\"a\"\"b\"\n\"two\nlines\"\t\t\"xy\"\n",
             {{"Вес", "Скорость", "Стекло"}, {"1500,5", "160", "a\"b"}, {"two\nlines", "", "xy"}})),
    testing::CaseName{});

TEST(WriteTabSeparatedTest, QuotesOnlyTheCellsThatNeedIt)
{
    const TextGrid grid = {{"1,5", "abc"}, {"x\ty", "q\"q"}, {"a\nb", ""}};
    EXPECT_EQ(WriteTabSeparated(grid), "1,5\tabc\n\"x\ty\"\t\"q\"\"q\"\n\"a\nb\"\t\n");
    EXPECT_EQ(WriteTabSeparated({{"1", "2"}}, "\r\n"), "1\t2\r\n");
}

TEST(WriteTabSeparatedTest, WhatItWritesReadsBackAsTheSameGrid)
{
    const std::vector<TextGrid> grids = {
        {{"1500", "160"}, {"1,5", "abc"}},
        {{"x\ty", "\"quoted\""}, {"line\r\nbreak", ""}},
        {{""}},
        {{"\"", "\t", "\n"}},
    };
    for (const TextGrid& grid : grids) {
        EXPECT_EQ(ReadTabSeparated(WriteTabSeparated(grid)), grid);
        EXPECT_EQ(ReadTabSeparated(WriteTabSeparated(grid, "\r\n")), grid);
    }
}

TEST(CopiedBlockTest, TakesTheSelectedCellsAsABlockInTheViewsOrder)
{
    const std::vector<CopiedCell> cells = {
        {5, 4, "7", true},
        {2, 5, std::string("abc\0\0", 5), false},
        {2, 4, "1.5", true},
    };
    EXPECT_EQ(CopiedBlock(cells), (TextGrid{{"1,5", "abc"}, {"7", ""}}));
}

TEST(CopiedBlockTest, WholeColumnsGetTheirLabelsAsTheFirstLine)
{
    const std::vector<std::string> labels = {"№", "Имя", "Характеристика", "Вес", "Скорость", "Стекло1"};
    const std::vector<CopiedCell> cells = {{0, 3, "1000", true}, {0, 5, "glass", false}, {1, 3, "1600", true},
                                           {1, 5, "", false}};
    EXPECT_EQ(WriteTabSeparated(CopiedBlock(cells, labels)), "Вес\tСтекло1\n1000\tglass\n1600\t\n");
}

} // namespace
} // namespace tavo
