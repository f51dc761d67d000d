// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/cp1251.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#if __has_include(<iconv.h>)
#include <iconv.h>
// Checks the Windows-1251 conversions in both directions, and the UTF-8 and name helpers that go
// with them. Where the iconv header exists, this macro turns on a comparison of all 256 bytes with
// the system's own table; the other tests rely on written-out expectations and round trips. Two
// rules recur: the undefined byte 0x98 is paired with U+FFFD, and a character without a
// Windows-1251 byte becomes "?" when encoded but stays itself in comparisons.
#define TAVO_HAVE_ICONV 1
#endif

namespace tavo {
namespace {

#ifdef TAVO_HAVE_ICONV
// The system's own conversion of one byte; nothing when it refuses the byte.
std::optional<std::string> IconvOf(iconv_t cd, std::uint8_t byte)
{
    char in[1] = {static_cast<char>(byte)};
    // Eight bytes are ample, since a UTF-8 character takes at most four.
    char out[8] = {};
    char* inPtr = in;
    char* outPtr = out;
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    // Calling iconv without buffers puts the descriptor back into its initial state. It is shared
    // by all 256 bytes, so one refused byte must not affect the next.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
        return std::nullopt;
    // iconv moves outPtr past what it wrote, so the pair of pointers gives the length. This also
    // keeps byte 0, which a C string would lose.
    return std::string(out, outPtr);
}
#endif

// Windows has no iconv of its own: the only platform where the comparison may be left out.
#ifdef _WIN32
#define TAVO_NO_SYSTEM_CONVERSION(why) GTEST_SKIP() << why
#else
// Both variants return from the calling test, so nothing after the macro runs with a descriptor
// that failed to open. For that they must stand in the void test body itself.
#define TAVO_NO_SYSTEM_CONVERSION(why) FAIL() << why
#endif

TEST(Cp1251, AllBytesMatchTheSystemConversion)
{
#ifndef TAVO_HAVE_ICONV
    TAVO_NO_SYSTEM_CONVERSION("<iconv.h> is missing: the 256 bytes cannot be compared with the system's conversion");
#else
    const iconv_t cd = iconv_open("UTF-8", "CP1251");
    // iconv_open reports failure as -1 cast to its handle type, not as null.
    if (cd == reinterpret_cast<iconv_t>(-1))
        TAVO_NO_SYSTEM_CONVERSION("iconv has no CP1251 here (are the gconv modules installed?)");
    int refused = 0;
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        const std::optional<std::string> expected = IconvOf(cd, byte);
        refused += !expected;
        // The explicit length of 1 passes byte 0 as a character and not as an empty text.
        const std::string actual = Cp1251ToUtf8(std::string_view(reinterpret_cast<const char*>(&byte), 1));
        // A byte the system refuses is expected to become U+FFFD.
        EXPECT_EQ(actual, expected.value_or("\xEF\xBF\xBD")) << "byte " << b;
    }
    iconv_close(cd);
    // Limits that fallback to a single byte, so a system table with many holes cannot replace real
    // expectations with U+FFFD.
    EXPECT_LE(refused, 1);
#endif
}

// Includes 0x98: it decodes to U+FFFD, and encoding U+FFFD gives 0x98 again, so no byte is lost on
// the way.
TEST(Cp1251, EveryByteGoesBackToItself)
{
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const std::string utf8 = Cp1251ToUtf8(byte);
        EXPECT_EQ(Utf8Length(utf8), 1u) << b;
        EXPECT_EQ(Utf8ToCp1251(utf8), byte) << b;
    }
}

TEST(Cp1251, UndefinedByteBecomesTheReplacementCharacter)
{
    EXPECT_EQ(Cp1251ToUtf8(std::string_view("\x98")), "\xEF\xBF\xBD");
}

TEST(Cp1251, KeepsNulsAndLength)
{
    // Lengths are given because the constructors would otherwise stop at the first NUL. Four bytes
    // become five, as the Cyrillic letter takes two in UTF-8.
    const std::string bytes("A\0\xC0\0", 4);
    EXPECT_EQ(Cp1251ToUtf8(bytes), std::string("A\0А\0", 5));
    const std::vector<std::uint8_t> span = {0xCC, 0xE0, 0xF4, 0xE8, 0xFF};
    EXPECT_EQ(Cp1251ToUtf8(span), "Мафия");
}

