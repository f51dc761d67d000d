// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/database/car_database.h"
#include "core/messages/error_message.h"

#include "tests/core/command_fixture.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <optional>

namespace tavo {
namespace {

using namespace tavo::testing;
using Choice = CharacteristicChoice;

// Loads characteristic records from small databases built in memory or on disk and compares them
// byte for byte with the blocks they were built from. A test describes cars as CarSpec values,
// builds the file's bytes, takes the CarEntry of one car and passes source, file name, entry and
// choice to the load. Damaged cases change the spec before the build, or the entry or the bytes
// after it, and check which error comes back. In a car's body the first record starts at byte 40
// and the second at 44 + S1, S1 being the size of the first block.
Bytes RecordOf(const Bytes& block)
{
    // The block must hold at least RecordLength (4381) bytes, or the end iterator would lie past
    // it. Of a longer block only the start is kept: 4421 bytes lose their last 40.
    return Bytes(block.begin(), block.begin() + RecordLength);
}

// Gives a loaded record the same type that RecordOf returns, so one EXPECT_EQ compares length and
// content.
Bytes BytesOf(const CharacteristicRecord& record)
{
    return Bytes(record.bytes.begin(), record.bytes.end());
}

struct LoadCase : tavo::testing::NamedCase {
    std::uint32_t typeField;
    std::size_t firstSize;
    Choice choice;
    std::uint8_t expectedType;
    int expectedBlock;  // -1: nothing loaded
    std::int32_t expectedFirstSize;  // S1 of a type 2 car, read by every load of it; 0 otherwise
    Block expectedBlockOfRecord;
};

class LoadCharacteristicCases : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadCharacteristicCases, ReadsTheChosenRecord)
{
    const LoadCase& c = GetParam();
    CarSpec car = MakeCar("CAR_B", 2, c.firstSize, 7);
    // The second block gets a size and filling of its own, so a load that picked the wrong block
    // fails the byte comparison below.
    car.blocks[1] = MakeBlock(4500, 8);
    car.typeField = c.typeField;
    // A type 1 car has a single block. Types 0 and 7 keep both, which shows that the type alone
    // stops the load, not a lack of data.
    if ((c.typeField & 0xFF) == 1)
        car.blocks.pop_back();
    // The car under test stands between two others, so a load that ignored the entry's body offset
    // would read CAR_A's bytes.
    const std::vector<CarSpec> cars{MakeCar("CAR_A", 1, 4381, 1), car, MakeCar("CAR_C", 1, 4381, 3)};
    const Bytes bytes = BuildDatabase(cars);
    MemorySource source(bytes);
    const CarEntry entry = EntryOf(cars, bytes, 1);
    auto loaded = LoadCharacteristic(source, "vehicles.bin", entry, c.choice);
    ASSERT_TRUE(loaded.ok()) << ErrorMessage(loaded.error());
    EXPECT_EQ(loaded->carType, c.expectedType);
    // The choice comes back as it was asked for, even where it has no effect: Second on a type 1
    // car gives choice Second but block() First.
    EXPECT_EQ(loaded->choice, c.choice);
    EXPECT_EQ(loaded->car.bodyOffset, entry.bodyOffset);
    EXPECT_EQ(loaded->car.systemName, "CAR_B");
    // An unknown type is a successful load without a record, not an error, so callers must look at
    // record before they use it.
    if (c.expectedBlock < 0) {
        EXPECT_FALSE(loaded->record.has_value());
        EXPECT_FALSE(loaded->knownType());
    } else {
        ASSERT_TRUE(loaded->record.has_value());
        EXPECT_TRUE(loaded->knownType());
        EXPECT_EQ(BytesOf(*loaded->record), RecordOf(car.blocks[static_cast<std::size_t>(c.expectedBlock)]));
    }
    // S1 is reported for either choice of a type 2 car, as finding the second block needs it as
    // well. Types 0, 1 and 7 leave it at 0.
    EXPECT_EQ(loaded->firstBlockSize, c.expectedFirstSize);
    EXPECT_EQ(loaded->block(), c.expectedBlockOfRecord);
}

INSTANTIATE_TEST_SUITE_P(
    Types, LoadCharacteristicCases,
    ::testing::Values(LoadCase{"OneFirst", 1, 4381, Choice::First, 1, 0, 0, Block::First},
                      LoadCase{"OneIgnoresTheChoice", 1, 4381, Choice::Second, 1, 0, 0, Block::First},
                      LoadCase{"TwoFirstReadsS1", 2, 4421, Choice::First, 2, 0, 4421, Block::First},
                      LoadCase{"TwoSecondBehindS1Of4421", 2, 4421, Choice::Second, 2, 1, 4421, Block::Second},
                      LoadCase{"OnlyTheLowestTypeByteCounts", 0xFFFFFF02u, 4381, Choice::First, 2, 0, 4381,
                               Block::First},
                      LoadCase{"TypeZeroLoadsNothing", 0, 4381, Choice::First, 0, -1, 0, Block::First},
                      LoadCase{"TypeSevenLoadsNothing", 7, 4381, Choice::Second, 7, -1, 0, Block::First}),
    tavo::testing::CaseName{});

// With S1 = 4421 the first block ends at body + 40 + 4421 = body + 4461; four bytes later, at body
// + 4465, the second record begins.
TEST(LoadCharacteristic, SecondRecordOfS1_4421LiesAtB4465)
{
    CarSpec car = MakeCar("CAR_A", 2, 4421, 5);
    const std::vector<CarSpec> cars{car};
    Bytes bytes = BuildDatabase(cars);
    const std::uint64_t body = BodyOffsetOf(cars, 0);
    // Flipping this one byte in the built file makes it differ from the spec's block. The
    // expectations below therefore read the changed file bytes and fix the record's start to
    // exactly this offset.
    bytes[body + 4465] ^= 0xFF;  // the record's first byte
    MemorySource source(bytes);
    auto loaded = LoadCharacteristic(source, "vehicles.bin", EntryOf(cars, bytes, 0), Choice::Second);
    ASSERT_TRUE(loaded.ok()) << ErrorMessage(loaded.error());
    EXPECT_EQ(loaded->record->bytes[0], bytes[body + 4465]);
    EXPECT_EQ(BytesOf(*loaded->record), Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(body + 4465),
                                              bytes.begin() + static_cast<std::ptrdiff_t>(body + 4465 + RecordLength)));
}

