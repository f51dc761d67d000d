// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/database/second_characteristic.h"
#include "core/messages/error_message.h"

#include "tests/core/command_fixture.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

namespace tavo {
namespace {

using namespace tavo::testing;
using Choice = CharacteristicChoice;

struct AddCase : tavo::testing::NamedCase {
    std::size_t car;
    std::size_t blockSize;
    std::uint32_t typeField;
    bool trailer;
};

class AddSecondCharacteristicCases : public ::testing::TestWithParam<AddCase> {};

TEST_P(AddSecondCharacteristicCases, CopiesTheFirstBlockBehindIt)
{
    const AddCase& c = GetParam();
    CarSpec target = MakeCar("CAR_T", 1, c.blockSize, 91);
    // Set after MakeCar, so the car keeps its single block whatever the upper three bytes of the
    // field hold.
    target.typeField = c.typeField;
    std::vector<CarSpec> cars{MakeCar("CAR_A", 2, 4390, 1), MakeCar("CAR_B", 1, 4381, 2)};
    cars.insert(cars.begin() + static_cast<std::ptrdiff_t>(c.car), target);
    const Bytes trailer = c.trailer ? Bytes{0xB1, 0xB2, 0xB3} : Bytes{};
    DatabaseFile db(cars, trailer);

    const Status added = AddSecondCharacteristic(DefaultFileSystem(), db.path, db.Car(c.car));
    ASSERT_TRUE(added.ok()) << ErrorMessage(added.error());

    std::vector<CarSpec> expectedCars = cars;
    // Only the lowest byte becomes 2 and the other three are kept: 0xEFCDAB01 turns into
    // 0xEFCDAB02.
    expectedCars[c.car].typeField = (c.typeField & 0xFFFFFF00u) | 2u;
    expectedCars[c.car].blocks.push_back(target.blocks[0]);
    const Bytes after = db.Content();
    // The expected file is built afresh from the changed list of cars, so this also checks that
    // the cars behind the target and the trailer moved along undamaged.
    EXPECT_EQ(after, BuildDatabase(expectedCars, trailer));
    EXPECT_EQ(after.size(), db.bytes.size() + c.blockSize + 4);
    // Two equal blocks and 44 bytes around them: 4381 gives 2 * 4381 + 44 = 8806, where the entry
    // had 4381 + 40 = 4421 before. The offset may come from the old list, because a car's body
    // starts after the cars before it and those did not change.
    EXPECT_EQ(GetInt32(after, BodyOffsetOf(cars, c.car) - 4), static_cast<std::int32_t>(2 * c.blockSize + 44));
    EXPECT_EQ(GetInt32(after, 4), GetInt32(db.bytes, 4)) << "the header with the car count stays";
    EXPECT_EQ(db.Files(), std::vector<std::string>{"vehicles.bin"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AddSecondCharacteristicCases,
    ::testing::Values(AddCase{"RecordSizedBlockGivesEntrySize8806", 1, 4381, 1, true},
                      AddCase{"LargerBlockFirstCar", 0, 5000, 1, true},
                      AddCase{"LastCarEndsWithTheCopy", 2, 4421, 1, false},
                      AddCase{"OnlyTheFirstTypeByteChanges", 1, 4381, 0xEFCDAB01u, true}), tavo::testing::CaseName{});

TEST(AddSecondCharacteristic, ThenExportingBothCharacteristicsGivesIdenticalFiles)
{
    DatabaseFile db({MakeCar("CAR_A", 1, 4381, 1), MakeCar("CAR_B", 1, 4600, 2)});
    FileSystem& fs = DefaultFileSystem();
    ASSERT_TRUE(AddSecondCharacteristic(fs, db.path, db.Car(1)).ok());
    // The fixture still describes the car with one block. Its list and bytes are brought up to
    // date by hand, so that the entry handed to the exports has the new size; a stale one would
    // not match the file.
    db.cars[1].typeField = 2;
    db.cars[1].blocks.push_back(db.cars[1].blocks[0]);
    db.bytes = db.Content();
    ASSERT_TRUE(ExportCharacteristic(fs, db.path, Target(db.Car(1), 2, Choice::First), db.dir / "1.tavc").ok());
    ASSERT_TRUE(ExportCharacteristic(fs, db.path, Target(db.Car(1), 2, Choice::Second), db.dir / "2.tavc").ok());
    EXPECT_EQ(ReadFileBytes(db.dir / "1.tavc"), ReadFileBytes(db.dir / "2.tavc"));
    // Equal exports could both be wrong in the same way, so one is also compared with the file
    // expected for the block.
    EXPECT_EQ(ReadFileBytes(db.dir / "1.tavc"), CharacteristicFileBytes(db.cars[1].blocks[0]));
}

// What stands in the way of the addition. The first four are built into the database,
// BlockPastTheFile and MissingFile spoil the file afterwards, and EntryChanged alters the caller's
// entry alone.
enum class AddUnsafe { AlreadyTwo, TypeZero, ShortBlock, ExtraBytesInEntry, BlockPastTheFile, EntryChanged, MissingFile };

struct AddRefusedCase : tavo::testing::NamedCase {
    AddUnsafe unsafe;
    ErrorKind kind;
    Problem problem;
};

class AddSecondCharacteristicRefuses : public ::testing::TestWithParam<AddRefusedCase> {};

TEST_P(AddSecondCharacteristicRefuses, LeavingTheFileUnchanged)
{
    const AddRefusedCase& c = GetParam();
    CarSpec target = MakeCar("CAR_T", c.unsafe == AddUnsafe::AlreadyTwo ? 2 : 1, 4400, 5);
    if (c.unsafe == AddUnsafe::TypeZero)
        target.typeField = 0;
    if (c.unsafe == AddUnsafe::ShortBlock)
        target.blocks[0] = MakeBlock(4000, 6);
    // Two bytes behind the block make the entry 4442 bytes where 40 + 4400 = 4440 are expected.
    if (c.unsafe == AddUnsafe::ExtraBytesInEntry)
        target.extra = Bytes{7, 7};
    DatabaseFile db({MakeCar("CAR_A", 1), target});
    CarEntry car = db.Car(1);
    // The target is the last car, so the cut takes the final byte of its only block. Unlike a save
    // after the same cut, which is refused as a changed index, this is expected to be refused as a
    // malformed block.
    if (c.unsafe == AddUnsafe::BlockPastTheFile) {
        Bytes cut = db.bytes;
        cut.resize(cut.size() - 1);
        db.Replace(cut);
    }
    // The entry passed in says 4441 bytes and the file 4440, as if the file had changed since it
    // was scanned.
    if (c.unsafe == AddUnsafe::EntryChanged)
        car.entrySize += 1;
    if (c.unsafe == AddUnsafe::MissingFile)
        std::filesystem::remove(db.path);
    const auto files = db.Files();
    const Status added = AddSecondCharacteristic(DefaultFileSystem(), db.path, car);
    ASSERT_FALSE(added.ok());
    const Error& error = added.error();
    SCOPED_TRACE(ErrorMessage(error));
    // Taken afresh from the fixture, because car may carry the size altered for EntryChanged. A
    // failure of the file itself names no car.
    const CarEntry named = db.Car(1);
    ExpectRefusal(error, c.kind, c.problem, db.path, c.kind != ErrorKind::Io ? &named : nullptr);
    switch (c.unsafe) {
    case AddUnsafe::TypeZero:
        EXPECT_EQ(error.value, "0");
        break;
    case AddUnsafe::ShortBlock:
        EXPECT_EQ(error.block, Block::First);
        EXPECT_EQ(error.size, 4000);
        break;
    case AddUnsafe::ExtraBytesInEntry:
        EXPECT_EQ(error.size, 4400 + 40 + 2);
        EXPECT_EQ(error.limit, 4400 + 40) << "the block plus 40";
        break;
    case AddUnsafe::BlockPastTheFile:
        EXPECT_EQ(error.block, Block::First);
        break;
    case AddUnsafe::MissingFile:
        EXPECT_EQ(error.operation, FileOperation::Open);
        break;
    default:
        break;
    }
    EXPECT_EQ(db.Files(), files);
    if (c.unsafe != AddUnsafe::MissingFile) {
        EXPECT_EQ(db.Content(), db.bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Unsafe, AddSecondCharacteristicRefuses,
    ::testing::Values(
        AddRefusedCase{"AlreadyTwo", AddUnsafe::AlreadyTwo, ErrorKind::Unsupported, Problem::AlreadyTwoCharacteristics},
        AddRefusedCase{"TypeZero", AddUnsafe::TypeZero, ErrorKind::Unsupported, Problem::UnsupportedCarType},
        AddRefusedCase{"ShortBlock", AddUnsafe::ShortBlock, ErrorKind::Malformed, Problem::BlockShorterThanRecord},
        AddRefusedCase{"ExtraBytesInEntry", AddUnsafe::ExtraBytesInEntry, ErrorKind::Malformed,
                       Problem::EntrySizeMismatch},
        AddRefusedCase{"BlockPastTheFile", AddUnsafe::BlockPastTheFile, ErrorKind::Malformed,
                       Problem::BlockPastEndOfFile},
        AddRefusedCase{"EntryChanged", AddUnsafe::EntryChanged, ErrorKind::Changed, Problem::EntrySizeChanged},
        AddRefusedCase{"MissingFile", AddUnsafe::MissingFile, ErrorKind::Io, Problem::FileOperationFailed}),
    tavo::testing::CaseName{});

// The sentences of the refusals of a car's type name the file and the car.
TEST(AddSecondCharacteristic, RefusalsOfTheCarTypeSayWhy)
{
    // Built as a car with one block and then given type 7, so the type is the one thing that can
    // be refused.
    CarSpec seven = MakeCar("CAR_S", 1);
    seven.typeField = 7;
    DatabaseFile db({MakeCar("CAR_T", 2), seven});
    const std::string file = "Файл «" + PathToUtf8(db.path) + "», ";
    const Status two = AddSecondCharacteristic(DefaultFileSystem(), db.path, db.Car(0));
    ASSERT_FALSE(two.ok());
    EXPECT_EQ(ErrorMessage(two.error()), file + "машина № 1 «CAR_T»: у машины уже две характеристики.");
    const Status other = AddSecondCharacteristic(DefaultFileSystem(), db.path, db.Car(1));
    ASSERT_FALSE(other.ok());
    EXPECT_EQ(ErrorMessage(other.error()), file + "машина № 2 «CAR_S»: у машины тип 7, а программа работает только с "
                                                  "машинами с одной (тип 1) или двумя (тип 2) характеристиками.");
    EXPECT_EQ(db.Content(), db.bytes);
}

// With the second block (4381 + 4 bytes more) the file would end beyond the
// largest length the index scan opens; the fake file system pads the database.
TEST(AddSecondCharacteristic, RefusesAFileThatWouldGrowBeyondTheLargestLengthBeforeWriting)
{
    DatabaseFile db({MakeCar("CAR_A", 1), MakeCar("CAR_B", 1)});
    constexpr std::uint64_t growth = 4381 + 4;
    // One byte too many: the padded length plus 4385 gives LargestDatabaseLength + 1, the size the
    // error must report.
    PaddedFileSystem beyond(db.path, LargestDatabaseLength - growth + 1);
    const Status refused = AddSecondCharacteristic(beyond, db.path, db.Car(0));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().kind, ErrorKind::Unsupported);
    EXPECT_EQ(refused.error().problem, Problem::DatabaseWouldExceed2GB) << ErrorMessage(refused.error());
    EXPECT_EQ(refused.error().size, static_cast<std::int64_t>(LargestDatabaseLength + 1));
    EXPECT_EQ(ErrorMessage(refused.error()),
              "Файл «" + PathToUtf8(db.path) + "», машина № 1 «CAR_A»: после изменения файл стал бы длиннее 2 ГБ (" +
                  std::to_string(LargestDatabaseLength + 1) + " байт), и открыть его было бы нельзя; файл не изменён.");
    // No file may have been created by then: the new length has to be worked out before any output
    // is opened.
    EXPECT_TRUE(beyond.created.empty()) << "refused only when writing began";

    // One byte less, and the new file would end exactly at the limit, which is allowed. The call
    // still fails on this file system, so the created file is the sign that the length check let
    // it pass.
    PaddedFileSystem upTo(db.path, LargestDatabaseLength - growth);
    EXPECT_FALSE(AddSecondCharacteristic(upTo, db.path, db.Car(0)).ok());
    EXPECT_EQ(upTo.created.size(), 1u) << "a file that ends at the largest length is written";
    EXPECT_EQ(db.Content(), db.bytes);
}

} // namespace
} // namespace tavo
