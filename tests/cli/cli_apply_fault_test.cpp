// SPDX-License-Identifier: GPL-3.0-or-later
// apply in this process, on a file system that fails one operation: whatever
// fails, the database is the old file or, once the new one is in place, the new.
#include "cli/commands/commands.h"

#include "tests/cli/csv_reader.h"
#include "tests/cli/csv_writer.h"
#include "tests/support/case_name.h"
#include "tests/support/database_builder.h"
#include "tests/support/fault_injection.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tavo::testing {
namespace {

using Mode = FaultInjectingFileSystem::Mode;

class ApplyFaultTest : public ::testing::TestWithParam<Named<FaultInjectingFileSystem::Mode>> {
protected:
    ApplyFaultTest()
    {
        WriteFileBytes(dir_ / "vehicles.bin", original_);
        options_.database = PathToUtf8(dir_ / "vehicles.bin");
        options_.table = PathToUtf8(dir_ / "cars.csv");
        std::ostringstream dump;
        cli::DumpOptions dumpOptions;
        dumpOptions.database = options_.database;
        EXPECT_TRUE(cli::DumpDatabase(DefaultFileSystem(), dumpOptions, dump, dump).ok());
        CsvTable records = ReadCsv(dump.str());
        records[1][3] = "777";
        records[3][80] = "changed.wav";
        const std::string table = WriteCsv(records);
        WriteFileBytes(dir_ / "cars.csv", Bytes(table.begin(), table.end()));
    }

    Status Apply(FileSystem& fs) const
    {
        std::ostringstream out;
        std::ostringstream err;
        return cli::ApplyTable(fs, options_, out, err);
    }

    TempDir dir_;
    Bytes original_ = BuildDatabase({MakeCar("CAR_A", 1), MakeCar("CAR_B", 2, 4381, 2), MakeCar("CAR_C", 1, 4500, 3)});
    cli::ApplyOptions options_;
};

TEST_P(ApplyFaultTest, AFailedOperationLeavesTheOldFileAndNoTemporaryFile)
{
    FaultInjectingFileSystem counting(DefaultFileSystem());
    ASSERT_TRUE(Apply(counting).ok());
    const Bytes changed = ReadFileBytes(dir_ / "vehicles.bin");
    ASSERT_NE(changed, original_);
    const std::uint64_t operations = counting.OperationCount();

    for (std::uint64_t k = 1; k <= operations; ++k) {
        WriteFileBytes(dir_ / "vehicles.bin", original_);
        FaultInjectingFileSystem failing(DefaultFileSystem(), k, GetParam().value);
        const Status applied = Apply(failing);
        EXPECT_FALSE(applied.ok()) << "operation " << k;
        // The last operation flushes the folder after the new file is in place.
        EXPECT_EQ(ReadFileBytes(dir_ / "vehicles.bin"), k == operations ? changed : original_) << "operation " << k;
        EXPECT_EQ(dir_.FileNames(), (std::vector<std::string>{"cars.csv", "vehicles.bin"})) << "operation " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ApplyFaultTest,
                         ::testing::Values(Named<Mode>{{"Once"}, Mode::Once}, Named<Mode>{{"FromThenOn"}, Mode::FromThenOn}),
                         CaseName{});

} // namespace
} // namespace tavo::testing