// The second block is found through the S1 the same load reads, whatever size
// the first block has: nothing of an earlier load is carried over.
TEST(LoadCharacteristic, SecondFollowsTheFirstBlockSizeInTheFile)
{
    // 4381 is the smallest block that holds a record, 4382 is one byte more and 9000 far more.
    // They put the second record at body + 4425, body + 4426 and body + 9044.
    for (const std::size_t firstSize : {std::size_t{4381}, std::size_t{4382}, std::size_t{9000}}) {
        CarSpec car = MakeCar("CAR_A", 2, firstSize, 5);
        car.blocks[1] = MakeBlock(4400, 6);
        const std::vector<CarSpec> cars{car};
        const Bytes bytes = BuildDatabase(cars);
        MemorySource source(bytes);
        auto loaded = LoadCharacteristic(source, "vehicles.bin", EntryOf(cars, bytes, 0), Choice::Second);
        ASSERT_TRUE(loaded.ok()) << ErrorMessage(loaded.error());
        EXPECT_EQ(BytesOf(*loaded->record), RecordOf(car.blocks[1])) << firstSize;
        EXPECT_EQ(loaded->firstBlockSize, static_cast<std::int32_t>(firstSize));
    }
}

// The two Short values change the car before the database is built. EntryEndsInRecord changes only
// the entry and leaves the file whole; the two FileEnds values cut the file and leave the entry as
// it was.
enum class Damage { ShortFirstBlock, ShortSecondBlock, EntryEndsInRecord, FileEndsInRecord, FileEndsBeforeType };

struct RefusedCase : tavo::testing::NamedCase {
    Damage damage;
    Choice choice;
    Problem problem;
    std::optional<Block> block;
    std::optional<std::int64_t> size;  // the block size the error reports
};

class LoadCharacteristicRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(LoadCharacteristicRefused, ReportsWhatIsWrong)
{
    const RefusedCase& c = GetParam();
    CarSpec car = MakeCar("CAR_X", 2, 4381, 4);
    if (c.damage == Damage::ShortFirstBlock)
        car.blocks[0] = MakeBlock(4000, 4);
    if (c.damage == Damage::ShortSecondBlock)
        car.blocks[1] = MakeBlock(100, 4);
    std::vector<CarSpec> cars{MakeCar("CAR_A", 1), car};
    Bytes bytes = BuildDatabase(cars);
    const std::uint64_t body = BodyOffsetOf(cars, 1);
    // The entry is taken while the bytes are still complete, so it goes on describing the whole
    // car after the file is cut below.
    CarEntry entry = EntryOf(cars, bytes, 1);
    const auto firstSize = static_cast<std::int32_t>(car.blocks[0].size());
    // With a first block of 4381 bytes this is body + 40 for the first record and body + 4425 for
    // the second.
    const std::uint64_t recordStart = c.choice == Choice::First ? body + 40 : body + 44 + firstSize;
    // Leaves the first 100 bytes of the record inside the entry: entrySize becomes 140 for the
    // first record and 4525 for the second.
    if (c.damage == Damage::EntryEndsInRecord)
        entry.entrySize = static_cast<std::int32_t>(recordStart + 100 - body);
    // Cuts off just the record's last byte, the smallest damage that must still be refused.
    if (c.damage == Damage::FileEndsInRecord)
        bytes.resize(recordStart + RecordLength - 1);
    if (c.damage == Damage::FileEndsBeforeType)
        bytes.resize(body + 20);
    MemorySource source(bytes);
    auto loaded = LoadCharacteristic(source, "vehicles.bin", entry, c.choice);
    ASSERT_FALSE(loaded.ok());
    const Error& error = loaded.error();
    SCOPED_TRACE(ErrorMessage(error));
    EXPECT_EQ(error.kind, ErrorKind::Malformed);
    EXPECT_EQ(error.problem, c.problem);
    EXPECT_EQ(error.file, "vehicles.bin");
    ASSERT_TRUE(error.car.has_value());
    // Positions count from 0, while the message text counts cars from 1: this car appears there as
    // № 2.
    EXPECT_EQ(error.car->position, 1u);
    EXPECT_EQ(error.car->name, "CAR_X");
    EXPECT_EQ(error.block, c.block);
    EXPECT_EQ(error.size, c.size);
}

