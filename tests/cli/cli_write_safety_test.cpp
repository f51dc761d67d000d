// SPDX-License-Identifier: GPL-3.0-or-later
// What the writing commands do for the user's file besides writing it: a
// backup on request, a word about hard links, no write where no byte changes,
// and a refusal of a file this user may not write.
#include "tests/cli/cli_fixture.h"

#include "core/io/file_system.h"
#include "tests/support/case_name.h"

#include <cstdlib>
#include <filesystem>
#include <functional>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tavo::testing {
namespace {

namespace stdfs = std::filesystem;

// A writing command on the fixture's database, given the database and a folder for its other files.
struct WritingCase : tavo::testing::NamedCase {
    std::function<std::vector<std::string>(const std::string& db, const std::string& folder)> args;
};

// Each command changes car 1 in a way that alters the file's bytes. The tests below depend on
// that, as they expect FileBytes() to differ from original_ after a successful run.
const WritingCase WritingCommands[] = {
    {"Set", [](const std::string& db, const std::string&) { return std::vector<std::string>{"set", db, "1", "1=1300"}; }},
    {"Apply",
     [](const std::string& db, const std::string& folder) {
         // The table names car 1 by position and name and carries a single row, the same change
         // that the Set case makes.
         const std::string table = folder + "/cars.json";
         const std::string text = R"([{"position": 1, "name": "CAR_A", "characteristics": [)"
                                  R"({"characteristic": 1, "parameters": [{"row": 1, "value": "1300"}]}]}])";
         WriteFileBytes(PathFromUtf8(table), Bytes(text.begin(), text.end()));
         return std::vector<std::string>{"apply", db, table};
     }},
    {"Import",
     [](const std::string& db, const std::string& folder) {
         // The characteristic comes from car 3 and goes into car 1, so the import brings in other
         // content than the car has.
         const std::string tavc = folder + "/car.tavc";
         EXPECT_EQ(RunTavoCli({"export", db, "3", tavc}).status, 0);
         return std::vector<std::string>{"import", db, "1", tavc};
     }},
    {"AddSecond", [](const std::string& db, const std::string&) { return std::vector<std::string>{"add-second", db, "1"}; }},
    {"ApplyPatch",
     [](const std::string& db, const std::string& folder) {
         // The patch is made from a changed copy, so the database is still untouched when the
         // command under test starts. diff writes the patch to standard output, and its bytes are
         // saved as they came.
         const std::string mod = folder + "/mod.bin";
         stdfs::copy_file(PathFromUtf8(db), PathFromUtf8(mod));
         EXPECT_EQ(RunTavoCli({"set", mod, "1", "1=1300"}).status, 0);
         const CliRun patch = RunTavoCli({"diff", db, mod, "--patch"});
         EXPECT_EQ(patch.status, 0) << patch.err;
         const std::string file = folder + "/mod.tavopatch";
         WriteFileBytes(PathFromUtf8(file), Bytes(patch.out.begin(), patch.out.end()));
         return std::vector<std::string>{"apply", db, file};
     }},
};

class CliWritingCommand : public CliTest, public ::testing::WithParamInterface<WritingCase> {
protected:
    // Prepares the case's files first and then runs its command, with `extra` placed behind the
    // command's own arguments.
    CliRun Run(const std::vector<std::string>& extra = {})
    {
        std::vector<std::string> args = GetParam().args(Db(), PathToUtf8(dir_.path()));
        args.insert(args.end(), extra.begin(), extra.end());
        return RunTavoCli(args);
    }
    stdfs::path Backup() const { return dir_ / "vehicles.bin.bak"; }
};

TEST_P(CliWritingCommand, WithBackupKeepsTheDatabaseAsItWasBesideIt)
{
    WriteFileBytes(Backup(), Bytes{1, 2, 3});  // an older backup, replaced
    const CliRun run = Run({"--backup"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(FileBytes(), original_);
    // Comparing with original_ shows two things: the three bytes of the older backup are gone, and
    // the copy holds the content from before the write.
    EXPECT_EQ(ReadFileBytes(Backup()), original_);
}

TEST_P(CliWritingCommand, WithoutBackupKeepsNone)
{
    const CliRun run = Run();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(FileBytes(), original_);
    EXPECT_FALSE(stdfs::exists(Backup()));
}

TEST_P(CliWritingCommand, SaysWhenTheFileHasOtherNamesThatKeepTheOldContent)
{
    // The second name shares the file's content until the command runs. Writing puts a new file
    // under the database's name, so the other name must still give the old bytes at the end.
    const stdfs::path other = dir_ / "other-name.bin";
    stdfs::create_hard_link(database_, other);
    // The warning rests on the system's count of names, which some Wine versions do not keep.
    if (DefaultFileSystem().Inspect(database_)->links == 1)
        GTEST_SKIP() << "this system counts no hard links";
    const CliRun run = Run();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "tavo-cli: у файла «" + Db() +
                           "» есть и другие имена (жёстких ссылок: 2); новое содержимое получит только это имя, под "
                           "остальными останется прежнее.\n");
    EXPECT_NE(FileBytes(), original_);
    EXPECT_EQ(ReadFileBytes(other), original_);
}

#ifndef _WIN32
// As root, run as user nobody in a folder everyone may write: root's 0644 file
// could be replaced by a rename, but nobody may not write it.
TEST_P(CliWritingCommand, RefusesAFileThisUserMayNotWrite)
{
    // Changing to another user needs root, and a nonzero result from the shell means setpriv was
    // not found.
    if (::geteuid() != 0 || std::system("command -v setpriv >/dev/null") != 0)
        GTEST_SKIP() << "needs root and setpriv to act as another user";
    // With the folder open to all, creating and renaming files in it would succeed for nobody. The
    // file's own mode is then the one thing that can lead to the refusal.
    stdfs::permissions(dir_.path(), stdfs::perms::all, stdfs::perm_options::replace);
    // Called as root and before the names are listed, so the case's side files are already part of
    // `names`. The comparison at the end then shows a leftover temporary file or backup.
    std::vector<std::string> args = GetParam().args(Db(), PathToUtf8(dir_.path()));
    const auto names = dir_.FileNames();
    const CliRun run = RunTavoCliAsNobody(args);
    ExpectRefusal(run, Error(Problem::FileReadOnly).InFile(Db()));
    EXPECT_EQ(FileBytes(), original_);
    EXPECT_EQ(dir_.FileNames(), names);
}
#endif

INSTANTIATE_TEST_SUITE_P(Commands, CliWritingCommand, ::testing::ValuesIn(WritingCommands), tavo::testing::CaseName{});

// A command whose result is the file's bytes writes nothing: the file stays the
// same file, unwritten, keeps all its names, and no backup is made.
struct UnchangedCase : tavo::testing::NamedCase {
    std::function<std::vector<std::string>(const std::string& db, const std::string& folder)> args;
};

class CliCommandChangingNoByte : public CliTest, public ::testing::WithParamInterface<UnchangedCase> {};

TEST_P(CliCommandChangingNoByte, LeavesTheFileUnwritten)
{
    // The preparing commands run before the state is recorded, and so does the linking, because a
    // new link changes the file's own data. What differs later is then due to the command under
    // test.
    const std::vector<std::string> args = GetParam().args(Db(), PathToUtf8(dir_.path()));
    stdfs::create_hard_link(database_, dir_ / "other-name.bin");
    const auto before = DefaultFileSystem().Inspect(database_);
    ASSERT_TRUE(before.ok());
    std::vector<std::string> withBackup = args;
    withBackup.push_back("--backup");
    const CliRun run = RunTavoCli(withBackup);
    ASSERT_EQ(run.status, 0) << run.err;
    // The file has two names at this point, so silence shows that the warning belongs to an actual
    // write and not to the mere existence of links.
    EXPECT_EQ(run.err, "") << "nothing is written, so nothing is said about links";
    const auto after = DefaultFileSystem().Inspect(database_);
    ASSERT_TRUE(after.ok());
    // The two checks cover both ways of writing: a new file put under the name would change the
    // identity, and a write in place would change the time.
    EXPECT_EQ(after->identity, before->identity);
    EXPECT_EQ(after->modified, before->modified);
    EXPECT_EQ(FileBytes(), original_);
    EXPECT_FALSE(stdfs::exists(dir_ / "vehicles.bin.bak"));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CliCommandChangingNoByte,
    ::testing::Values(UnchangedCase{"SetOfTheStoredValue",
                                    [](const std::string& db, const std::string&) {
                                        const CliRun shown = RunTavoCli({"show", db, "1"});
                                        const std::string row = "1\tВес\t";
                                        const std::string value =
                                            shown.out.substr(row.size(), shown.out.find('\n') - row.size());
                                        return std::vector<std::string>{"set", db, "1", "1=" + value};
                                    }},
                      UnchangedCase{"ImportOfTheCarsOwnCharacteristic",
                                    [](const std::string& db, const std::string& folder) {
                                        const std::string tavc = folder + "/own.tavc";
                                        EXPECT_EQ(RunTavoCli({"export", db, "2", "--second", tavc}).status, 0);
                                        return std::vector<std::string>{"import", db, "2", "--second", tavc};
                                    }}), tavo::testing::CaseName{});

#ifndef _WIN32
// Every command that writes a path the user names refuses a FIFO or a socket
// there as set refuses one, and leaves it as it was: replaced by a regular
// file, a FIFO another program reads from (or, for root, /dev/null) would be
// gone. Devices are left to the core's test of the file's kind.
struct SpecialTargetCase {
    const char* name;
    std::function<std::vector<std::string>(const std::string& db, const std::string& folder, const std::string& target)>
        args;
    const char* sentence;  // how the command names its failure
};

void PrintTo(const SpecialTargetCase& c, std::ostream* out)
{
    *out << c.name;
}

class CliSpecialTarget : public CliTest, public ::testing::WithParamInterface<SpecialTargetCase> {};

TEST_P(CliSpecialTarget, IsRefusedAsNoRegularFileAndLeftAsItWas)
{
    const stdfs::path fifo = dir_ / "target";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    const std::string target = PathToUtf8(fifo);
    const CliRun run = RunTavoCli(GetParam().args(Db(), PathToUtf8(dir_.path()), target));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, std::string("tavo-cli: ") + GetParam().sentence + " «" + target + "»: это не обычный файл\n");
    EXPECT_EQ(stdfs::symlink_status(fifo).type(), stdfs::file_type::fifo);
    EXPECT_EQ(FileBytes(), original_);
    EXPECT_EQ(dir_.FileNames(), (std::vector<std::string>{"target", "vehicles.bin"})) << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CliSpecialTarget,
    ::testing::Values(
        SpecialTargetCase{"Set", [](const std::string&, const std::string&, const std::string& target) {
                              return std::vector<std::string>{"set", target, "1", "1=1300"};
                          }, "Не удалось открыть файл"},
        SpecialTargetCase{"Export", [](const std::string& db, const std::string&, const std::string& target) {
                              return std::vector<std::string>{"export", db, "1", target};
                          }, "Не удалось записать файл"},
        SpecialTargetCase{"MergeOut", [](const std::string& db, const std::string&, const std::string& target) {
                              return std::vector<std::string>{"merge", db, db, db, "-o", target};
                          }, "Не удалось записать файл"}),
    [](const auto& info) { return std::string(info.param.name); });
#endif

} // namespace
} // namespace tavo::testing
