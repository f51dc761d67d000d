// SPDX-License-Identifier: GPL-3.0-or-later
// The commands run in this process, on a file system that fails on demand: a
// read failing after the index scan cannot be caused from outside tavo-cli.
#include "cli/commands/commands.h"
#include "core/messages/error_message.h"

#include "tests/support/database_builder.h"
#include "tests/support/fault_injection.h"
#include "tests/support/temp_dir.h"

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
    // The failure is the file's: it names the file and the operation, whichever car was being read.
    const Error& error = listed.error();
    EXPECT_EQ(error.problem, Problem::FileOperationFailed) << ErrorMessage(error);
    EXPECT_EQ(error.operation, FileOperation::Read);
    EXPECT_EQ(error.file, db);
    EXPECT_EQ(ErrorMessage(error), "Не удалось прочитать файл «" + db + "»: сбой, вызванный проверкой");
    EXPECT_EQ(out.str(), "");
}

} // namespace
} // namespace tavo::testing