// A text converts as its bytes do one by one, whether it is all ASCII (copied
// as it is) or not.
TEST(Cp1251, TextsConvertAsTheirBytesDo)
{
    std::mt19937 random(1251);
    for (int n = 0; n < 2000; ++n) {
        const bool ascii = n % 2 == 0;
        // Lengths run from 0 to 16, so empty input is covered too.
        std::vector<std::uint8_t> bytes(random() % 17);
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(ascii ? random() % 0x80 : random() % 0x100);
        std::string byteByByte;
        for (const std::uint8_t b : bytes)
            byteByByte += Cp1251ToUtf8(std::span(&b, 1));
        EXPECT_EQ(Cp1251ToUtf8(bytes), byteByByte);
        // Three bytes per input byte is the most a Windows-1251 character needs in UTF-8, as for
        // "€" or U+FFFD. The returned length then cuts off the unused filler.
        std::string into(3 * bytes.size(), '-');
        into.resize(Cp1251ToUtf8Into(bytes, into));
        EXPECT_EQ(into, byteByByte);
    }
}

struct EncodeCase {
    std::string utf8;
    std::string bytes;
};

class Utf8ToCp1251Test : public ::testing::TestWithParam<tavo::testing::NamedRow<EncodeCase>> {};

std::vector<tavo::testing::NamedRow<EncodeCase>> Encodings(std::initializer_list<EncodeCase> rows)
{
    return tavo::testing::NameRows(rows, [](const EncodeCase& c) { return tavo::testing::Quoted(c.utf8); });
}

TEST_P(Utf8ToCp1251Test, WritesOneByteACharacter)
{
    EXPECT_EQ(Utf8ToCp1251(GetParam().utf8), GetParam().bytes);
    // Shorter than some of the results on purpose: "Мафия" has five bytes, so four are written and
    // 4 is returned, while "abc" writes just 3.
    std::uint8_t field[4] = {1, 1, 1, 1};
    const std::size_t written = Utf8ToCp1251Into(GetParam().utf8, field);
    EXPECT_EQ(written, std::min<std::size_t>(4, GetParam().bytes.size()));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(field), written), GetParam().bytes.substr(0, 4));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8ToCp1251Test,
    ::testing::ValuesIn(Encodings({{"Мафия", "\xCC\xE0\xF4\xE8\xFF"}, {"Ёё№€", "\xA8\xB8\xB9\x88"},
                                   {"abc", "abc"}, {"", ""},
                                   // Outside Windows-1251: Chinese, Greek, an emoji.
                                   {"中α😀", "???"},
                                   // Malformed UTF-8: each bad byte is one "?".
                                   {"\xFF", "?"}, {"a\xC3", "a?"}, {"\xC0\xAF", "??"},
                                   {"\xED\xA0\x80", "???"}, {"\xE2\x82", "??"},
                                   {"\xF4\x90\x80\x80", "????"}})));

// Uses the same counting as the encoder: a valid sequence is one character, a bad byte is one
// each, and a NUL counts like any other.
TEST(Utf8Length, CountsCharactersAndBadBytes)
{
    EXPECT_EQ(Utf8Length(""), 0u);
    EXPECT_EQ(Utf8Length("abc"), 3u);
    EXPECT_EQ(Utf8Length("Ёжик"), 4u);
    EXPECT_EQ(Utf8Length("€😀"), 2u);
    EXPECT_EQ(Utf8Length("\xFF\xFE"), 2u);
    EXPECT_EQ(Utf8Length(std::string("\0\0", 2)), 2u);
}

struct MalformedCase {
    std::string text;
    // A byte offset, empty when the whole text is well formed. It points to the start of the
    // broken sequence and not to where it breaks off: "Ж" fills bytes 0 and 1, so the lone \xC3
    // after it gives 2.
    std::optional<std::size_t> offset;
};

class FirstMalformedUtf8Test : public ::testing::TestWithParam<tavo::testing::NamedRow<MalformedCase>> {};

std::vector<tavo::testing::NamedRow<MalformedCase>> MalformedTexts(std::initializer_list<MalformedCase> rows)
{
    return tavo::testing::NameRows(rows, [](const MalformedCase& c) { return tavo::testing::BytesName(c.text); });
}

TEST_P(FirstMalformedUtf8Test, FindsTheFirstByteThatBeginsNoCharacter)
{
    EXPECT_EQ(FirstMalformedUtf8(GetParam().text), GetParam().offset);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FirstMalformedUtf8Test,
    ::testing::ValuesIn(MalformedTexts({{"", std::nullopt}, {"Ёжик €😀", std::nullopt},
                                        {std::string("a\0b", 3), std::nullopt},
                                        {"ab\xC6\xE8", 2},              // Windows-1251 bytes
                                        {"Ж\xC3", 2},                    // a character cut short
                                        {"\xC0\xAF", 0},                // an overlong "/"
                                        {"x\xED\xA0\x80", 1},          // a surrogate
                                        {"\xF4\x90\x80\x80", 0},      // above U+10FFFF
                                        {"abc\xEF\xBB", 3}})));           // a byte order mark cut short

