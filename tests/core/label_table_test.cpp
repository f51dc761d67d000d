// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/names/label_table.h"
#include "core/text/cp1251.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <ostream>
#include <vector>

namespace tavo {
namespace {

using testing::Bytes;
using testing::TempDir;

// The bytes of a label file written as UTF-8 text: the program's files hold Windows-1251.
Bytes FileBytes(const std::string& utf8)
{
    // After the conversion a Cyrillic letter is one byte, as in the files the program reads, so
    // offsets and lengths in the tests count characters.
    const std::string raw = Utf8ToCp1251(utf8);
    return Bytes(raw.begin(), raw.end());
}

// A label file with switches "1", "0", "0" after three spaces, then CR LF and `entries`.
Bytes SwitchedOnFile(const std::string& entries)
{
    // The spaces fill offsets 0 to 2, the switches stand at 3 to 5 and the line end at 6 and 7, so
    // the entries begin at offset 8.
    return FileBytes("   100\r\n" + entries);
}

// ---- Built-in labels -------------------------------------------------------

// The texts the editor shows when no label file gives its own, by parameter index.
constexpr std::array<const char*, 100> ExpectedBuiltInLabels = {
    "Вес",  // 0
    "Скорость",  // 1
    "xPTWratio",  // 2
    "Красная зона оборотов",  // 3
    "maximum rpm",  // 4
    "idling rpm",  // 5
    "Max Power at idling RPM",  // 6
    "Min Power at redline RPM",  // 7
    "PowerBandKwMax",  // 8
    "PowerBandRPMlo",  // 9
    "PowerBandRPMhi",  // 10
    "Прочность",  // 11
    "Motor_time",  // 12
    "Чем выше мощность, тем выше это",  // 13
    "Время переключения передачи",  // 14
    "Время набора оборотов",  // 15
    "Прижимная сила - перед",  // 16
    "Прижимная сила - зад",  // 17
    "Обороты автом-го включения сцепления двигателя и колёс",  // 18
    "Кол-во передач",  // 19
    "Задняя скорость - передаточное число",  // 20
    "Задняя скорость - АККП вверх",  // 21
    "Задняя скорость - АККП вверх",  // 22
    "1-я скорость - передаточное число",  // 23
    "1-я скорость - АККП вверх (в процентах от MaxRPM)",  // 24
    "1-я скорость - АККП вниз (в процентах от MaxRPM)",  // 25
    "2-я скорость - передаточное число",  // 26
    "2-я скорость - АККП вверх (в процентах от MaxRPM)",  // 27
    "2-я скорость - АККП вниз (в процентах от MaxRPM)",  // 28
    "3-я скорость - передаточное число",  // 29
    "3-я скорость - АККП вверх (в процентах от MaxRPM)",  // 30
    "3-я скорость - АККП вниз (в процентах от MaxRPM)",  // 31
    "4-я скорость - передаточное число",  // 32
    "4-я скорость - АККП вверх (в процентах от MaxRPM)",  // 33
    "4-я скорость - АККП вниз (в процентах от MaxRPM)",  // 34
    "5-я скорость - передаточное число",  // 35
    "5-я скорость - АККП вверх (в процентах от MaxRPM)",  // 36
    "5-я скорость - АККП вниз (в процентах от MaxRPM)",  // 37
    "6-я скорость - передаточное число",  // 38
    "6-я скорость - АККП вверх (в процентах от MaxRPM)",  // 39
    "6-я скорость - АККП вниз (в процентах от MaxRPM)",  // 40
    "7-я скорость - передаточное число",  // 41
    "7-я скорость - АККП вверх (в процентах от MaxRPM)",  // 42
    "7-я скорость - АККП вниз (в процентах от MaxRPM)",  // 43
    "8-я скорость - передаточное число",  // 44
    "8-я скорость - АККП вверх (в процентах от MaxRPM)",  // 45
    "8-я скорость - АККП вниз (в процентах от MaxRPM)",  // 46
    "9-я скорость - передаточное число",  // 47
    "9-я скорость - АККП вверх (в процентах от MaxRPM)",  // 48
    "9-я скорость - АККП вниз (в процентах от MaxRPM)",  // 49
    "10-я скорость - передаточное число",  // 50
    "10-я скорость - АККП вверх (в процентах от MaxRPM)",  // 51
    "10-я скорость - АККП вниз (в процентах от MaxRPM)",  // 52
    "0.1 - 1",  // 53
    "Коэффициент сопротивления воздуху",  // 54
    "Множитель для параметра ниже",  // 55
    "Прижимает перед машины при увеличении скорости",  // 56
    "Множитель для параметра ниже",  // 57
    "Прижимает зад машины при увеличении скорости",  // 58
    "Положение кузова мащины, относительно оси Z",  // 59
    "Центр тяжести автомобиля",  // 60
    "Положение кузова мащины, относительно оси X",  // 61
    "Сила сцепления с дорогой",  // 62
    "Ёмкость бензобака",  // 63
    "Расход бензина",  // 64
    "Сила притяжения передней части",  // 65
    "Высота передней подвески",  // 66
    "Амортизатор передний",  // 67
    "Амортизатор задний",  // 68
    "Передний привод (0-нет, 1-есть)",  // 69
    "Сила притяжения задней части",  // 70
    "Высота задней подвески",  // 71
    "Задний привод (0-нет, 1-есть)",  // 72
    "Крыша (0-нет, 1-есть)",  // 73
    "Стекло1 (файл текстуры)",  // 74
    "Стекло2 (файл текстуры)",  // 75
    "Вкл. двигатель (звук)",  // 76
    "Выкл. двигатель (звук)",  // 77
    "Двигатель не заводится (звук)",  // 78
    "Нейтральная скорость (звук)",  // 79
    "1-я скорость (звук)",  // 80
    "2-я скорость (звук)",  // 81
    "3-я скорость (звук)",  // 82
    "4-я скорость (звук)",  // 83
    "5-я скорость? (звук)",  // 84
    "6-я скорость? (звук)",  // 85
    "7-я скорость? (звук)",  // 86
    "8-я скорость? (звук)",  // 87
    "9-я скорость? (звук)",  // 88
    "10-я скорость? (звук)",  // 89
    "??? (звук)",  // 90
    "Задняя скорость (звук)",  // 91
    "??? (звук)",  // 92
    "??? (звук)",  // 93
    "??? (звук)",  // 94
    "??? (звук)",  // 95
    "??? (звук)",  // 96
    "Гудок (звук)",  // 97
    "Открывание двери (звук)",  // 98
    "Закрывание двери (звук)",  // 99
};

// Compares the whole table, so a changed, missing or shifted text fails with its parameter index.
TEST(BuiltInLabels, AreTheProgramsTexts)
{
    const LabelTable& labels = BuiltInLabels();
    // Stops the test on a different count, since the loop indexes the expected array by the size
    // of the actual table.
    ASSERT_EQ(labels.size(), ExpectedBuiltInLabels.size());
    for (std::size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(labels[i], ExpectedBuiltInLabels[i]) << "label " << i;
}

// ---- Switches --------------------------------------------------------------

struct SwitchCase : tavo::testing::NamedCase {
    // The file as UTF-8 text; the test converts it to Windows-1251 before scanning.
    std::string bytes;
    bool customLabelsOn;
};

// Names the case in test listings instead of dumping its bytes.
class LabelSwitches : public ::testing::TestWithParam<SwitchCase> {};

// Checks the two stages separately: ScanLabelFile decides from the switches, LabelsFor then
// chooses between the file's labels and the built-in ones.
TEST_P(LabelSwitches, DecideWhetherTheFileIsRead)
{
    const LabelFile file = ScanLabelFile(FileBytes(GetParam().bytes));
    EXPECT_EQ(file.customLabelsOn, GetParam().customLabelsOn);
    EXPECT_EQ(LabelsFor(file)[0], GetParam().customLabelsOn ? "Вес" : BuiltInLabels()[0]);
    // With the switches off the entries are not collected, although these files contain one. The
    // labels stay empty and LabelsFor supplies the built-in table.
    if (!GetParam().customLabelsOn) {
        for (const std::string& label : file.labels)
            EXPECT_TRUE(label.empty());
        EXPECT_EQ(LabelsFor(file), BuiltInLabels());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LabelSwitches,
    ::testing::Values(SwitchCase{"FirstOn", "   100\r\n##Вес\r\n", true},
                      SwitchCase{"ThirdOn", "   001\r\n##Вес\r\n", true},
                      SwitchCase{"SecondOn", "   010\r\n##Вес\r\n", true},
                      SwitchCase{"NoneOn", "   000\r\n##Вес\r\n", false},
                      SwitchCase{"OtherCharactersAreNotOn", "   2ab\r\n##Вес\r\n", false},
                      SwitchCase{"OneAtOffsetTwoDoesNotCount", "  1000\r\n##Вес\r\n", false},
                      SwitchCase{"OneAtOffsetSixDoesNotCount", "   0001\r\n##Вес\r\n", false}),
    tavo::testing::CaseName{});

// The text has four bytes: offset 3 holds '0', offsets 4 and 5 lie past the end. A missing switch
// is the character code 0, which differs from a '0' in the file but is just as much off.
TEST(LabelSwitches, PastTheEndOfTheFileAreZero)
{
    const LabelFile file = ScanLabelFile(FileBytes("   0"));
    EXPECT_EQ(file.switches, (std::array<char, 3>{'0', '\0', '\0'}));
    EXPECT_FALSE(file.customLabelsOn);
}

// The characters are kept as they stand, even where they are neither '0' nor '1', and the three
// bytes before them are ignored.
TEST(LabelSwitches, AreReadFromOffsetsThreeToFive)
{
    const LabelFile file = ScanLabelFile(FileBytes("abcxyz"));
    EXPECT_EQ(file.switches, (std::array<char, 3>{'x', 'y', 'z'}));
}

// ---- The entry scan --------------------------------------------------------

struct ScanCase : tavo::testing::NamedCase {
    std::string bytes;                  // the whole file as UTF-8 text
    std::vector<std::string> expected;  // labels 0, 1, ...; every later label must be empty
};

// Names the case in test listings instead of dumping its bytes.
class LabelScan : public ::testing::TestWithParam<ScanCase> {};

// Walks the full table rather than the expected labels alone, so an entry too many fails as well.
TEST_P(LabelScan, FindsTheLabels)
{
    const LabelFile file = ScanLabelFile(FileBytes(GetParam().bytes));
    // Without this a file with its switches off would fail on the labels and hide the real cause.
    ASSERT_TRUE(file.customLabelsOn);
    const auto& expected = GetParam().expected;
    for (std::size_t k = 0; k < file.labels.size(); ++k)
        EXPECT_EQ(file.labels[k], k < expected.size() ? expected[k] : "") << "label " << k;
}

// Repeats the text, not a number of bytes: a hundred times "ж" is 100 characters but 200 bytes in
// UTF-8. Zero times gives an empty string.
std::string Repeat(const std::string& text, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

// The longest label that is kept whole; the cases append more characters to see the text cut back
// to this.
const std::string Hundred = Repeat("a", 100);

INSTANTIATE_TEST_SUITE_P(
    Cases, LabelScan,
    ::testing::Values(
        ScanCase{"OneLinePerLabel", "   100\r\n##Вес\r\n##Скорость\r\n##xPTWratio\r\n", {"Вес", "Скорость", "xPTWratio"}},
        ScanCase{"EmptyEntryUsesUpAnIndex", "   100\r\n##\r\n##Скорость\r\n", {"", "Скорость"}},
        ScanCase{"TwoEntriesOnOneLine", "   100\r\n##Вес##Скорость\r\n", {"Вес", "Скорость"}},
        ScanCase{"MarkerAtLineEndGivesEmptyLabel", "   100\r\n##Вес##\r\n##Скорость", {"Вес", "", "Скорость"}},
        ScanCase{"OverlappingMarkers", "   100\r\n###Вес\r\n", {"#Вес", "Вес"}},
        ScanCase{"FourHashes", "   100\r\n####Вес\r\n", {"", "#Вес", "Вес"}},
        ScanCase{"CutAfterHundredCharacters", "   100\r\n##" + Hundred + "bcd\r\n##Вес\r\n", {Hundred, "Вес"}},
        ScanCase{"CutTextWithMarkerGivesAnotherLabel", "   100\r\n##" + Hundred + "b##c\r\n", {Hundred, "c"}},
        ScanCase{"CutCountsCharactersNotUtf8Bytes", "   100\r\n##" + Repeat("ж", 100) + "ЖЖ", {Repeat("ж", 100)}},
        ScanCase{"LineFeedAloneBelongsToTheText", "   100\n##Вес\n##Скорость\n", {"Вес\n", "Скорость\n"}},
        ScanCase{"LoneCarriageReturnBelongsToTheText", "   100\r\n##Вес\rx\r\n", {"Вес\rx"}},
        ScanCase{"LineFeedCarriageReturnIsNoLineEnd", "   100\r\n##Вес\n\r##x", {"Вес\n\r", "x"}},
        ScanCase{"LastEntryEndsAtEndOfFile", "   100\r\n##Вес\r\n##Скорость", {"Вес", "Скорость"}},
        ScanCase{"LastEntryEndingInCarriageReturn", "   100\r\n##Вес\r", {"Вес\r"}},
        ScanCase{"MarkerAtEndOfFile", "   100\r\n##Вес\r\n##", {"Вес", ""}},
        ScanCase{"SpacesAfterTheMarkerAreKept", "   100\r\n##  Вес  \r\n", {"  Вес  "}},
        ScanCase{"MarkerBeforeTheSwitches", "##x100\r\n##Вес\r\n", {"x100", "Вес"}},
        ScanCase{"MarkerAtOffsetOneOverTheSwitches", " ###01\r\n##Вес\r\n", {"#01", "01", "Вес"}},
        ScanCase{"SingleHashesAreText", "   100\r\n##a#b#c\r\n", {"a#b#c"}}), tavo::testing::CaseName{});

// Once the switches are on, the file replaces the built-in table as a whole: labels 10 to 99 are
// shown empty and do not fall back to the built-in texts.
TEST(LabelScan, FileWithTenEntriesLeavesTheOtherLabelsEmpty)
{
    std::string text = "   001\r\n";
    for (int k = 0; k < 10; ++k)
        text += "##label " + std::to_string(k) + "\r\n";
    const LabelFile file = ScanLabelFile(FileBytes(text));
    const LabelTable shown = LabelsFor(file);
    for (int k = 0; k < 100; ++k) {
        const auto index = static_cast<std::size_t>(k);
        EXPECT_EQ(shown[index], k < 10 ? "label " + std::to_string(k) : "") << "label " << k;
    }
}

// Writes 105 entries, "0" to "104". Index 99 must still hold "99", so the five surplus entries
// neither overwrite the last label nor start again at the front.
TEST(LabelScan, EntriesAfterTheHundredthAreDropped)
{
    std::string text = "   100\r\n";
    for (int k = 0; k < 105; ++k)
        text += "##" + std::to_string(k) + "\r\n";
    const LabelFile file = ScanLabelFile(FileBytes(text));
    EXPECT_EQ(file.labels[0], "0");
    EXPECT_EQ(file.labels[99], "99");
}

TEST(LabelScan, ConvertsWindows1251ToUtf8)
{
    // Raw bytes instead of FileBytes, so the expected text does not depend on the test's own
    // conversion. The last two, 0xA8 and 0xB8, are Ё and ё, which Windows-1251 keeps apart from
    // the unbroken run of the other Russian letters.
    const Bytes bytes = {' ', ' ', ' ', '1', '0', '0', '#', '#', 0xC2, 0xE5, 0xF1, 0xA8, 0xB8};
    EXPECT_EQ(ScanLabelFile(bytes).labels[0], "ВесЁё");
}

// A file saved as UTF-8 with its byte order mark: the mark stands where the
// three uninterpreted bytes are, the switches follow it, the labels are UTF-8
// and their 100 characters are characters, not bytes.
TEST(LabelScan, ReadsUtf8AfterItsByteOrderMark)
{
    // The literal is split because a hex escape takes in as many hex digits as follow; joined,
    // "100" would become part of the last escape. The mark fills offsets 0 to 2, which puts "100"
    // at 3 to 5.
    std::string text = "\xEF\xBB\xBF" "100\r\n##Вес\r\n##";
    // One character over the limit: 101 characters are 202 bytes, so a cut that counted bytes
    // would stop after 50 letters.
    for (int k = 0; k < 101; ++k)
        text += "Ж";
    // The byte 0xFF can never occur in UTF-8. The literal is split again because the "b" of "byte"
    // is a hex digit.
    text += "\r\n##bad\xFF" "byte";
    const LabelFile file = ScanLabelFile(Bytes(text.begin(), text.end()));  // the bytes as they are
    ASSERT_TRUE(file.customLabelsOn);
    EXPECT_EQ(file.labels[0], "Вес");
    std::string hundred;
    for (int k = 0; k < 100; ++k)
        hundred += "Ж";
    EXPECT_EQ(file.labels[1], hundred);
    // The invalid byte turns into U+FFFD, written here as its three UTF-8 bytes, and the text
    // around it survives.
    EXPECT_EQ(file.labels[2], "bad\xEF\xBF\xBD" "byte");
    // Without the mark the same bytes are Windows-1251.
    const Bytes unmarked = {' ', ' ', ' ', '1', '0', '0', '#', '#', 0xD0, 0x92};
    // 0xD0 0x92 is the letter "В" in UTF-8, but two characters in Windows-1251, "Р" and a right
    // quotation mark.
    EXPECT_EQ(ScanLabelFile(unmarked).labels[0], "Р’");
}

// A malformed byte is one character (U+FFFD) both where the 100 are counted
// and where the text is decoded: 60 overlong slashes are 120 such characters.
TEST(LabelScan, MalformedUtf8CountsAsItIsDecoded)
{
    std::string text = "\xEF\xBB\xBF" "100\r\n##";
    for (int k = 0; k < 60; ++k)
        text += "\xC0\xAF";
    text += "\r\n##x";
    const LabelFile file = ScanLabelFile(Bytes(text.begin(), text.end()));
    ASSERT_TRUE(file.customLabelsOn);
    std::string replacements;
    for (int k = 0; k < 100; ++k)
        replacements += "\xEF\xBF\xBD";
    EXPECT_EQ(file.labels[0], replacements);
    EXPECT_EQ(Utf8Length(file.labels[0]), MaxLabelLength);
    EXPECT_EQ(file.labels[1], "x");
}

// Covers input too short to hold three switches, which the scan itself must accept; deleting short
// files is left to ReadLabelFile.
TEST(LabelScan, EmptyAndTinyInputsAreHarmless)
{
    EXPECT_FALSE(ScanLabelFile({}).customLabelsOn);
    // The '1' stands at offset 3 and switches the labels on. The markers at offsets 0 and 1
    // overlap, so their texts start at offsets 2 and 3: "#1" and "1".
    const Bytes hashes = {'#', '#', '#', '1'};
    const LabelFile file = ScanLabelFile(hashes);
    EXPECT_TRUE(file.customLabelsOn);
    EXPECT_EQ(file.labels[0], "#1");
    EXPECT_EQ(file.labels[1], "1");
    EXPECT_EQ(file.labels[2], "");
}

// ---- Reading the file beside the program --------------------------------------

TEST(ReadLabelFile, MissingFileMeansBuiltInLabelsAndCreatesNothing)
{
    TempDir dir;
    // ReadLabelFile takes the directory and finds the file in it by LabelFileName.
    const LabelFile file = ReadLabelFile(DefaultFileSystem(), dir.path());
    EXPECT_FALSE(file.customLabelsOn);
    EXPECT_EQ(LabelsFor(file), BuiltInLabels());
    // Looking for the file must not leave an empty one behind.
    EXPECT_TRUE(dir.FileNames().empty());
}

// Tries 0, 1 and 4 bytes. "   1" has a switch on at offset 3, and ScanLabelFile alone would accept
// it, so the length check has to come before the switches count.
TEST(ReadLabelFile, FileShorterThanFiveBytesIsDeleted)
{
    for (const std::string content : {"", "#", "   1"}) {
        // A new directory for each content, so a file that was not deleted cannot disturb the next
        // round.
        TempDir dir;
        testing::WriteFileBytes(dir / LabelFileName, FileBytes(content));
        const LabelFile file = ReadLabelFile(DefaultFileSystem(), dir.path());
        EXPECT_FALSE(file.customLabelsOn) << content;
        EXPECT_EQ(LabelsFor(file), BuiltInLabels());
        EXPECT_TRUE(dir.FileNames().empty()) << content;
    }
}

// The shortest file that is kept. Offsets 3 and 4 hold '0' and '1', offset 5 is past the end and
// reads as 0; the second switch is enough to turn the labels on.
TEST(ReadLabelFile, FiveBytesAreReadWithTheThirdSwitchBeyondTheEnd)
{
    TempDir dir;
    testing::WriteFileBytes(dir / LabelFileName, FileBytes("   01"));
    const LabelFile file = ReadLabelFile(DefaultFileSystem(), dir.path());
    EXPECT_TRUE(file.customLabelsOn);
    EXPECT_EQ(file.switches, (std::array<char, 3>{'0', '1', '\0'}));
    EXPECT_EQ(dir.FileNames(), std::vector<std::string>{LabelFileName});
}

// Five bytes are also enough to be kept when the labels are off. The marker at the start changes
// nothing, because the switches at offsets 3 and 4 are '0' and the third is missing.
TEST(ReadLabelFile, FiveBytesWithoutASwitchAreKeptAndIgnored)
{
    TempDir dir;
    const Bytes content = FileBytes("##000");
    testing::WriteFileBytes(dir / LabelFileName, content);
    const LabelFile file = ReadLabelFile(DefaultFileSystem(), dir.path());
    EXPECT_FALSE(file.customLabelsOn);
    EXPECT_EQ(LabelsFor(file), BuiltInLabels());
    EXPECT_EQ(testing::ReadFileBytes(dir / LabelFileName), content);
}

// The ordinary case from the disk to the shown labels. The bytes are compared afterwards because
// reading must not rewrite the file.
TEST(ReadLabelFile, ReadsTheLabelsOfASwitchedOnFileAndLeavesItAlone)
{
    TempDir dir;
    const Bytes content = SwitchedOnFile("##Вес\r\n##Скорость\r\n");
    testing::WriteFileBytes(dir / LabelFileName, content);
    const LabelFile file = ReadLabelFile(DefaultFileSystem(), dir.path());
    ASSERT_TRUE(file.customLabelsOn);
    EXPECT_EQ(LabelsFor(file)[0], "Вес");
    EXPECT_EQ(LabelsFor(file)[1], "Скорость");
    // Empty, not the built-in text for index 2: a file that is switched on is not filled up from
    // the built-in table.
    EXPECT_EQ(LabelsFor(file)[2], "");
    EXPECT_EQ(testing::ReadFileBytes(dir / LabelFileName), content);
}

TEST(ReadLabelFile, FileLargerThanAnyLabelFileMeansBuiltInLabelsAndIsLeftAlone)
{
    TempDir dir;
    const auto path = dir / LabelFileName;
    // A valid file with its switches on, so nothing but the length can be the reason for getting
    // the built-in labels.
    testing::WriteFileBytes(path, SwitchedOnFile("##Вес\r\n"));
    // Sparse where the file system allows: the length counts, not the disk space.
    std::filesystem::resize_file(path, DefaultMaxWholeFileSize + 1);
    const LabelFile file = ReadLabelFile(DefaultFileSystem(), dir.path());
    EXPECT_FALSE(file.customLabelsOn);
    EXPECT_EQ(LabelsFor(file), BuiltInLabels());
    // The length stands for the content here; comparing the bytes would mean reading the oversized
    // file into memory.
    EXPECT_EQ(std::filesystem::file_size(path), DefaultMaxWholeFileSize + 1);
}

// The real file system, except that opening, reading or deleting fails as it
// does when access to the file is denied.
class DenyingFileSystem final : public FileSystem {
public:
    // The one operation that fails; the others go through to the real file system.
    enum class Deny { Open, Read, Remove };
    explicit DenyingFileSystem(Deny deny) : deny_(deny) {}

    // Open fails at once. Read opens the real file and wraps it, so that the error comes later,
    // when bytes are asked for.
    Result<std::unique_ptr<ReadableFile>> OpenForReading(const std::filesystem::path& path) override
    {
        if (deny_ == Deny::Open)
            return Denied();
        auto file = real_.OpenForReading(path);
        // A real failure to open is passed on as it is, since there is no file to wrap.
        if (!file.ok() || deny_ != Deny::Read)
            return file;
        return std::unique_ptr<ReadableFile>(std::make_unique<UnreadableFile>(std::move(*file)));
    }
    Result<std::unique_ptr<WritableFile>> CreateNew(const std::filesystem::path& path) override
    {
        return real_.CreateNew(path);
    }
    Status Rename(const std::filesystem::path& from, const std::filesystem::path& to) override
    {
        return real_.Rename(from, to);
    }
    Status Remove(const std::filesystem::path& path) override
    {
        // The explicit Status gives both branches of the conditional one type; Denied returns an
        // Error.
        return deny_ == Deny::Remove ? Status(Denied()) : real_.Remove(path);
    }
    Status SyncDirectory(const std::filesystem::path& directory) override { return real_.SyncDirectory(directory); }
    Status CopyPermissions(const std::filesystem::path& from, const std::filesystem::path& to) override
    {
        return real_.CopyPermissions(from, to);
    }
    bool Exists(const std::filesystem::path& path) override { return real_.Exists(path); }

private:
    // A file that opens and reports its true size but fails on reading, so a caller gets past its
    // length checks before it meets the error. It owns the real file and closes it when asked.
    class UnreadableFile final : public ReadableFile {
    public:
        explicit UnreadableFile(std::unique_ptr<ReadableFile> real) : real_(std::move(real)) {}
        std::uint64_t Size() const override { return real_->Size(); }
        Status ReadAt(std::uint64_t, std::span<std::uint8_t>) const override { return Denied(); }
        Status Close() override { return real_->Close(); }

    private:
        std::unique_ptr<ReadableFile> real_;
    };

    // A fixed error with its own text, so the tests do not depend on the messages of the platform
    // they run on.
    static Error Denied() { return Error(Problem::FileOperationFailed).Because(0, "Отказано в доступе."); }

    FileSystem& real_ = DefaultFileSystem();
    Deny deny_;
};

using DeniedBy = tavo::testing::Named<DenyingFileSystem::Deny>;

class UnreadableLabelFile : public ::testing::TestWithParam<DeniedBy> {};

TEST_P(UnreadableLabelFile, MeansBuiltInLabelsAndIsLeftAlone)
{
    TempDir dir;
    const Bytes content = SwitchedOnFile("##Вес\r\n");
    testing::WriteFileBytes(dir / LabelFileName, content);
    DenyingFileSystem fs(GetParam().value);
    const LabelFile file = ReadLabelFile(fs, dir.path());
    EXPECT_FALSE(file.customLabelsOn);
    EXPECT_EQ(LabelsFor(file), BuiltInLabels());
    EXPECT_EQ(testing::ReadFileBytes(dir / LabelFileName), content);
}

INSTANTIATE_TEST_SUITE_P(Denied, UnreadableLabelFile,
                         ::testing::Values(DeniedBy{{"Open"}, DenyingFileSystem::Deny::Open},
                                           DeniedBy{{"Read"}, DenyingFileSystem::Deny::Read}),
                         tavo::testing::CaseName{});

// The same refusal as above, but from the operating system, by taking the permissions off a real
// file.
TEST(ReadLabelFile, FileWithoutReadPermissionMeansBuiltInLabels)
{
    TempDir dir;
    const auto path = dir / LabelFileName;
    testing::WriteFileBytes(path, SwitchedOnFile("##Вес\r\n"));
    std::filesystem::permissions(path, std::filesystem::perms::none);
    // Tries to open the file first: for a user whom permissions do not stop, the test would prove
    // nothing and is skipped.
    if (std::ifstream(path, std::ios::binary).is_open()) {
        // GTEST_SKIP returns from the test, so the permissions have to be restored on this path as
        // well.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        GTEST_SKIP() << "permissions do not keep this user from reading (root; Windows, which keeps only a "
                        "read-only attribute)";
    }
    const LabelFile file = ReadLabelFile(DefaultFileSystem(), dir.path());
    // Restored before the checks, so the file is accessible again whatever their outcome.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    EXPECT_FALSE(file.customLabelsOn);
    EXPECT_EQ(LabelsFor(file), BuiltInLabels());
    EXPECT_TRUE(std::filesystem::exists(path));
}

// Two bytes are too short, so ReadLabelFile tries to delete the file and is denied. The caller
// still gets the built-in labels, and the file stays with its content unchanged.
TEST(ReadLabelFile, FailingDeleteOfATooShortFileIsIgnored)
{
    TempDir dir;
    testing::WriteFileBytes(dir / LabelFileName, FileBytes("##"));
    DenyingFileSystem fs(DenyingFileSystem::Deny::Remove);
    const LabelFile file = ReadLabelFile(fs, dir.path());
    EXPECT_FALSE(file.customLabelsOn);
    EXPECT_EQ(LabelsFor(file), BuiltInLabels());
    EXPECT_EQ(testing::ReadFileBytes(dir / LabelFileName), FileBytes("##"));
}

} // namespace
} // namespace tavo
