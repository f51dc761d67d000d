// SPDX-License-Identifier: GPL-3.0-or-later
// The rewrite replaces a file only while it is the one the command read:
// another program that changes it between the copy into the temporary file and
// the rename makes the rewrite refuse, and its change stays.
#include "core/io/file_rewrite.h"
#include "core/messages/error_message.h"

#include "tests/support/case_name.h"
#include "tests/support/other_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tavo {
namespace {

using namespace tavo::testing;
namespace stdfs = std::filesystem;

Bytes Sequence(std::size_t size, std::uint8_t start = 0)
{
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(start + i * 7 + i / 253);
    return bytes;
}

// The real file system, with another program at work when the old file's
// permissions are copied: after the new content is written, before the check.
class InterferingFileSystem final : public FileSystem {
public:
    explicit InterferingFileSystem(std::function<void()> interfere) : interfere_(std::move(interfere)) {}

    Result<std::unique_ptr<ReadableFile>> OpenForReading(const stdfs::path& path) override
    {
        return real().OpenForReading(path);
    }
    Result<std::unique_ptr<WritableFile>> CreateNew(const stdfs::path& path) override { return real().CreateNew(path); }
    Result<std::unique_ptr<WritableFile>> CreateUnnamed(const stdfs::path& folder) override
    {
        return real().CreateUnnamed(folder);
    }
    Status Rename(const stdfs::path& from, const stdfs::path& to) override { return real().Rename(from, to); }
    Status Remove(const stdfs::path& path) override { return real().Remove(path); }
    Status SyncDirectory(const stdfs::path& directory) override { return real().SyncDirectory(directory); }
    Status CopyPermissions(const stdfs::path& from, const stdfs::path& to) override
    {
        if (interfere_)
            std::exchange(interfere_, nullptr)();
        return real().CopyPermissions(from, to);
    }
    bool Exists(const stdfs::path& path) override { return real().Exists(path); }

private:
    static FileSystem& real() { return DefaultFileSystem(); }
    std::function<void()> interfere_;
};

constexpr std::size_t FileSize = 10000;
constexpr std::uint64_t DecidedAt = 5000;  // where the command read the bytes it changes

// What another program does to the file; each is a change the rewrite must see.
struct ChangeCase : tavo::testing::NamedCase {
    std::function<void(const stdfs::path&)> change;
};

const ChangeCase Changes[] = {
    // Outside the bytes the command read: its new time of change tells.
    {"WrittenInPlace", [](const stdfs::path& path) { OverwriteInPlace(path, 100, Bytes(16, 0xEE)); }},
    // The bytes it decided on, with the old time of change put back (or a clock too coarse to see it).
    {"WrittenInPlaceWithItsTimeKept",
     [](const stdfs::path& path) {
         const auto time = stdfs::last_write_time(path);
         OverwriteInPlace(path, DecidedAt, Bytes{9, 9, 9, 9});
         stdfs::last_write_time(path, time);
     }},
    // Bytes it only copied, with the time put back: a blend of both files unless they are read again.
    {"WrittenInPlaceWhereItCopiedWithItsTimeKept",
     [](const stdfs::path& path) {
         const auto time = stdfs::last_write_time(path);
         OverwriteInPlace(path, 100, Bytes(16, 0xEE));
         stdfs::last_write_time(path, time);
     }},
    {"Truncated", [](const stdfs::path& path) { stdfs::resize_file(path, 6000); }},
    {"Grown", [](const stdfs::path& path) { OverwriteInPlace(path, FileSize, Bytes(10, 1)); }},
#ifndef _WIN32
    // Windows lets no program replace a file that another holds open, and
    // removes it only once the last one closes it: there the command closes
    // its file first, and a removal waits for that.
    // Another file of the same bytes and time under the name: the command read the old one.
    {"ReplacedByACopy",
     [](const stdfs::path& path) {
         const stdfs::path copy = path.parent_path() / "copy.bin";
         WriteFileBytes(copy, ReadFileBytes(path));
         stdfs::last_write_time(copy, stdfs::last_write_time(path));
         stdfs::rename(copy, path);
     }},
    {"Removed", [](const stdfs::path& path) { stdfs::remove(path); }},
#endif
    // A new time alone: nothing tells that the bytes are the same.
    {"Touched", [](const stdfs::path& path) { stdfs::last_write_time(path, stdfs::file_time_type::clock::now()); }},
};

class RewriteOfAChangedFile : public ::testing::TestWithParam<ChangeCase> {
protected:
    RewriteOfAChangedFile()
    {
        WriteFileBytes(path_, Sequence(FileSize));
        SetTimeOfChangeBack(path_);
    }

