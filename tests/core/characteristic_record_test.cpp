// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/record/characteristic_record.h"

#include "core/messages/error_message.h"
#include "core/record/typed_text.h"
#include "core/record/value_check.h"
#include "core/text/number_text.h"
#include "tests/support/case_name.h"
#include "tests/support/database_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>
#include <set>

namespace tavo {
namespace {

using testing::Bytes;

// Checks how a characteristic record, a fixed block of RecordLength bytes, becomes a table of
// editable texts and goes back to bytes. The first tests pin the offset and kind of the
// parameters, because later ones address bytes by those numbers. The rest mostly follow one path:
// a filled buffer becomes a record, DecodeRecord gives its texts, a test may change some, and
// EncodeRecord writes them into a record. That record must still hold the old bytes, since a text
// equal to the stored one leaves its field alone. Comparing whole records also exposes stray
// writes.
CharacteristicRecord RecordOf(const Bytes& bytes)
{
    CharacteristicRecord record;
    // copy_n does not look at the size of its source, so the buffer must hold at least
    // RecordLength bytes.
    std::copy_n(bytes.begin(), RecordLength, record.bytes.begin());
    return record;
}

Bytes BytesOf(const CharacteristicRecord& record)
{
    return Bytes(record.bytes.begin(), record.bytes.end());
}

// Takes a byte offset, not a parameter index: parameter 71 is read with 411.
float SingleAt(const CharacteristicRecord& record, std::size_t offset)
{
    return testing::GetFloat(BytesOf(record), offset);
}

TEST(ParameterTable, FollowsTheRecordLayout)
{
    for (int i = 0; i <= 58; ++i)
        EXPECT_EQ(Parameter(i).offset, 4u * i) << i;
    // The second run of Singles does not continue the first, which ends at byte 236 (58 * 4 + 4).
    // Parameter 59 starts at 264 and parameter 68 at 264 + 4 * 9 = 300.
    for (int i = 59; i <= 68; ++i)
        EXPECT_EQ(Parameter(i).offset, 264u + 4u * (i - 59)) << i;
    EXPECT_EQ(Parameter(69).offset, 384u);
    EXPECT_EQ(Parameter(70).offset, 407u);
    EXPECT_EQ(Parameter(71).offset, 411u);
    EXPECT_EQ(Parameter(72).offset, 503u);
    EXPECT_EQ(Parameter(73).offset, 1526u);
    // Entry i - 74 belongs to parameter i, so parameter 80 is entry 6, at 3251. The gaps are
    // irregular, which is why the offsets are listed and not computed.
    const std::size_t texts[] = {1760, 1776, 3171, 3187, 3203, 3219, 3251, 3300, 3349, 3398, 3447, 3496, 3545,
                                 3594, 3643, 3692, 3741, 3789, 3837, 3885, 3933, 3981, 4005, 4041, 4349, 4365};
    // The list has 26 entries, for parameters 74 to 99. A larger ParameterCount needs more
    // entries, or the index runs past the array.
    for (int i = 74; i < ParameterCount; ++i) {
        EXPECT_EQ(Parameter(i).offset, texts[i - 74]) << i;
        EXPECT_EQ(Parameter(i).kind, FieldKind::Text16) << i;
    }
    for (int i = 0; i < 74; ++i) {
        const bool byte = i == 69 || i == 72 || i == 73;
        EXPECT_EQ(Parameter(i).kind, byte ? FieldKind::Byte : FieldKind::Single) << i;
    }
}

TEST(ParameterTable, FieldsNeitherOverlapNorLeaveTheRecord)
{
    // Holds for each byte of the record the parameter that claimed it, with -1 for a free byte, so
    // a clash can name both parameters.
    std::vector<int> owner(RecordLength, -1);
    std::size_t used = 0;
    for (int i = 0; i < ParameterCount; ++i) {
        const ParameterInfo& field = Parameter(i);
        const std::size_t size = field.kind == FieldKind::Single ? 4 : field.kind == FieldKind::Byte ? 1 : 16;
        // An assertion and not an expectation, because the loop below indexes owner with these
        // offsets and would leave the vector.
        ASSERT_LE(field.offset + size, RecordLength) << i;
        for (std::size_t b = field.offset; b < field.offset + size; ++b) {
            EXPECT_EQ(owner[b], -1) << "parameters " << owner[b] << " and " << i << " share byte " << b;
            owner[b] = i;
        }
        used += size;
    }
    // 71 Singles, 3 bytes and 26 texts make 284 + 3 + 416 = 703 bytes. The sum catches a field of
    // the wrong size even when it overlaps nothing.
    EXPECT_EQ(used, 71u * 4 + 3 + 26u * 16);
}

TEST(DecodeRecord, WritesEveryFieldInItsTextForm)
{
    Bytes bytes = testing::MakeBlock(RecordLength, 3);
    // Offsets 0, 264, 407 and 411 are parameters 0, 59, 70 and 71, one from each run of Singles
    // and both of the separate ones.
    testing::PutFloat(bytes, 0, 1.5f);
    testing::PutFloat(bytes, 264, -2.25f);
    testing::PutFloat(bytes, 407, 12345678.0f);
    testing::PutFloat(bytes, 411, 0.00001f);
    bytes[384] = 255;
    bytes[503] = 0;
    bytes[1526] = 40;
    // The field is cleared first so that the 11 bytes after "ABCDE" are known to be NUL and not
    // whatever the block held there.
    std::fill_n(bytes.begin() + 1760, 16, 0);
    std::copy_n("ABCDE", 5, bytes.begin() + 1760);
    // Fills the last text field to its end, so the decoder has to stop at 16 bytes without finding
    // a NUL.
    std::fill_n(bytes.begin() + 4365, 16, 'x');
    const ValueTable values = DecodeRecord(RecordOf(bytes));
    EXPECT_EQ(values[0], "1,5");
    EXPECT_EQ(values[59], "-2,25");
    // Singles are shown with seven significant digits and a decimal comma, so 12345678 is rounded
    // to 1,234568E+07.
    EXPECT_EQ(values[70], "1,234568E+07");
    EXPECT_EQ(values[71], "1E-05");
    EXPECT_EQ(values[69], "255");
    EXPECT_EQ(values[72], "0");
    EXPECT_EQ(values[73], "40");
    EXPECT_EQ(values[74], std::string("ABCDE") + std::string(11, '\0'));
    EXPECT_EQ(values[99], std::string(16, 'x'));
}

TEST(DecodeRecord, TextFieldsBecomeSixteenCharacters)
{
    Bytes bytes = testing::MakeBlock(RecordLength, 4);
    // Mixes Cyrillic letters, the undefined byte 0x98, a NUL in the middle and a letter after it.
    // Each byte gives one character, so the text has 16 characters though it takes 23 bytes in
    // UTF-8.
    const std::uint8_t cyrillic[16] = {0xC0, 0xE1, 0xE2, 0xA8, 0xB8, 0x98, 0x00, 'Z', 0, 0, 0, 0, 0, 0, 0, 0};
    std::copy_n(cyrillic, 16, bytes.begin() + 3171);
    const ValueTable values = DecodeRecord(RecordOf(bytes));
    EXPECT_EQ(values[76], std::string("АбвЁё\xEF\xBF\xBD") + '\0' + "Z" + std::string(8, '\0'));
}

// A text parameter edited in the value table, and the 16 bytes it is stored as.
struct TextCase {
    // UTF-8, as the value table holds it.
    std::string text;
    // Windows-1251, written out to the full 16 bytes, because the test compares it with the whole
    // field.
    std::string bytes;
};

class TextFieldTest : public ::testing::TestWithParam<tavo::testing::NamedRow<TextCase>> {};

std::vector<tavo::testing::NamedRow<TextCase>> Texts(std::initializer_list<TextCase> rows)
{
    return tavo::testing::NameRows(rows, [](const TextCase& c) { return tavo::testing::Quoted(c.text); });
}

TEST_P(TextFieldTest, IsPaddedWithNulsAndCutToSixteenBytes)
{
    const Bytes original = testing::MakeBlock(RecordLength, 5);
    CharacteristicRecord record = RecordOf(original);
    ValueTable values = DecodeRecord(record);
    // Parameter 80 is the field at 3251. It is the one changed entry, so the other texts still
    // match the record and must leave their bytes alone.
    values[80] = GetParam().text;
    ASSERT_TRUE(EncodeRecord(values, record).ok());
    const std::string stored(record.bytes.begin() + 3251, record.bytes.begin() + 3251 + 16);
    EXPECT_EQ(stored, GetParam().bytes);
    // The expected record is the original with just these 16 bytes replaced, so a write that ran
    // past byte 3266 would show up.
    Bytes expected = original;
    std::copy(GetParam().bytes.begin(), GetParam().bytes.end(), expected.begin() + 3251);
    EXPECT_EQ(BytesOf(record), expected);
}

// Fills a five-letter text up to the field's 16 bytes.
const std::string Nuls11(11, '\0');

INSTANTIATE_TEST_SUITE_P(
    Texts, TextFieldTest,
    ::testing::ValuesIn(Texts({{"ABCDE" + Nuls11, "ABCDE" + Nuls11}, {"ABCDE", "ABCDE" + Nuls11},
                               {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"}, {"", std::string(16, '\0')},
                               {"Жук.wav", "\xC6\xF3\xEA.wav" + std::string(9, '\0')},
                               // 16 characters, not 16 bytes of UTF-8.
                               {"ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ", std::string(16, '\xC6')},
                               // The byte Windows-1251 leaves undefined comes back from U+FFFD.
                               {"a\xEF\xBF\xBD", "a\x98" + std::string(14, '\0')},
                               {std::string("A\0B", 3), std::string("A\0B", 3) + std::string(13, '\0')}})));

TEST(EncodeRecord, StoresTheNumberTexts)
{
    CharacteristicRecord record = RecordOf(testing::MakeBlock(RecordLength, 6));
    ValueTable values = DecodeRecord(record);
    values[0] = "1,5";
    values[1] = "1,5E+07";
    values[2] = " 7 ";
    values[70] = "-0.25";  // a point for the comma, as Save reads it
    values[71] = "-0";
    values[69] = "255";
    values[72] = "0,4";
    values[73] = "2,5";
    ASSERT_TRUE(EncodeRecord(values, record).ok());
    EXPECT_EQ(SingleAt(record, 0), 1.5f);
    EXPECT_EQ(SingleAt(record, 4), 1.5e7f);
    EXPECT_EQ(SingleAt(record, 8), 7.0f);
    EXPECT_EQ(SingleAt(record, 407), -0.25f);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(SingleAt(record, 411)), 0u);
    EXPECT_EQ(record.bytes[384], 255);
    EXPECT_EQ(record.bytes[503], 0);
    EXPECT_EQ(record.bytes[1526], 2);
    EXPECT_EQ(DecodeRecord(record)[69], "255");
}

struct RefusedCase {
    // Counted from 0, while the message counts from 1: index 3 is reported as № 4.
    int index;
    const char* text;
    ValueFault fault;
    const char* message;  // the whole sentence: it names the row, the entry and why
};

class RefusedValueTest : public ::testing::TestWithParam<tavo::testing::NamedRow<RefusedCase>> {};

std::vector<tavo::testing::NamedRow<RefusedCase>> Refusals(std::initializer_list<RefusedCase> rows)
{
    return tavo::testing::NameRows(rows, [](const RefusedCase& c) {
        return "row " + std::to_string(c.index + 1) + " " + tavo::testing::Quoted(c.text);
    });
}

TEST_P(RefusedValueTest, LeavesTheRecordUnchangedAndNamesTheRow)
{
    const CharacteristicRecord original = RecordOf(testing::MakeBlock(RecordLength, 8));
    CharacteristicRecord record = original;
    ValueTable values = DecodeRecord(record);
    values[0] = "99";       // would change the record if anything were written
    values[99] = "new.wav";
    values[GetParam().index] = GetParam().text;
    const Status status = EncodeRecord(values, record);
    ASSERT_FALSE(status.ok());
    const Error& error = status.error();
    EXPECT_EQ(error.kind, ErrorKind::InvalidValue);
    EXPECT_EQ(error.problem, Problem::ValueRefused);
    EXPECT_EQ(error.row, GetParam().index);
    EXPECT_EQ(error.value, TextAsSaved(GetParam().index, GetParam().text));
    EXPECT_EQ(error.fault, GetParam().fault);
    EXPECT_EQ(error.character.empty(), GetParam().fault != ValueFault::NotInCodePage);
    EXPECT_FALSE(error.car.has_value()) << "the record alone knows no car";
    EXPECT_EQ(ErrorMessage(error), GetParam().message);
    EXPECT_EQ(record.bytes, original.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Values, RefusedValueTest,
    ::testing::ValuesIn(Refusals({
        {3, "abc", ValueFault::NotANumber, "Параметр № 4: неправильная запись «abc». Это не число."},
        {5, "1234567890", ValueFault::TooLong,
                    "Параметр № 6: неправильная запись «1234567890». Больше 9 знаков."},
        {69, "256", ValueFault::DoesNotFit,
                    "Параметр № 70: неправильная запись «256». Здесь нужно целое число от 0 до 255."},
        {72, "-1", ValueFault::DoesNotFit,
                    "Параметр № 73: неправильная запись «-1». Здесь нужно целое число от 0 до 255."},
        {73, "255,5", ValueFault::DoesNotFit,
                    "Параметр № 74: неправильная запись «255,5». Здесь нужно целое число от 0 до 255."},
        {70, "1E39", ValueFault::DoesNotFit,
                    "Параметр № 71: неправильная запись «1E39». Число выходит за пределы поля (до ±3,402823E+38)."},
        {71, "NaN", ValueFault::NotANumber, "Параметр № 72: неправильная запись «NaN». Это не число."},
        {60, "", ValueFault::NotANumber, "Параметр № 61: неправильная запись «». Это не число."},
        {2, "1.2.3", ValueFault::NotANumber, "Параметр № 3: неправильная запись «1,2,3». Это не число."},
        {80, "ABCDEFGHIJKLMNOPQ", ValueFault::TooLong,
                    "Параметр № 81: неправильная запись «ABCDEFGHIJKLMNOPQ». Текст длиннее 16 знаков."},
        {80, "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ", ValueFault::TooLong,
                    "Параметр № 81: неправильная запись «ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ». Текст длиннее 16 знаков."},
        {80, "a日b", ValueFault::NotInCodePage,
                    "Параметр № 81: неправильная запись «a日b». Знак «日» нельзя записать в кодировке Windows-1251."},
        {99, "\xF0\x9F\x98\x80.wav", ValueFault::NotInCodePage,
                    "Параметр № 100: неправильная запись «\xF0\x9F\x98\x80.wav». Знак «\xF0\x9F\x98\x80» нельзя "
                    "записать в кодировке Windows-1251."}})));

// A text the page shows for a stored value is no edit: the field keeps its
// bytes whatever its value, also where its text is not one Save would take.
TEST(EncodeRecord, KeepsTheBytesOfEveryFieldThatShowsItsStoredValue)
{
    // Offsets 12 to 36 are parameters 3 to 9. Parsing their texts would fail or lose bits: NaN is
    // not accepted as a number, three texts exceed 9 characters, 1234,568 has lost a digit, and a
    // typed -0 becomes plain zero.
    Bytes bytes = testing::MakeBlock(RecordLength, 9);
    testing::PutFloat(bytes, 12, std::numeric_limits<float>::quiet_NaN());
    testing::PutFloat(bytes, 16, std::numeric_limits<float>::infinity());
    testing::PutFloat(bytes, 20, -5.7768943e22f);   // 13 characters shown
    testing::PutFloat(bytes, 24, 1.2345678e-5f);    // 12 characters
    testing::PutFloat(bytes, 28, -0.12345671f);     // 10 characters
    testing::PutFloat(bytes, 32, 1234.5678f);       // needs 8 digits, shown with 7
    testing::PutFloat(bytes, 36, -0.0f);
    // The length of 7 carries the NUL and the "XYZ" behind it into the field. Those hidden bytes
    // must survive when the text is shown and saved as "ABC", where a real edit would pad with
    // NULs.
    std::copy_n("ABC\0XYZ", 7, bytes.begin() + Parameter(80).offset);
    const CharacteristicRecord original = RecordOf(bytes);
    ValueTable values = DecodeRecord(original);
    EXPECT_EQ(values[3], "NaN");
    EXPECT_EQ(values[4], "Infinity");
    EXPECT_EQ(values[5], "-5,776894E+22");
    EXPECT_EQ(values[6], "1,234568E-05");
    EXPECT_EQ(values[7], "-0,1234567");
    EXPECT_EQ(values[8], "1234,568");
    values[80] = "ABC";  // what the value box shows: the text up to its first NUL
    // Encoding works on a copy, so the original stays available for the comparison.
    CharacteristicRecord record = original;
    ASSERT_TRUE(EncodeRecord(values, record).ok());
    EXPECT_EQ(record.bytes, original.bytes);

    values[3] = "1";
    values[8] = "1234,568";  // the shown text typed again: still no edit
    ASSERT_TRUE(EncodeRecord(values, record).ok());
    // Just the four bytes at offset 12 may differ. Parsing "1234,568" anew would also have altered
    // parameter 8, whose stored value is 1234.5678.
    Bytes expected = bytes;
    testing::PutFloat(expected, 12, 1.0f);
    EXPECT_EQ(BytesOf(record), expected);
}

TEST(EncodeRecord, DecodedRecordsReproduceEveryByte)
{
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        const CharacteristicRecord original = RecordOf(testing::MakeBlock(RecordLength, seed));
        CharacteristicRecord record = original;
        // The texts are complete before encoding starts, so the same record can serve as source
        // and target.
        ASSERT_TRUE(EncodeRecord(DecodeRecord(record), record).ok()) << seed;
        ASSERT_EQ(record.bytes, original.bytes) << seed;
    }
}

// A random float whose text Save accepts: any bit pattern, kept when its text
// has at most 9 characters. Many of them need more than 7 digits and do not
// read back to the same bits.
float RandomAcceptedSingle(std::mt19937& random)
{
    for (;;) {
        // The generator's result type may be wider than 32 bits, while bit_cast needs a source of
        // exactly the float's size.
        const auto bits = static_cast<std::uint32_t>(random());
        // Exponents near 1 give texts short enough; keep some 8- and 9-digit values.
        const std::uint32_t exponent = 118 + random() % 30;
        // The mask keeps the sign and the 23 fraction bits. The exponent field becomes 118 to 147,
        // which with the bias of 127 gives magnitudes from 2^-9 to just below 2^21, so NaN,
        // infinity and zero cannot occur.
        const float v = std::bit_cast<float>((bits & 0x807FFFFFu) | (exponent << 23));
        // Draws again until the text parses. Index 0 stands for any Single here, as parameter 0 is
        // one.
        if (std::holds_alternative<FieldValue>(ParseNumericValue(0, FormatSingle(v))))
            return v;
    }
}

TEST(EncodeRecord, RawRandomRecordsKeepEveryByteThoughTheirSinglesNeedMoreDigits)
{
    // A fixed seed gives the same records on each run, so a reported record number can be
    // reproduced.
    std::mt19937 random(11);
    int roundedTexts = 0;
    for (int n = 0; n < 300; ++n) {
        CharacteristicRecord original;
        for (auto& b : original.bytes)
            b = static_cast<std::uint8_t>(random());
        Bytes bytes = BytesOf(original);
        // Only the Singles are replaced. Byte fields, texts and the gaps between fields keep their
        // raw random bytes, which must survive as well.
        for (int i = 0; i < ParameterCount; ++i)
            if (Parameter(i).kind == FieldKind::Single)
                testing::PutFloat(bytes, Parameter(i).offset, RandomAcceptedSingle(random));
        if (n == 0)
            testing::PutFloat(bytes, 0, -0.0f);
        original = RecordOf(bytes);

        CharacteristicRecord record = original;
        const ValueTable values = DecodeRecord(record);
        ASSERT_TRUE(EncodeRecord(values, record).ok()) << n;
        ASSERT_EQ(record.bytes, original.bytes) << "record " << n;
        for (int i = 0; i < ParameterCount; ++i) {
            const ParameterInfo& field = Parameter(i);
            if (field.kind != FieldKind::Single)
                continue;
            // Encoding the text alone would have stored another value.
            const auto parsed = ParseNumericValue(i, values[i]);
            // Adds one when the parsed text has other bits than the stored value. std::get throws
            // if the text was refused, which is why the Singles were drawn by
            // RandomAcceptedSingle.
            roundedTexts += std::bit_cast<std::uint32_t>(std::get<float>(std::get<FieldValue>(parsed))) !=
                            std::bit_cast<std::uint32_t>(SingleAt(original, field.offset));
        }
    }
    EXPECT_GT(roundedTexts, 0);  // the test did meet Singles that need more than 7 digits
}

} // namespace
} // namespace tavo
