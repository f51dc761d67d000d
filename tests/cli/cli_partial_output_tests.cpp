// The commands run in this process, on a file system that fails on demand: a
// read failing after the index scan cannot be caused from outside tavo-cli.
#include "cli/commands.h"

#include "support/fault_injection.h"
#include "support/database_builder.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tavo::testing {
namespace {

TEST(CliListJson, AReadFailingAfterTheScanLeavesNoUnfinishedDocument)
{
    const TempDir dir;
    const std::string db = PathToUtf8(dir / "vehicles.bin");
    WriteFileBytes(dir / "vehicles.bin",
                   BuildDatabase({MakeCar("CAR_A", 1), MakeCar("CAR_B", 2, 4381, 2), MakeCar("CAR_C", 1, 4381, 3)}));
    FaultInjectingFileSystem counting(DefaultFileSystem());
    std::ostringstream whole;
    ASSERT_TRUE(cli::ListCars(counting, db, true, whole).ok());
    ASSERT_NE(whole.str(), "");

    // The last operation reads the block size of the last car.
    FaultInjectingFileSystem failing(DefaultFileSystem(), counting.OperationCount());
    std::ostringstream out;
    const Status listed = cli::ListCars(failing, db, true, out);
    ASSERT_FALSE(listed.ok());
    EXPECT_EQ(failing.FailuresInjected(), 1u);
    EXPECT_NE(listed.error().message.find(db + ": car 3 CAR_C"), std::string::npos) << listed.error().message;
    EXPECT_EQ(out.str(), "");
}

} // namespace
} // namespace tavo::testing
