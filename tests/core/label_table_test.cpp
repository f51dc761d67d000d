#include "core/cp1251.h"
#include "core/label_table.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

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
    const std::string raw = Utf8ToCp1251(utf8);
    return Bytes(raw.begin(), raw.end());
}

// A label file with switches "1", "0", "0" after three spaces, then CR LF and `entries`.
Bytes SwitchedOnFile(const std::string& entries)
{
    return FileBytes("   100\r\n" + entries);
}

// ---- Built-in labels -------------------------------------------------------

TEST(BuiltInLabels, HoldsOneNonEmptyTextForEachParameter)
{
    const LabelTable& labels = BuiltInLabels();
    ASSERT_EQ(labels.size(), 100u);
    for (std::size_t i = 0; i < labels.size(); ++i)
        EXPECT_FALSE(labels[i].empty()) << "label " << i;
}

struct BuiltInCase {
    int index;
    const char* text;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const BuiltInCase& c, std::ostream* os) { *os << "label " << c.index; }

class BuiltInLabelText : public ::testing::TestWithParam<BuiltInCase> {};

TEST_P(BuiltInLabelText, IsTheProgramsText)
{
    EXPECT_EQ(BuiltInLabels()[static_cast<std::size_t>(GetParam().index)], GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Spots, BuiltInLabelText,
    ::testing::Values(BuiltInCase{0, "Вес"}, BuiltInCase{1, "Скорость"}, BuiltInCase{2, "xPTWratio"},
                      BuiltInCase{18, "Обороты автом-го включения сцепления двигателя и колёс"},
                      BuiltInCase{21, "Задняя скорость - АККП вверх"},
                      BuiltInCase{22, "Задняя скорость - АККП вверх"}, BuiltInCase{53, "0.1 - 1"},
                      BuiltInCase{55, "Множитель для параметра ниже"},
                      BuiltInCase{57, "Множитель для параметра ниже"},
                      BuiltInCase{59, "Положение кузова мащины, относительно оси Z"},
                      BuiltInCase{61, "Положение кузова мащины, относительно оси X"},
                      BuiltInCase{63, "Ёмкость бензобака"}, BuiltInCase{84, "5-я скорость? (звук)"},
                      BuiltInCase{90, "??? (звук)"}, BuiltInCase{91, "Задняя скорость (звук)"},
                      BuiltInCase{92, "??? (звук)"}, BuiltInCase{96, "??? (звук)"},
                      BuiltInCase{99, "Закрывание двери (звук)"}));

TEST(BuiltInLabels, RepeatsOnlyWhereTheGameDoes)
{
    const LabelTable& labels = BuiltInLabels();
    std::vector<std::pair<int, int>> repeats;
    for (int a = 0; a < 100; ++a)
        for (int b = a + 1; b < 100; ++b)
            if (labels[static_cast<std::size_t>(a)] == labels[static_cast<std::size_t>(b)])
                repeats.emplace_back(a, b);
    const std::vector<std::pair<int, int>> expected = {
        {21, 22}, {55, 57}, {90, 92}, {90, 93}, {90, 94}, {90, 95}, {90, 96}, {92, 93}, {92, 94},
        {92, 95}, {92, 96}, {93, 94}, {93, 95}, {93, 96}, {94, 95}, {94, 96}, {95, 96}};
    EXPECT_EQ(repeats, expected);
}

// ---- Switches --------------------------------------------------------------

struct SwitchCase {
    const char* name;
    std::string bytes;
    bool customLabelsOn;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class LabelSwitches : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(LabelSwitches, DecideWhetherTheFileIsRead)
{
    const LabelFile file = ScanLabelFile(FileBytes(GetParam().bytes));
    EXPECT_EQ(file.customLabelsOn, GetParam().customLabelsOn);
    EXPECT_EQ(LabelsFor(file)[0], GetParam().customLabelsOn ? "Вес" : BuiltInLabels()[0]);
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
    [](const auto& info) { return std::string(info.param.name); });

TEST(LabelSwitches, PastTheEndOfTheFileAreZero)
{
    const LabelFile file = ScanLabelFile(FileBytes("   0"));
    EXPECT_EQ(file.switches, (std::array<char, 3>{'0', '\0', '\0'}));
    EXPECT_FALSE(file.customLabelsOn);
}

TEST(LabelSwitches, AreReadFromOffsetsThreeToFive)
{
    const LabelFile file = ScanLabelFile(FileBytes("abcxyz"));
    EXPECT_EQ(file.switches, (std::array<char, 3>{'x', 'y', 'z'}));
}

// ---- The entry scan --------------------------------------------------------

struct ScanCase {
    const char* name;
    std::string bytes;                  // the whole file as UTF-8 text
    std::vector<std::string> expected;  // labels 0, 1, ...; every later label must be empty
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

class LabelScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(LabelScan, FindsTheLabels)
{
    const LabelFile file = ScanLabelFile(FileBytes(GetParam().bytes));
    ASSERT_TRUE(file.customLabelsOn);
    const auto& expected = GetParam().expected;
    for (std::size_t k = 0; k < file.labels.size(); ++k)
        EXPECT_EQ(file.labels[k], k < expected.size() ? expected[k] : "") << "label " << k;
}

std::string Repeat(const std::string& text, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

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
        ScanCase{"SingleHashesAreText", "   100\r\n##a#b#c\r\n", {"a#b#c"}}),
    [](const auto& info) { return std::string(info.param.name); });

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
    const Bytes bytes = {' ', ' ', ' ', '1', '0', '0', '#', '#', 0xC2, 0xE5, 0xF1, 0xA8, 0xB8};
    EXPECT_EQ(ScanLabelFile(bytes).labels[0], "ВесЁё");
}

TEST(LabelScan, EmptyAndTinyInputsAreHarmless)
{
    EXPECT_FALSE(ScanLabelFile({}).customLabelsOn);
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
    const LabelFile file = ReadLabelFile(DefaultFileSystem(), dir.path());
    EXPECT_FALSE(file.customLabelsOn);
    EXPECT_EQ(LabelsFor(file), BuiltInLabels());
    EXPECT_TRUE(dir.FileNames().empty());
}

TEST(ReadLabelFile, FileShorterThanFiveBytesIsDeleted)
{
    for (const std::string content : {"", "#", "   1"}) {
        TempDir dir;
        testing::WriteFileBytes(dir / LabelFileName, FileBytes(content));
        const LabelFile file = ReadLabelFile(DefaultFileSystem(), dir.path());
        EXPECT_FALSE(file.customLabelsOn) << content;
        EXPECT_EQ(LabelsFor(file), BuiltInLabels());
        EXPECT_TRUE(dir.FileNames().empty()) << content;
    }
}

TEST(ReadLabelFile, FiveBytesAreReadWithTheThirdSwitchBeyondTheEnd)
{
    TempDir dir;
    testing::WriteFileBytes(dir / LabelFileName, FileBytes("   01"));
    const LabelFile file = ReadLabelFile(DefaultFileSystem(), dir.path());
    EXPECT_TRUE(file.customLabelsOn);
    EXPECT_EQ(file.switches, (std::array<char, 3>{'0', '1', '\0'}));
    EXPECT_EQ(dir.FileNames(), std::vector<std::string>{LabelFileName});
}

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

TEST(ReadLabelFile, ReadsTheLabelsOfASwitchedOnFileAndLeavesItAlone)
{
    TempDir dir;
    const Bytes content = SwitchedOnFile("##Вес\r\n##Скорость\r\n");
    testing::WriteFileBytes(dir / LabelFileName, content);
    const LabelFile file = ReadLabelFile(DefaultFileSystem(), dir.path());
    ASSERT_TRUE(file.customLabelsOn);
    EXPECT_EQ(LabelsFor(file)[0], "Вес");
    EXPECT_EQ(LabelsFor(file)[1], "Скорость");
    EXPECT_EQ(LabelsFor(file)[2], "");
    EXPECT_EQ(testing::ReadFileBytes(dir / LabelFileName), content);
}

TEST(ReadLabelFile, FileLargerThanAnyLabelFileMeansBuiltInLabelsAndIsLeftAlone)
{
    TempDir dir;
    const auto path = dir / LabelFileName;
    testing::WriteFileBytes(path, SwitchedOnFile("##Вес\r\n"));
    // Sparse where the file system allows: the length counts, not the disk space.
    std::filesystem::resize_file(path, DefaultMaxWholeFileSize + 1);
    const LabelFile file = ReadLabelFile(DefaultFileSystem(), dir.path());
    EXPECT_FALSE(file.customLabelsOn);
    EXPECT_EQ(LabelsFor(file), BuiltInLabels());
    EXPECT_EQ(std::filesystem::file_size(path), DefaultMaxWholeFileSize + 1);
}

// The real file system, except that opening, reading or deleting fails as it
// does when access to the file is denied.
class DenyingFileSystem final : public FileSystem {
public:
    enum class Deny { Open, Read, Remove };
    explicit DenyingFileSystem(Deny deny) : deny_(deny) {}

    Result<std::unique_ptr<ReadableFile>> OpenForReading(const std::filesystem::path& path) override
    {
        if (deny_ == Deny::Open)
            return Denied();
        auto file = real_.OpenForReading(path);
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
        return deny_ == Deny::Remove ? Status(Denied()) : real_.Remove(path);
    }
    Status SyncDirectory(const std::filesystem::path& directory) override { return real_.SyncDirectory(directory); }
    Status CopyPermissions(const std::filesystem::path& from, const std::filesystem::path& to) override
    {
        return real_.CopyPermissions(from, to);
    }
    bool Exists(const std::filesystem::path& path) override { return real_.Exists(path); }

private:
    class UnreadableFile final : public ReadableFile {
    public:
        explicit UnreadableFile(std::unique_ptr<ReadableFile> real) : real_(std::move(real)) {}
        std::uint64_t Size() const override { return real_->Size(); }
        Status ReadAt(std::uint64_t, std::span<std::uint8_t>) const override { return Denied(); }
        Status Close() override { return real_->Close(); }

    private:
        std::unique_ptr<ReadableFile> real_;
    };

    static Error Denied() { return MakeError(ErrorKind::Io, "Отказано в доступе."); }

    FileSystem& real_ = DefaultFileSystem();
    Deny deny_;
};

class UnreadableLabelFile : public ::testing::TestWithParam<DenyingFileSystem::Deny> {};

TEST_P(UnreadableLabelFile, MeansBuiltInLabelsAndIsLeftAlone)
{
    TempDir dir;
    const Bytes content = SwitchedOnFile("##Вес\r\n");
    testing::WriteFileBytes(dir / LabelFileName, content);
    DenyingFileSystem fs(GetParam());
    const LabelFile file = ReadLabelFile(fs, dir.path());
    EXPECT_FALSE(file.customLabelsOn);
    EXPECT_EQ(LabelsFor(file), BuiltInLabels());
    EXPECT_EQ(testing::ReadFileBytes(dir / LabelFileName), content);
}

INSTANTIATE_TEST_SUITE_P(Denied, UnreadableLabelFile,
                         ::testing::Values(DenyingFileSystem::Deny::Open, DenyingFileSystem::Deny::Read),
                         [](const auto& info) {
                             return std::string(info.param == DenyingFileSystem::Deny::Open ? "Open" : "Read");
                         });

TEST(ReadLabelFile, FileWithoutReadPermissionMeansBuiltInLabels)
{
    TempDir dir;
    const auto path = dir / LabelFileName;
    testing::WriteFileBytes(path, SwitchedOnFile("##Вес\r\n"));
    std::filesystem::permissions(path, std::filesystem::perms::none);
    if (std::ifstream(path, std::ios::binary).is_open()) {
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        GTEST_SKIP() << "permissions do not keep this user from reading (e.g. root)";
    }
    const LabelFile file = ReadLabelFile(DefaultFileSystem(), dir.path());
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    EXPECT_FALSE(file.customLabelsOn);
    EXPECT_EQ(LabelsFor(file), BuiltInLabels());
    EXPECT_TRUE(std::filesystem::exists(path));
}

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
