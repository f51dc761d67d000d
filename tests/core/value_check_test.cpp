// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/value_check.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace tavo {
namespace {

constexpr int SingleParameter = 3;
constexpr int ByteParameter = 69;

float SingleOf(std::string_view text)
{
    const auto parsed = ParseNumericValue(SingleParameter, text);
    const auto* value = std::get_if<FieldValue>(&parsed);
    EXPECT_NE(value, nullptr) << text;
    return value ? std::get<float>(*value) : std::numeric_limits<float>::quiet_NaN();
}

std::optional<ValueFault> FaultOf(int index, std::string_view text)
{
    const auto parsed = ParseNumericValue(index, text);
    if (const auto* fault = std::get_if<ValueFault>(&parsed))
        return *fault;
    return std::nullopt;
}

struct SingleCase {
    const char* text;
    float value;
};

class SingleValueTest : public ::testing::TestWithParam<SingleCase> {};

TEST_P(SingleValueTest, ReadsTheNearestFloat)
{
    const float value = SingleOf(GetParam().text);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(value), std::bit_cast<std::uint32_t>(GetParam().value))
        << GetParam().text << " gave " << value;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SingleValueTest,
    ::testing::Values(SingleCase{"1,5", 1.5f}, SingleCase{"1,5E+07", 1.5e7f}, SingleCase{" 7 ", 7.0f},
                      SingleCase{"0,1", 0.1f}, SingleCase{"-2,25", -2.25f}, SingleCase{"5,", 5.0f},
                      SingleCase{",5", 0.5f}, SingleCase{"+3", 3.0f}, SingleCase{"1e-5", 1e-5f},
                      SingleCase{"123456789", 123456792.0f}, SingleCase{"16777217", 16777216.0f},
                      // Zero is stored as +0 whatever its sign: the game's 00 00 00 80 would read back as "0".
                      SingleCase{"-0", 0.0f}, SingleCase{"0", 0.0f}, SingleCase{"-0,0", 0.0f},
                      SingleCase{"-0E5", 0.0f},
                      SingleCase{"3,4E+38", 3.4e38f},
                      SingleCase{"1,4E-45", std::numeric_limits<float>::denorm_min()},
                      SingleCase{"1E-40", 1e-40f}, SingleCase{"0E99999", 0.0f}, SingleCase{"0E-99999", 0.0f}));

struct ByteCase {
    const char* text;
    int value;  // -1: does not fit
};

class ByteValueTest : public ::testing::TestWithParam<ByteCase> {};

