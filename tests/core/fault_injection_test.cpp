// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/fault_injection.h"

#include "core/database/car_database.h"
#include "core/database/characteristic_file.h"
#include "core/database/edit_batch.h"
#include "core/database/second_characteristic.h"
#include "core/messages/error_message.h"
#include "core/names/label_table.h"
#include "core/table/csv_dump.h"
#include "tests/core/command_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/other_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace tavo {
namespace {

using namespace tavo::testing;
using Mode = FaultInjectingFileSystem::Mode;

// open, read, close of one file, then create, write, sync, close of another:
// seven operations. Returns the index (1-based) of the first that failed, 0 if none.
int RunSevenOperations(FileSystem& fs, const TempDir& dir, int& failures)
{
    // The caller's counter is reset here, so its earlier value does not matter. It counts failures
    // seen by the caller, to be compared with those the file system says it injected.
    failures = 0;
    int first = 0;
    int index = 0;
    // Records one result. The index goes up before the test, so it is the number of the operation
    // just made, counted from 1, and first keeps the earliest failure while later ones merely add
    // to failures.
    auto note = [&](bool ok) {
        ++index;
        if (!ok) {
            ++failures;
            if (first == 0)
                first = index;
        }
    };
    auto in = fs.OpenForReading(dir / "in.bin");
    note(in.ok());
    // As long as in.bin, which the callers fill with four bytes. The read fills it and the write
    // below sends it out, so a run without failures copies the file.
    Bytes buffer(4);
    if (in.ok()) {
        // A failed read does not stop the close, so the close is still made and counted as
        // operation 3.
        note((*in)->ReadAt(0, buffer).ok());
        note((*in)->Close().ok());
    } else {
        // Without an open file there is nothing to read or close. Their two numbers are skipped so
        // that the create remains number 4.
        index += 2;
    }
    auto out = fs.CreateNew(dir / "out.bin");
    note(out.ok());
    if (out.ok()) {
        // Write, sync and close are made one after another whatever the earlier ones returned.
        // This is why a failure from operation 5 on is seen three times: 5, 6 and 7.
        note((*out)->Write(buffer).ok());
        note((*out)->Sync().ok());
        note((*out)->Close().ok());
    }
    return first;
}

TEST(FaultInjection, CountsEveryOperationOfFilesItOpened)
{
    TempDir dir;
    WriteFileBytes(dir / "in.bin", {1, 2, 3, 4});
    // Without a number of an operation to fail, this file system passes everything through and
    // just counts.
    FaultInjectingFileSystem fs(DefaultFileSystem());
    int failures = 0;
    EXPECT_EQ(RunSevenOperations(fs, dir, failures), 0);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(fs.OperationCount(), 7u);
    EXPECT_EQ(fs.FailuresInjected(), 0u);
    // The wrapped file system did the real work: the bytes read from in.bin arrived in out.bin.
    EXPECT_EQ(ReadFileBytes(dir / "out.bin"), (Bytes{1, 2, 3, 4}));
}

// A way of failing, the operation it starts at, counted from 1, and the number of failures the
// seven operations then show.
struct ModeCase {
    Mode mode;
    int failAt;
    int expectedFailures;
};

class FaultInjectionModes : public ::testing::TestWithParam<tavo::testing::NamedRow<ModeCase>> {};

std::vector<tavo::testing::NamedRow<ModeCase>> Modes(std::initializer_list<ModeCase> rows)
{
    return tavo::testing::NameRows(rows, [](const ModeCase& c) {
        return std::string(c.mode == Mode::Once ? "once" : "from then on") + " at " + std::to_string(c.failAt);
    });
}

TEST_P(FaultInjectionModes, FailsTheChosenOperation)
{
    TempDir dir;
    WriteFileBytes(dir / "in.bin", {1, 2, 3, 4});
    FaultInjectingFileSystem fs(DefaultFileSystem(), static_cast<std::uint64_t>(GetParam().failAt), GetParam().mode);
    int failures = 0;
    // Operations before failAt succeed, so the first failure seen must be exactly the chosen one;
    // a count that is off by one would show here.
    EXPECT_EQ(RunSevenOperations(fs, dir, failures), GetParam().failAt);
    EXPECT_EQ(failures, GetParam().expectedFailures);
    // Both sides agree on the number, so no injected failure was hidden from the caller and none
    // was reported that was not injected.
    EXPECT_EQ(fs.FailuresInjected(), static_cast<std::uint64_t>(GetParam().expectedFailures));
    // Every file is released however its close went: both can be removed.
    EXPECT_TRUE(DefaultFileSystem().Remove(dir / "in.bin").ok());
    (void)DefaultFileSystem().Remove(dir / "out.bin");
}

INSTANTIATE_TEST_SUITE_P(
    OnceAndFromThenOn, FaultInjectionModes,
    ::testing::ValuesIn(Modes({{Mode::Once, 1, 1}, {Mode::Once, 2, 1}, {Mode::Once, 3, 1},
                               {Mode::Once, 5, 1}, {Mode::Once, 7, 1}, {Mode::FromThenOn, 4, 1},
                               {Mode::FromThenOn, 5, 3}, {Mode::FromThenOn, 2, 3}})));

TEST(FaultInjection, FailingWriteWritesHalfItsBytes)
{
    TempDir dir;
    // Operation 1 is the create, operation 2 the write, so the write is the one that fails.
    FaultInjectingFileSystem fs(DefaultFileSystem(), 2);
    auto out = fs.CreateNew(dir / "out.bin");
    ASSERT_TRUE(out.ok());
    // Seven bytes, an odd number, to fix the rounding: half of 7 is taken as 3.
    const Status written = (*out)->Write(Bytes{1, 2, 3, 4, 5, 6, 7});
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().kind, ErrorKind::Io);
    // An injected failure carries the same facts as a real one, the operation and the path in
    // UTF-8, so code that builds messages from them can be tested with it.
    EXPECT_EQ(written.error().operation, FileOperation::Write);
    EXPECT_EQ(written.error().file, PathToUtf8(dir / "out.bin"));
    EXPECT_TRUE((*out)->Close().ok());
    // The three bytes are really on the disk, which imitates a write cut short and lets tests see
    // whether half-written files are cleaned up.
    EXPECT_EQ(ReadFileBytes(dir / "out.bin"), (Bytes{1, 2, 3}));
}

