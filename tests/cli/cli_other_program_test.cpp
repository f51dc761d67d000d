// SPDX-License-Identifier: GPL-3.0-or-later
// apply and merge in this process while another program writes a file they
// read, in place, as dd conv=notrunc does, before any one of their operations:
// the result comes from one whole version of each file, or nothing is written,
// and the other program's bytes are never lost.
#include "cli/commands/commands.h"
#include "core/messages/error_message.h"

#include "tests/cli/mods_fixture.h"
#include "tests/support/fault_injection.h"
#include "tests/support/other_program.h"

#include <sstream>

namespace tavo::testing {
namespace {

namespace stdfs = std::filesystem;

// The other program: the last byte of the file (behind every field a command
// changes, so that the commands only copy or compare it) turned into another,
// with or without putting the time of change back.
void WriteLastByte(const stdfs::path& path, bool keepTime)
{
    const auto time = stdfs::last_write_time(path);
    const std::uint64_t at = stdfs::file_size(path) - 1;
    OverwriteInPlace(path, at, Bytes{static_cast<std::uint8_t>(ReadFileBytes(path).back() ^ 0x5A)});
    if (keepTime)
        stdfs::last_write_time(path, time);
}

std::vector<std::string> NamesIn(const stdfs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : stdfs::directory_iterator(folder))
        names.push_back(PathToUtf8(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

// ---- apply of a table and of a patch

struct ApplyCase {
    const char* name;
    bool patch;
};

void PrintTo(const ApplyCase& c, std::ostream* out)
{
    *out << c.name;
}

class ApplyWhileAnotherProgramWrites : public CliModsTest, public ::testing::WithParamInterface<ApplyCase> {
protected:
    ApplyWhileAnotherProgramWrites()
    {
        options_.database = Db();
        options_.table = InDir(GetParam().patch ? "mod.tavopatch" : "cars.json");
        std::ostringstream document;
        if (GetParam().patch) {
            cli::DiffOptions diff;
            diff.first = Db();
            diff.second = WriteMod("mod.bin", [](auto& c) { SetSingle(c, 1, 1, 3, 77.5f); });
            diff.patch = true;
            EXPECT_TRUE(cli::DiffDatabases(DefaultFileSystem(), diff, document).ok());
            stdfs::remove(dir_ / "mod.bin");
        } else {
            document << R"([{"position": 2, "name": "CAR_B", "characteristics": [)"
                        R"({"characteristic": 2, "parameters": [{"row": 3, "value": "77,5"}]}]}])";
        }
        const std::string text = document.str();
        WriteFileBytes(PathFromUtf8(options_.table), Bytes(text.begin(), text.end()));
        names_ = NamesIn(dir_.path());
    }

    Status Apply(FileSystem& fs) const
    {
        std::ostringstream out;
        std::ostringstream err;
        return cli::ApplyTable(fs, options_, out, err);
    }

    std::vector<std::string> OperationsOfApply()
    {
        FaultInjectingFileSystem counting(DefaultFileSystem());
        EXPECT_TRUE(Apply(counting).ok());
        applied_ = FileBytes();
        EXPECT_NE(applied_, original_);
        WriteFileBytes(database_, original_);
        return counting.Operations();
    }

    cli::ApplyOptions options_;
    std::vector<std::string> names_;
    Bytes applied_;
};

// Up to the check just before the rename, a write that gives the file a new time is always seen.
TEST_P(ApplyWhileAnotherProgramWrites, IsRefusedUpToTheRename)
{
    const std::vector<std::string> operations = OperationsOfApply();
    const std::uint64_t created = FirstOperation(operations, "create");
    const std::uint64_t renamed = LastOperation(operations, "rename", operations.size() + 1);
    ASSERT_EQ(operations.at(renamed - 2), "inspect") << "the last check is the rename's neighbour";
    for (std::uint64_t k = created + 1; k < renamed; ++k) {
        SCOPED_TRACE("another program writes before operation " + std::to_string(k) + " (" + operations[k - 1] + ")");
        WriteFileBytes(database_, original_);
        SetTimeOfChangeBack(database_);
        FaultInjectingFileSystem fs(DefaultFileSystem());
        Bytes theirs;
        fs.BeforeOperation(k, [&] {
            WriteLastByte(database_, false);
            theirs = FileBytes();
        });
        const Status status = Apply(fs);
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.error().problem, Problem::FileChangedWhileWriting) << ErrorMessage(status.error());
        EXPECT_EQ(FileBytes(), theirs);
        EXPECT_EQ(NamesIn(dir_.path()), names_) << "no temporary file is left";
    }
}

// One that keeps the time leaves only its bytes to tell: they are read again
// once the new content is on the disk. Before the copy has read them they are
// copied; after, apply refuses.
TEST_P(ApplyWhileAnotherProgramWrites, KeepingTheTimeOfChangeLosesNoByte)
{
    const std::vector<std::string> operations = OperationsOfApply();
    const std::uint64_t created = FirstOperation(operations, "create");
    const std::uint64_t readAgain = FirstOperation(operations, "read", FirstOperation(operations, "inspect", created));
    ASSERT_GT(readAgain, FirstOperation(operations, "sync", created));
    int refused = 0;
    for (std::uint64_t k = created + 1; k <= readAgain; ++k) {
        SCOPED_TRACE("another program writes before operation " + std::to_string(k) + " (" + operations[k - 1] + ")");
        WriteFileBytes(database_, original_);
        FaultInjectingFileSystem fs(DefaultFileSystem());
        fs.BeforeOperation(k, [&] { WriteLastByte(database_, true); });
        const Status status = Apply(fs);
        if (!status.ok()) {
            ++refused;
            EXPECT_EQ(status.error().problem, Problem::FileChangedWhileWriting) << ErrorMessage(status.error());
        }
        EXPECT_EQ(FileBytes().back(), original_.back() ^ 0x5A) << "the other program's byte is kept";
        EXPECT_EQ(NamesIn(dir_.path()), names_) << "no temporary file is left";
    }
    EXPECT_GT(refused, 0);
}

INSTANTIATE_TEST_SUITE_P(Documents, ApplyWhileAnotherProgramWrites,
                         ::testing::Values(ApplyCase{"Table", false}, ApplyCase{"Patch", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- merge, with one of its three files written

struct InputCase {
    const char* name;
    int input;  // 0 the original, 1 mod A, 2 mod B: the order in which they are read again
};

void PrintTo(const InputCase& c, std::ostream* out)
{
    *out << c.name;
}

class MergeWhileAnInputChanges : public CliModsTest, public ::testing::WithParamInterface<InputCase> {
protected:
    MergeWhileAnInputChanges()
    {
        options_.base = Db();
        options_.a = WriteMod("a.bin", [](auto& c) { SetSingle(c, 0, 0, 1, 1500.0f); });
        options_.b = WriteMod("b.bin", [](auto& c) { SetSingle(c, 1, 1, 22, 2.5f); });
        options_.out = InDir("out.bin");
        inputs_ = {PathFromUtf8(options_.base), PathFromUtf8(options_.a), PathFromUtf8(options_.b)};
        for (const stdfs::path& input : inputs_)
            contents_.push_back(ReadFileBytes(input));
        names_ = NamesIn(dir_.path());
    }

    Status Merge(FileSystem& fs) const
    {
        std::ostringstream out;
        std::ostringstream err;
        return cli::MergeDatabases(fs, options_, out, err);
    }

    cli::MergeOptions options_;
    std::vector<stdfs::path> inputs_;
    std::vector<Bytes> contents_;
    std::vector<std::string> names_;
};

// From the moment all three have been read, while the mods are compared and
// OUT is written, up to the reading again of the changed file.
TEST_P(MergeWhileAnInputChanges, IsRefusedAndWritesNothing)
{
    std::vector<std::string> operations;
    {
        FaultInjectingFileSystem counting(DefaultFileSystem());
        ASSERT_TRUE(Merge(counting).ok());
        operations = counting.Operations();
        stdfs::remove(PathFromUtf8(options_.out));
    }
    const std::uint64_t created = FirstOperation(operations, "create");
    const std::uint64_t allRead = FirstOperation(operations, "read", LastOperation(operations, "open", created));
    // The three are read again last, in their order, each followed by the check of its facts.
    std::vector<std::uint64_t> readsAgain{LastOperation(operations, "rename", operations.size() + 1)};
    for (int i = 0; i < 3; ++i)
        readsAgain.insert(readsAgain.begin(), LastOperation(operations, "read", readsAgain.front()));
    const std::uint64_t readAgain = readsAgain.at(static_cast<std::size_t>(GetParam().input));
    ASSERT_GT(readAgain, created);
    const stdfs::path& changed = inputs_.at(static_cast<std::size_t>(GetParam().input));
    for (std::uint64_t k = allRead + 1; k <= readAgain; ++k) {
        SCOPED_TRACE("another program writes before operation " + std::to_string(k) + " (" + operations[k - 1] + ")");
        for (std::size_t i = 0; i < inputs_.size(); ++i)
            WriteFileBytes(inputs_[i], contents_[i]);
        FaultInjectingFileSystem fs(DefaultFileSystem());
        fs.BeforeOperation(k, [&] { WriteLastByte(changed, true); });
        const Status status = Merge(fs);
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.error().problem, Problem::SourceChangedWhileReading) << ErrorMessage(status.error());
        EXPECT_EQ(ErrorMessage(status.error()), "Файл «" + PathToUtf8(changed) +
                                                    "» изменила другая программа, пока он читался; файл «" +
                                                    options_.out + "» не записан.");
        EXPECT_FALSE(stdfs::exists(PathFromUtf8(options_.out)));
        EXPECT_EQ(NamesIn(dir_.path()), names_) << "no temporary file is left";
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, MergeWhileAnInputChanges,
                         ::testing::Values(InputCase{"Base", 0}, InputCase{"A", 1}, InputCase{"B", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tavo::testing
