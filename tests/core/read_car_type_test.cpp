// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/database/car_database.h"
#include "core/messages/error_message.h"

#include "tests/core/command_fixture.h"

#include <gtest/gtest.h>

namespace tavo {
namespace {

using namespace tavo::testing;

// ReadCarType gets a car's type without loading its characteristic, so it also works where the
// record is too short to load. The tests call it on a source in memory and on a path, and check
// that a type byte beyond the end is reported as a malformed file, a missing file as an I/O error.
TEST(ReadCarType, ReadsTheLowestTypeByteOfACarWhoseRecordCannotBeLoaded)
{
    CarSpec car = MakeCar("SHORT", 2, 1000, 4);
    // Only the lowest byte is 2; read as a whole, the field would give another number.
    car.typeField = 0xFFFFFF02u;
    const std::vector<CarSpec> cars{MakeCar("CAR_A", 1), car};
    const Bytes bytes = BuildDatabase(cars);
    MemorySource source(bytes);
    // Makes sure that the record really cannot be loaded; otherwise the test would prove nothing.
    ASSERT_FALSE(LoadCharacteristic(source, "vehicles.bin", EntryOf(cars, bytes, 1), CharacteristicChoice::First).ok());
    auto type = ReadCarType(source, "vehicles.bin", EntryOf(cars, bytes, 1));
    ASSERT_TRUE(type.ok()) << ErrorMessage(type.error());
    EXPECT_EQ(*type, 2);
}

TEST(ReadCarType, RefusesATypeBytePastTheEndOfTheFile)
{
    const std::vector<CarSpec> cars{MakeCar("CAR_A", 1)};
    Bytes bytes = BuildDatabase(cars);
    // Taken from the complete file, before the cut below.
    const CarEntry entry = EntryOf(cars, bytes, 0);
    // Leaves 32 bytes of the car's body, which end before the type byte.
    bytes.resize(BodyOffsetOf(cars, 0) + 32);
    MemorySource source(bytes);
    auto type = ReadCarType(source, "db.bin", entry);
    ASSERT_FALSE(type.ok());
    EXPECT_EQ(type.error().kind, ErrorKind::Malformed);
    EXPECT_EQ(type.error().problem, Problem::TypeFieldPastEndOfFile);
    EXPECT_EQ(type.error().file, "db.bin");
    ASSERT_TRUE(type.error().car.has_value());
    EXPECT_EQ(type.error().car->name, "CAR_A");
    EXPECT_EQ(ErrorMessage(type.error()),
              "Файл «db.bin», машина № 1 «CAR_A»: поле типа машины лежит за концом файла (файл обрезан).");
}

TEST(ReadCarType, ReadsFromDiskAndClosesTheFile)
{
    DatabaseFile db({MakeCar("CAR_A", 1, 4381, 11), MakeCar("CAR_B", 2, 4400, 12)});
    auto type = ReadCarType(DefaultFileSystem(), db.path, db.Car(1));
    ASSERT_TRUE(type.ok()) << ErrorMessage(type.error());
    EXPECT_EQ(*type, 2);
    std::filesystem::remove(db.path);  // closed again: it can be removed at once
    auto missing = ReadCarType(DefaultFileSystem(), db.path, db.Car(1));
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().kind, ErrorKind::Io);
    EXPECT_EQ(missing.error().file, PathToUtf8(db.path));
}

} // namespace
} // namespace tavo
