// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/database/characteristic_file.h"

#include "core/io/binary.h"
#include "core/messages/error_message.h"
#include "tests/core/command_fixture.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <optional>

namespace tavo {
namespace {

using namespace tavo::testing;
using Choice = CharacteristicChoice;

// ---- Reading a .tavc for import

TEST(ReadCharacteristicFile, AcceptsAnExportedFileAndIgnoresBytesBehindTheBlock)
{
    // The file is a 20-byte header followed by the block. The entry size in it is that of a car
    // with this single block, 4500 + 40 = 4540.
    Bytes file = CharacteristicFileBytes(MakeBlock(4500, 3));
    // The block's length comes from the header, so a longer file is accepted and the surplus byte
    // does not reach blockSize.
    file.push_back(0x77);
    MemorySource source(file);
    auto info = ReadCharacteristicFile(source);
    ASSERT_TRUE(info.ok()) << ErrorMessage(info.error());
    EXPECT_EQ(info->entrySize, 4540);
    EXPECT_EQ(info->blockSize, 4500);
    EXPECT_EQ(LoadInt32(info->blockSizeField), 4500);
    EXPECT_EQ(info->blockOffset, 20u);
}

struct BadFileCase : tavo::testing::NamedCase {
    std::size_t keep;        // bytes of a valid 4401-byte file kept
    // Because 0 means no patch, a case cannot write at the very start. NoMagic writes its zeros at
    // offset 1 instead, which still destroys three letters of the mark.
    std::size_t patchAt;     // offset of an Int32 written over the file, or 0
    std::int32_t patch;
    Problem problem;
    // Unlike a field that is merely skipped when empty, size and limit are compared as they are:
    // an empty value demands that the error has none.
    std::optional<std::int64_t> size;   // what the file holds
    std::optional<std::int64_t> limit;  // what it should hold
};

class ReadCharacteristicFileRefuses : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(ReadCharacteristicFileRefuses, WithAnErrorNamingTheFile)
{
    const BadFileCase& c = GetParam();
    Bytes file = CharacteristicFileBytes(MakeBlock(4381, 2));
    // Patching comes before the cut, while the file still has its full 4401 bytes and the offset
    // is certain to lie inside it.
    if (c.patchAt != 0)
        PutInt32(file, c.patchAt, c.patch);
    // The minimum keeps resize from growing the file with zeros if a case keeps more bytes than
    // there are.
    file.resize(std::min(file.size(), c.keep));
    MemorySource source(file);
    auto info = ReadCharacteristicFile(source, "car.tavc");
    ASSERT_FALSE(info.ok());
    const Error& error = info.error();
    EXPECT_EQ(error.kind, ErrorKind::Malformed);
    EXPECT_EQ(error.problem, c.problem) << ErrorMessage(error);
    EXPECT_EQ(error.file, "car.tavc");
    EXPECT_EQ(error.size, c.size);
    EXPECT_EQ(error.limit, c.limit);
}

// The block size that follows from the largest int32 entry size: 2147483647 - 40 = 2147483607.
constexpr std::int64_t HugeBlock = 0x7FFFFFFF - 40;

INSTANTIATE_TEST_SUITE_P(
    Damaged, ReadCharacteristicFileRefuses,
    ::testing::Values(
        BadFileCase{"Empty", 0, 0, 0, Problem::NotACharacteristicFile, std::nullopt, std::nullopt},
        BadFileCase{"NoMagic", 4401, 1, 0, Problem::NotACharacteristicFile, std::nullopt, std::nullopt},
        BadFileCase{"HeaderCut", 19, 0, 0, Problem::CharacteristicFileShorterThanHeader, std::nullopt, std::nullopt},
        BadFileCase{"EntrySizeBelow40", 4401, 8, 39, Problem::CharacteristicEntrySizeBelow40, 39, std::nullopt},
        BadFileCase{"EntrySizeNegative", 4401, 8, -1, Problem::CharacteristicEntrySizeBelow40, -1, std::nullopt},
        BadFileCase{"BlockShorterThanARecord", 4401, 8, 4420, Problem::CharacteristicBlockShorterThanRecord, 4380,
                    std::nullopt},
        BadFileCase{"BlockSizeFieldDisagrees", 4401, 16, 4380, Problem::CharacteristicBlockSizeMismatch, 4380, 4381},
        BadFileCase{"BlockCut", 4400, 0, 0, Problem::CharacteristicFileTruncated, 4400, 4401},
        BadFileCase{"EntrySizeHuge", 4401, 8, 0x7FFFFFFF, Problem::CharacteristicBlockSizeMismatch, 4381, HugeBlock}),
    tavo::testing::CaseName{});

// The sentences of a damaged .tavc: the file, then what is wrong with it.
TEST(ReadCharacteristicFile, SaysWhatIsWrongWithTheFile)
{
    Bytes file = CharacteristicFileBytes(MakeBlock(4381, 2));
    // One byte less than 20 + 4381 = 4401. The sentence gives whole file lengths, not block
    // lengths.
    file.pop_back();
    auto cut = ReadCharacteristicFile(MemorySource(file), "моды/car.tavc");
    ASSERT_FALSE(cut.ok());
    EXPECT_EQ(ErrorMessage(cut.error()), "Файл характеристики «моды/car.tavc» обрезан: в нём 4400 байт вместо 4401.");
    // The file is still one byte short, yet the mark is what gets reported, so it is checked
    // before the length. Its comparison respects letter case.
    file[0] = 't';
    auto foreign = ReadCharacteristicFile(MemorySource(file), "car.tavc");
    ASSERT_FALSE(foreign.ok());
    EXPECT_EQ(ErrorMessage(foreign.error()),
              "Файл характеристики «car.tavc» не начинается с метки «TAVO»: это не файл характеристики.");
}

// ---- Export

struct ExportCase : tavo::testing::NamedCase {
    int type;
    Choice choice;
    // Where the exported car is inserted among the two others, from 0 (first) to 2 (last).
    std::size_t car;
    // Size of the car's last block. With two characteristics and the first one chosen, this is the
    // block that must not be exported.
    std::size_t blockSize;
};

class ExportCharacteristicCases : public ::testing::TestWithParam<ExportCase> {};

TEST_P(ExportCharacteristicCases, WritesTheBlockInOneCharacteristicForm)
{
    const ExportCase& c = GetParam();
    // With two characteristics the first block keeps 4421 bytes while the last is replaced below,
    // so their sizes can differ. Finding the second block then requires the real size of the
    // first, not a fixed record length.
    CarSpec target = MakeCar("CAR_T", c.type, 4421, 31);
    target.blocks.back() = MakeBlock(c.blockSize, 32);
    std::vector<CarSpec> cars{MakeCar("CAR_A", 2, 4381, 1), MakeCar("CAR_B", 1, 4390, 2)};
    // The neighbours have different types and block sizes, so the offset of the exported car
    // changes with its place.
    cars.insert(cars.begin() + static_cast<std::ptrdiff_t>(c.car), target);
    DatabaseFile db(cars);
    const Status exported = ExportCharacteristic(
        DefaultFileSystem(), db.path, Target(db.Car(c.car), static_cast<std::uint8_t>(c.type), c.choice),
        db.dir / "car.tavc");
    ASSERT_TRUE(exported.ok()) << ErrorMessage(exported.error());
    // A car with one characteristic has a single block at index 0, which is why those cases choose
    // First.
    const Bytes& block = target.blocks[c.choice == Choice::Second ? 1 : 0];
    const Bytes file = ReadFileBytes(db.dir / "car.tavc");
    EXPECT_EQ(file, CharacteristicFileBytes(block));
    EXPECT_EQ(file.size(), block.size() + 20);
    EXPECT_EQ(db.Content(), db.bytes) << "vehicles.bin is only read";
    // The exact list of files also proves that no temporary file is left in the folder.
    EXPECT_EQ(db.Files(), (std::vector<std::string>{"car.tavc", "vehicles.bin"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ExportCharacteristicCases,
                         ::testing::Values(ExportCase{"OneCharacteristic", 1, Choice::First, 1, 4421},
                                           ExportCase{"OneCharacteristicLastCar", 1, Choice::First, 2, 5000},
                                           ExportCase{"FirstOfTwo", 2, Choice::First, 0, 4421},
                                           ExportCase{"SecondOfTwo", 2, Choice::Second, 1, 4381},
                                           ExportCase{"SecondOfTheLastCar", 2, Choice::Second, 2, 6000}),
                         tavo::testing::CaseName{});

// The smallest block the format accepts, 4381 bytes, gives 4381 + 20 = 4401. The header holds the
// entry size 4381 + 40 = 4421 at offset 8, the number of characteristics at 12 and the block size
// at 16.
TEST(ExportCharacteristic, RecordSizedBlockGivesA4401ByteFile)
{
    DatabaseFile db({MakeCar("CAR_A", 1, 4381, 5)});
    ASSERT_TRUE(ExportCharacteristic(DefaultFileSystem(), db.path, Target(db.Car(0), 1), db.dir / "a.tavc").ok());
    const Bytes file = ReadFileBytes(db.dir / "a.tavc");
    ASSERT_EQ(file.size(), 4401u);
    EXPECT_EQ(GetInt32(file, 8), 4421);
    EXPECT_EQ(GetInt32(file, 12), 1);
    EXPECT_EQ(GetInt32(file, 16), 4381);
}

// The block is placed as the only one, the first of two and the second of two. Equal files mean
// that the header depends on the block alone and keeps no trace of the car or the place it came
// from.
TEST(ExportCharacteristic, SameBlockFromEveryCaseGivesIdenticalFiles)
{
    const Bytes block = MakeBlock(4450, 77);
    CarSpec one = MakeCar("ONE", 1);
    one.blocks = {block};
    CarSpec twoFirst = MakeCar("TWO_F", 2);
    twoFirst.blocks[0] = block;
    CarSpec twoSecond = MakeCar("TWO_S", 2);
    twoSecond.blocks[1] = block;
    DatabaseFile db({one, twoFirst, twoSecond});
    FileSystem& fs = DefaultFileSystem();
    ASSERT_TRUE(ExportCharacteristic(fs, db.path, Target(db.Car(0), 1, Choice::First), db.dir / "1.tavc").ok());
    ASSERT_TRUE(ExportCharacteristic(fs, db.path, Target(db.Car(1), 2, Choice::First), db.dir / "2.tavc").ok());
    ASSERT_TRUE(ExportCharacteristic(fs, db.path, Target(db.Car(2), 2, Choice::Second), db.dir / "3.tavc").ok());
    EXPECT_EQ(ReadFileBytes(db.dir / "1.tavc"), ReadFileBytes(db.dir / "2.tavc"));
    EXPECT_EQ(ReadFileBytes(db.dir / "1.tavc"), ReadFileBytes(db.dir / "3.tavc"));
}

TEST(ExportCharacteristic, OverALongerFileLeavesExactlySPlus20Bytes)
{
    DatabaseFile db({MakeCar("CAR_A", 1, 4381, 5)});
    // The old file is longer than the 4401 bytes to come, so writing over its start without
    // dropping the rest would leave 0xCC bytes at the end.
    WriteFileBytes(db.dir / "a.tavc", Bytes(20000, 0xCC));
    ASSERT_TRUE(ExportCharacteristic(DefaultFileSystem(), db.path, Target(db.Car(0), 1), db.dir / "a.tavc").ok());
    EXPECT_EQ(ReadFileBytes(db.dir / "a.tavc"), CharacteristicFileBytes(db.cars[0].blocks[0]));
    EXPECT_EQ(db.Files(), (std::vector<std::string>{"a.tavc", "vehicles.bin"}));
}

// The short block and the inconsistent entry are built into the cars before the database is
// written; the others are arranged afterwards, by changing the call's arguments or the files.
enum class ExportUnsafe { TypeZero, ShortBlock, InconsistentOneCharacteristicEntry, SecondPastTheFile, IntoTheDatabase,
                          MissingDatabase, TargetFolderMissing };

struct ExportRefusedCase : tavo::testing::NamedCase {
    ExportUnsafe unsafe;
    ErrorKind kind;
    Problem problem;
    // False where the trouble lies with a file or path rather than with the content of an entry.
    bool aboutTheCar;            // the error names the car's entry
    std::optional<Block> block;  // and the block
};

class ExportCharacteristicRefuses : public ::testing::TestWithParam<ExportRefusedCase> {};

TEST_P(ExportCharacteristicRefuses, LeavingBothFilesAsTheyWere)
{
    const ExportRefusedCase& c = GetParam();
    CarSpec one = MakeCar("ONE", 1, 4381, 1);
    CarSpec two = MakeCar("TWO", 2, 4381, 2);
    // Only the second block is shortened, to 300 bytes, and the second is the one exported, so the
    // error has to name that block.
    if (c.unsafe == ExportUnsafe::ShortBlock)
        two.blocks[1] = MakeBlock(300, 3);
    // Three surplus bytes make the entry larger than 40 plus its block, the size required of a car
    // with one characteristic.
    if (c.unsafe == ExportUnsafe::InconsistentOneCharacteristicEntry)
        one.extra = Bytes{1, 2, 3};
    DatabaseFile db({one, two});
    // The inconsistent entry belongs to ONE, at position 0; all other cases work on TWO. The type
    // passed along follows that choice.
    std::size_t car = c.unsafe == ExportUnsafe::InconsistentOneCharacteristicEntry ? 0 : 1;
    std::uint8_t type = car == 0 ? 1 : 2;
    std::filesystem::path out = db.dir / "a.tavc";
    // An older export is already there, so a refusal that came after touching the target would
    // show in its content.
    WriteFileBytes(out, Bytes{'o', 'l', 'd'});
    switch (c.unsafe) {
    case ExportUnsafe::TypeZero:
        // Just the type handed to the export changes; the database keeps its 2.
        type = 0;
        break;
    case ExportUnsafe::SecondPastTheFile: {
        Bytes cut = db.bytes;
        // TWO is the last car, so a cut at the end of the file shortens its second block while the
        // first stays complete.
        cut.resize(cut.size() - 10);
        db.Replace(cut);
        break;
    }
    case ExportUnsafe::IntoTheDatabase:
        out = db.path;
        break;
    case ExportUnsafe::MissingDatabase:
        std::filesystem::remove(db.path);
        break;
    case ExportUnsafe::TargetFolderMissing:
        out = db.dir / "none" / "a.tavc";
        break;
    default:
        break;
    }
    // Taken after the case is set up and before the export. The case without a database has
    // already deleted it, so an earlier list would not match.
    const auto files = db.Files();
    const Status exported =
        ExportCharacteristic(DefaultFileSystem(), db.path, Target(db.Car(car), type, Choice::Second), out);
    ASSERT_FALSE(exported.ok());
    const Error& error = exported.error();
    SCOPED_TRACE(ErrorMessage(error));
    EXPECT_EQ(error.kind, c.kind);
    EXPECT_EQ(error.problem, c.problem);
    // A missing target folder is the one case in which the error is about the file to be written;
    // the rest name the database.
    EXPECT_EQ(error.file, PathToUtf8(c.unsafe == ExportUnsafe::TargetFolderMissing ? out : db.path));
    EXPECT_EQ(error.car.has_value(), c.aboutTheCar);
    // The check above does not stop the test when it fails, so error.car is tested again before it
    // is used.
    if (c.aboutTheCar && error.car) {
        EXPECT_EQ(error.car->position, car);
        EXPECT_EQ(error.car->name, db.cars[car].name);
    }
    EXPECT_EQ(error.block, c.block);
    switch (c.unsafe) {
    case ExportUnsafe::TypeZero:
        EXPECT_EQ(error.value, "0");
        break;
    case ExportUnsafe::ShortBlock:
        EXPECT_EQ(error.size, 300);
        break;
    case ExportUnsafe::MissingDatabase:
        EXPECT_EQ(error.operation, FileOperation::Open);
        break;
    case ExportUnsafe::TargetFolderMissing:
        // The error gives the folder in which the temporary file could not be made, the one that
        // should hold the target. The temporary file is thus created beside the target.
        EXPECT_EQ(error.otherFile, PathToUtf8(db.dir / "none"));
        break;
    default:
        break;
    }
    EXPECT_EQ(db.Files(), files);
    // The name is spelled out instead of using out, which two cases point elsewhere. The old
    // export must survive there as well.
    EXPECT_EQ(ReadFileBytes(db.dir / "a.tavc"), (Bytes{'o', 'l', 'd'}));
    // Without a database there is no content left to compare.
    if (c.unsafe != ExportUnsafe::MissingDatabase) {
        EXPECT_EQ(db.Content(), db.bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Unsafe, ExportCharacteristicRefuses,
    ::testing::Values(
        ExportRefusedCase{"TypeZero", ExportUnsafe::TypeZero, ErrorKind::Unsupported, Problem::UnsupportedCarType, true,
                          std::nullopt},
        ExportRefusedCase{"ShortBlock", ExportUnsafe::ShortBlock, ErrorKind::Malformed, Problem::BlockShorterThanRecord,
                          true, Block::Second},
        ExportRefusedCase{"InconsistentOneCharacteristicEntry", ExportUnsafe::InconsistentOneCharacteristicEntry,
                          ErrorKind::Malformed, Problem::EntrySizeMismatch, true, std::nullopt},
        ExportRefusedCase{"SecondPastTheFile", ExportUnsafe::SecondPastTheFile, ErrorKind::Malformed,
                          Problem::BlockPastEndOfFile, true, Block::Second},
        ExportRefusedCase{"IntoTheDatabase", ExportUnsafe::IntoTheDatabase, ErrorKind::Unsupported,
                          Problem::ExportOntoDatabase, false, std::nullopt},
        ExportRefusedCase{"MissingDatabase", ExportUnsafe::MissingDatabase, ErrorKind::Io,
                          Problem::FileOperationFailed, false, std::nullopt},
        ExportRefusedCase{"TargetFolderMissing", ExportUnsafe::TargetFolderMissing, ErrorKind::Io,
                          Problem::NoTemporaryFile, false, std::nullopt}), tavo::testing::CaseName{});

} // namespace
} // namespace tavo
