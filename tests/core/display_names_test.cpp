// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/io/byte_source.h"
#include "core/messages/error_message.h"
#include "core/names/display_names.h"
#include "core/text/cp1251.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <ostream>
#include <vector>

namespace tavo {
namespace {

using testing::Bytes;
using testing::TempDir;

// Checks the reader of CARINDEX.DEF and the matcher that puts its names in place of car names. The
// tests build a file image in memory, damage or cut it at a chosen byte, and compare the records
// that come back. Sources that claim a huge size or fail on reading, and files in a temporary
// folder, cover the error paths. The matching tests hand records straight to MatchDisplayNames,
// and the last test joins both halves by passing it records parsed from an image.
struct NamePair {
    std::string systemName;  // UTF-8; written as Windows-1251, padded with NULs
    std::string makeName;
};

// A CARINDEX.DEF: 168 header bytes, then one 168-byte record per pair, each byte
// that is not a name set to a non-zero filler so that a misplaced read shows.
Bytes BuildCarIndexDef(const std::vector<NamePair>& records)
{
    // The header gets the filler too, so a reader that took it for a record would return a name
    // made of 'Z' (0x5A).
    Bytes bytes(CarIndexDefFirstRecord, 0x5A);
    for (const NamePair& record : records) {
        Bytes entry(CarIndexDefRecordLength, 0x5A);
        auto put = [&entry](std::size_t offset, const std::string& utf8) {
            const std::string raw = Utf8ToCp1251(utf8);
            // Zeroing the field first makes a short name end in a NUL instead of the filler. The
            // whole encoded name is copied next, so it has to fit in CarIndexDefNameLength bytes.
            std::fill_n(entry.begin() + static_cast<std::ptrdiff_t>(offset), CarIndexDefNameLength, 0);
            std::copy(raw.begin(), raw.end(), entry.begin() + static_cast<std::ptrdiff_t>(offset));
        };
        put(0, record.systemName);
        put(CarIndexDefMakeNameOffset, record.makeName);
        bytes.insert(bytes.end(), entry.begin(), entry.end());
    }
    return bytes;
}

// Reads through a MemorySource over the given bytes, so most tests need no file on disk.
Result<std::vector<CarIndexDefRecord>> Read(const Bytes& bytes)
{
    return ReadCarIndexDef(MemorySource(bytes));
}

std::vector<std::string> SystemNames(const std::vector<CarIndexDefRecord>& records)
{
    std::vector<std::string> names;
    for (const auto& record : records)
        names.push_back(record.systemName);
    return names;
}

// ---- Reading the records ---------------------------------------------------

TEST(ReadCarIndexDef, ReadsSystemAndMakeNames)
{
    // The second pair takes one byte per letter in Windows-1251 but two in UTF-8, so it also
    // checks that names are converted back.
    const auto records = Read(BuildCarIndexDef({{"FALCONER", "Falconer Classic"}, {"Жук", "Жук-2"}}));
    ASSERT_TRUE(records.ok()) << ErrorMessage(records.error());
    ASSERT_EQ(records->size(), 2u);
    EXPECT_EQ((*records)[0].systemName, "FALCONER");
    EXPECT_EQ((*records)[0].makeName, "Falconer Classic");
    EXPECT_EQ((*records)[1].systemName, "Жук");
    EXPECT_EQ((*records)[1].makeName, "Жук-2");
}

TEST(ReadCarIndexDef, TrimsSpacesThenCutsAtNul)
{
    // Two empty names give a record with zeroed name fields. The raw texts are then laid over
    // them: the system name at 168, just after the header, and the make name 96 bytes further on.
    Bytes bytes = BuildCarIndexDef({{"", ""}});
    const std::string system = "  car a  ";  // followed by the NUL padding
    std::copy(system.begin(), system.end(), bytes.begin() + 168);
    // 32 spaces fill the field to its end. There is no NUL to stop at, so the trim alone has to
    // leave an empty name.
    const std::string make(32, ' ');  // a field of spaces only
    std::copy(make.begin(), make.end(), bytes.begin() + 168 + 96);
    const auto records = Read(bytes);
    ASSERT_TRUE(records.ok());
    ASSERT_EQ(records->size(), 1u);
    // Trailing NULs are not spaces: the trim leaves the leading spaces off, the NUL ends the name.
    EXPECT_EQ((*records)[0].systemName, "car a  ");
    EXPECT_EQ((*records)[0].makeName, "");
}

TEST(ReadCarIndexDef, FirstByteZeroEndsTheRecords)
{
    Bytes bytes = BuildCarIndexDef({{"A", "a"}, {"B", "b"}, {"C", "c"}});
    bytes[168 + 168] = 0;  // record 1 now starts with 0; record 2 still holds names
    const auto records = Read(bytes);
    ASSERT_TRUE(records.ok());
    // C is intact behind the ended record, yet it must not come back: the zero stops the reading,
    // it does not just skip one record.
    EXPECT_EQ(SystemNames(*records), std::vector<std::string>{"A"});
}

// Cars are matched by name, so every record counts however many cars the
// database has: records beyond the count of cars plus one are read too.
TEST(ReadCarIndexDef, ReadsEveryRecord)
{
    std::vector<NamePair> names;
    for (int k = 0; k < 20; ++k)
        names.push_back({"CAR" + std::to_string(k), "Make " + std::to_string(k)});
    Bytes bytes = BuildCarIndexDef(names);
    bytes.push_back('C');  // a last record cut to one byte is read as far as it goes
    const auto records = Read(bytes);
    ASSERT_TRUE(records.ok());
    // 20 whole records and the cut one. The count is asserted first because the lines below index
    // into the records.
    ASSERT_EQ(records->size(), 21u);
    EXPECT_EQ((*records)[18].makeName, "Make 18");
    EXPECT_EQ(records->back().systemName, "C");
}

// The refusal has to come from the size alone: this source reports success for its reads, and its
// bytes of 'A' hold no zero that could end the records.
TEST(ReadCarIndexDef, AFileOfGigabytesIsRefusedNotRead)
{
    class Huge final : public ByteSource {
    public:
        // 3 * 2^30 = 3221225472 bytes. The shift is done in 64 bits because the result does not
        // fit a 32-bit int.
        std::uint64_t Size() const override { return std::uint64_t{3} << 30; }
        Status ReadAt(std::uint64_t, std::span<std::uint8_t> out) const override
        {
            std::fill(out.begin(), out.end(), std::uint8_t{'A'});
            return Ok();
        }
    };
    const auto records = ReadCarIndexDef(Huge());
    ASSERT_FALSE(records.ok());
    EXPECT_EQ(records.error().problem, Problem::FileTooLarge);
}

struct CutCase : tavo::testing::NamedCase {
    std::size_t lastRecordLength;  // bytes of the last record within the file
    const char* systemName;
    const char* makeName;
    // False when nothing of the second record is left; the two names above are then not compared.
    bool read;
};

// Names the case in test listings instead of dumping its bytes.
class CutLastRecord : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutLastRecord, IsReadAsFarAsItGoes)
{
    Bytes bytes = BuildCarIndexDef({{"FIRST", "first"}, {"SECONDCAR", "Second make"}});
    // Header, whole first record, then what is left of the second: for InMakeName 168 + 168 + 102
    // = 438 bytes.
    bytes.resize(168 + 168 + GetParam().lastRecordLength);
    const auto records = Read(bytes);
    ASSERT_TRUE(records.ok()) << ErrorMessage(records.error());
    ASSERT_EQ(records->size(), GetParam().read ? 2u : 1u);
    if (GetParam().read) {
        EXPECT_EQ((*records)[1].systemName, GetParam().systemName);
        EXPECT_EQ((*records)[1].makeName, GetParam().makeName);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CutLastRecord,
                         ::testing::Values(CutCase{"Absent", 0, "", "", false},
                                           CutCase{"OneByte", 1, "S", "", true},
                                           CutCase{"InSystemName", 4, "SECO", "", true},
                                           CutCase{"BeforeMakeName", 96, "SECONDCAR", "", true},
                                           CutCase{"InMakeName", 96 + 6, "SECONDCAR", "Second", true},
                                           CutCase{"AfterMakeName", 128, "SECONDCAR", "Second make", true},
                                           CutCase{"Whole", 168, "SECONDCAR", "Second make", true}),
                         tavo::testing::CaseName{});

TEST(ReadCarIndexDef, ShortFileHasNoRecords)
{
    // 167 is one byte short of the header and 168 is the header alone. 0x41 is the letter A, so
    // header bytes taken for a record would show as a name.
    for (std::size_t size : {0u, 1u, 167u, 168u}) {
        const auto records = Read(Bytes(size, 0x41));
        ASSERT_TRUE(records.ok()) << size;
        EXPECT_TRUE(records->empty()) << size;
    }
}

TEST(ReadCarIndexDef, ReadsAFileOnDisk)
{
    TempDir dir;
    const auto path = dir / "CARINDEX.DEF";
    const Bytes bytes = BuildCarIndexDef({{"A", "Alpha"}, {"B", "Beta"}});
    testing::WriteFileBytes(path, bytes);
    const auto records = ReadCarIndexDef(DefaultFileSystem(), path);
    ASSERT_TRUE(records.ok()) << ErrorMessage(records.error());
    EXPECT_EQ(SystemNames(*records), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ((*records)[1].makeName, "Beta");
    // Reading must leave the file's bytes as they were.
    EXPECT_EQ(testing::ReadFileBytes(path), bytes);
}

TEST(ReadCarIndexDef, MissingFileIsAnIoErrorNamingThePath)
{
    TempDir dir;
    const auto path = dir / "CARINDEX.DEF";
    const auto records = ReadCarIndexDef(DefaultFileSystem(), path);
    ASSERT_FALSE(records.ok());
    EXPECT_EQ(records.error().kind, ErrorKind::Io);
    EXPECT_EQ(records.error().operation, FileOperation::Open);
    EXPECT_EQ(records.error().file, PathToUtf8(path));
}

// A source whose every read fails, as a file on a failing disk does.
class FailingSource final : public ByteSource {
public:
    // Larger than the 168-byte header, so the size leaves room for records and gives no reason to
    // stop before reading.
    std::uint64_t Size() const override { return 1000; }
    Status ReadAt(std::uint64_t, std::span<std::uint8_t>) const override
    {
        // No file is named here: the test below expects CARINDEX.DEF in the error that
        // ReadCarIndexDef passes on.
        Error error(Problem::FileOperationFailed);
        error.Because(0, "Ошибка чтения.");
        error.operation = FileOperation::Read;
        return error;
    }
};

TEST(ReadCarIndexDef, FailingReadIsAnIoErrorNamingTheFile)
{
    const auto records = ReadCarIndexDef(FailingSource());
    ASSERT_FALSE(records.ok());
    EXPECT_EQ(records.error().kind, ErrorKind::Io);
    EXPECT_EQ(records.error().problem, Problem::FileOperationFailed);
    EXPECT_EQ(records.error().file, "CARINDEX.DEF");
    EXPECT_EQ(ErrorMessage(records.error()), "Не удалось прочитать файл «CARINDEX.DEF»: Ошибка чтения.");
}

// ---- Matching --------------------------------------------------------------

struct MatchCase : tavo::testing::NamedCase {
    std::vector<std::string> items;
    // Applied in this order, which decides the outcome when system names repeat or chain.
    std::vector<NamePair> records;
    std::vector<std::string> expected;
};

// Names the case in test listings instead of dumping its bytes.
class MatchNames : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchNames, RenamesTheItems)
{
    std::vector<CarIndexDefRecord> records;
    for (const NamePair& pair : GetParam().records)
        records.push_back({pair.systemName, pair.makeName});
    EXPECT_EQ(MatchDisplayNames(GetParam().items, records), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MatchNames,
    ::testing::Values(
        MatchCase{"ExactName", {"car_a", "car_b"}, {{"car_b", "Bolt"}}, {"car_a", "Bolt"}},
        MatchCase{"LatinCaseIgnored", {"FalCon"}, {{"fALcON", "Falconer"}}, {"Falconer"}},
        MatchCase{"CyrillicCaseIgnored", {"ЖУК ёж"}, {{"жук ЁЖ", "Жук"}}, {"Жук"}},
        MatchCase{"NoMatchKeepsTheName", {"car_a"}, {{"car_x", "X"}}, {"car_a"}},
        MatchCase{"PrefixIsNoMatch", {"car"}, {{"car_a", "A"}, {"ca", "B"}}, {"car"}},
        MatchCase{"SameNameTwiceBothRenamed", {"taxi", "bus", "TAXI"}, {{"taxi", "Taxi"}}, {"Taxi", "bus", "Taxi"}},
        MatchCase{"FirstRecordWins", {"taxi"}, {{"taxi", "First"}, {"taxi", "Second"}}, {"First"}},
        MatchCase{"ChainedRenaming", {"car_a"}, {{"car_a", "X"}, {"x", "Final"}}, {"Final"}},
        MatchCase{"EarlierRecordDoesNotSeeLaterNames", {"car_a"}, {{"x", "Final"}, {"car_a", "X"}}, {"X"}},
        MatchCase{"EmptyRecords", {"car_a", ""}, {}, {"car_a", ""}},
        MatchCase{"EmptySystemNameMatchesEmptyItem", {"car_a", ""}, {{"", "Nameless"}}, {"car_a", "Nameless"}}),
    tavo::testing::CaseName{});

// "taxi" matches TAXI and becomes "Такси", which the second record then matches in another case
// and turns into "Такси 2". "tram" has no record and keeps its name.
TEST(MatchNames, ItemsFromTheFileEndToEnd)
{
    const auto records = Read(BuildCarIndexDef({{"TAXI", "Такси"}, {"такси", "Такси 2"}, {"bus", "Автобус"}}));
    ASSERT_TRUE(records.ok());
    EXPECT_EQ(MatchDisplayNames({"taxi", "Bus", "tram"}, *records),
              (std::vector<std::string>{"Такси 2", "Автобус", "tram"}));
}

} // namespace
} // namespace tavo