    // The command: opens the file, reads the field it decides on, and writes it anew.
    Status Rewrite(FileSystem& fs, const WriteOptions& options = {})
    {
        auto opened = fs.OpenForReading(path_);
        if (!opened)
            return opened.error();
        ReadableFile& original = **opened;
        Bytes field(4);
        TAVO_TRY(original.ReadAt(DecidedAt, field));
        PieceList pieces;
        pieces.Copy(original, 0, DecidedAt);
        pieces.Bytes({field[0], 1, 2, 3});
        pieces.Copy(original, DecidedAt + 4, FileSize - DecidedAt - 4);
        return RewriteFile(fs, path_, pieces.pieces(), RewriteSources{&original, {}}, options);
    }

    // The file as the other program left it, or nothing when it removed it.
    std::optional<Bytes> Left() const
    {
        if (!stdfs::exists(path_))
            return std::nullopt;
        return ReadFileBytes(path_);
    }

    TempDir dir_;
    stdfs::path path_ = dir_ / "vehicles.bin";
};

TEST_P(RewriteOfAChangedFile, IsRefusedAndTheOtherProgramsChangeStays)
{
    std::optional<Bytes> left;
    InterferingFileSystem fs([&] {
        GetParam().change(path_);
        left = Left();
    });
    const Status status = Rewrite(fs);
    ASSERT_FALSE(status.ok());
    const Error& error = status.error();
    EXPECT_EQ(error.kind, ErrorKind::Changed);
    EXPECT_EQ(error.problem, Problem::FileChangedWhileWriting);
    EXPECT_EQ(error.file, PathToUtf8(path_));
    EXPECT_EQ(ErrorMessage(error),
              "Файл «" + PathToUtf8(path_) + "» изменила другая программа, пока он записывался; ничего не изменено.");
    EXPECT_EQ(Left(), left);
    const auto expected = left ? std::vector<std::string>{"vehicles.bin"} : std::vector<std::string>{};
    EXPECT_EQ(dir_.FileNames(), expected) << "no temporary file is left";
}

TEST_P(RewriteOfAChangedFile, KeepsNoBackupOfIt)
{
    WriteFileBytes(dir_ / "vehicles.bin.bak", Bytes{7, 7, 7});
    InterferingFileSystem fs([&] { GetParam().change(path_); });
    WriteOptions options;
    options.backup = true;
    const Status status = Rewrite(fs, options);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().problem, Problem::FileChangedWhileWriting);
    EXPECT_EQ(ReadFileBytes(dir_ / "vehicles.bin.bak"), (Bytes{7, 7, 7})) << "the older backup stays";
    const auto names = dir_.FileNames();
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.find(".tavo-") != n.npos; }),
              0);
}

INSTANTIATE_TEST_SUITE_P(Changes, RewriteOfAChangedFile, ::testing::ValuesIn(Changes), tavo::testing::CaseName{});

TEST_F(RewriteOfAChangedFile, AnUnchangedFileIsReplaced)
{
    InterferingFileSystem fs(nullptr);
    const Status status = Rewrite(fs);
    ASSERT_TRUE(status.ok()) << ErrorMessage(status.error());
    Bytes expected = Sequence(FileSize);
    std::copy_n(Bytes{1, 2, 3}.begin(), 3, expected.begin() + DecidedAt + 1);
    EXPECT_EQ(ReadFileBytes(path_), expected);
}

// A new name for the file changes no byte of it.
TEST_F(RewriteOfAChangedFile, ANewHardLinkIsNoChange)
{
    InterferingFileSystem fs([&] { stdfs::create_hard_link(path_, dir_ / "other-name.bin"); });
    const Status status = Rewrite(fs);
    ASSERT_TRUE(status.ok()) << ErrorMessage(status.error());
    EXPECT_NE(ReadFileBytes(path_), Sequence(FileSize));
    EXPECT_EQ(ReadFileBytes(dir_ / "other-name.bin"), Sequence(FileSize));
}

} // namespace
} // namespace tavo