TEST_P(ByteValueTest, RoundsHalvesToEven)
{
    for (const int index : {69, 72, 73}) {
        const auto parsed = ParseNumericValue(index, GetParam().text);
        if (GetParam().value < 0) {
            EXPECT_EQ(FaultOf(index, GetParam().text), ValueFault::DoesNotFit) << GetParam().text;
        } else {
            ASSERT_TRUE(std::holds_alternative<FieldValue>(parsed)) << GetParam().text;
            EXPECT_EQ(std::get<std::uint8_t>(std::get<FieldValue>(parsed)), GetParam().value)
                << GetParam().text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ByteValueTest,
    ::testing::Values(ByteCase{"2,5", 2}, ByteCase{"3,5", 4}, ByteCase{"0,4", 0}, ByteCase{"-0,4", 0},
                      ByteCase{"-0,5", 0}, ByteCase{"0,5", 0}, ByteCase{"1,5", 2}, ByteCase{"0,6", 1},
                      ByteCase{"2,5000001", 3}, ByteCase{"255", 255}, ByteCase{"255,4", 255},
                      ByteCase{"254,5", 254}, ByteCase{"255,5", -1}, ByteCase{"256", -1},
                      ByteCase{"-0,6", -1}, ByteCase{"-1", -1}, ByteCase{"2,55E2", 255}, ByteCase{"1E3", -1},
                      ByteCase{"1E-99999", 0}, ByteCase{" 7 ", 7}, ByteCase{"1E99999", -1}));

TEST(ParseNumericValue, RefusesLongTextsByCharacters)
{
    EXPECT_EQ(FaultOf(5, "1234567890"), ValueFault::TooLong);
    EXPECT_FALSE(FaultOf(5, "123456789").has_value());
    // Nine characters of which two take two bytes each are still nine.
    EXPECT_EQ(FaultOf(5, "1234567ёё"), ValueFault::NotANumber);
    EXPECT_EQ(FaultOf(5, "12345678ёё"), ValueFault::TooLong);
    EXPECT_EQ(FaultOf(5, "      7  "), std::nullopt);
    EXPECT_EQ(FaultOf(5, "      7   "), ValueFault::TooLong);
}

TEST(ParseNumericValue, RefusesTextsOutsideTheNumberForm)
{
    for (const char* text : {"", "abc", "1.5", "1,2,3", "NaN", "Infinity", "-Infinity", "1E"})
        EXPECT_EQ(FaultOf(SingleParameter, text), ValueFault::NotANumber) << text;
}

TEST(ParseNumericValue, RefusesSinglesBeyondTheFloatRange)
{
    for (const char* text : {"3,5E+38", "-3,5E+38", "1E39", "1E999999", "3,41E38", "-3,403E38"})
        EXPECT_EQ(FaultOf(SingleParameter, text), ValueFault::DoesNotFit) << text;
    for (const char* text : {"3,402E38", "-3,4E38"})
        EXPECT_FALSE(FaultOf(SingleParameter, text).has_value()) << text;
}

// A number other than zero that a Single can only hold as zero is refused, as
// one too large is: it would be stored as another value without a word.
TEST(ParseNumericValue, RefusesSinglesTooCloseToZero)
{
    for (const char* text : {"1E-46", "1E-50", "-1E-50", "7E-46", "-7E-46", "1E-999999"})
        EXPECT_EQ(FaultOf(SingleParameter, text), ValueFault::TooSmall) << text;
    EXPECT_EQ(FaultOf(ByteParameter, "1E-99999"), std::nullopt);  // a byte rounds it to 0
}

TEST(ParseNumericValue, TellsSingleAndByteFieldsApart)
{
    const auto single = ParseNumericValue(70, "2,5");
    ASSERT_TRUE(std::holds_alternative<FieldValue>(single));
    EXPECT_EQ(std::get<float>(std::get<FieldValue>(single)), 2.5f);
    const auto byte = ParseNumericValue(ByteParameter, "2,5");
    ASSERT_TRUE(std::holds_alternative<FieldValue>(byte));
    EXPECT_EQ(std::get<std::uint8_t>(std::get<FieldValue>(byte)), 2);
    EXPECT_EQ(FaultOf(68, "300"), std::nullopt);
    EXPECT_EQ(FaultOf(72, "300"), ValueFault::DoesNotFit);
}

ValueTable ValidTable()
{
    ValueTable values;
    for (int i = 0; i < ParameterCount; ++i)
        values[i] = Parameter(i).isNumber() ? "1" : "text.wav";
    return values;
}

TEST(ReplaceDecimalPoints, TouchesOnlyTheNumericEntries)
{
    ValueTable values = ValidTable();
    values[0] = "1.5";
    values[73] = "1.2.3";
    values[74] = "a.wav";
    values[99] = "b.b";
    ReplaceDecimalPoints(values);
    EXPECT_EQ(values[0], "1,5");
    EXPECT_EQ(values[73], "1,2,3");
    EXPECT_EQ(values[74], "a.wav");
    EXPECT_EQ(values[99], "b.b");
}

TEST(FindInvalidValue, ReportsTheFirstRefusedEntryInIndexOrder)
{
    const CharacteristicRecord zeros;  // shows "0" and empty texts: every entry below differs
    ValueTable values = ValidTable();
    EXPECT_FALSE(FindInvalidValue(values, zeros).has_value());
    values[74] = "not a number, ok";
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
    values[4] = "-5,776894E+22";  // the shown text again
    values[3] = "NaN";
    EXPECT_FALSE(FindInvalidValue(values, stored).has_value());
}

TEST(CheckTextValue, TakesSixteenCharactersOfWindows1251)
{
    EXPECT_EQ(CheckTextValue("ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ"), std::nullopt);
    EXPECT_EQ(CheckTextValue("ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ"), ValueFault::TooLong);
    EXPECT_EQ(CheckTextValue("№ «ё» €\xEF\xBF\xBD"), std::nullopt);  // U+FFFD stands for byte 0x98
    std::string character;
    EXPECT_EQ(CheckTextValue("abcä", &character), ValueFault::NotInCodePage);
    EXPECT_EQ(character, "ä");
    EXPECT_EQ(CheckTextValue("x\xFFy", &character), ValueFault::NotInCodePage);  // broken UTF-8
    EXPECT_EQ(character, "\xFF");
}

struct RefusalCase {
    InvalidValue value;
    const char* label;
    const char* sentence;
};

class ValueRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ValueRefusalTest, NamesTheRowItsLabelTheEntryAsItStandsAndWhy)
{
    EXPECT_EQ(ErrorMessage(ValueError(GetParam().value, GetParam().label)), GetParam().sentence);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ValueRefusalTest,
    ::testing::Values(
        RefusalCase{{60, "abc", ValueFault::NotANumber, {}}, "Радиус колеса",
                    "Параметр № 61 «Радиус колеса»: неправильная запись «abc». Это не число."},
        RefusalCase{{3, "", ValueFault::NotANumber, {}}, "Передача 1",
                    "Параметр № 4 «Передача 1»: неправильная запись «». Это не число."},
        RefusalCase{{3, "1,2,3", ValueFault::NotANumber, {}}, "", "Параметр № 4: неправильная запись «1,2,3». Это не число."},
        RefusalCase{{5, "1234567890", ValueFault::TooLong, {}}, "x",
                    "Параметр № 6 «x»: неправильная запись «1234567890». Больше 9 знаков."},
        RefusalCase{{72, "256", ValueFault::DoesNotFit, {}}, "y",
                    "Параметр № 73 «y»: неправильная запись «256». Здесь нужно целое число от 0 до 255."},
        RefusalCase{{0, "1E39", ValueFault::DoesNotFit, {}}, "z",
                    "Параметр № 1 «z»: неправильная запись «1E39». Число выходит за пределы поля (до ±3,402823E+38)."},
        RefusalCase{{80, "a日", ValueFault::NotInCodePage, "日"}, "Звук",
                    "Параметр № 81 «Звук»: неправильная запись «a日». Знак «日» нельзя записать в кодировке Windows-1251."},
        RefusalCase{{3, "1E-46", ValueFault::TooSmall, {}}, "",
                    "Параметр № 4: неправильная запись «1E-46». Число слишком близко к нулю для поля (меньше "
                    "±1,401298E-45): оно стало бы нулём; для нуля введите 0."},
        // A NUL is shown, not sent on to cut the message.
        RefusalCase{{75, std::string("a\0b", 3), ValueFault::HoldsNul, {}}, "",
                    "Параметр № 76: неправильная запись «a\\0b». В значении есть знак NUL (\\0), который обрезал бы его."},
        RefusalCase{{75, "a\nb", ValueFault::LineBreak, {}}, "",
                    "Параметр № 76: неправильная запись «a\nb». В значении есть перевод строки, а значение — одна строка."}));

TEST(CheckChangedValue, RefusesALineBreakInAnyRow)
{
    for (const int index : {3, 69, 75})
        for (const char* text : {"a\nb", "1\r", "\r\n"}) {
            const auto invalid = CheckChangedValue(index, text);
            ASSERT_TRUE(invalid.has_value()) << index << text;
            EXPECT_EQ(invalid->fault, ValueFault::LineBreak);
        }
}

} // namespace
} // namespace tavo