// Each block makes its own file system, so the count of operations starts again from 1, while the
// files are shared: «b» of the second block is the result of the rename in the first.
TEST(FaultInjection, RenameRemoveAndFolderOperations)
{
    TempDir dir;
    WriteFileBytes(dir / "a", {1});
    {
        FaultInjectingFileSystem fs(DefaultFileSystem(), 1);
        // A failing rename must leave the folder untouched; the same call then succeeds because
        // only the first operation was chosen.
        EXPECT_FALSE(fs.Rename(dir / "a", dir / "b").ok());
        EXPECT_TRUE(fs.Exists(dir / "a"));
        EXPECT_TRUE(fs.Rename(dir / "a", dir / "b").ok());
        EXPECT_EQ(fs.OperationCount(), 2u) << "Exists is no operation";
    }
    {
        // From operation 1 on everything new is refused, and yet the Remove below must succeed.
        FaultInjectingFileSystem fs(DefaultFileSystem(), 1, Mode::FromThenOn);
        EXPECT_FALSE(fs.SyncDirectory(dir.path()).ok());
        EXPECT_FALSE(fs.CopyPermissions(dir / "b", dir / "b").ok());
        // Clean-up keeps working on a disk that refuses new data.
        EXPECT_TRUE(fs.Remove(dir / "b").ok());
        EXPECT_FALSE(fs.Exists(dir / "b"));
    }
    {
        WriteFileBytes(dir / "c", {1});
        // A removal can still be made to fail when it is itself the chosen operation in the mode
        // that fails once.
        FaultInjectingFileSystem fs(DefaultFileSystem(), 1);
        EXPECT_FALSE(fs.Remove(dir / "c").ok());
        EXPECT_TRUE(fs.Exists(dir / "c"));
    }
}

