// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/database/edit_batch.h"
#include "core/messages/error_message.h"

#include "tests/core/command_fixture.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <optional>

namespace tavo {
namespace {

using namespace tavo::testing;
using Choice = CharacteristicChoice;

struct SaveCase : tavo::testing::NamedCase {
    int type;
    std::size_t firstSize;
    Choice choice;
    std::size_t car;
};

class SaveCharacteristicWrites : public ::testing::TestWithParam<SaveCase> {};

// The saved file is the old one with only the record's bytes changed, and those as encoded.
TEST_P(SaveCharacteristicWrites, ExactlyTheRecordBytes)
{
    const SaveCase& c = GetParam();
    CarSpec target = MakeCar("CAR_T", c.type, c.firstSize, 21);
    std::vector<CarSpec> cars{MakeCar("CAR_A", 1, 4381, 1), MakeCar("CAR_B", 2, 4390, 2)};
    // The neighbours put other cars' bytes next to the target, so a record written at a wrong
    // offset would spoil one of them. The three bytes 9, 8, 7 given to the database behind the
    // cars must survive as well.
    cars.insert(cars.begin() + static_cast<std::ptrdiff_t>(c.car), target);
    DatabaseFile db(cars, Bytes{9, 8, 7});
    const std::size_t block = c.choice == Choice::Second ? 1 : 0;
    const CharacteristicRecord current = RecordOf(target.blocks[block]);
    // Three kinds of field are edited: a float typed with a decimal comma, a number held in one
    // byte at that byte's largest value, and a text. The other values stay as decoded, so encoding
    // them must give back the bytes they came from.
    ValueTable values = DecodeRecord(current);
    values[3] = "1,5";
    values[69] = "255";
    values[74] = "NEW_SOUND.WAV";

    const Characteristic shown{db.Car(c.car), c.choice, static_cast<std::uint8_t>(c.type),
                               static_cast<std::int32_t>(c.firstSize), current};
    const Status saved = SaveCharacteristic(DefaultFileSystem(), db.path, shown, values);
    ASSERT_TRUE(saved.ok()) << ErrorMessage(saved.error());

    const std::uint64_t body = BodyOffsetOf(cars, c.car);
    // The first block starts 40 bytes into the car's body, the second four bytes after the end of
    // the first: with 4421 bytes in the first that is 44 + 4421 = 4465, with 5000 it is 5044. The
    // record lies at the start of its block, and what a longer block holds behind it stays as it
    // was.
    const std::uint64_t record = c.choice == Choice::First ? body + 40 : body + 44 + c.firstSize;
    Bytes expected = db.bytes;
    PutFloat(expected, record + Parameter(3).offset, 1.5f);
    expected[record + Parameter(69).offset] = 255;
    // The text field is 16 bytes: 13 characters and three zeros, so nothing of a longer old text
    // may remain behind the new one.
    Bytes text(16, 0);
    std::copy_n("NEW_SOUND.WAV", 13, text.begin());
    std::copy(text.begin(), text.end(), expected.begin() + static_cast<std::ptrdiff_t>(record + Parameter(74).offset));
    const Bytes after = db.Content();
    EXPECT_EQ(after, expected);
    // Nothing outside the 4381 bytes differs.
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (after[i] != db.bytes[i]) {
            EXPECT_GE(i, record);
            EXPECT_LT(i, record + RecordLength);
        }
    }
    // A temporary file left in the folder by the save would show up here.
    EXPECT_EQ(db.Files(), std::vector<std::string>{"vehicles.bin"});
}

INSTANTIATE_TEST_SUITE_P(Blocks, SaveCharacteristicWrites,
                         ::testing::Values(SaveCase{"OneCharacteristic", 1, 4381, Choice::First, 0},
                                           SaveCase{"FirstOfTwo", 2, 4421, Choice::First, 1},
                                           SaveCase{"SecondOfTwoAtB4465", 2, 4421, Choice::Second, 1},
                                           SaveCase{"SecondOfTheLastCar", 2, 5000, Choice::Second, 2}),
                         tavo::testing::CaseName{});

// What is wrong in each refused save. Some cases spoil the loaded characteristic or the typed
// values, some the file on disk, and BlockPastTheEntry spoils both in the same way; which side
// differs decides whether the refusal is about the data itself or about a change since the load.
enum class Unsafe {
    TypeZero,
    SecondOfAOneCharacteristicCar,
    WrongValue,
    BlockShorterThanARecord,
    BlockPastTheEntry,
    BlockPastTheFile,
    FirstBlockSizeChanged,
    EntrySizeChanged,
    TypeChanged,
    RecordChanged,
    MissingFile,
    RecordNotLoaded,
};

struct RefusedCase : tavo::testing::NamedCase {
    Unsafe unsafe;
    ErrorKind kind;
    Problem problem;
    std::optional<Block> block;  // the block the error names
};

class SaveCharacteristicRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(SaveCharacteristicRefuses, LeavingTheFileUnchanged)
{
    const RefusedCase& c = GetParam();
    CarSpec target = MakeCar("CAR_T", 2, 4400, 5);
    // The short block has to be in place before the database is built, so the file is malformed
    // from the start and agrees with what was loaded. 4380 is one byte less than a record.
    if (c.unsafe == Unsafe::BlockShorterThanARecord)
        target.blocks[1] = MakeBlock(4380, 6);
    std::vector<CarSpec> cars{MakeCar("CAR_A", 1), target};
    DatabaseFile db(cars);
    // The record as loaded from the second block (where it is a record long).
    const Bytes& loadedBlock = c.unsafe == Unsafe::BlockShorterThanARecord ? target.blocks[0] : target.blocks[1];
    Characteristic shown{db.Car(1), Choice::Second, 2, 4400, RecordOf(loadedBlock)};
    ValueTable values = DecodeRecord(*shown.record);
    const std::uint64_t body = BodyOffsetOf(cars, 1);
    switch (c.unsafe) {
    // The type is wrong in the loaded characteristic alone; the file still says 2. The expected
    // refusal is nevertheless an unsupported type and not a changed one.
    case Unsafe::TypeZero:
        shown.carType = 0;
        break;
    case Unsafe::SecondOfAOneCharacteristicCar:
        shown.carType = 1;
        break;
    case Unsafe::WrongValue:
        values[60] = "abc";
        break;
    case Unsafe::BlockPastTheEntry:
        // The entry holds 44 + 4400 + 4400 = 8844 bytes, and 8843 leaves the last byte of the
        // second block outside. The size is lowered in the file too, in the four bytes before the
        // body; otherwise the save would be refused as a changed entry size and not reach this
        // check.
        shown.car.entrySize -= 1;
        {
            Bytes changed = db.bytes;
            PutInt32(changed, body - 4, shown.car.entrySize);
            db.Replace(changed);
        }
        break;
    // The target is the last car and nothing follows it, so the lost byte is the last one of its
    // second block.
    case Unsafe::BlockPastTheFile: {
        Bytes cut = db.bytes;
        cut.resize(cut.size() - 1);
        db.Replace(cut);
        break;
    }
    // The loaded size says 4381 where the file has 4400. Trusting it would put the second block 19
    // bytes too early.
    case Unsafe::FirstBlockSizeChanged:
        shown.firstBlockSize = 4381;
        break;
    case Unsafe::EntrySizeChanged:
        shown.car.entrySize += 4;
        break;
    // Here the file changes and the loaded characteristic keeps type 2, the reverse of
    // SecondOfAOneCharacteristicCar, so the refusal is of the kind Changed.
    case Unsafe::TypeChanged: {
        Bytes changed = db.bytes;
        changed[body + 32] = 1;
        db.Replace(changed);
        break;
    }
    case Unsafe::RecordChanged: {
        // Another program changed one value of the characteristic since it was loaded.
        Bytes changed = db.bytes;
        // Byte 100 of the second block, which starts at 44 + 4400 = 4444. Flipping all its bits
        // makes it differ whatever it held.
        changed[body + 44 + 4400 + 100] ^= 0xFF;
        db.Replace(changed);
        values[0] = "1234";
        break;
    }
    case Unsafe::MissingFile:
        std::filesystem::remove(db.path);
        break;
    // The values were decoded from the record above, so they are still good; what is missing is
    // the record to compare the file with.
    case Unsafe::RecordNotLoaded:
        shown.record.reset();
        break;
    case Unsafe::BlockShorterThanARecord:
        break;
    }
    // Listed after the case is set up, because MissingFile has removed the database by now; the
    // comparison at the end then shows whether the refused save added or removed a file.
    const auto files = db.Files();
    const Status saved = SaveCharacteristic(DefaultFileSystem(), db.path, shown, values);
    ASSERT_FALSE(saved.ok());
    const Error& error = saved.error();
    SCOPED_TRACE(ErrorMessage(error));
    // Every refusal but the file's own failure names the car.
    const CarEntry car = db.Car(1);
    ExpectRefusal(error, c.kind, c.problem, db.path, c.kind != ErrorKind::Io ? &car : nullptr);
    EXPECT_EQ(error.block, c.block);
    switch (c.unsafe) {
    case Unsafe::TypeZero:
        EXPECT_EQ(error.value, "0");
        break;
    case Unsafe::WrongValue:
        // Rows count from 0, while the sentence shown to the user counts from 1 and calls this one
        // parameter 61.
        EXPECT_EQ(error.row, 60);
        EXPECT_EQ(error.value, "abc");
        EXPECT_EQ(error.fault, ValueFault::NotANumber);
        break;
    case Unsafe::BlockShorterThanARecord:
        EXPECT_EQ(error.size, 4380);
        break;
    case Unsafe::BlockPastTheEntry:
        EXPECT_EQ(error.size, 4400) << "the whole block must lie inside the entry";
        break;
    case Unsafe::MissingFile:
        EXPECT_EQ(error.operation, FileOperation::Open);
        break;
    default:
        break;
    }
    EXPECT_EQ(db.Files(), files);
    // Without a file there is no content to read; for the other cases db.bytes already includes
    // what the setup changed on disk.
    if (c.unsafe != Unsafe::MissingFile) {
        EXPECT_EQ(db.Content(), db.bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Unsafe, SaveCharacteristicRefuses,
    ::testing::Values(
        RefusedCase{"TypeZero", Unsafe::TypeZero, ErrorKind::Unsupported, Problem::UnsupportedCarType, std::nullopt},
        RefusedCase{"SecondOfAOneCharacteristicCar", Unsafe::SecondOfAOneCharacteristicCar, ErrorKind::Unsupported,
                    Problem::NoSecondCharacteristic, std::nullopt},
        RefusedCase{"WrongValue", Unsafe::WrongValue, ErrorKind::InvalidValue, Problem::ValueRefused, Block::Second},
        RefusedCase{"BlockShorterThanARecord", Unsafe::BlockShorterThanARecord, ErrorKind::Malformed,
                    Problem::BlockShorterThanRecord, Block::Second},
        RefusedCase{"BlockPastTheEntry", Unsafe::BlockPastTheEntry, ErrorKind::Malformed, Problem::BlockPastEntry,
                    Block::Second},
        // Cut after the load: the file no longer scans, so another program changed it.
        RefusedCase{"BlockPastTheFile", Unsafe::BlockPastTheFile, ErrorKind::Changed, Problem::IndexChanged,
                    std::nullopt},
        RefusedCase{"FirstBlockSizeChanged", Unsafe::FirstBlockSizeChanged, ErrorKind::Changed,
                    Problem::FirstBlockSizeChanged, std::nullopt},
        RefusedCase{"EntrySizeChanged", Unsafe::EntrySizeChanged, ErrorKind::Changed, Problem::EntrySizeChanged,
                    std::nullopt},
        RefusedCase{"TypeChanged", Unsafe::TypeChanged, ErrorKind::Changed, Problem::CarTypeChanged, std::nullopt},
        RefusedCase{"RecordChanged", Unsafe::RecordChanged, ErrorKind::Changed, Problem::CharacteristicChanged,
                    Block::Second},
        RefusedCase{"MissingFile", Unsafe::MissingFile, ErrorKind::Io, Problem::FileOperationFailed, std::nullopt},
        RefusedCase{"RecordNotLoaded", Unsafe::RecordNotLoaded, ErrorKind::Unsupported,
                    Problem::CharacteristicNotLoaded, Block::Second}), tavo::testing::CaseName{});

// The sentences of a refused save name the file, the car by number and name,
// and the parameter or block.
TEST(SaveCharacteristic, RefusalsSayWhereAndWhy)
{
    CarSpec target = MakeCar("CAR_T", 2, 4400, 5);
    DatabaseFile db({MakeCar("CAR_A", 1), target});
    const Characteristic shown{db.Car(1), Choice::Second, 2, 4400, RecordOf(target.blocks[1])};
    ValueTable values = DecodeRecord(*shown.record);
    values[60] = "abc";
    const Status wrong = SaveCharacteristic(DefaultFileSystem(), db.path, shown, values);
    ASSERT_FALSE(wrong.ok());
    const std::string where = "Файл «" + PathToUtf8(db.path) + "», машина № 2 «CAR_T»: ";
    EXPECT_EQ(ErrorMessage(wrong.error()), where + "параметр № 61: неправильная запись «abc». Это не число.");

    // The file and the loaded entry shrink together by one byte, so they agree and the sentence is
    // about the block, not about a change. The values passed are the unedited ones: the block is
    // refused even when no value is wrong.
    Characteristic shrunk = shown;
    shrunk.car.entrySize -= 1;
    Bytes changed = db.bytes;
    PutInt32(changed, static_cast<std::size_t>(shrunk.car.bodyOffset) - 4, shrunk.car.entrySize);
    db.Replace(changed);
    const Status past = SaveCharacteristic(DefaultFileSystem(), db.path, shrunk, DecodeRecord(*shown.record));
    ASSERT_FALSE(past.ok());
    EXPECT_EQ(ErrorMessage(past.error()), where + "второй блок характеристики (4400 байт) выходит за конец данных "
                                                  "машины; такой блок не загружается и не записывается.");
    EXPECT_EQ(db.Content(), db.bytes);
}

TEST(SaveCharacteristic, ReadOnlyDatabaseIsRefused)
{
    DatabaseFile db({MakeCar("CAR_A", 1, 4381, 3)});
    // The permissions are replaced, not added to, so the owner's right to write is gone before the
    // save starts.
    std::filesystem::permissions(db.path, std::filesystem::perms::owner_read, std::filesystem::perm_options::replace);
    const CharacteristicRecord current = RecordOf(db.cars[0].blocks[0]);
    const Characteristic shown{db.Car(0), Choice::First, 1, 0, current};
    ValueTable values = DecodeRecord(current);
    values[0] = "1234";
    const Status saved = SaveCharacteristic(DefaultFileSystem(), db.path, shown, values);
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error().kind, ErrorKind::Io);
    EXPECT_EQ(saved.error().problem, Problem::FileReadOnly);
    EXPECT_EQ(ErrorMessage(saved.error()),
              "Файл «" + PathToUtf8(db.path) + "» защищён от записи; снимите защиту и повторите.");
    EXPECT_EQ(db.Content(), db.bytes);
    // The refusal must come without leaving a half-made new file next to the database.
    EXPECT_EQ(db.Files(), std::vector<std::string>{"vehicles.bin"});
}

} // namespace
} // namespace tavo
