// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/cli_fixture.h"

#include "core/database/car_index.h"
#include "core/io/file_system.h"
#include "tests/support/case_name.h"

namespace tavo::testing {
namespace {

// Checks moving a characteristic between a database and a file of its own with export and import,
// and duplicating one inside the database with add-second. The parameterized tests run for each
// characteristic of the fixture's three cars: one compares the exported bytes with a layout built
// by hand, the other imports the export back into its place and expects an identical database. The
// remaining tests cover import into a different car, the copy made by add-second, and refusals,
// after which the database must hold its original bytes.
struct Characteristic {
    std::size_t car;
    std::size_t block;
};

class CliExchangeTest : public CliTest, public ::testing::WithParamInterface<tavo::testing::NamedRow<Characteristic>> {
protected:
    // The car index becomes a position from 1. --second goes after the file name here, while the
    // tests below put it before, so both orders are used.
    std::vector<std::string> Args(const std::string& command, const std::string& file) const
    {
        std::vector<std::string> args{command, Db(), std::to_string(GetParam().car + 1), file};
        if (GetParam().block == 1)
            args.push_back("--second");
        return args;
    }
};


std::vector<tavo::testing::NamedRow<Characteristic>> Characteristics(std::initializer_list<Characteristic> rows)
{
    return tavo::testing::NameRows(rows, [](const Characteristic& c) {
        return "car " + std::to_string(c.car + 1) + " block " + std::to_string(c.block + 1);
    });
}
TEST_P(CliExchangeTest, ExportWritesTheBlockInTheOneCharacteristicForm)
{
    const std::string out = InDir("out.tavc");
    WriteFileBytes(out, Bytes(20000, 0xEE));  // a longer old file leaves nothing behind
    const CliRun run = RunTavoCli(Args("export", out));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(FileBytes(), original_);

    const Bytes& block = cars_[GetParam().car].blocks[GetParam().block];
    Bytes expected{'T', 'A', 'V', 'O', 0x6C, 0xC6, 0xFA, 0x44};
    expected.resize(20);
    PutInt32(expected, 8, static_cast<std::int32_t>(block.size() + 40));
    PutInt32(expected, 12, 1);
    PutInt32(expected, 16, static_cast<std::int32_t>(block.size()));
    expected.insert(expected.end(), block.begin(), block.end());
    EXPECT_EQ(ReadFileBytes(out), expected);
}

TEST_P(CliExchangeTest, ExportThenImportIntoTheSameCarLeavesTheFileByteIdentical)
{
    const std::string file = InDir("same.tavc");
    ASSERT_EQ(RunTavoCli(Args("export", file)).status, 0);
    const CliRun run = RunTavoCli(Args("import", file));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(FileBytes(), original_);
    // Just these two names may remain, so a temporary or backup file left in the directory by
    // either command fails the test.
    EXPECT_EQ(dir_.FileNames(), (std::vector<std::string>{"same.tavc", "vehicles.bin"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, CliExchangeTest,
                         ::testing::ValuesIn(Characteristics({{0, 0}, {1, 0}, {1, 1},
                                                              {2, 0}})));

TEST_F(CliTest, ImportPutsAnotherCarsBlockInPlaceAndTheFollowingCarsStay)
{
    const std::string file = InDir("b2.tavc");
    ASSERT_EQ(RunTavoCli({"export", Db(), "CAR_B", "--second", file}).status, 0);
    // Taken before the import, because a change to CAR_A's block must not disturb the cars stored
    // after it.
    const std::string lastCarBefore = RunTavoCli({"show", Db(), "3"}).out;
    const CliRun run = RunTavoCli({"import", Db(), "CAR_A", file});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(RunTavoCli({"show", Db(), "CAR_A"}).out, ShowText(ValuesOf(1, 1)));
    EXPECT_EQ(RunTavoCli({"show", Db(), "3"}).out, lastCarBefore);
    // CAR_A still has one characteristic: import replaces the chosen block and does not add a
    // second, even though the data came from CAR_B's second one.
    EXPECT_EQ(RunTavoCli({"list", Db()}).out, "1\t1\tCAR_A\n2\t2\tCAR_B\n3\t1\tЖигули\n");
}

TEST_F(CliTest, ImportOfAFileThatIsNoCharacteristicFileIsRefused)
{
    const std::string file = InDir("junk.tavc");
    // An exported file begins with TAVO, which these bytes do not. The refusal must name the
    // imported file and not the database.
    WriteFileBytes(file, Bytes(100, 'x'));
    const CliRun run = RunTavoCli({"import", Db(), "1", file});
    ExpectRefusal(run, Error(Problem::NotACharacteristicFile).InFile(file));
    EXPECT_NE(run.err.find(file), std::string::npos) << run.err;
    EXPECT_EQ(FileBytes(), original_);
}

TEST_F(CliTest, ImportOfAMissingFileExitsOneNamingIt)
{
    const std::string file = InDir("missing.tavc");
    const CliRun run = RunTavoCli({"import", Db(), "1", file});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(file), std::string::npos) << run.err;
    EXPECT_EQ(FileBytes(), original_);
}

TEST_F(CliTest, ExportNeverOverwritesTheDatabaseItself)
{
    // The database is its own destination here; writing a single characteristic over it would lose
    // all the cars.
    const CliRun run = RunTavoCli({"export", Db(), "1", Db()});
    ExpectRefusal(run, Error(Problem::ExportOntoDatabase).InFile(Db()));
    EXPECT_EQ(FileBytes(), original_);
}

TEST_F(CliTest, AddSecondCopiesTheFirstCharacteristic)
{
    const CliRun run = RunTavoCli({"add-second", Db(), "Жигули"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Bytes file = FileBytes();
    // The growth is exact: one more copy of the block and 4 bytes, with nothing else added.
    EXPECT_EQ(file.size(), original_.size() + cars_[2].blocks[0].size() + 4);
    EXPECT_EQ(RunTavoCli({"list", Db()}).out, "1\t1\tCAR_A\n2\t2\tCAR_B\n3\t2\tЖигули\n");
    EXPECT_EQ(RunTavoCli({"show", Db(), "3", "--second"}).out, ShowText(ValuesOf(2, 0)));

    const std::string first = InDir("first.tavc");
    const std::string second = InDir("second.tavc");
    ASSERT_EQ(RunTavoCli({"export", Db(), "3", first}).status, 0);
    ASSERT_EQ(RunTavoCli({"export", Db(), "3", "--second", second}).status, 0);
    // Comparing the two exports covers every byte of the blocks, beyond the parameter values that
    // show prints.
    EXPECT_EQ(ReadFileBytes(first), ReadFileBytes(second));
}

TEST_F(CliTest, AddSecondOnATwoCharacteristicCarIsRefused)
{
    const CliRun run = RunTavoCli({"add-second", Db(), "CAR_B"});
    ExpectRefusal(run, Error(Problem::AlreadyTwoCharacteristics).InFile(Db()).OfCar(CarNumber(2, "CAR_B")));
    EXPECT_NE(run.err.find(AboutCar(Db(), 2, "CAR_B") + "у машины уже две характеристики."), std::string::npos)
        << run.err;
    EXPECT_EQ(FileBytes(), original_);
}

} // namespace
} // namespace tavo::testing