struct CaseCase {
    const char* a;
    const char* b;
    bool equal;
};

class IgnoringCaseTest : public ::testing::TestWithParam<tavo::testing::NamedRow<CaseCase>> {};

std::vector<tavo::testing::NamedRow<CaseCase>> Pairs(std::initializer_list<CaseCase> rows)
{
    return tavo::testing::NameRows(rows, [](const CaseCase& c) {
        return tavo::testing::Quoted(c.a) + " " + tavo::testing::Quoted(c.b);
    });
}

TEST_P(IgnoringCaseTest, LowerCasesLatinAndCyrillic)
{
    EXPECT_EQ(EqualsIgnoringCase(GetParam().a, GetParam().b), GetParam().equal)
        << GetParam().a << " / " << GetParam().b;
    // Swapping the arguments must not change the answer.
    EXPECT_EQ(EqualsIgnoringCase(GetParam().b, GetParam().a), GetParam().equal);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, IgnoringCaseTest,
    ::testing::ValuesIn(Pairs({{"CAR_A", "car_a", true}, {"Ёлка", "ёЛКА", true},
                               {"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", "абвгдежзийклмнопрстуфхцчшщъыьэюя", true},
                               {"ЀЁЂЃЄЅІЇЈЉЊЋЌЍЎЏҐ", "ѐёђѓєѕіїјљњћќѝўџґ", true},
                               {"Е", "Ё", false}, {"e", "е", false},  // Latin e, Cyrillic е
                               {"abc", "abcd", false}, {"", "", true},
                               // Characters outside Windows-1251 stay themselves, they do not all become "?".
                               {"中", "文", false}, {"中", "中", true}, {"?", "中", false},
                               {"\xFF", "\xFE", false}, {"\xFF", "\xFF", true},
                               {"ÄÖ", "äö", false}})));

TEST(ContainsIgnoringCase, FindsPartsOfNames)
{
    EXPECT_TRUE(ContainsIgnoringCase("Bolt Ace Tudor", "ace"));
    EXPECT_TRUE(ContainsIgnoringCase("Полицейская машина", "МАШ"));
    EXPECT_TRUE(ContainsIgnoringCase("ЁЖИК", "жик"));
    // An empty part is found in each text, even in an empty one.
    EXPECT_TRUE(ContainsIgnoringCase("anything", ""));
    EXPECT_TRUE(ContainsIgnoringCase("", ""));
    EXPECT_FALSE(ContainsIgnoringCase("", "a"));
    EXPECT_FALSE(ContainsIgnoringCase("Bolt", "bolts"));
    // Would be true if the names were converted to Windows-1251 first, since both characters would
    // turn into "?".
    EXPECT_FALSE(ContainsIgnoringCase("中文", "?"));
    EXPECT_TRUE(ContainsIgnoringCase("x中文y", "中文Y"));
}

struct TrimCase {
    std::string raw;
    std::string trimmed;
};

class TrimFixedNameTest : public ::testing::TestWithParam<tavo::testing::NamedRow<TrimCase>> {};

std::vector<tavo::testing::NamedRow<TrimCase>> Trims(std::initializer_list<TrimCase> rows)
{
    return tavo::testing::NameRows(rows, [](const TrimCase& c) { return tavo::testing::Quoted(c.raw); });
}

TEST_P(TrimFixedNameTest, TrimsSpacesThenCutsAtNul)
{
    EXPECT_EQ(TrimFixedName(GetParam().raw), GetParam().trimmed);
}

INSTANTIATE_TEST_SUITE_P(
    Names, TrimFixedNameTest,
    ::testing::ValuesIn(Trims({{std::string("CAR_A\0\0\0", 8), "CAR_A"},
                               {std::string("  CAR_B\0\0", 9), "CAR_B"},
                               // The trim sees the NULs at the end, not the spaces before them.
                               {std::string("CAR_C  \0\0", 9), "CAR_C  "}, {"  CAR D  ", "CAR D"},
                               {"", ""}, {"     ", ""}, {std::string("\0abc", 4), ""},
                               {std::string("  \0  x", 6), ""}, {"\tTAB\t", "\tTAB\t"}})));

TEST(UpToFirstNul, CutsBeforeTheFirstNul)
{
    // The view is given its length of 5, because built from the bare literal it would already end
    // at the NUL and prove nothing.
    EXPECT_EQ(UpToFirstNul(std::string_view("ab\0cd", 5)), "ab");
    EXPECT_EQ(UpToFirstNul("abc"), "abc");
    EXPECT_EQ(UpToFirstNul(std::string_view("\0", 1)), "");
}

} // namespace
} // namespace tavo
