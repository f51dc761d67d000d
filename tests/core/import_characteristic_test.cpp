// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/database/characteristic_file.h"
#include "core/messages/error_message.h"

#include "tests/core/command_fixture.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

namespace tavo {
namespace {

using namespace tavo::testing;
using Choice = CharacteristicChoice;

// Checks ImportCharacteristic by comparing bytes: a test builds a database from a list of CarSpec,
// writes a .tavc beside it, imports it and compares the file with a database built afresh from the
// specs it should now hold. WithBlock derives those expected specs and ExpectIndexFinds scans the
// result again. The refusal tests damage one thing at a time, either in the file or in the
// request, and check the reported error and that nothing on disk changed. DatabaseFile carries the
// specs and the original bytes, and an import does not update them, so a test that imports twice
// must refresh both in between.
std::size_t BlockIndex(Choice choice)
{
    return choice == Choice::Second ? 1 : 0;
}

// The database as it must look after an import: the same cars with the one block
// exchanged and the type field written as a whole Int32.
std::vector<CarSpec> WithBlock(std::vector<CarSpec> cars, std::size_t k, Choice choice, const Bytes& block)
{
    // The list was taken by value, so the caller's specs stay as they were and can still serve as
    // the state before the import.
    CarSpec& car = cars[k];
    // A car with one block has only index 0, so the choice is ignored for it; with two blocks
    // Second picks index 1.
    const std::size_t index = car.blocks.size() == 1 ? 0 : BlockIndex(choice);
    car.blocks[index] = block;
    // Only the low byte survives the import: 0xFF000001 becomes 1 and 0x00AB0002 becomes 2.
    car.typeField &= 0xFF;
    return cars;
}

// Scans the bytes as a new database and compares names and body offsets with those computed from
// the specs, so a wrong entry size that shifts the following cars shows up here. A failing ASSERT
// leaves just this helper; the calling test goes on.
void ExpectIndexFinds(const Bytes& database, const std::vector<CarSpec>& cars)
{
    MemorySource source(database);
    auto index = BuildCarIndex(source);
    ASSERT_TRUE(index.ok()) << ErrorMessage(index.error());
    // Must hold before the loop, which indexes both lists with the same k.
    ASSERT_EQ(index->cars.size(), cars.size());
    for (std::size_t k = 0; k < cars.size(); ++k) {
        EXPECT_EQ(index->cars[k].systemName, cars[k].name);
        EXPECT_EQ(static_cast<std::uint64_t>(index->cars[k].bodyOffset), BodyOffsetOf(cars, k));
    }
}

// Imports with the entry the fixture gives for car k and the real file system. Tests that need an
// altered entry or another file system call ImportCharacteristic themselves.
Status Import(const DatabaseFile& db, std::size_t k, std::uint8_t type, Choice choice, const std::filesystem::path& tavc)
{
    return ImportCharacteristic(DefaultFileSystem(), db.path, Target(db.Car(k), type, choice), tavc);
}

struct ImportCase : tavo::testing::NamedCase {
    // The whole 32-bit field as stored; its low byte is the car type, the upper bytes may hold
    // anything before the import.
    std::uint32_t typeField;
    Choice choice;
    // Position of the target among the three cars: 0 is first, 2 is last.
    std::size_t car;
    // Size of the imported block, which replaces one of 4421 bytes.
    std::size_t blockSize;
    // Whether bytes follow the last entry; they must come through the import unchanged.
    bool trailer;
};

class ImportCharacteristicCases : public ::testing::TestWithParam<ImportCase> {};

// Places the target between or beside two neighbours of other types and block sizes, so that bytes
// copied from a wrong offset cannot match by chance.
TEST_P(ImportCharacteristicCases, GivesTheExpectedFileByteForByte)
{
    const ImportCase& c = GetParam();
    const int type = static_cast<int>(c.typeField & 0xFF);
    CarSpec target = MakeCar("CAR_T", type, 4421, 41);
    // MakeCar was given the bare type; the full field, upper bytes included, goes in afterwards.
    target.typeField = c.typeField;
    std::vector<CarSpec> cars{MakeCar("CAR_A", 2, 4390, 1), MakeCar("CAR_B", 1, 4381, 2)};
    // Inserting at 1 gives CAR_A, CAR_T, CAR_B; at 2 the position equals end() and the target
    // comes last.
    cars.insert(cars.begin() + static_cast<std::ptrdiff_t>(c.car), target);
    const Bytes trailer = c.trailer ? Bytes{0xA1, 0xA2, 0xA3, 0xA4, 0xA5} : Bytes{};
    DatabaseFile db(cars, trailer);
    const Bytes block = MakeBlock(c.blockSize, 99);
    WriteFileBytes(db.dir / "in.tavc", CharacteristicFileBytes(block));

    const Status imported = Import(db, c.car, static_cast<std::uint8_t>(type), c.choice, db.dir / "in.tavc");
    ASSERT_TRUE(imported.ok()) << ErrorMessage(imported.error());
    const std::vector<CarSpec> expectedCars = WithBlock(cars, c.car, c.choice, block);
    const Bytes after = db.Content();
    EXPECT_EQ(after, BuildDatabase(expectedCars, trailer));
    // Both sizes are made signed before subtracting because the file may shrink: a block of 4381
    // bytes gives 4381 - 4421 = -40.
    EXPECT_EQ(static_cast<std::int64_t>(after.size()) - static_cast<std::int64_t>(db.bytes.size()),
              static_cast<std::int64_t>(c.blockSize) - 4421);
    ExpectIndexFinds(after, expectedCars);
    // The exact listing also catches a temporary or backup file left behind by the import.
    EXPECT_EQ(db.Files(), (std::vector<std::string>{"in.tavc", "vehicles.bin"}));
    EXPECT_EQ(ReadFileBytes(db.dir / "in.tavc"), CharacteristicFileBytes(block));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportCharacteristicCases,
    ::testing::Values(ImportCase{"OneSameSize", 1, Choice::First, 1, 4421, true},
                      ImportCase{"OneLargerBlock", 1, Choice::First, 1, 6000, true},
                      ImportCase{"OneSmallerBlockFirstCar", 1, Choice::First, 0, 4381, true},
                      ImportCase{"OneLastCarEmptyTail", 1, Choice::First, 2, 4500, false},
                      ImportCase{"FirstOfTwoLarger", 2, Choice::First, 1, 5000, true},
                      ImportCase{"FirstOfTwoLastCarEmptyTail", 2, Choice::First, 2, 4381, false},
                      ImportCase{"SecondOfTwoSmaller", 2, Choice::Second, 0, 4390, true},
                      ImportCase{"SecondOfTwoLastCarEmptyTail", 2, Choice::Second, 2, 7000, false},
                      ImportCase{"TypeFieldOfOneWrittenWhole", 0xFF000001u, Choice::First, 1, 4421, true},
                      ImportCase{"TypeFieldOfTwoWrittenWhole", 0x00AB0002u, Choice::Second, 1, 4421, true}),
    tavo::testing::CaseName{});

struct RoundTripCase : tavo::testing::NamedCase {
    int type;
    Choice choice;
};

class ImportOfAJustExportedBlock : public ::testing::TestWithParam<RoundTripCase> {};

// Exports a block and imports it into the same place. The result can be identical only if both
// directions pick the same block and the type field already had its upper bytes clear, since the
// import rewrites that field.
TEST_P(ImportOfAJustExportedBlock, LeavesTheFileByteIdentical)
{
    const RoundTripCase& c = GetParam();
    CarSpec target = MakeCar("CAR_T", c.type, 4400, 51);
    // Gives the second block another size and content, so that mixing up the two choices would
    // change the file.
    if (c.type == 2)
        target.blocks[1] = MakeBlock(4600, 52);
    DatabaseFile db({MakeCar("CAR_A", 1), target, MakeCar("CAR_C", 2)}, Bytes{1, 2});
    const auto type = static_cast<std::uint8_t>(c.type);
    ASSERT_TRUE(
        ExportCharacteristic(DefaultFileSystem(), db.path, Target(db.Car(1), type, c.choice), db.dir / "a.tavc").ok());
    const Status imported = Import(db, 1, type, c.choice, db.dir / "a.tavc");
    ASSERT_TRUE(imported.ok()) << ErrorMessage(imported.error());
    EXPECT_EQ(db.Content(), db.bytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, ImportOfAJustExportedBlock,
                         ::testing::Values(RoundTripCase{"One", 1, Choice::First},
                                           RoundTripCase{"FirstOfTwo", 2, Choice::First},
                                           RoundTripCase{"SecondOfTwo", 2, Choice::Second}), tavo::testing::CaseName{});

TEST(ImportCharacteristic, BlockOfATwoCharacteristicCarIntoAOneCharacteristicCarAndBack)
{
    CarSpec two = MakeCar("TWO", 2, 4381, 61);
    two.blocks[1] = MakeBlock(4700, 62);
    const CarSpec one = MakeCar("ONE", 1, 4450, 63);
    DatabaseFile db({two, MakeCar("MID", 1), one});
    FileSystem& fs = DefaultFileSystem();

    ASSERT_TRUE(ExportCharacteristic(fs, db.path, Target(db.Car(0), 2, Choice::Second), db.dir / "second.tavc").ok());
    // The 4700-byte block replaces one of 4450 bytes in the last car, so the file grows by 250.
    ASSERT_TRUE(Import(db, 2, 1, Choice::First, db.dir / "second.tavc").ok());
    std::vector<CarSpec> expected = WithBlock(db.cars, 2, Choice::First, two.blocks[1]);
    // Has to hold before going on, because the second import starts from this file.
    ASSERT_EQ(db.Content(), BuildDatabase(expected));
    // Import takes the fixture as const, so its specs and bytes still describe the old file until
    // they are set here.
    db.cars = expected;
    db.bytes = db.Content();

    // And back: the one-characteristic car's original block into the first characteristic of the other.
    WriteFileBytes(db.dir / "one.tavc", CharacteristicFileBytes(one.blocks[0]));
    ASSERT_TRUE(Import(db, 0, 2, Choice::First, db.dir / "one.tavc").ok());
    // Built on the earlier expectation, so the final comparison covers both imports: 250 bytes
    // from the first and 4450 - 4381 = 69 from the second.
    expected = WithBlock(expected, 0, Choice::First, one.blocks[0]);
    EXPECT_EQ(db.Content(), BuildDatabase(expected));
    ExpectIndexFinds(db.Content(), expected);
}

struct ExtraCase : tavo::testing::NamedCase {
    int type;
    Choice choice;
    // Whether the three extra bytes are still in the entry afterwards.
    bool extraKept;
};

class ImportIntoAnEntryWithExtraBytes : public ::testing::TestWithParam<ExtraCase> {};

// Bytes behind the last block inside an entry: replaced with the part they belong to
// (type 1), carried with the second characteristic (First).
TEST_P(ImportIntoAnEntryWithExtraBytes, FollowsTheTable)
{
    const ExtraCase& c = GetParam();
    CarSpec target = MakeCar("CAR_T", c.type, 4400, 71);
    target.extra = Bytes{0xE1, 0xE2, 0xE3};
    DatabaseFile db({MakeCar("CAR_A", 1), target, MakeCar("CAR_C", 1)});
    const Bytes block = MakeBlock(4500, 72);
    WriteFileBytes(db.dir / "in.tavc", CharacteristicFileBytes(block));
    ASSERT_TRUE(Import(db, 1, static_cast<std::uint8_t>(c.type), c.choice, db.dir / "in.tavc").ok());
    std::vector<CarSpec> expected = WithBlock(db.cars, 1, c.choice, block);
    // With one characteristic the extra bytes go with the replaced block, so the file grows by 100
    // - 3 = 97 bytes; with the first of two it grows by the full 100.
    if (!c.extraKept)
        expected[1].extra.clear();
    EXPECT_EQ(db.Content(), BuildDatabase(expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, ImportIntoAnEntryWithExtraBytes,
                         ::testing::Values(ExtraCase{"OneDropsThem", 1, Choice::First, false},
                                           ExtraCase{"FirstOfTwoKeepsThem", 2, Choice::First, true}),
                         tavo::testing::CaseName{});

// What is wrong in a refusal case. MissingTavc and SecondWithExtraBytes are arranged outside the
// switch in the test, the others inside it.
enum class ImportUnsafe {
    NoMagic,
    ShortTavc,
    MissingTavc,
    TypeZero,
    SecondWithExtraBytes,
    EntryChanged,
    EntryPastTheFile,
    ReadOnlyDatabase,
};

struct ImportRefusedCase : tavo::testing::NamedCase {
    ImportUnsafe unsafe;
    ErrorKind kind;
    Problem problem;
    bool aboutTheTavc;  // the error names the .tavc, not vehicles.bin and the car
};

class ImportCharacteristicRefuses : public ::testing::TestWithParam<ImportRefusedCase> {};

// Asks for the second characteristic of the last car each time, with one thing spoiled, and
// expects the matching error and an unchanged directory.
TEST_P(ImportCharacteristicRefuses, LeavingVehiclesBinUntouched)
{
    const ImportRefusedCase& c = GetParam();
    CarSpec target = MakeCar("CAR_T", 2, 4400, 81);
    if (c.unsafe == ImportUnsafe::SecondWithExtraBytes)
        target.extra = Bytes{1};
    DatabaseFile db({MakeCar("CAR_A", 1), target});
    Bytes tavc = CharacteristicFileBytes(MakeBlock(4381, 82));
    // A copy: changing it alters the request, not the database file.
    CarEntry car = db.Car(1);
    std::uint8_t type = 2;
    switch (c.unsafe) {
    case ImportUnsafe::NoMagic:
        tavc[0] = 't';
        break;
    case ImportUnsafe::ShortTavc:
        tavc.pop_back();
        break;
    case ImportUnsafe::TypeZero:
        type = 0;
        break;
    case ImportUnsafe::EntryChanged:
        // The file keeps its true size, so the request no longer agrees with what is stored there.
        car.entrySize -= 4;
        break;
    case ImportUnsafe::EntryPastTheFile: {
        // The second block ends with the file, the entry claims one byte more.
        Bytes changed = db.bytes;
        // The entry size is the Int32 directly before the body. It is raised in the file and in
        // the request alike; otherwise the import would report a changed size instead.
        PutInt32(changed, BodyOffsetOf(db.cars, 1) - 4, car.entrySize + 1);
        db.Replace(changed);
        car.entrySize += 1;
        break;
    }
    case ImportUnsafe::ReadOnlyDatabase:
        std::filesystem::permissions(db.path, std::filesystem::perms::owner_read, std::filesystem::perm_options::replace);
        break;
    // Covers SecondWithExtraBytes, prepared before the database was built, and MissingTavc, where
    // the .tavc is simply not written below.
    default:
        break;
    }
    if (c.unsafe != ImportUnsafe::MissingTavc)
        WriteFileBytes(db.dir / "in.tavc", tavc);
    // Listed after the setup, so the .tavc written by the test does not count as a change.
    const auto files = db.Files();
    const Status imported =
        ImportCharacteristic(DefaultFileSystem(), db.path, Target(car, type, Choice::Second), db.dir / "in.tavc");
    ASSERT_FALSE(imported.ok());
    const Error& error = imported.error();
    SCOPED_TRACE(ErrorMessage(error));
    // A file that cannot be opened or written is about the file alone.
    const CarEntry named = db.Car(1);
    // The car is expected in the error just when the database's content is at fault.
    // ReadOnlyDatabase names vehicles.bin without a car, because its kind is Io.
    ExpectRefusal(error, c.kind, c.problem, c.aboutTheTavc ? db.dir / "in.tavc" : db.path,
                  !c.aboutTheTavc && c.kind != ErrorKind::Io ? &named : nullptr);
    if (c.problem == Problem::EntrySizeMismatch) {
        EXPECT_EQ(error.size, car.entrySize);
        // The sum is 8844, while the entry claims 8845: one extra byte in one case, one byte past
        // the file in the other.
        EXPECT_EQ(error.limit, 4400 + 4 + 40 + 4400) << "both blocks, their size fields, name and type";
    }
    ExpectUntouched(db, files);
}

INSTANTIATE_TEST_SUITE_P(
    Unsafe, ImportCharacteristicRefuses,
    ::testing::Values(
        ImportRefusedCase{"NoMagic", ImportUnsafe::NoMagic, ErrorKind::Malformed, Problem::NotACharacteristicFile,
                          true},
        ImportRefusedCase{"ShortTavc", ImportUnsafe::ShortTavc, ErrorKind::Malformed,
                          Problem::CharacteristicFileTruncated, true},
        ImportRefusedCase{"MissingTavc", ImportUnsafe::MissingTavc, ErrorKind::Io, Problem::FileOperationFailed, true},
        ImportRefusedCase{"TypeZero", ImportUnsafe::TypeZero, ErrorKind::Unsupported, Problem::UnsupportedCarType,
                          false},
        ImportRefusedCase{"SecondWithExtraBytes", ImportUnsafe::SecondWithExtraBytes, ErrorKind::Malformed,
                          Problem::EntrySizeMismatch, false},
        ImportRefusedCase{"EntryChanged", ImportUnsafe::EntryChanged, ErrorKind::Changed, Problem::EntrySizeChanged,
                          false},
        ImportRefusedCase{"EntryPastTheFile", ImportUnsafe::EntryPastTheFile, ErrorKind::Malformed,
                          Problem::EntrySizeMismatch, false},
        ImportRefusedCase{"ReadOnlyDatabase", ImportUnsafe::ReadOnlyDatabase, ErrorKind::Io, Problem::FileReadOnly,
                          false}), tavo::testing::CaseName{});

// With one characteristic the same damage is reported as EntryPastEndOfFile, not as the size
// mismatch that the second characteristic gives.
TEST(ImportCharacteristic, EntryPastTheFileIsRefusedForTheFirstCharacteristicToo)
{
    DatabaseFile db({MakeCar("CAR_A", 1), MakeCar("CAR_T", 1, 4400, 3)});
    Bytes changed = db.bytes;
    CarEntry car = db.Car(1);
    PutInt32(changed, static_cast<std::size_t>(car.bodyOffset) - 4, car.entrySize + 1);
    db.Replace(changed);
    car.entrySize += 1;
    WriteFileBytes(db.dir / "in.tavc", CharacteristicFileBytes(MakeBlock(4381, 4)));
    const auto files = db.Files();
    const Status imported =
        ImportCharacteristic(DefaultFileSystem(), db.path, Target(car, 1, Choice::First), db.dir / "in.tavc");
    ASSERT_FALSE(imported.ok());
    const Error& error = imported.error();
    EXPECT_EQ(error.problem, Problem::EntryPastEndOfFile) << ErrorMessage(error);
    EXPECT_EQ(error.file, PathToUtf8(db.path));
    ASSERT_TRUE(error.car.has_value());
    EXPECT_EQ(error.car->name, "CAR_T");
    EXPECT_EQ(error.size, car.entrySize);
    // CAR_T is last and has no trailer, so its true size, one less than the raised one, reaches
    // exactly to the end of the file.
    EXPECT_EQ(error.limit, car.entrySize - 1) << "the bytes from the body to the end of the file";
    ExpectUntouched(db, files);
}

// A database near the largest length the index scan opens (its padding lies
// behind the last entry), as the fake file system shows it. The import is
// refused before anything is written exactly when the file would grow beyond
// that length; a file that does not grow is never refused.
struct ImportNearTheLimitCase : tavo::testing::NamedCase {
    // Length the file system reports for the database; 0 stands for the real length.
    std::uint64_t databaseLength;
    std::size_t blockSize;  // the block of the .tavc; the car's block has 4481 bytes
    bool refused;
};

class ImportNearTheLimit : public ::testing::TestWithParam<ImportNearTheLimitCase> {};

// The import fails in each case, refused or not, so success cannot tell them apart. What does is
// fs.created: empty when the length check stopped the import, one file when it got as far as
// writing.
TEST_P(ImportNearTheLimit, RefusesAFileThatWouldGrowBeyondItBeforeWriting)
{
    const ImportNearTheLimitCase& c = GetParam();
    DatabaseFile db({MakeCar("CAR_A", 1, 4481, 2), MakeCar("CAR_B", 2)});
    WriteFileBytes(db.dir / "car.tavc", CharacteristicFileBytes(MakeBlock(c.blockSize, 9)));
    // Length 0: the file as it is.
    const std::uint64_t length = c.databaseLength == 0 ? db.bytes.size() : c.databaseLength;
    PaddedFileSystem fs(db.path, length);
    const Status imported = ImportCharacteristic(fs, db.path, Target(db.Car(0), 1), db.dir / "car.tavc");
    ASSERT_FALSE(imported.ok());
    const Error& error = imported.error();
    if (c.refused) {
        EXPECT_EQ(error.kind, ErrorKind::Unsupported);
        EXPECT_EQ(error.problem, Problem::DatabaseWouldExceed2GB) << ErrorMessage(error);
        EXPECT_EQ(error.file, PathToUtf8(db.path));
        ASSERT_TRUE(error.car.has_value());
        EXPECT_EQ(error.car->name, "CAR_A");
        // The new block is added before the old 4481 bytes are taken off. For GrowsBeyond that is
        // limit - 99 + 4581 - 4481 = limit + 1.
        const std::int64_t newLength = static_cast<std::int64_t>(length + c.blockSize) - 4481;
        EXPECT_EQ(error.size, newLength) << "the length the file would have";
        EXPECT_TRUE(fs.created.empty()) << "refused only when writing began";
    } else {
        EXPECT_EQ(fs.created.size(), 1u) << ErrorMessage(error);
    }
    EXPECT_EQ(db.Content(), db.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, ImportNearTheLimit,
    ::testing::Values(ImportNearTheLimitCase{"GrowsBeyond", LargestDatabaseLength - 99, 4581, true},
                      ImportNearTheLimitCase{"GrowsToIt", LargestDatabaseLength - 100, 4581, false},
                      ImportNearTheLimitCase{"GrowsFarBeyond", LargestDatabaseLength - 100, 1u << 20, true},
                      ImportNearTheLimitCase{"SmallFileGrows", 0, 1u << 20, false},
                      ImportNearTheLimitCase{"SameSizeAboveIt", LargestDatabaseLength + 5, 4481, false},
                      ImportNearTheLimitCase{"ShrinksAboveIt", LargestDatabaseLength + 5, 4381, false},
                      ImportNearTheLimitCase{"GrowsAboveIt", LargestDatabaseLength + 5, 4482, true}),
    tavo::testing::CaseName{});

} // namespace
} // namespace tavo
