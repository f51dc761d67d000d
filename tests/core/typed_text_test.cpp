// SPDX-License-Identifier: GPL-3.0-or-later
// The rule of Save for a text typed into a field.
#include "core/record/typed_text.h"

#include "tests/support/case_name.h"
#include "tests/support/database_builder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <optional>

namespace tavo {
namespace {

using testing::Bytes;
using Effect = TypedTextEffect;

Bytes SingleBytes(float value)
{
    Bytes bytes(4);
    testing::PutFloat(bytes, 0, value);
    return bytes;
}

Bytes TextBytes(std::string_view text)
{
    Bytes bytes(TextFieldLength, 0);
    std::copy(text.begin(), text.end(), bytes.begin());
    return bytes;
}

// The rows the cases type into, with the values they hold.
constexpr int Weight = 0;          // 1,5
constexpr int Thousands = 1;       // 1500
constexpr int MinusZero = 2;       // -0, shown as 0
constexpr int MoreDigits = 3;      // the float after 1, shown as 1
constexpr int Zero = 4;            // 0
constexpr int ByteRow = 69;        // 200
constexpr int PaddedText = 80;     // ABCDE and 11 NULs
constexpr int EmptyText = 81;      // 16 NULs

CharacteristicRecord StoredRecord()
{
    Bytes block(RecordLength, 0);
    testing::PutFloat(block, Parameter(Weight).offset, 1.5f);
    testing::PutFloat(block, Parameter(Thousands).offset, 1500.0f);
    testing::PutFloat(block, Parameter(MinusZero).offset, -0.0f);
    testing::PutFloat(block, Parameter(MoreDigits).offset, std::nextafter(1.0f, 2.0f));
    block[Parameter(ByteRow).offset] = 200;
    const std::string_view padded = "ABCDE";
    std::ranges::copy(padded, block.begin() + static_cast<std::ptrdiff_t>(Parameter(PaddedText).offset));
    return testing::RecordOf(block);
}

struct RuleCase : tavo::testing::NamedCase {
    int index = 0;
    std::string text;
    Effect effect = Effect::Unchanged;
    std::string judged;               // the text as the rule reads it
    std::optional<ValueFault> fault;  // Refused
    Bytes bytes;                      // Encoded
    bool changesBytes = false;
};

RuleCase Unchanged(const char* name, int index, std::string text, std::string judged)
{
    RuleCase c;
    c.name = name;
    c.index = index;
    c.text = std::move(text);
    c.judged = std::move(judged);
    return c;
}

RuleCase Refused(const char* name, int index, std::string text, std::string judged, ValueFault fault)
{
    RuleCase c = Unchanged(name, index, std::move(text), std::move(judged));
    c.effect = Effect::Refused;
    c.fault = fault;
    return c;
}

// `changesBytes`: the bytes differ from the stored ones.
RuleCase Encoded(const char* name, int index, std::string text, std::string judged, Bytes bytes, bool changesBytes)
{
    RuleCase c = Unchanged(name, index, std::move(text), std::move(judged));
    c.effect = Effect::Encoded;
    c.bytes = std::move(bytes);
    c.changesBytes = changesBytes;
    return c;
}

class TypedTextRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(TypedTextRuleTest, AnswersUnchangedRefusedOrTheFieldsBytes)
{
    const RuleCase& c = GetParam();
    const CharacteristicRecord stored = StoredRecord();
    const TypedTextVerdict verdict = JudgeTypedText(stored, c.index, c.text);
    EXPECT_EQ(verdict.effect, c.effect);
    EXPECT_EQ(verdict.text, c.judged);
    ASSERT_EQ(verdict.refusal.has_value(), c.fault.has_value());
    if (c.fault) {
        EXPECT_EQ(verdict.refusal->fault, *c.fault);
        EXPECT_EQ(verdict.refusal->index, c.index);
        EXPECT_EQ(verdict.refusal->text, c.judged);  // the message shows the entry with its commas
    }
    if (c.effect == Effect::Encoded) {
        EXPECT_EQ(Bytes(verdict.bytes.view().begin(), verdict.bytes.view().end()), c.bytes);
    }
    EXPECT_EQ(verdict.changesBytes, c.changesBytes);
    EXPECT_EQ(verdict.ChangesField(), c.fault.has_value() || c.changesBytes);
}

const std::string SeventeenLetters = "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ";

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedTextRuleTest,
    ::testing::Values(
        Unchanged("TheShownText", Weight, "1,5", "1,5"),
        Unchanged("APointForTheComma", Weight, "1.5", "1,5"),
        Encoded("AnotherTextOfTheStoredValue", Weight, " 1,50 ", " 1,50 ", SingleBytes(1.5f), false),
        Encoded("AnotherValue", Thousands, "1234.5", "1234,5", SingleBytes(1234.5f), true),
        Unchanged("TheShownTextOfAValueOfMoreDigitsKeepsThem", MoreDigits, "1", "1"),
        Encoded("AnotherTextOfItStoresTheShownValue", MoreDigits, "1,0", "1,0", SingleBytes(1.0f), true),
        Encoded("MinusZeroOverZero", Zero, "-0", "-0", SingleBytes(0.0f), false),
        Unchanged("ZeroOverAStoredMinusZero", MinusZero, "0", "0"),
        Encoded("MinusZeroOverAStoredMinusZeroStoresZero", MinusZero, "-0", "-0", SingleBytes(0.0f), true),
        Refused("NotANumber", Weight, "abc", "abc", ValueFault::NotANumber),
        Refused("AnEmptyNumber", Weight, "", "", ValueFault::NotANumber),
        Refused("TwoPointsBecomeTwoCommas", Weight, "1.2.3", "1,2,3", ValueFault::NotANumber),
        Refused("TenCharacters", Weight, "1234567890", "1234567890", ValueFault::TooLong),
        Refused("TooCloseToZero", Weight, "1E-46", "1E-46", ValueFault::TooSmall),
        Refused("ALineBreak", Weight, "1\n", "1\n", ValueFault::LineBreak),
        Unchanged("TheShownByte", ByteRow, "200", "200"),
        Encoded("AByteRoundsHalvesToEven", ByteRow, "2.5", "2,5", Bytes{2}, true),
        Encoded("AnotherTextOfTheStoredByte", ByteRow, "200,4", "200,4", Bytes{200}, false),
        Refused("AByteAbove255", ByteRow, "256", "256", ValueFault::DoesNotFit),
        Refused("ANegativeByte", ByteRow, "-1", "-1", ValueFault::DoesNotFit),
        Unchanged("TheShownTextOfATextRow", PaddedText, "ABCDE", "ABCDE"),
        Unchanged("TheTextWithItsNulPadding", PaddedText, "ABCDE" + std::string(11, '\0'),
                  "ABCDE" + std::string(11, '\0')),
        Unchanged("ATextRowUpToItsFirstNul", PaddedText, std::string("ABCDE\0zz", 8), std::string("ABCDE\0zz", 8)),
        Encoded("AnEmptyTextClearsTheRow", PaddedText, "", "", TextBytes(""), true),
        Encoded("ATextRowKeepsItsPoints", EmptyText, "a.wav", "a.wav", TextBytes("a.wav"), true),
        Unchanged("AnEmptyTextOverAnEmptyRow", EmptyText, "", ""),
        Refused("SeventeenLetters", EmptyText, SeventeenLetters, SeventeenLetters, ValueFault::TooLong),
        Refused("ALetterWindows1251Lacks", EmptyText, "日", "日", ValueFault::NotInCodePage)),
    tavo::testing::CaseName{});

TEST(TextAsSaved, TurnsPointsIntoCommasInTheNumberRowsOnly)
{
    EXPECT_EQ(TextAsSaved(0, "1.5"), "1,5");
    EXPECT_EQ(TextAsSaved(73, "1.2.3"), "1,2,3");
    EXPECT_EQ(TextAsSaved(74, "a.wav"), "a.wav");
    EXPECT_EQ(TextAsSaved(99, "b.b"), "b.b");
}

ValueTable ValidTable()
{
    ValueTable values;
    for (int i = 0; i < ParameterCount; ++i)
        values[i] = Parameter(i).isNumber() ? "1" : "text.wav";
    return values;
}

TEST(FindInvalidValue, ReportsTheFirstRefusedEntryInIndexOrder)
{
    const CharacteristicRecord zeros;  // shows "0" and empty texts: every entry below differs
    ValueTable values = ValidTable();
    EXPECT_FALSE(FindInvalidValue(values, zeros).has_value());
    values[74] = "not a number, ok";
    values[3] = "1.5";
    EXPECT_FALSE(FindInvalidValue(values, zeros).has_value());
    values[60] = "abc";
    values[72] = "256";
    values[5] = "1234567890";
    values[80] = "日";
    const auto found = FindInvalidValue(values, zeros);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->index, 5);
    EXPECT_EQ(found->text, "1234567890");
    EXPECT_EQ(found->fault, ValueFault::TooLong);
    values[5] = "1";
    EXPECT_EQ(FindInvalidValue(values, zeros)->index, 60);
    values[60] = "1";
    EXPECT_EQ(FindInvalidValue(values, zeros)->fault, ValueFault::DoesNotFit);
    values[72] = "1";
    EXPECT_EQ(FindInvalidValue(values, zeros)->index, 80);
    EXPECT_EQ(FindInvalidValue(values, zeros)->fault, ValueFault::NotInCodePage);
    EXPECT_EQ(FindInvalidValue(values, zeros)->character, "日");
}

TEST(FindInvalidValue, ChecksOnlyTheEntriesThatDifferFromTheStoredValues)
{
    CharacteristicRecord stored;
    const auto putSingle = [&](int index, float value) {
        const auto bits = std::bit_cast<std::uint32_t>(value);
        for (std::size_t k = 0; k < 4; ++k)
            stored.bytes[Parameter(index).offset + k] = static_cast<std::uint8_t>(bits >> (8 * k));
    };
    putSingle(3, std::numeric_limits<float>::quiet_NaN());
    putSingle(4, -5.7768943e22f);
    stored.bytes[Parameter(80).offset] = 0xC6;  // "Ж", then NULs
    ValueTable values = DecodeRecord(stored);
    values[80] = "Ж";
    EXPECT_FALSE(FindInvalidValue(values, stored).has_value());
    values[4] = "-5,77689E+22";  // typed: 12 characters are too many
    EXPECT_EQ(FindInvalidValue(values, stored)->index, 4);
    values[4] = "-5.776894E+22";  // the shown text again, typed with a point
    values[3] = "NaN";
    EXPECT_FALSE(FindInvalidValue(values, stored).has_value());
}

} // namespace
} // namespace tavo
