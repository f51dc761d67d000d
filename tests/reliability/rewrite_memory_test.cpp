// SPDX-License-Identifier: GPL-3.0-or-later
// The rewrite of vehicles.bin streams the file through one bounded buffer: the
// memory that import and add-second take does not grow with the database.
#include "tests/reliability/allocation_meter.h"

#include "core/database/car_database.h"
#include "core/database/car_index.h"
#include "core/database/characteristic_file.h"
#include "core/database/second_characteristic.h"
#include "core/io/file_system.h"
#include "core/messages/error_message.h"
#include "tests/support/case_name.h"
#include "tests/support/database_builder.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tavo::testing {
namespace {

// Far below either database, a little above the rewrite's buffer and the small files read whole.
constexpr std::size_t MemoryLimit = std::size_t{4} << 20;

// A database of about `megabytes` MB of record-sized one-characteristic cars.
std::vector<CarSpec> CarsOfAbout(std::size_t megabytes)
{
    const std::size_t count = (megabytes << 20) / (RecordLength + 44);
    std::vector<CarSpec> cars;
    cars.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        cars.push_back(MakeCar("CAR_" + std::to_string(k), 1, RecordLength, static_cast<std::uint32_t>(k)));
    }
    return cars;
}

// The database's size in megabytes.
class RewriteMemory : public ::testing::TestWithParam<Named<std::size_t>> {};

TEST_P(RewriteMemory, ImportAndAddSecondStayBelowAFewMegabytes)
{
    TempDir dir;
    const auto database = dir / "vehicles.bin";
    const auto tavc = dir / "car.tavc";
    const std::size_t megabytes = GetParam().value;
    const std::vector<CarSpec> cars = CarsOfAbout(megabytes);
    WriteFileBytes(database, BuildDatabase(cars));
    const std::uintmax_t size = std::filesystem::file_size(database);
    ASSERT_GE(size, (megabytes - 1) << 20);

    Result<CarIndex> index = BuildCarIndex(DefaultFileSystem(), database);
    ASSERT_TRUE(index.ok()) << ErrorMessage(index.error());
    const std::size_t middle = cars.size() / 2;
    const auto shown = [&](std::size_t k) {
        return Characteristic{index->cars[k], CharacteristicChoice::First, OneCharacteristic, 0, std::nullopt};
    };
    ASSERT_TRUE(ExportCharacteristic(DefaultFileSystem(), database, shown(0), tavc).ok());
    {
        const AllocationMeter meter;
        const Status imported = ImportCharacteristic(DefaultFileSystem(), database, shown(middle), tavc);
        ASSERT_TRUE(imported.ok()) << ErrorMessage(imported.error());
        EXPECT_LT(meter.PeakBytes(), MemoryLimit) << "import into a database of " << size << " bytes";
    }

    index = BuildCarIndex(DefaultFileSystem(), database);
    ASSERT_TRUE(index.ok()) << ErrorMessage(index.error());
    {
        const AllocationMeter meter;
        const Status added = AddSecondCharacteristic(DefaultFileSystem(), database, index->cars[middle]);
        ASSERT_TRUE(added.ok()) << ErrorMessage(added.error());
        EXPECT_LT(meter.PeakBytes(), MemoryLimit) << "add-second in a database of " << size << " bytes";
    }
    // Both commands did their work: the car now has two blocks.
    EXPECT_EQ(std::filesystem::file_size(database), size + RecordLength + 4);
}

INSTANTIATE_TEST_SUITE_P(Databases, RewriteMemory,
                         ::testing::Values(Named<std::size_t>{{"8MB"}, 8}, Named<std::size_t>{{"32MB"}, 32}), CaseName{});

} // namespace
} // namespace tavo::testing