TEST(FaultInjection, DestructorClosesWithoutCounting)
{
    TempDir dir;
    WriteFileBytes(dir / "in.bin", {1});
    // Opening in.bin is operation 1 and succeeds; from the create, operation 2, on there are
    // failures.
    FaultInjectingFileSystem fs(DefaultFileSystem(), 2, Mode::FromThenOn);
    {
        // Close is not called on purpose: the handle is released by its destructor at the end of
        // the block.
        auto in = fs.OpenForReading(dir / "in.bin");
        ASSERT_TRUE(in.ok());
        auto out = fs.CreateNew(dir / "out.bin");
        ASSERT_FALSE(out.ok());
    }
    // Would be 3 if the destructor's close were counted. Numbers of operations would then depend
    // on how objects go out of scope.
    EXPECT_EQ(fs.OperationCount(), 2u);
    EXPECT_TRUE(DefaultFileSystem().Remove(dir / "in.bin").ok());
}

// ---- Every command that writes, failed at every one of its operations

enum class Command { Save, Import, AddSecond, Export, CsvTable };

struct CommandCase : tavo::testing::NamedCase {
    Command command;
};

// Small files, so that a run per operation stays quick.
struct CommandFiles {
    DatabaseFile db{{MakeCar("CAR_A", 1, 4381, 1), MakeCar("CAR_B", 2, 4381, 2)}, Bytes{0xF1, 0xF2}};
    Bytes oldTavc = CharacteristicFileBytes(MakeBlock(4381, 9));
    std::filesystem::path tavc = db.dir / "car.tavc";
    Bytes oldTable{'o', 'l', 'd'};
    std::filesystem::path table = db.dir / "cars.csv";

    CommandFiles()
    {
        WriteFileBytes(tavc, oldTavc);
        WriteFileBytes(table, oldTable);
    }
};

Status RunCommand(Command command, FileSystem& fs, const CommandFiles& files)
{
    const DatabaseFile& db = files.db;
    switch (command) {
    case Command::Save: {
        CharacteristicRecord current;
        std::copy_n(db.cars[1].blocks[1].begin(), RecordLength, current.bytes.begin());
        ValueTable values = DecodeRecord(current);
        values[0] = "12,5";
        const Characteristic shown{db.Car(1), CharacteristicChoice::Second, 2, 4381, current};
        return SaveCharacteristic(fs, db.path, shown, values);
    }
    case Command::Import:
        WriteFileBytes(files.tavc, CharacteristicFileBytes(MakeBlock(4500, 10)));
        return ImportCharacteristic(fs, db.path, Target(db.Car(0), 1), files.tavc);
    case Command::AddSecond:
        return AddSecondCharacteristic(fs, db.path, db.Car(0));
    case Command::Export:
        return ExportCharacteristic(fs, db.path, Target(db.Car(1), 2, CharacteristicChoice::Second), files.tavc);
    case Command::CsvTable: {
        TAVO_TRY_ASSIGN(std::unique_ptr<ReadableFile> file, fs.OpenForReading(db.path));
        TAVO_TRY_ASSIGN(const CarIndex index, BuildCarIndex(*file, PathToUtf8(db.path)));
        const TableSource source{*file, PathToUtf8(db.path), db.path, index};
        const Result<std::size_t> written = WriteCsvTableFile(fs, source, BuiltInLabels(), files.table);
        if (!written)
            return written.error();
        return Ok();
    }
    }
    return Ok();
}

// The file the command replaces: vehicles.bin, the .tavc of the export or the table, and what it held.
std::filesystem::path ReplacedPath(Command command, const CommandFiles& files)
{
    return command == Command::Export ? files.tavc : command == Command::CsvTable ? files.table : files.db.path;
}
Bytes OldContent(Command command, const CommandFiles& files)
{
    return command == Command::Export ? files.oldTavc : command == Command::CsvTable ? files.oldTable : files.db.bytes;
}
Bytes ReplacedFile(Command command, const CommandFiles& files)
{
    return ReadFileBytes(ReplacedPath(command, files));
}

