#include "core/fault_injection.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace tavo {
namespace {

using testing::Bytes;
using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;
using Mode = FaultInjectingFileSystem::Mode;

// open, read, close of one file, then create, write, sync, close of another:
// seven operations. Returns the index (1-based) of the first that failed, 0 if none.
int RunSevenOperations(FileSystem& fs, const TempDir& dir, int& failures)
{
    failures = 0;
    int first = 0;
    int index = 0;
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
    Bytes buffer(4);
    if (in.ok()) {
        note((*in)->ReadAt(0, buffer).ok());
        note((*in)->Close().ok());
    } else {
        index += 2;
    }
    auto out = fs.CreateNew(dir / "out.bin");
    note(out.ok());
    if (out.ok()) {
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
    FaultInjectingFileSystem fs(DefaultFileSystem());
    int failures = 0;
    EXPECT_EQ(RunSevenOperations(fs, dir, failures), 0);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(fs.OperationCount(), 7u);
    EXPECT_EQ(fs.FailuresInjected(), 0u);
    EXPECT_EQ(ReadFileBytes(dir / "out.bin"), (Bytes{1, 2, 3, 4}));
}

struct ModeCase {
    Mode mode;
    int failAt;
    int expectedFailures;
};

class FaultInjectionModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(FaultInjectionModes, FailsTheChosenOperation)
{
    TempDir dir;
    WriteFileBytes(dir / "in.bin", {1, 2, 3, 4});
    FaultInjectingFileSystem fs(DefaultFileSystem(), static_cast<std::uint64_t>(GetParam().failAt), GetParam().mode);
    int failures = 0;
    EXPECT_EQ(RunSevenOperations(fs, dir, failures), GetParam().failAt);
    EXPECT_EQ(failures, GetParam().expectedFailures);
    EXPECT_EQ(fs.FailuresInjected(), static_cast<std::uint64_t>(GetParam().expectedFailures));
    // Every file is released however its close went: both can be removed.
    EXPECT_TRUE(DefaultFileSystem().Remove(dir / "in.bin").ok());
    (void)DefaultFileSystem().Remove(dir / "out.bin");
}

INSTANTIATE_TEST_SUITE_P(
    OnceAndFromThenOn, FaultInjectionModes,
    ::testing::Values(ModeCase{Mode::Once, 1, 1}, ModeCase{Mode::Once, 2, 1}, ModeCase{Mode::Once, 3, 1},
                      ModeCase{Mode::Once, 5, 1}, ModeCase{Mode::Once, 7, 1}, ModeCase{Mode::FromThenOn, 4, 1},
                      ModeCase{Mode::FromThenOn, 5, 3}, ModeCase{Mode::FromThenOn, 2, 3}));

TEST(FaultInjection, FailingWriteWritesHalfItsBytes)
{
    TempDir dir;
    FaultInjectingFileSystem fs(DefaultFileSystem(), 2);
    auto out = fs.CreateNew(dir / "out.bin");
    ASSERT_TRUE(out.ok());
    const Status written = (*out)->Write(Bytes{1, 2, 3, 4, 5, 6, 7});
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().kind, ErrorKind::Io);
    EXPECT_NE(written.error().message.find("out.bin"), std::string::npos);
    EXPECT_TRUE((*out)->Close().ok());
    EXPECT_EQ(ReadFileBytes(dir / "out.bin"), (Bytes{1, 2, 3}));
}

TEST(FaultInjection, RenameRemoveAndFolderOperations)
{
    TempDir dir;
    WriteFileBytes(dir / "a", {1});
    {
        FaultInjectingFileSystem fs(DefaultFileSystem(), 1);
        EXPECT_FALSE(fs.Rename(dir / "a", dir / "b").ok());
        EXPECT_TRUE(fs.Exists(dir / "a"));
        EXPECT_TRUE(fs.Rename(dir / "a", dir / "b").ok());
        EXPECT_EQ(fs.OperationCount(), 2u) << "Exists is no operation";
    }
    {
        FaultInjectingFileSystem fs(DefaultFileSystem(), 1, Mode::FromThenOn);
        EXPECT_FALSE(fs.SyncDirectory(dir.path()).ok());
        EXPECT_FALSE(fs.CopyPermissions(dir / "b", dir / "b").ok());
        // Clean-up keeps working on a disk that refuses new data.
        EXPECT_TRUE(fs.Remove(dir / "b").ok());
        EXPECT_FALSE(fs.Exists(dir / "b"));
    }
    {
        WriteFileBytes(dir / "c", {1});
        FaultInjectingFileSystem fs(DefaultFileSystem(), 1);
        EXPECT_FALSE(fs.Remove(dir / "c").ok());
        EXPECT_TRUE(fs.Exists(dir / "c"));
    }
}

TEST(FaultInjection, DestructorClosesWithoutCounting)
{
    TempDir dir;
    WriteFileBytes(dir / "in.bin", {1});
    FaultInjectingFileSystem fs(DefaultFileSystem(), 2, Mode::FromThenOn);
    {
        auto in = fs.OpenForReading(dir / "in.bin");
        ASSERT_TRUE(in.ok());
        auto out = fs.CreateNew(dir / "out.bin");
        ASSERT_FALSE(out.ok());
    }
    EXPECT_EQ(fs.OperationCount(), 2u);
    EXPECT_TRUE(DefaultFileSystem().Remove(dir / "in.bin").ok());
}

} // namespace
} // namespace tavo
