#include "core/car_database.h"

#include "command_fixture.h"

#include <gtest/gtest.h>

namespace tavo {
namespace {

using namespace tavo::testing;
using Choice = CharacteristicChoice;

Bytes RecordOf(const Bytes& block)
{
    return Bytes(block.begin(), block.begin() + RecordLength);
}

Bytes BytesOf(const CharacteristicRecord& record)
{
    return Bytes(record.bytes.begin(), record.bytes.end());
}

struct LoadCase {
    const char* name;
    std::uint32_t typeField;
    std::size_t firstSize;
    Choice choice;
    std::int32_t stored;        // FirstBlockSize of the last First load
    std::uint8_t expectedType;
    int expectedBlock;          // -1: nothing loaded
    bool expectFirstSize;
};

class LoadCharacteristicCases : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadCharacteristicCases, ReadsTheChosenRecord)
{
    const LoadCase& c = GetParam();
    CarSpec car = MakeCar("CAR_B", 2, c.firstSize, 7);
    car.blocks[1] = MakeBlock(4500, 8);
    car.typeField = c.typeField;
    if ((c.typeField & 0xFF) == 1)
        car.blocks.pop_back();
    const std::vector<CarSpec> cars{MakeCar("CAR_A", 1, 4381, 1), car, MakeCar("CAR_C", 1, 4381, 3)};
    const Bytes bytes = BuildDatabase(cars);
    MemorySource source(bytes);
    auto loaded = LoadCharacteristic(source, EntryOf(cars, bytes, 1), c.choice, c.stored);
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    EXPECT_EQ(loaded->carType, c.expectedType);
    if (c.expectedBlock < 0) {
        EXPECT_FALSE(loaded->record.has_value());
    } else {
        ASSERT_TRUE(loaded->record.has_value());
        EXPECT_EQ(BytesOf(*loaded->record), RecordOf(car.blocks[static_cast<std::size_t>(c.expectedBlock)]));
    }
    EXPECT_EQ(loaded->firstBlockSize.has_value(), c.expectFirstSize);
    if (c.expectFirstSize) {
        EXPECT_EQ(*loaded->firstBlockSize, static_cast<std::int32_t>(c.firstSize));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Types, LoadCharacteristicCases,
    ::testing::Values(LoadCase{"OneFirst", 1, 4381, Choice::First, 0, 1, 0, false},
                      LoadCase{"OneIgnoresTheChoice", 1, 4381, Choice::Second, 4381, 1, 0, false},
                      LoadCase{"TwoFirstStoresS1", 2, 4421, Choice::First, 0, 2, 0, true},
                      LoadCase{"TwoSecondBehindS1Of4421", 2, 4421, Choice::Second, 4421, 2, 1, false},
                      LoadCase{"OnlyTheLowestTypeByteCounts", 0xFFFFFF02u, 4381, Choice::First, 0, 2, 0, true},
                      LoadCase{"TypeZeroLoadsNothing", 0, 4381, Choice::First, 0, 0, -1, false},
                      LoadCase{"TypeSevenLoadsNothing", 7, 4381, Choice::Second, 4381, 7, -1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoadCharacteristic, SecondRecordOfS1_4421LiesAtB4465)
{
    CarSpec car = MakeCar("CAR_A", 2, 4421, 5);
    const std::vector<CarSpec> cars{car};
    Bytes bytes = BuildDatabase(cars);
    const std::uint64_t body = BodyOffsetOf(cars, 0);
    bytes[body + 4465] ^= 0xFF;  // the record's first byte
    MemorySource source(bytes);
    auto loaded = LoadCharacteristic(source, EntryOf(cars, bytes, 0), Choice::Second, 4421);
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    EXPECT_EQ(loaded->record->bytes[0], bytes[body + 4465]);
    EXPECT_EQ(BytesOf(*loaded->record), Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(body + 4465),
                                              bytes.begin() + static_cast<std::ptrdiff_t>(body + 4465 + RecordLength)));
}

enum class Damage { ShortFirstBlock, ShortSecondBlock, EntryEndsInRecord, FileEndsInRecord, FileEndsBeforeType };

struct RefusedCase {
    const char* name;
    Damage damage;
    Choice choice;
    const char* words;  // part of the message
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
    CarEntry entry = EntryOf(cars, bytes, 1);
    const std::int32_t stored = static_cast<std::int32_t>(car.blocks[0].size());
    const std::uint64_t recordStart = c.choice == Choice::First ? body + 40 : body + 44 + stored;
    if (c.damage == Damage::EntryEndsInRecord)
        entry.entrySize = static_cast<std::int32_t>(recordStart + 100 - body);
    if (c.damage == Damage::FileEndsInRecord)
        bytes.resize(recordStart + RecordLength - 1);
    if (c.damage == Damage::FileEndsBeforeType)
        bytes.resize(body + 20);
    MemorySource source(bytes);
    auto loaded = LoadCharacteristic(source, entry, c.choice, stored);
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.error().kind, ErrorKind::Malformed);
    EXPECT_NE(loaded.error().message.find(c.words), std::string::npos) << loaded.error().message;
}

INSTANTIATE_TEST_SUITE_P(
    Damaged, LoadCharacteristicRefused,
    ::testing::Values(RefusedCase{"FirstBlockShorterThanARecord", Damage::ShortFirstBlock, Choice::First, "короче записи"},
                      RefusedCase{"SecondBlockShorterThanARecord", Damage::ShortSecondBlock, Choice::Second,
                                  "второй блок характеристики (100 байт) короче"},
                      RefusedCase{"RecordPastTheEntry", Damage::EntryEndsInRecord, Choice::First, "конец данных машины"},
                      RefusedCase{"SecondRecordPastTheEntry", Damage::EntryEndsInRecord, Choice::Second,
                                  "конец данных машины"},
                      RefusedCase{"RecordPastTheFile", Damage::FileEndsInRecord, Choice::First, "конец файла"},
                      RefusedCase{"SecondRecordPastTheFile", Damage::FileEndsInRecord, Choice::Second, "конец файла"},
                      RefusedCase{"TypeBytePastTheFile", Damage::FileEndsBeforeType, Choice::First, "поле типа машины лежит за концом файла"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoadCharacteristic, AnOpenDatabaseIsNamedAsTheCallerNamesIt)
{
    CarSpec car = MakeCar("CAR_X", 2, 4381, 4);
    car.blocks[1] = MakeBlock(100, 4);
    const std::vector<CarSpec> cars{MakeCar("CAR_A", 1), car};
    const Bytes bytes = BuildDatabase(cars);
    MemorySource source(bytes);
    const CarEntry entry = EntryOf(cars, bytes, 1);
    auto loaded = LoadCharacteristic(source, "моды/s1.bin", entry, Choice::Second, 4381);
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.error().message.find("Файл «моды/s1.bin», машина «CAR_X»: второй блок"), 0u)
        << loaded.error().message;
    auto first = LoadCharacteristic(source, "моды/s1.bin", entry, Choice::First, 0);
    ASSERT_TRUE(first.ok()) << first.error().message;
    EXPECT_EQ(BytesOf(*first->record), RecordOf(car.blocks[0]));
}

TEST(LoadCharacteristicFile, ReadsFromDiskAndNamesTheFileOnFailure)
{
    DatabaseFile db({MakeCar("CAR_A", 1, 4381, 11), MakeCar("CAR_B", 2, 4400, 12)});
    auto loaded = LoadCharacteristic(DefaultFileSystem(), db.path, db.Car(1), Choice::First, 0);
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    EXPECT_EQ(BytesOf(*loaded->record), RecordOf(db.cars[1].blocks[0]));
    EXPECT_EQ(loaded->firstBlockSize, 4400);
    // The file is closed again: it can be removed at once.
    std::filesystem::remove(db.path);
    auto missing = LoadCharacteristic(DefaultFileSystem(), db.path, db.Car(1), Choice::First, 0);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().kind, ErrorKind::Io);
    EXPECT_NE(missing.error().message.find(PathToUtf8(db.path)), std::string::npos);
}

TEST(LoadCharacteristicFile, MessageOfADamagedCarNamesFileAndCar)
{
    DatabaseFile db({MakeCar("CAR_A", 1, 4381, 11)});
    Bytes cut = db.bytes;
    cut.resize(cut.size() - 1);
    db.Replace(cut);
    auto loaded = LoadCharacteristic(DefaultFileSystem(), db.path, db.Car(0), Choice::First, 0);
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.error().message.find("Файл «" + PathToUtf8(db.path) + "», машина «CAR_A»: "), 0u)
        << loaded.error().message;
}

} // namespace
} // namespace tavo
