// SPDX-License-Identifier: GPL-3.0-or-later
// Setting, adding to and multiplying the selected numbers of the all-cars table.
#include "core/grid/number_change.h"

#include "core/messages/grid_message.h"
#include "core/record/value_check.h"

#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavo {
namespace {

constexpr int Weight = 0;      // a Single
constexpr int FrontDrive = 69; // a Byte
constexpr int Glass = 74;      // a text

struct ChangeCase : testing::NamedCase {
    NumberChange change = NumberChange::Set;
    std::string value;
    int index = Weight;
    std::string text;
    std::optional<std::string> result;  // none: the text stays
    std::optional<ChangeFault> fault;
};

ChangeCase Changed(const char* name, NumberChange change, std::string value, int index, std::string text,
                   std::optional<std::string> result)
{
    ChangeCase c;
    c.name = name;
    c.change = change;
    c.value = std::move(value);
    c.index = index;
    c.text = std::move(text);
    c.result = std::move(result);
    return c;
}

ChangeCase Refused(const char* name, NumberChange change, std::string value, int index, std::string text,
                   ChangeFault fault)
{
    ChangeCase c = Changed(name, change, std::move(value), index, std::move(text), std::nullopt);
    c.fault = fault;
    return c;
}

class ChangeNumbersTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangeNumbersTest, WritesTheResultAsThePageShowsItOrKeepsTheText)
{
    const ChangeCase& c = GetParam();
    const std::optional<NumberOperation> operation = ReadNumberOperation(c.change, c.value);
    ASSERT_TRUE(operation);
    const std::vector<NumberCell> cells = {{c.index, c.text}};
    const NumberChangeResult result = ChangeNumbers(cells, *operation);
    if (c.result) {
        ASSERT_EQ(result.changed.size(), 1u);
        EXPECT_EQ(result.changed[0].cell, 0u);
        EXPECT_EQ(result.changed[0].text, *c.result);
        EXPECT_FALSE(CheckChangedValue(c.index, *c.result));  // Save takes it
    } else {
        EXPECT_TRUE(result.changed.empty());
    }
    ASSERT_EQ(result.refused.size(), c.fault ? 1u : 0u);
    if (c.fault) {
        EXPECT_EQ(result.refused[0].fault, *c.fault);
        EXPECT_EQ(result.refused[0].text, c.text);
        EXPECT_EQ(result.refused[0].index, c.index);
    }
    EXPECT_EQ(result.textCells, 0u);
}

using Op = NumberChange;

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeNumbersTest,
    ::testing::Values(
        Changed("SetWithADecimalComma", Op::Set, "1,10", Weight, "1500", "1,1"),
        Changed("SetWithAPoint", Op::Set, "2.5", Weight, "1500", "2,5"),
        Changed("SetOverAnUnreadableText", Op::Set, "3", Weight, "abc", "3"),
        Changed("SetTheSameValueChangesNothing", Op::Set, "5", Weight, "5", std::nullopt),
        Changed("MultiplyByOnePointOne", Op::Multiply, "1,1", Weight, "1500", "1650"),
        Changed("MultiplyASmallValue", Op::Multiply, "1,1", Weight, "0,1", "0,11"),
        Changed("AddANegativeValue", Op::Add, "-0,5", Weight, "2", "1,5"),
        Changed("AddToATextTypedWithAPoint", Op::Add, "1", Weight, "1.5", "2,5"),
        Changed("AnotherTextOfTheSameValueIsWrittenAsThePageShowsIt", Op::Multiply, "1", Weight, "1,50", "1,5"),
        Changed("SevenDigitsCutToTheNineCharactersSaveTakes", Op::Multiply, "1,1", Weight, "-0,1234567", "-0,135802"),
        Changed("ALargeValueInTheExponentForm", Op::Set, "12345678", Weight, "0", "1,235E+07"),
        Changed("AByteMultipliedToAWholeNumber", Op::Multiply, "1,1", FrontDrive, "10", "11"),
        Changed("AByteSet", Op::Set, "1", FrontDrive, "0", "1"),
        Refused("AByteGivenAFraction", Op::Set, "1,5", FrontDrive, "0", ChangeFault::NotWhole),
        Refused("AByteMultipliedToAFraction", Op::Multiply, "1,5", FrontDrive, "3", ChangeFault::NotWhole),
        Refused("AByteOverflows", Op::Add, "200", FrontDrive, "100", ChangeFault::DoesNotFit),
        Refused("AByteBelowZero", Op::Add, "-1", FrontDrive, "0", ChangeFault::DoesNotFit),
        Refused("ASingleOverflows", Op::Multiply, "1E+30", Weight, "1E+30", ChangeFault::DoesNotFit),
        Refused("ASingleTooCloseToZero", Op::Multiply, "1E-30", Weight, "1E-30", ChangeFault::TooSmall),
        Refused("MultiplyingAText", Op::Multiply, "2", Weight, "abc", ChangeFault::NotANumber),
        Refused("AddingToAnEmptyCell", Op::Add, "2", Weight, "", ChangeFault::NotANumber)),
    testing::CaseName{});

TEST(ChangeNumbersTest, LeavesTextRowsAloneAndCountsThem)
{
    const std::vector<NumberCell> cells = {{Glass, "glass.bmp"}, {Weight, "1000"}, {Glass + 1, ""}, {FrontDrive, "1"}};
    const NumberChangeResult result = ChangeNumbers(cells, *ReadNumberOperation(NumberChange::Multiply, "2"));
    EXPECT_EQ(result.textCells, 2u);
    ASSERT_EQ(result.changed.size(), 2u);
    EXPECT_EQ(result.changed[0].cell, 1u);
    EXPECT_EQ(result.changed[0].text, "2000");
    EXPECT_EQ(result.changed[1].cell, 3u);
    EXPECT_EQ(result.changed[1].text, "2");
    EXPECT_EQ(TextCellsLeftMessage(result.textCells), "Ячейки текстовых параметров оставлены как были: 2.");
}

TEST(ChangeNumbersTest, AValueThatIsNoNumberIsNoOperation)
{
    EXPECT_FALSE(ReadNumberOperation(NumberChange::Add, "abc"));
    EXPECT_FALSE(ReadNumberOperation(NumberChange::Set, ""));
    EXPECT_EQ(NotANumberOperationMessage("abc"), "«abc» не число: введите число, например 1,1.");
}

TEST(ChangeRefusalMessageTest, NamesTheCarTheRowTheResultAndTheKeptValue)
{
    const std::vector<NumberCell> cells = {{FrontDrive, "3"}};
    const NumberChangeResult result = ChangeNumbers(cells, *ReadNumberOperation(NumberChange::Multiply, "1,5"));
    ASSERT_EQ(result.refused.size(), 1u);
    EXPECT_EQ(result.refused[0].resultText, "4,5");
    EXPECT_EQ(ChangeRefusalMessage(result.refused[0], "Falconer", "Передний привод (0-нет, 1-есть)"),
              "Машина «Falconer», параметр № 70 «Передний привод (0-нет, 1-есть)»: результат 4,5 не целое число; "
              "значение «3» оставлено как было.");
    EXPECT_EQ(ChangeRefusalMessage(result.refused[0], "", ""),
              "Параметр № 70: результат 4,5 не целое число; значение «3» оставлено как было.");
}

} // namespace
} // namespace tavo
