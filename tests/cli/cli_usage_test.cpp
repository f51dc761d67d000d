// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/cli_fixture.h"
#include "tests/support/case_name.h"

namespace tavo::testing {
namespace {

// The parameter is a whole command line without the program's name, in which an argument "DB"
// stands for the database's path.
class CliUsageTest : public CliTest, public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(CliUsageTest, ExitsTwoWithTheUsageOnStderrAndWritesNothing)
{
    std::vector<std::string> args = GetParam();
    for (std::string& arg : args)
        if (arg == "DB")
            arg = Db();
    const CliRun run = RunTavoCli(args);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find("Запуск:"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(FileBytes(), original_);
    EXPECT_EQ(dir_.FileNames(), std::vector<std::string>{"vehicles.bin"});
}

// Rows 0 and 101 lie just outside the accepted 1 to 100. In "1=5 x=5" a good assignment comes
// before the malformed one, so the arguments must be checked to the end before a write. "15" has
// no equals sign. Several lines use options that exist but do not fit together or do not fit the
// command, such as --patch with --json, or --patch when two cars of one database are compared.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, CliUsageTest,
    ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{"frobnicate"},
                      std::vector<std::string>{"list"}, std::vector<std::string>{"list", "DB", "--bogus"},
                      std::vector<std::string>{"show", "DB"}, std::vector<std::string>{"set", "DB", "1"},
                      std::vector<std::string>{"set", "DB", "1", "0=5"},
                      std::vector<std::string>{"set", "DB", "1", "101=5"},
                      std::vector<std::string>{"set", "DB", "1", "1=5", "x=5"},
                      std::vector<std::string>{"set", "DB", "1", "15"},
                      std::vector<std::string>{"dump", "DB", "--format", "xml"},
                      std::vector<std::string>{"diff", "DB"},
                      std::vector<std::string>{"diff", "DB", "DB", "--second1"},  // a flag of the comparison of two cars
                      std::vector<std::string>{"diff", "DB", "1", "2", "3"},
                      std::vector<std::string>{"apply", "DB"},
                      std::vector<std::string>{"apply", "DB", "DB", "--encoding", "latin-1"},
                      std::vector<std::string>{"apply", "DB", "DB", "--prefer", "a"},
                      std::vector<std::string>{"diff", "DB", "DB", "--patch", "--json"},
                      std::vector<std::string>{"diff", "DB", "1", "2", "--patch"},
                      std::vector<std::string>{"merge", "DB", "DB", "DB"},
                      std::vector<std::string>{"merge", "DB", "DB", "DB", "-o", "out.bin", "--prefer", "c"},
                      std::vector<std::string>{"make-names", "DB"},
                      std::vector<std::string>{"export", "DB", "1"},
                      std::vector<std::string>{"sample", "DB", "--cars", "-1"},
                      std::vector<std::string>{"sample", "DB", "--cars", "40000"},
                      std::vector<std::string>{"engine", "DB"}, std::vector<std::string>{"stats"}));

// A path that begins with a slash is a path on every platform, never an option
// written the Windows way ("/json" for "--json").
class CliSlashPathTest : public ::testing::TestWithParam<Named<std::string>> {};

TEST_P(CliSlashPathTest, IsTakenAsTheDatabase)
{
    const std::string& path = GetParam().value;
    const CliRun run = RunTavoCli({"list", path});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("Не удалось открыть файл «" + path + "»: файл или папка не найдены"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("Запуск:"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(Paths, CliSlashPathTest,
                         ::testing::Values(Named<std::string>{{"json"}, "/json"},
                                           Named<std::string>{{"GameFolder"}, "/Games/Mafia-TAVO-test/vehicles.bin"}),
                         CaseName{});

class CliHelpTest : public ::testing::TestWithParam<Named<std::string>> {};

TEST_P(CliHelpTest, EveryCommandHasHelp)
{
    const std::string& command = GetParam().value;
    const CliRun run = RunTavoCli({command, "--help"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Запуск: tavo-cli " + command), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Commands, CliHelpTest,
                         ::testing::ValuesIn(NameValues<std::string>({"list", "show", "set", "export", "import",
                                                                      "add-second", "dump", "diff", "apply", "merge",
                                                                      "make-names", "sample", "engine", "stats"},
                                                                     WordName)),
                         CaseName{});

TEST(CliHelp, TheProgramHelpNamesTheExitStatuses)
{
    const CliRun run = RunTavoCli({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("Код выхода"), std::string::npos);
}

class CliDamagedDatabaseTest : public CliTest, public ::testing::WithParamInterface<std::vector<std::string>> {};

// A chain of entries that runs past the end of the file.
TEST_P(CliDamagedDatabaseTest, ExitsOneWithTheFilesNameOnStderrAndLeavesItAlone)
{
    // The first 7000 bytes keep car 1 readable and end inside the entry of car 2, as the refusal
    // expected below shows.
    const Bytes damaged(original_.begin(), original_.begin() + 7000);
    WriteFileBytes(database_, damaged);
    std::vector<std::string> args = GetParam();
    for (std::string& arg : args)
        if (arg == "DB")
            arg = Db();
    const CliRun run = RunTavoCli(args);
    // Car № 2 runs past the end; the scan has not read its name and names the car before it.
    const std::size_t body = BodyOffsetOf(cars_, 1);
    ExpectRefusal(run, Error(Problem::EntryPastEndOfFile)
                           .InFile(Db())
                           .OfCar(CarRef{1, {}, "CAR_A"})
                           .Sized(GetInt32(original_, body - 4))
                           .Against(static_cast<std::int64_t>(damaged.size() - body)));
    // rfind with position 0 can match only at the start of the text, so this checks a prefix. The
    // message gives car index 1 as № 2.
    EXPECT_EQ(run.err.rfind("tavo-cli: Файл «" + Db() + "», машина № 2 (после машины «CAR_A»): ", 0), 0u) << run.err;
    // One newline means the refusal is a single line, with no usage text or second message after
    // it.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(FileBytes(), damaged);
}

// Reading and writing commands are both listed, since the damage must stop them alike. For "diff
// DB DB" and "apply DB DB" both arguments become the damaged file.
INSTANTIATE_TEST_SUITE_P(Commands, CliDamagedDatabaseTest,
                         ::testing::Values(std::vector<std::string>{"list", "DB"},
                                           std::vector<std::string>{"show", "DB", "1"},
                                           std::vector<std::string>{"set", "DB", "1", "1=1"},
                                           std::vector<std::string>{"add-second", "DB", "1"},
                                           std::vector<std::string>{"dump", "DB", "--format", "json"},
                                           std::vector<std::string>{"diff", "DB", "DB"},
                                           std::vector<std::string>{"diff", "DB", "1", "2"},
                                           std::vector<std::string>{"apply", "DB", "DB"},
                                           std::vector<std::string>{"engine", "DB", "1"},
                                           std::vector<std::string>{"stats", "DB"}));

class CliDamagedSecondBlockTest : public CliTest, public ::testing::WithParamInterface<std::vector<std::string>> {};

// The sentence names the file the user gave, not a default name, and the car.
TEST_P(CliDamagedSecondBlockTest, TheRefusalNamesTheRealFile)
{
    // The car specification is changed before the database is built, so the chain of entries stays
    // intact and the block's length is the one thing wrong.
    cars_[1].blocks[1] = MakeBlock(100, 22);  // shorter than a record
    // The damaged file gets a name other than the fixture's vehicles.bin, which still lies in the
    // same folder. A message that fell back on the usual name would therefore be caught below.
    const std::string db = InDir("s1.bin");
    const Bytes damaged = BuildDatabase(cars_);
    WriteFileBytes(db, damaged);
    std::vector<std::string> args = GetParam();
    for (std::string& arg : args)
        if (arg == "DB")
            arg = db;
    const CliRun run = RunTavoCli(args);
    ExpectRefusal(run, Error(Problem::BlockShorterThanRecord)
                           .InFile(db)
                           .OfCar(CarNumber(2, "CAR_B"))
                           .InBlock(Block::Second)
                           .Sized(100));
    EXPECT_EQ(run.err.rfind("tavo-cli: " + AboutCar(db, 2, "CAR_B") + "второй блок характеристики (100 байт)", 0), 0u)
        << run.err;
    EXPECT_EQ(run.err.find("vehicles.bin"), std::string::npos) << run.err;
    EXPECT_EQ(ReadFileBytes(db), damaged);
}

// show and set are pointed at the damaged block with --second, while dump and diff must come upon
// it without being told.
INSTANTIATE_TEST_SUITE_P(Commands, CliDamagedSecondBlockTest,
                         ::testing::Values(std::vector<std::string>{"show", "DB", "2", "--second"},
                                           std::vector<std::string>{"set", "DB", "2", "--second", "1=1"},
                                           std::vector<std::string>{"dump", "DB"},
                                           std::vector<std::string>{"diff", "DB", "DB"}));

TEST_F(CliTest, AMissingDatabaseExitsOneNamingIt)
{
    const std::string missing = InDir("missing.bin");
    // The check below stops at the colon after the name and leaves the system's reason open.
    const CliRun run = RunTavoCli({"list", missing});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("tavo-cli: Не удалось открыть файл «" + missing + "»: ", 0), 0u) << run.err;
}

} // namespace
} // namespace tavo::testing