INSTANTIATE_TEST_SUITE_P(
    Damaged, LoadCharacteristicRefused,
    ::testing::Values(
        RefusedCase{"FirstBlockShorterThanARecord", Damage::ShortFirstBlock, Choice::First,
                    Problem::BlockShorterThanRecord, Block::First, 4000},
        // The second block lies behind the first: its S1 must be sound too.
        RefusedCase{"SecondBehindAFirstBlockShorterThanARecord", Damage::ShortFirstBlock, Choice::Second,
                    Problem::BlockShorterThanRecord, Block::First, 4000},
        RefusedCase{"SecondBlockShorterThanARecord", Damage::ShortSecondBlock, Choice::Second,
                    Problem::BlockShorterThanRecord, Block::Second, 100},
        // A load needs only the record inside the entry and the file: no block size is reported.
        RefusedCase{"RecordPastTheEntry", Damage::EntryEndsInRecord, Choice::First, Problem::BlockPastEntry,
                    Block::First, std::nullopt},
        RefusedCase{"SecondRecordPastTheEntry", Damage::EntryEndsInRecord, Choice::Second, Problem::BlockPastEntry,
                    Block::Second, std::nullopt},
        RefusedCase{"RecordPastTheFile", Damage::FileEndsInRecord, Choice::First, Problem::BlockPastEndOfFile,
                    Block::First, std::nullopt},
        RefusedCase{"SecondRecordPastTheFile", Damage::FileEndsInRecord, Choice::Second, Problem::BlockPastEndOfFile,
                    Block::Second, std::nullopt},
        RefusedCase{"TypeBytePastTheFile", Damage::FileEndsBeforeType, Choice::First, Problem::TypeFieldPastEndOfFile,
                    std::nullopt, std::nullopt}), tavo::testing::CaseName{});

TEST(LoadCharacteristic, AnOpenDatabaseIsNamedAsTheCallerNamesIt)
{
    CarSpec car = MakeCar("CAR_X", 2, 4381, 4);
    car.blocks[1] = MakeBlock(100, 4);
    const std::vector<CarSpec> cars{MakeCar("CAR_A", 1), car};
    const Bytes bytes = BuildDatabase(cars);
    MemorySource source(bytes);
    const CarEntry entry = EntryOf(cars, bytes, 1);
    // The file name is only passed along for the error; the bytes come from the source.
    auto loaded = LoadCharacteristic(source, "моды/s1.bin", entry, Choice::Second);
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.error().file, "моды/s1.bin");
    EXPECT_EQ(ErrorMessage(loaded.error()),
              "Файл «моды/s1.bin», машина № 2 «CAR_X»: второй блок характеристики (100 байт) короче записи "
              "характеристики (4381 байт); запись не помещается в блок.");
    // The same car still loads with the other choice: the size of the second block is not checked
    // when only the first is asked for.
    auto first = LoadCharacteristic(source, "моды/s1.bin", entry, Choice::First);
    ASSERT_TRUE(first.ok()) << ErrorMessage(first.error());
    EXPECT_EQ(BytesOf(*first->record), RecordOf(car.blocks[0]));
}

TEST(LoadCharacteristic, ARecordPastTheEntryIsToldAsTheRecordOfItsBlock)
{
    const std::vector<CarSpec> cars{MakeCar("CAR_A", 1)};
    const Bytes bytes = BuildDatabase(cars);
    CarEntry entry = EntryOf(cars, bytes, 0);
    // The first record starts at byte 40 of the body, so an entry of 140 bytes holds 100 of its
    // 4381.
    entry.entrySize = 140;
    auto loaded = LoadCharacteristic(MemorySource(bytes), "db.bin", entry, Choice::First);
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(ErrorMessage(loaded.error()),
              "Файл «db.bin», машина № 1 «CAR_A»: запись характеристики, с которой начинается первый блок "
              "характеристики, выходит за конец данных машины; такой блок не загружается и не записывается.");
}