class FaultInjectionOnCommands : public ::testing::TestWithParam<CommandCase> {};

TEST_P(FaultInjectionOnCommands, EveryFailureIsReportedAndLeavesTheFilesAsTheyWere)
{
    const Command command = GetParam().command;
    std::uint64_t operations = 0;
    Bytes newContent;
    {
        CommandFiles files;
        FaultInjectingFileSystem counting(DefaultFileSystem());
        const Status status = RunCommand(command, counting, files);
        ASSERT_TRUE(status.ok()) << ErrorMessage(status.error());
        operations = counting.OperationCount();
        newContent = ReplacedFile(command, files);
        ASSERT_NE(newContent, OldContent(command, files));
    }
    ASSERT_GT(operations, 5u);

    for (const Mode mode : {Mode::Once, Mode::FromThenOn}) {
        for (std::uint64_t k = 1; k <= operations; ++k) {
            SCOPED_TRACE("operation " + std::to_string(k) + " of " + std::to_string(operations) +
                         (mode == Mode::Once ? ", once" : ", from then on"));
            CommandFiles files;
            const auto names = files.db.Files();
            const Bytes importFile = command == Command::Import ? CharacteristicFileBytes(MakeBlock(4500, 10)) : files.oldTavc;
            FaultInjectingFileSystem fs(DefaultFileSystem(), k, mode);
            const Status status = RunCommand(command, fs, files);
            ASSERT_FALSE(status.ok());
            EXPECT_EQ(status.error().kind, ErrorKind::Io);
            EXPECT_GE(fs.FailuresInjected(), 1u);
            EXPECT_EQ(files.db.Files(), names) << "no temporary file is left";
            if (k < operations) {
                EXPECT_EQ(files.db.Content(), files.db.bytes);
                EXPECT_EQ(ReadFileBytes(files.tavc), importFile);
                EXPECT_EQ(ReadFileBytes(files.table), files.oldTable);
            } else {
                // The last operation flushes the folder after the rename: the old content is
                // already replaced, completely, and the command says that it is not confirmed.
                const Error& error = status.error();
                EXPECT_EQ(error.problem, Problem::ReplacementNotConfirmed) << ErrorMessage(error);
                const std::filesystem::path replaced = ReplacedPath(command, files);
                EXPECT_EQ(error.file, PathToUtf8(replaced));
                EXPECT_EQ(error.otherFile, PathToUtf8(replaced.parent_path()));
                EXPECT_EQ(ErrorMessage(error), "Файл «" + PathToUtf8(replaced) + "» заменён, но изменение папки «" +
                                                   PathToUtf8(replaced.parent_path()) +
                                                   "» не подтверждено диском: сбой, вызванный проверкой");
                EXPECT_EQ(ReplacedFile(command, files), newContent);
                if (command == Command::Export || command == Command::CsvTable) {
                    EXPECT_EQ(files.db.Content(), files.db.bytes);
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, FaultInjectionOnCommands,
                         ::testing::Values(CommandCase{"Save", Command::Save}, CommandCase{"Import", Command::Import},
                                           CommandCase{"AddSecond", Command::AddSecond},
                                           CommandCase{"Export", Command::Export},
                                           CommandCase{"CsvTable", Command::CsvTable}), tavo::testing::CaseName{});

// ---- Every command that rewrites vehicles.bin, with another program writing
// the file in place (as dd conv=notrunc does) at every moment from the first
// write of the new content to the last check, just before the rename

class ChangeWhileWritingOnCommands : public ::testing::TestWithParam<CommandCase> {};

TEST_P(ChangeWhileWritingOnCommands, IsRefusedAndTheOtherProgramsBytesStay)
{
    const Command command = GetParam().command;
    std::vector<std::string> operations;
    {
        CommandFiles files;
        FaultInjectingFileSystem counting(DefaultFileSystem());
        const Status status = RunCommand(command, counting, files);
        ASSERT_TRUE(status.ok()) << ErrorMessage(status.error());
        operations = counting.Operations();
    }
    const std::uint64_t created = FirstOperation(operations, "create");
    const std::uint64_t renamed = LastOperation(operations, "rename", operations.size() + 1);
    const std::uint64_t lastCheck = LastOperation(operations, "inspect", renamed);
    ASSERT_GT(created, 0u);
    ASSERT_GT(lastCheck, created + 3) << "the check comes after the new content is written";
    ASSERT_EQ(lastCheck + 1, renamed) << "the last check is the rename's neighbour";

    for (std::uint64_t k = created + 1; k <= lastCheck; ++k) {
        SCOPED_TRACE("another program writes before operation " + std::to_string(k) + " (" + operations[k - 1] + ")");
        CommandFiles files;
        SetTimeOfChangeBack(files.db.path);
        Bytes other = files.db.bytes;
        for (std::size_t i = 8; i < other.size(); i += 97)
            other[i] ^= 0x5A;
        const auto names = files.db.Files();
        FaultInjectingFileSystem fs(DefaultFileSystem());
        fs.BeforeOperation(k, [&] { OverwriteInPlace(files.db.path, 0, other); });
        const Status status = RunCommand(command, fs, files);
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.error().problem, Problem::FileChangedWhileWriting) << ErrorMessage(status.error());
        EXPECT_EQ(status.error().file, PathToUtf8(files.db.path));
        EXPECT_EQ(files.db.Content(), other);
        EXPECT_EQ(files.db.Files(), names) << "no temporary file is left";
    }
}

// A program that writes in place and puts the time of change back (or whose
// write falls within one tick of a coarse clock) leaves only its bytes to tell,
// up to the reading again of all the command read, which comes after the new
// content is on the disk: its byte is either copied into the new file or the
// command refuses, never lost.
TEST_P(ChangeWhileWritingOnCommands, KeepingTheTimeOfChangeIsRefusedToo)
{
    const Command command = GetParam().command;
    std::vector<std::string> operations;
    {
        CommandFiles files;
        FaultInjectingFileSystem counting(DefaultFileSystem());
        ASSERT_TRUE(RunCommand(command, counting, files).ok());
        operations = counting.Operations();
    }
    // The check of the file's facts, then all it read, read again.
    const std::uint64_t created = FirstOperation(operations, "create");
    const std::uint64_t readAgain = FirstOperation(operations, "read", FirstOperation(operations, "inspect", created));
    ASSERT_GT(readAgain, FirstOperation(operations, "sync", created)) << "read again once the new content is on the disk";

    for (std::uint64_t k = created + 1; k <= readAgain; ++k) {
        SCOPED_TRACE("another program writes before operation " + std::to_string(k) + " (" + operations[k - 1] + ")");
        CommandFiles files;
        // The trailer behind the cars: no command changes it, each only copies it.
        const std::uint64_t at = files.db.bytes.size() - 1;
        const Bytes other{static_cast<std::uint8_t>(files.db.bytes[at] ^ 0x5A)};
        FaultInjectingFileSystem fs(DefaultFileSystem());
        fs.BeforeOperation(k, [&] {
            const auto time = std::filesystem::last_write_time(files.db.path);
            OverwriteInPlace(files.db.path, at, other);
            std::filesystem::last_write_time(files.db.path, time);
        });
        const auto names = files.db.Files();
        const Status status = RunCommand(command, fs, files);
        // A write before the copy reached the byte is copied with it; after, the command must refuse.
        if (!status.ok()) {
            EXPECT_EQ(status.error().problem, Problem::FileChangedWhileWriting) << ErrorMessage(status.error());
        }
        EXPECT_EQ(files.db.Content().back(), other[0]) << "the other program's byte is kept, at the end of the file";
        EXPECT_EQ(files.db.Files(), names) << "no temporary file is left";
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, ChangeWhileWritingOnCommands,
                         ::testing::Values(CommandCase{"Save", Command::Save}, CommandCase{"Import", Command::Import},
                                           CommandCase{"AddSecond", Command::AddSecond}), tavo::testing::CaseName{});

} // namespace
} // namespace tavo
