// SPDX-License-Identifier: GPL-3.0-or-later
// The backup a write keeps on request: NAME.bak beside the file, the file as
// the command read it, and an older NAME.bak replaced only by a complete copy.
#include "core/io/file_rewrite.h"
#include "core/messages/error_message.h"

#include "tests/support/fault_injection.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavo {
namespace {

using namespace tavo::testing;
using Mode = FaultInjectingFileSystem::Mode;
namespace stdfs = std::filesystem;

Bytes Sequence(std::size_t size, std::uint8_t start = 0)
{
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(start + i * 11 + i / 241);
    return bytes;
}

WriteOptions WithBackup()
{
    WriteOptions options;
    options.backup = true;
    return options;
}

class RewriteBackup : public ::testing::Test {
protected:
    RewriteBackup() { WriteFileBytes(path_, old_); }

    // A command that changes the bytes 100..103 of the file.
    Status Rewrite(FileSystem& fs, const Bytes& patch, const WriteOptions& options)
    {
        auto opened = fs.OpenForReading(path_);
        if (!opened)
            return opened.error();
        ReadableFile& original = **opened;
        PieceList pieces;
        pieces.Copy(original, 0, 100);
        pieces.Bytes(patch);
        pieces.Copy(original, 100 + patch.size(), original.Size() - 100 - patch.size());
        return RewriteFile(fs, path_, pieces.pieces(), RewriteSources{&original, {}}, options);
    }

    Bytes Patched(const Bytes& patch) const
    {
        Bytes bytes = old_;
        std::copy(patch.begin(), patch.end(), bytes.begin() + 100);
        return bytes;
    }

    TempDir dir_;
    stdfs::path path_ = dir_ / "vehicles.bin";
    stdfs::path backup_ = dir_ / "vehicles.bin.bak";
    Bytes old_ = Sequence(20000);
    Bytes patch_{1, 2, 3, 4};
};

TEST_F(RewriteBackup, KeepsTheFileAsItWasBesideItWithItsPermissions)
{
    stdfs::permissions(path_, stdfs::perms::owner_read | stdfs::perms::owner_write, stdfs::perm_options::replace);
    const Status status = Rewrite(DefaultFileSystem(), patch_, WithBackup());
    ASSERT_TRUE(status.ok()) << ErrorMessage(status.error());
    EXPECT_EQ(ReadFileBytes(path_), Patched(patch_));
    EXPECT_EQ(ReadFileBytes(backup_), old_);
    EXPECT_EQ(stdfs::status(backup_).permissions(), stdfs::status(path_).permissions());
    EXPECT_EQ(dir_.FileNames(), (std::vector<std::string>{"vehicles.bin", "vehicles.bin.bak"}));
    EXPECT_EQ(BackupPath(path_), backup_);
}

TEST_F(RewriteBackup, ReplacesAnOlderBackup)
{
    WriteFileBytes(backup_, Bytes{9, 9, 9});
    ASSERT_TRUE(Rewrite(DefaultFileSystem(), patch_, WithBackup()).ok());
    const Bytes first = Patched(patch_);
    EXPECT_EQ(ReadFileBytes(backup_), old_);
    // A second write keeps the file as the first one left it.
    ASSERT_TRUE(Rewrite(DefaultFileSystem(), Bytes{5, 6, 7, 8}, WithBackup()).ok());
    EXPECT_EQ(ReadFileBytes(backup_), first);
}

TEST_F(RewriteBackup, NoneIsKeptWithoutTheOptionOrWhenNothingIsWritten)
{
    ASSERT_TRUE(Rewrite(DefaultFileSystem(), patch_, {}).ok());
    EXPECT_FALSE(stdfs::exists(backup_));
    // The bytes the file holds already: nothing is written, so nothing is kept.
    ASSERT_TRUE(Rewrite(DefaultFileSystem(), patch_, WithBackup()).ok());
    EXPECT_FALSE(stdfs::exists(backup_));
    EXPECT_EQ(dir_.FileNames(), std::vector<std::string>{"vehicles.bin"});
}

// Any failure leaves the older backup or a complete new one, never a part of
// one; the file is the old one or the new one; no temporary file stays.
TEST_F(RewriteBackup, EveryFailureLeavesACompleteBackup)
{
    const Bytes older{9, 9, 9};
    std::uint64_t operations = 0;
    {
        WriteFileBytes(backup_, older);
        FaultInjectingFileSystem counting(DefaultFileSystem());
        ASSERT_TRUE(Rewrite(counting, patch_, WithBackup()).ok());
        operations = counting.OperationCount();
    }
    for (const Mode mode : {Mode::Once, Mode::FromThenOn}) {
        for (std::uint64_t k = 1; k <= operations; ++k) {
            SCOPED_TRACE("operation " + std::to_string(k) + (mode == Mode::Once ? ", once" : ", from then on"));
            WriteFileBytes(path_, old_);
            WriteFileBytes(backup_, older);
            FaultInjectingFileSystem fs(DefaultFileSystem(), k, mode);
            ASSERT_FALSE(Rewrite(fs, patch_, WithBackup()).ok());
            const Bytes file = ReadFileBytes(path_);
            const Bytes backup = ReadFileBytes(backup_);
            EXPECT_TRUE(file == old_ || (k == operations && file == Patched(patch_)));
            EXPECT_TRUE(backup == older || backup == old_);
            EXPECT_EQ(dir_.FileNames(), (std::vector<std::string>{"vehicles.bin", "vehicles.bin.bak"}));
        }
    }
}

#ifndef _WIN32
// Symbolic links need no rights on POSIX systems.
TEST_F(RewriteBackup, OfALinkLiesBesideTheFileItNames)
{
    stdfs::create_directory(dir_ / "game");
    const stdfs::path real = dir_ / "game" / "vehicles.bin";
    stdfs::rename(path_, real);
    stdfs::create_symlink(real, path_);
    ASSERT_TRUE(Rewrite(DefaultFileSystem(), patch_, WithBackup()).ok());
    EXPECT_EQ(ReadFileBytes(dir_ / "game" / "vehicles.bin.bak"), old_);
    EXPECT_FALSE(stdfs::exists(backup_));
    EXPECT_TRUE(stdfs::is_symlink(path_));
}
#endif

} // namespace
} // namespace tavo