TEST(LoadCharacteristicFile, ReadsFromDiskAndNamesTheFileOnFailure)
{
    DatabaseFile db({MakeCar("CAR_A", 1, 4381, 11), MakeCar("CAR_B", 2, 4400, 12)});
    auto loaded = LoadCharacteristic(DefaultFileSystem(), db.path, db.Car(1), Choice::First);
    ASSERT_TRUE(loaded.ok()) << ErrorMessage(loaded.error());
    EXPECT_EQ(BytesOf(*loaded->record), RecordOf(db.cars[1].blocks[0]));
    EXPECT_EQ(loaded->firstBlockSize, 4400);
    auto second = LoadCharacteristic(DefaultFileSystem(), db.path, db.Car(1), Choice::Second);
    ASSERT_TRUE(second.ok()) << ErrorMessage(second.error());
    EXPECT_EQ(BytesOf(*second->record), RecordOf(db.cars[1].blocks[1]));
    // The file is closed again: it can be removed at once.
    std::filesystem::remove(db.path);
    // With the file gone the load fails on opening it, before any data is read, so the error is of
    // kind Io and not Malformed.
    auto missing = LoadCharacteristic(DefaultFileSystem(), db.path, db.Car(1), Choice::First);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().kind, ErrorKind::Io);
    EXPECT_EQ(missing.error().operation, FileOperation::Open);
    EXPECT_EQ(missing.error().file, PathToUtf8(db.path));
}

TEST(LoadCharacteristicFile, ErrorOfADamagedCarNamesFileAndCar)
{
    DatabaseFile db({MakeCar("CAR_A", 1, 4381, 11)});
    Bytes cut = db.bytes;
    // The only car's block is exactly one record long and ends the file, so a single missing byte
    // already leaves the record incomplete.
    cut.resize(cut.size() - 1);
    db.Replace(cut);
    auto loaded = LoadCharacteristic(DefaultFileSystem(), db.path, db.Car(0), Choice::First);
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.error().problem, Problem::BlockPastEndOfFile);
    EXPECT_EQ(loaded.error().file, PathToUtf8(db.path));
    ASSERT_TRUE(loaded.error().car.has_value());
    EXPECT_EQ(loaded.error().car->position, 0u);
    EXPECT_EQ(loaded.error().car->name, "CAR_A");
    // A find result of 0 means that the message begins with this text; the rest of the wording is
    // left open here.
    EXPECT_EQ(ErrorMessage(loaded.error()).find("Файл «" + PathToUtf8(db.path) + "», машина № 1 «CAR_A»: "), 0u)
        << ErrorMessage(loaded.error());
}

// Every characteristic of a car, in order, as dump and diff read them.
TEST(LoadAllCharacteristics, GivesNoneOneOrTwo)
{
    CarSpec seven = MakeCar("SEVEN", 1);
    // Only the type field changes; the block stays in the file. An unknown type gives an empty
    // list and no error, so reading a whole database does not stop at such a car.
    seven.typeField = 7;
    const std::vector<CarSpec> cars{MakeCar("ONE", 1, 4381, 1), MakeCar("TWO", 2, 4400, 2), seven};
    const Bytes bytes = BuildDatabase(cars);
    MemorySource source(bytes);
    auto one = LoadAllCharacteristics(source, "db", EntryOf(cars, bytes, 0));
    ASSERT_TRUE(one.ok()) << ErrorMessage(one.error());
    // The size is asserted, not just expected, because the next line indexes the list.
    ASSERT_EQ(one->size(), 1u);
    EXPECT_EQ(BytesOf(*(*one)[0].record), RecordOf(cars[0].blocks[0]));
    auto two = LoadAllCharacteristics(source, "db", EntryOf(cars, bytes, 1));
    ASSERT_TRUE(two.ok()) << ErrorMessage(two.error());
    ASSERT_EQ(two->size(), 2u);
    // The list holds the first characteristic before the second, and callers may rely on that
    // order.
    EXPECT_EQ((*two)[0].choice, Choice::First);
    EXPECT_EQ((*two)[1].choice, Choice::Second);
    EXPECT_EQ(BytesOf(*(*two)[1].record), RecordOf(cars[1].blocks[1]));
    auto none = LoadAllCharacteristics(source, "db", EntryOf(cars, bytes, 2));
    ASSERT_TRUE(none.ok()) << ErrorMessage(none.error());
    EXPECT_TRUE(none->empty());
}

} // namespace
} // namespace tavo
