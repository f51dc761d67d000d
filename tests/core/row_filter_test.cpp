// SPDX-License-Identifier: GPL-3.0-or-later
// The filter of the all-cars table: reading its text and testing rows.
#include "core/grid/row_filter.h"

#include "core/messages/grid_message.h"
#include "core/names/label_table.h"

#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tavo {
namespace {

// The table's columns: position, name, characteristic, then the 100 parameters.
constexpr int NameColumn = 1;
constexpr int FirstParameter = 3;

FilterColumns TableColumns()
{
    FilterColumns columns;
    columns.labels = {"№", "Имя", "Характеристика"};
    for (const std::string& label : BuiltInLabels())
        columns.labels.push_back(label);
    return columns;
}

// A row of the table: the name and the parameters a case looks at.
struct Car {
    std::string name;
    std::map<int, std::string> values;  // parameter index → text; every other one "0"
};

// Weight 0, speed 1, redline 3, maximum rpm 4, clutch rpm 18, gears 19, glass 74.
const std::vector<Car>& Cars()
{
    static const std::vector<Car> cars = {
        {"Bolt_Ace", {{0, "1000"}, {1, "120"}, {3, "5000"}, {4, "6000"}, {18, "20"}, {19, "4"}, {74, "glass1.bmp"}}},
        {"Falconer", {{0, "1600"}, {1, "160"}, {3, "7000"}, {4, "6500"}, {19, "5"}, {74, "GLASS2.bmp"}}},
        {"Полицейская", {{0, "1300"}, {1, "150"}, {3, "6000"}, {4, "6000"}, {19, "abc"}, {74, ""}}},
        {"Truck", {{0, "1,5E+03"}, {1, "90,5"}, {3, "4000"}, {4, "4500"}, {19, "6"}, {74, std::string("glass1.bmp\0\0", 12)}}},
    };
    return cars;
}

std::string CellOf(const Car& car, int column)
{
    if (column == NameColumn)
        return car.name;
    if (column < FirstParameter)
        return "1";
    const auto value = car.values.find(column - FirstParameter);
    return value == car.values.end() ? "0" : value->second;
}

std::vector<std::string> Matching(const RowFilter& filter)
{
    std::vector<std::string> names;
    for (const Car& car : Cars())
        if (filter.Matches([&car](int column) { return CellOf(car, column); }))
            names.push_back(car.name);
    return names;
}

struct MatchCase : testing::NamedCase {
    std::string filter;
    std::vector<std::string> cars;
};

// A filter as a test's name: its place among the cases and its ASCII letters and digits.
std::string FilterName(const std::string& filter)
{
    static int cases = 0;
    std::string name = "F" + std::to_string(++cases);
    for (const char c : testing::WordName(filter))
        if (c != '_' || name.back() != '_')
            name.push_back(c);
    while (name.back() == '_')
        name.pop_back();
    return name;
}

MatchCase Match(std::string filter, std::vector<std::string> cars)
{
    MatchCase c;
    c.name = FilterName(filter);
    c.filter = std::move(filter);
    c.cars = std::move(cars);
    return c;
}

const std::vector<std::string> All = {"Bolt_Ace", "Falconer", "Полицейская", "Truck"};

class RowFilterMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(RowFilterMatchTest, PassesTheRowsThatMeetEveryCondition)
{
    const auto read = ReadRowFilter(GetParam().filter, TableColumns());
    ASSERT_TRUE(std::holds_alternative<RowFilter>(read)) << FilterErrorMessage(std::get<FilterError>(read));
    EXPECT_EQ(Matching(std::get<RowFilter>(read)), GetParam().cars);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowFilterMatchTest,
    ::testing::Values(
        Match("", All), Match("   ", All),
        Match("bolt", {"Bolt_Ace"}), Match("BOLT", {"Bolt_Ace"}), Match("ПОЛИЦ", {"Полицейская"}),
        Match("Скорость > 150", {"Falconer"}), Match("скорость >= 150", {"Falconer", "Полицейская"}),
        Match("Скорость > 150 и Вес < 1200", {}), Match("Скорость > 100 и Вес < 1200", {"Bolt_Ace"}),
        Match("Скорость > 100 И Вес < 1200", {"Bolt_Ace"}), Match("Вес > 1000 and Скорость < 150", {"Truck"}),
        Match("#4 > #5", {"Falconer"}), Match("#4 = #5", {"Полицейская"}),
        Match("maximum rpm > Красная зона оборотов", {"Bolt_Ace", "Truck"}),
        Match("Вес = 1500", {"Truck"}), Match("Вес <= 1300,0", {"Bolt_Ace", "Полицейская"}),
        Match("Вес <= 1300.0", {"Bolt_Ace", "Полицейская"}), Match("Скорость < 90.6", {"Truck"}),
        Match("Вес ≥ 1600", {"Falconer"}), Match("Вес != 1000", {"Falconer", "Полицейская", "Truck"}),
        Match("Вес<>1000", {"Falconer", "Полицейская", "Truck"}),
        Match("Стекло1 (файл текстуры) = glass1.bmp", {"Bolt_Ace", "Truck"}),
        Match("стекло1 (файл текстуры) = Glass2.BMP", {"Falconer"}),
        Match("Стекло1 (файл текстуры) = «»", {"Полицейская"}),
        Match("Стекло1 (файл текстуры) > glass1.bmp", {"Falconer"}),
        Match("Кол-во передач > 3", {"Bolt_Ace", "Falconer", "Truck"}),
        Match("Кол-во передач <> 4", {"Falconer", "Полицейская", "Truck"}),
        Match("Обороты автом-го включения сцепления двигателя и колёс > 10", {"Bolt_Ace"}),
        Match("falc и Вес > 1000", {"Falconer"}), Match("Вес > 1000 и falc", {"Falconer"}),
        Match("Имя = \"truck\"", {"Truck"}), Match("Имя = \"Bolt и Ace\"", {})),
    testing::CaseName{});

struct ErrorCase : testing::NamedCase {
    std::string filter;
    FilterFault fault = FilterFault::NotAColumn;
    std::size_t position = 0;
    std::string word;
};

ErrorCase Unreadable(std::string filter, FilterFault fault, std::size_t position, std::string word)
{
    ErrorCase c;
    c.name = FilterName(filter);
    c.filter = std::move(filter);
    c.fault = fault;
    c.position = position;
    c.word = std::move(word);
    return c;
}

class RowFilterErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(RowFilterErrorTest, SaysWhereAndWhatCannotBeRead)
{
    const ErrorCase& c = GetParam();
    const auto read = ReadRowFilter(c.filter, TableColumns());
    ASSERT_TRUE(std::holds_alternative<FilterError>(read));
    const FilterError& error = std::get<FilterError>(read);
    EXPECT_EQ(error.fault, c.fault);
    EXPECT_EQ(error.position, c.position);
    EXPECT_EQ(error.word, c.word);
    const std::string sentence = FilterErrorMessage(error);
    EXPECT_TRUE(sentence.starts_with("Фильтр не читается: ")) << sentence;
    EXPECT_NE(sentence.find("«" + c.word + "»"), std::string::npos) << sentence;
    EXPECT_NE(sentence.find("знак " + std::to_string(c.position)), std::string::npos) << sentence;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowFilterErrorTest,
    ::testing::Values(Unreadable("Скоростъ > 5", FilterFault::NotAColumn, 1, "Скоростъ"),
                      Unreadable("Вес > 5 и Вес брутто < 7", FilterFault::NotAColumn, 11, "Вес брутто"),
                      Unreadable("> 5", FilterFault::MissingColumn, 1, ">"),
                      Unreadable("Вес 1500", FilterFault::MissingOperator, 1, "Вес"),
                      Unreadable("Вес >", FilterFault::MissingValue, 5, ">"),
                      Unreadable("Вес >= и Скорость > 1", FilterFault::MissingValue, 5, ">="),
                      Unreadable("#0 > 1", FilterFault::NoSuchParameter, 1, "#0"),
                      Unreadable("Вес > #101", FilterFault::NoSuchParameter, 7, "#101"),
                      Unreadable("Вес > 5 и", FilterFault::MissingCondition, 9, "и"),
                      Unreadable("и Вес > 5", FilterFault::MissingCondition, 1, "и"),
                      Unreadable("Стекло1 (файл текстуры) = \"abc", FilterFault::UnclosedQuote, 27, "\""),
                      Unreadable("Вес > 5 < 7", FilterFault::ExtraText, 9, "< 7"),
                      Unreadable("Вес > \"5\" 6", FilterFault::ExtraText, 11, "6"),
                      Unreadable("Задняя скорость - АККП вверх > 5", FilterFault::AmbiguousColumn, 1,
                                 "Задняя скорость - АККП вверх")),
    testing::CaseName{});

TEST(RowFilterTest, AnAmbiguousLabelNamesTheParametersThatShowIt)
{
    const auto read = ReadRowFilter("??? (звук) = a", TableColumns());
    ASSERT_TRUE(std::holds_alternative<FilterError>(read));
    const FilterError& error = std::get<FilterError>(read);
    EXPECT_EQ(error.columns, (std::vector<int>{90, 92, 93, 94, 95, 96}));
    EXPECT_NE(FilterErrorMessage(error).find("#91, #93"), std::string::npos) << FilterErrorMessage(error);
}

TEST(RowFilterTest, CustomLabelsNameTheirColumnsAndTheLongestOneWins)
{
    FilterColumns columns = TableColumns();
    columns.labels[FirstParameter + 0] = "Масса";
    columns.labels[FirstParameter + 1] = "Масса и скорость";
    const auto read = ReadRowFilter("масса и скорость > 150", columns);
    ASSERT_TRUE(std::holds_alternative<RowFilter>(read));
    ASSERT_EQ(std::get<RowFilter>(read).comparisons().size(), 1u);
    EXPECT_EQ(std::get<RowFilter>(read).comparisons()[0].column, FirstParameter + 1);
    EXPECT_EQ(Matching(std::get<RowFilter>(read)), (std::vector<std::string>{"Falconer"}));
    const auto shorter = ReadRowFilter("Масса > 1500 и Вес > 0", columns);
    EXPECT_TRUE(std::holds_alternative<FilterError>(shorter));  // "Вес" is no label any more
}

// Texts no user means, from a keyboard's corners or a damaged clipboard: each
// is read or refused, and a refusal points into the text.
TEST(RowFilterTest, AnyTextIsReadOrRefusedWithAPlaceInsideIt)
{
    const std::vector<std::string> texts = {
        "#", "#x > 1", "«", "\"", "»", "и", "and", "и и и", "> > >", "=", "<>", "!", "! = 5", "Вес >= >= 5",
        "#99999999999999999999 > 1", "#4 > #99999999999999999999", "\xFF\xFE > 1", "Вес > \xFF", "Вес \xD0",
        "Стекло1 (файл текстуры)", "Вес > 1 и и Вес > 2", "  и  ", std::string("Вес\0 > 1", 9), "Вес > «a» и",
        std::string(300, '#'), "Вес" + std::string(200, ' ') + "> 1"};
    for (const std::string& text : texts) {
        const auto read = ReadRowFilter(text, TableColumns());
        if (const auto* error = std::get_if<FilterError>(&read)) {
            EXPECT_GE(error->position, 1u) << testing::BytesName(text);
            EXPECT_LE(error->position, text.size() + 1) << testing::BytesName(text);
            EXPECT_FALSE(FilterErrorMessage(*error).empty());
        } else {
            Matching(std::get<RowFilter>(read));  // tests every row without reading outside it
        }
    }
}

TEST(RowFilterTest, AMatchesNothingSentenceNamesTheFilter)
{
    EXPECT_EQ(FilterMatchesNothingMessage("Вес > 9000"), "Фильтру «Вес > 9000» не отвечает ни одна машина.");
}

} // namespace
} // namespace tavo
