// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/messages/error_message.h"
#include "core/record/value_check.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace tavo {
namespace {

// Pins the rules by which typed text becomes a stored value. ParseNumericValue gives either a
// FieldValue, holding a float or a byte as the parameter's index decides, or a ValueFault;
// SingleOf and FaultOf unpack these for the tests. FindInvalidValue applies the checks to a whole
// table compared with a stored record, while CheckTextValue and CheckChangedValue take single
// entries and InvalidValueMessage words the result. Numbers are written with a decimal comma:
// "1.5" is refused as it stands, and ReplaceDecimalPoints turns it into "1,5".
constexpr int SingleParameter = 3;
constexpr int ByteParameter = 69;

// For indexes of float fields only: std::get would throw on a byte. A refused text records a
// failure and returns NaN, so the caller can go on without a null dereference and its own
// comparison fails too.
float SingleOf(std::string_view text)
{
    const auto parsed = ParseNumericValue(SingleParameter, text);
    const auto* value = std::get_if<FieldValue>(&parsed);
    EXPECT_NE(value, nullptr) << text;
    return value ? std::get<float>(*value) : std::numeric_limits<float>::quiet_NaN();
}

// An empty result means that the text was accepted; the parsed value itself is dropped.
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

class SingleValueTest : public ::testing::TestWithParam<tavo::testing::NamedRow<SingleCase>> {};

std::vector<tavo::testing::NamedRow<SingleCase>> Singles(std::initializer_list<SingleCase> rows)
{
    return tavo::testing::NameRows(rows, [](const SingleCase& c) { return tavo::testing::Quoted(c.text); });
}

TEST_P(SingleValueTest, ReadsTheNearestFloat)
{
    const float value = SingleOf(GetParam().text);
    // Compares bits because 0.0f == -0.0f is true: with a plain comparison the "-0" rows would
    // pass even if the sign were stored.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(value), std::bit_cast<std::uint32_t>(GetParam().value))
        << GetParam().text << " gave " << value;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SingleValueTest,
    ::testing::ValuesIn(Singles({{"1,5", 1.5f}, {"1,5E+07", 1.5e7f}, {" 7 ", 7.0f},
                                 {"0,1", 0.1f}, {"-2,25", -2.25f}, {"5,", 5.0f},
                                 {",5", 0.5f}, {"+3", 3.0f}, {"1e-5", 1e-5f},
                                 {"123456789", 123456792.0f}, {"16777217", 16777216.0f},
                                 // Zero is stored as +0 whatever its sign: the game's 00 00 00 80
                                 // would read back as "0".
                                 {"-0", 0.0f}, {"0", 0.0f}, {"-0,0", 0.0f},
                                 {"-0E5", 0.0f},
                                 {"3,4E+38", 3.4e38f},
                                 {"1,4E-45", std::numeric_limits<float>::denorm_min()},
                                 {"1E-40", 1e-40f}, {"0E99999", 0.0f}, {"0E-99999", 0.0f}})));

struct ByteCase {
    const char* text;
    int value;  // -1: does not fit
};

class ByteValueTest : public ::testing::TestWithParam<tavo::testing::NamedRow<ByteCase>> {};

std::vector<tavo::testing::NamedRow<ByteCase>> Bytes(std::initializer_list<ByteCase> rows)
{
    return tavo::testing::NameRows(rows, [](const ByteCase& c) { return tavo::testing::Quoted(c.text); });
}

TEST_P(ByteValueTest, RoundsHalvesToEven)
{
    // Every row is run on three byte fields, which have to treat a text alike.
    for (const int index : {69, 72, 73}) {
        const auto parsed = ParseNumericValue(index, GetParam().text);
        if (GetParam().value < 0) {
            EXPECT_EQ(FaultOf(index, GetParam().text), ValueFault::DoesNotFit) << GetParam().text;
        } else {
            // Stops before the std::get below, which would throw if a fault were held.
            ASSERT_TRUE(std::holds_alternative<FieldValue>(parsed)) << GetParam().text;
            EXPECT_EQ(std::get<std::uint8_t>(std::get<FieldValue>(parsed)), GetParam().value)
                << GetParam().text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ByteValueTest,
    ::testing::ValuesIn(Bytes({{"2,5", 2}, {"3,5", 4}, {"0,4", 0}, {"-0,4", 0},
                               {"-0,5", 0}, {"0,5", 0}, {"1,5", 2}, {"0,6", 1},
                               {"2,5000001", 3}, {"255", 255}, {"255,4", 255},
                               {"254,5", 254}, {"255,5", -1}, {"256", -1},
                               {"-0,6", -1}, {"-1", -1}, {"2,55E2", 255}, {"1E3", -1},
                               {"1E-99999", 0}, {" 7 ", 7}, {"1E99999", -1}})));

TEST(ParseNumericValue, RefusesLongTextsByCharacters)
{
    EXPECT_EQ(FaultOf(5, "1234567890"), ValueFault::TooLong);
    EXPECT_FALSE(FaultOf(5, "123456789").has_value());
    // Nine characters of which two take two bytes each are still nine.
    EXPECT_EQ(FaultOf(5, "1234567ёё"), ValueFault::NotANumber);
    // Ten characters in twelve bytes: the length is judged before the form, so this is too long
    // and not merely no number.
    EXPECT_EQ(FaultOf(5, "12345678ёё"), ValueFault::TooLong);
    // Spaces count towards the limit although they are ignored in the number. This text has nine
    // characters; the next has one more space and is refused.
    EXPECT_EQ(FaultOf(5, "      7  "), std::nullopt);
    EXPECT_EQ(FaultOf(5, "      7   "), ValueFault::TooLong);
}

TEST(ParseNumericValue, RefusesTextsOutsideTheNumberForm)
{
    // All of these stay within nine characters, "-Infinity" exactly, so that the length check does
    // not answer first. "1E" fails for want of exponent digits.
    for (const char* text : {"", "abc", "1.5", "1,2,3", "NaN", "Infinity", "-Infinity", "1E"})
        EXPECT_EQ(FaultOf(SingleParameter, text), ValueFault::NotANumber) << text;
}

TEST(ParseNumericValue, RefusesSinglesBeyondTheFloatRange)
{
    // The largest float is about 3,402823E+38, so "-3,403E38" is just outside and "3,402E38" below
    // is just inside.
    for (const char* text : {"3,5E+38", "-3,5E+38", "1E39", "1E999999", "3,41E38", "-3,403E38"})
        EXPECT_EQ(FaultOf(SingleParameter, text), ValueFault::DoesNotFit) << text;
    for (const char* text : {"3,402E38", "-3,4E38"})
        EXPECT_FALSE(FaultOf(SingleParameter, text).has_value()) << text;
}

// A number other than zero that a Single can only hold as zero is refused, as
// one too large is: it would be stored as another value without a word.
TEST(ParseNumericValue, RefusesSinglesTooCloseToZero)
{
    // The smallest float above zero is about 1,4E-45, and anything under half of it rounds to
    // zero. "7E-46" lies just below that half, which is about 7,006E-46.
    for (const char* text : {"1E-46", "1E-50", "-1E-50", "7E-46", "-7E-46", "1E-999999"})
        EXPECT_EQ(FaultOf(SingleParameter, text), ValueFault::TooSmall) << text;
    EXPECT_EQ(FaultOf(ByteParameter, "1E-99999"), std::nullopt);  // a byte rounds it to 0
}

TEST(ParseNumericValue, TellsSingleAndByteFieldsApart)
{
    // Index 70 is a float field although 69 and 72 are bytes, so the byte fields are not one
    // unbroken range of indexes.
    const auto single = ParseNumericValue(70, "2,5");
    ASSERT_TRUE(std::holds_alternative<FieldValue>(single));
    EXPECT_EQ(std::get<float>(std::get<FieldValue>(single)), 2.5f);
    const auto byte = ParseNumericValue(ByteParameter, "2,5");
    ASSERT_TRUE(std::holds_alternative<FieldValue>(byte));
    EXPECT_EQ(std::get<std::uint8_t>(std::get<FieldValue>(byte)), 2);
    EXPECT_EQ(FaultOf(68, "300"), std::nullopt);
    EXPECT_EQ(FaultOf(72, "300"), ValueFault::DoesNotFit);
}

TEST(CheckTextValue, TakesSixteenCharactersOfWindows1251)
{
    // Sixteen of these letters take 32 bytes in UTF-8, so the limit must count characters and not
    // bytes.
    EXPECT_EQ(CheckTextValue("ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ"), std::nullopt);
    EXPECT_EQ(CheckTextValue("ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ"), ValueFault::TooLong);
    EXPECT_EQ(CheckTextValue("№ «ё» €\xEF\xBF\xBD"), std::nullopt);  // U+FFFD stands for byte 0x98
    std::string character;
    EXPECT_EQ(CheckTextValue("abcä", &character), ValueFault::NotInCodePage);
    EXPECT_EQ(character, "ä");
    EXPECT_EQ(CheckTextValue("x\xFFy", &character), ValueFault::NotInCodePage);  // broken UTF-8
    // For broken UTF-8 the offending byte is handed back alone, without its neighbours.
    EXPECT_EQ(character, "\xFF");
}

struct RefusalCase {
    InvalidValue value;
    const char* label;
    const char* sentence;
};

class ValueRefusalTest : public ::testing::TestWithParam<tavo::testing::NamedRow<RefusalCase>> {};

std::vector<tavo::testing::NamedRow<RefusalCase>> Refusals(std::initializer_list<RefusalCase> rows)
{
    return tavo::testing::NameRows(rows, [](const RefusalCase& c) { return tavo::testing::Quoted(c.value.text); });
}

TEST_P(ValueRefusalTest, NamesTheRowItsLabelTheEntryAsItStandsAndWhy)
{
    EXPECT_EQ(ErrorMessage(ValueError(GetParam().value, GetParam().label)), GetParam().sentence);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ValueRefusalTest,
    ::testing::ValuesIn(Refusals({
        {{60, "abc", ValueFault::NotANumber, {}}, "Радиус колеса",
                    "Параметр № 61 «Радиус колеса»: неправильная запись «abc». Это не число."},
        {{3, "", ValueFault::NotANumber, {}}, "Передача 1",
                    "Параметр № 4 «Передача 1»: неправильная запись «». Это не число."},
        {{3, "1,2,3", ValueFault::NotANumber, {}}, "", "Параметр № 4: неправильная запись «1,2,3». Это не число."},
        {{5, "1234567890", ValueFault::TooLong, {}}, "x",
                    "Параметр № 6 «x»: неправильная запись «1234567890». Больше 9 знаков."},
        {{72, "256", ValueFault::DoesNotFit, {}}, "y",
                    "Параметр № 73 «y»: неправильная запись «256». Здесь нужно целое число от 0 до 255."},
        {{0, "1E39", ValueFault::DoesNotFit, {}}, "z",
                    "Параметр № 1 «z»: неправильная запись «1E39». Число выходит за пределы поля (до ±3,402823E+38)."},
        {{80, "a日", ValueFault::NotInCodePage, "日"}, "Звук",
                    "Параметр № 81 «Звук»: неправильная запись «a日». Знак «日» нельзя записать в кодировке Windows-1251."},
        {{3, "1E-46", ValueFault::TooSmall, {}}, "",
                    "Параметр № 4: неправильная запись «1E-46». Число слишком близко к нулю для поля (меньше "
                    "±1,401298E-45): оно стало бы нулём; для нуля введите 0."},
        // A NUL is shown, not sent on to cut the message.
        {{75, std::string("a\0b", 3), ValueFault::HoldsNul, {}}, "",
                    "Параметр № 76: неправильная запись «a\\0b». В значении есть знак NUL (\\0), который обрезал бы его."},
        {{75, "a\nb", ValueFault::LineBreak, {}}, "",
                    "Параметр № 76: неправильная запись «a\nb». В значении есть перевод строки, а значение — одна строка."}})));

TEST(CheckChangedValue, RefusesALineBreakInAnyRow)
{
    // One float, one byte and one text entry. In the numeric ones the line break must win over
    // NotANumber, and "1\r" must not pass as a 1 followed by blank space.
    for (const int index : {3, 69, 75})
        for (const char* text : {"a\nb", "1\r", "\r\n"}) {
            const auto invalid = CheckChangedValue(index, text);
            ASSERT_TRUE(invalid.has_value()) << index << text;
            EXPECT_EQ(invalid->fault, ValueFault::LineBreak);
        }
}

} // namespace
} // namespace tavo
