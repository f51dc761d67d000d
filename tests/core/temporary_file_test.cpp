// SPDX-License-Identifier: GPL-3.0-or-later
// The temporary file of a write: unnamed while it is written where the system
// allows, never named in a failure, and left behind by a killed run only until
// the next write of the same file removes it.
#include "core/io/file_rewrite.h"
#include "core/messages/error_message.h"

#include "tests/support/case_name.h"
#include "tests/support/fault_injection.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace tavo {
namespace {

using namespace tavo::testing;
using Mode = FaultInjectingFileSystem::Mode;
namespace stdfs = std::filesystem;

// Exercises the temporary file behind RewriteFile in real folders: which leftovers a write
// removes, whether the file has a name while it is filled, and what failure messages mention.
// RewriteWhole drives the rewrites, through the default file system, one that lists the folder at
// each write, or one that injects faults. Other tests call CreateUnnamed directly and skip where
// it succeeds with a null file. The contents come from Sequence, where byte i is i * 5 + 1 modulo
// 256: it starts 1, 6, 11 and repeats after 256 bytes.
Bytes Sequence(std::size_t size)
{
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 5 + 1);
    return bytes;
}

// Replaces the whole content of a file that must already exist: the path is opened for reading
// first, and a failure there is returned before RewriteFile is called.
Status RewriteWhole(FileSystem& fs, const stdfs::path& path, const Bytes& content, const WriteOptions& options = {})
{
    auto opened = fs.OpenForReading(path);
    if (!opened)
        return opened.error();
    PieceList pieces;
    pieces.Bytes(content);
    // The sources receive a bare pointer, so the opened file has to stay alive in this function
    // until RewriteFile returns.
    return RewriteFile(fs, path, pieces.pieces(), RewriteSources{opened->get(), {}}, options);
}

// A file beside vehicles.bin, of an age, and whether the next write removes it.
struct StrayCase : tavo::testing::NamedCase {
    const char* file;
    // True sets the file's write time back two minutes; false leaves it as just written.
    bool old;
    bool removed;
};

class StaleTemporaryFiles : public ::testing::TestWithParam<StrayCase> {};

TEST_P(StaleTemporaryFiles, OnlyOwnOldOnesAreRemovedByTheNextWrite)
{
    TempDir dir;
    const stdfs::path path = dir / "vehicles.bin";
    WriteFileBytes(path, Sequence(100));
    const stdfs::path stray = dir / GetParam().file;
    WriteFileBytes(stray, Bytes{1, 2, 3});
    if (GetParam().old)
        stdfs::last_write_time(stray, stdfs::file_time_type::clock::now() - std::chrono::minutes(2));
    const Status status = RewriteWhole(DefaultFileSystem(), path, Sequence(50));
    ASSERT_TRUE(status.ok()) << ErrorMessage(status.error());
    EXPECT_EQ(stdfs::exists(stray), !GetParam().removed);
    EXPECT_EQ(ReadFileBytes(path), Sequence(50));
}

INSTANTIATE_TEST_SUITE_P(
    Names, StaleTemporaryFiles,
    ::testing::Values(StrayCase{"OwnAndOld", ".vehicles.bin.tavo-Ab3xY9.tmp", true, true},
                      // Another run may be writing it this very moment.
                      StrayCase{"OwnAndFresh", ".vehicles.bin.tavo-Ab3xY9.tmp", false, false},
                      StrayCase{"OfAnotherFile", ".other.bin.tavo-Ab3xY9.tmp", true, false},
                      StrayCase{"ShorterRandomPart", ".vehicles.bin.tavo-Ab3xY.tmp", true, false},
                      StrayCase{"LongerRandomPart", ".vehicles.bin.tavo-Ab3xY90.tmp", true, false},
                      StrayCase{"OtherCharacters", ".vehicles.bin.tavo-Ab-xY9.tmp", true, false},
                      StrayCase{"NotHidden", "vehicles.bin.tavo-Ab3xY9.tmp", true, false},
                      StrayCase{"AnotherEnding", ".vehicles.bin.tavo-Ab3xY9.tmp.bak", true, false}),
    tavo::testing::CaseName{});

// Name and age both match here, so only being a folder can keep it.
TEST(StaleTemporaryFiles, AFolderOfThatNameStays)
{
    TempDir dir;
    WriteFileBytes(dir / "vehicles.bin", Sequence(10));
    const stdfs::path folder = dir / ".vehicles.bin.tavo-Ab3xY9.tmp";
    stdfs::create_directory(folder);
    std::error_code code;
    // The overload with an error code does not throw, so a refusal to set the time turns into a
    // skip.
    stdfs::last_write_time(folder, stdfs::file_time_type::clock::now() - std::chrono::minutes(2), code);
    if (code)
        GTEST_SKIP() << "the time of a folder cannot be set here (Wine): a fresh folder would stay anyway";
    ASSERT_TRUE(RewriteWhole(DefaultFileSystem(), dir / "vehicles.bin", Sequence(20)).ok());
    EXPECT_TRUE(stdfs::is_directory(folder));
}

// Lists the folder at every write of the new content.
class WatchingFileSystem final : public FileSystem {
public:
    explicit WatchingFileSystem(const TempDir& dir) : dir_(dir) {}
    // One entry for each Write call, holding the names in the folder just before those bytes are
    // passed on.
    std::vector<std::vector<std::string>> seen;

    Result<std::unique_ptr<ReadableFile>> OpenForReading(const stdfs::path& path) override
    {
        return real().OpenForReading(path);
    }
    // Named and unnamed files are both wrapped, so a rewrite that used a named temporary file
    // would be caught in the listings too.
    Result<std::unique_ptr<WritableFile>> CreateNew(const stdfs::path& path) override { return Watched(real().CreateNew(path)); }
    Result<std::unique_ptr<WritableFile>> CreateUnnamed(const stdfs::path& folder) override
    {
        return Watched(real().CreateUnnamed(folder));
    }
    Status Rename(const stdfs::path& from, const stdfs::path& to) override { return real().Rename(from, to); }
    Status Remove(const stdfs::path& path) override { return real().Remove(path); }
    Status SyncDirectory(const stdfs::path& directory) override { return real().SyncDirectory(directory); }
    Status CopyPermissions(const stdfs::path& from, const stdfs::path& to) override
    {
        return real().CopyPermissions(from, to);
    }
    bool Exists(const stdfs::path& path) override { return real().Exists(path); }

private:
    // Owns the real file but only refers to the file system that made it, which therefore has to
    // outlive it.
    class File final : public WritableFile {
    public:
        File(WatchingFileSystem& owner, std::unique_ptr<WritableFile> real) : owner_(owner), real_(std::move(real)) {}
        Status Write(std::span<const std::uint8_t> bytes) override
        {
            owner_.seen.push_back(owner_.dir_.FileNames());
            return real_->Write(bytes);
        }
        Status Sync() override { return real_->Sync(); }
        Status Close() override { return real_->Close(); }
        Status Link(const stdfs::path& path) override { return real_->Link(path); }

    private:
        WatchingFileSystem& owner_;
        std::unique_ptr<WritableFile> real_;
    };

    Result<std::unique_ptr<WritableFile>> Watched(Result<std::unique_ptr<WritableFile>> file)
    {
        // An error or a null file goes back unwrapped. Null is how CreateUnnamed says that unnamed
        // files are not to be had, and a wrapper around it would hide that from the caller.
        if (!file || !*file)
            return file;
        return std::unique_ptr<WritableFile>(new File(*this, std::move(*file)));
    }
    static FileSystem& real() { return DefaultFileSystem(); }
    // Only a reference: the folder must outlive this object.
    const TempDir& dir_;
};

// A kill while the content is written leaves nothing: the file has no name yet.
TEST(UnnamedTemporaryFile, HasNoNameWhileTheContentIsWritten)
{
    TempDir dir;
    auto probe = DefaultFileSystem().CreateUnnamed(dir.path());
    ASSERT_TRUE(probe.ok()) << ErrorMessage(probe.error());
#ifdef _WIN32
    EXPECT_FALSE(*probe) << "Windows has no file without a name; the named temporary file stands in";
    GTEST_SKIP() << "no unnamed files on Windows";
#else
    if (!*probe)
        GTEST_SKIP() << "this system or file system makes no unnamed files (O_TMPFILE)";
#endif
    // The probe only asked whether unnamed files work here; it is released before the folder is
    // watched.
    probe->reset();
    WriteFileBytes(dir / "vehicles.bin", Sequence(10));
    WatchingFileSystem fs(dir);
    // Three full buffers are expected to go out as three writes, which gives the count of listings
    // checked below. A change in how RewriteFile splits its output changes that count.
    const Bytes content = Sequence(3 * RewriteBufferSize);
    ASSERT_TRUE(RewriteWhole(fs, dir / "vehicles.bin", content).ok());
    ASSERT_EQ(fs.seen.size(), 3u);
    for (const auto& names : fs.seen)
        EXPECT_EQ(names, std::vector<std::string>{"vehicles.bin"});
    EXPECT_EQ(ReadFileBytes(dir / "vehicles.bin"), content);
}

TEST(UnnamedTemporaryFile, IsNamedOnlyWhereNoFileHasTheName)
{
    TempDir dir;
    auto file = DefaultFileSystem().CreateUnnamed(dir.path());
    ASSERT_TRUE(file.ok()) << ErrorMessage(file.error());
    if (!*file)
        GTEST_SKIP() << "this system or file system makes no unnamed files (O_TMPFILE)";
    ASSERT_TRUE((*file)->Write(Sequence(7)).ok());
    ASSERT_TRUE((*file)->Sync().ok());
    WriteFileBytes(dir / "taken.bin", Bytes{4});
    // Link must refuse a name in use, unlike a POSIX rename, which would replace the file there.
    const Status taken = (*file)->Link(dir / "taken.bin");
    ASSERT_FALSE(taken.ok());
    EXPECT_EQ(taken.error().systemText, "файл с таким именем уже существует");
    EXPECT_EQ(ReadFileBytes(dir / "taken.bin"), Bytes{4});
    // The refused attempt leaves the file open and its content whole, so the same object can still
    // be linked under a free name.
    ASSERT_TRUE((*file)->Link(dir / "new.bin").ok());
    ASSERT_TRUE((*file)->Close().ok());
    EXPECT_EQ(ReadFileBytes(dir / "new.bin"), Sequence(7));
    EXPECT_EQ(dir.FileNames(), (std::vector<std::string>{"new.bin", "taken.bin"}));
    // Unlinked, it vanishes with its close.
    auto dropped = DefaultFileSystem().CreateUnnamed(dir.path());
    ASSERT_TRUE(dropped.ok() && *dropped);
    ASSERT_TRUE((*dropped)->Write(Sequence(3)).ok());
    ASSERT_TRUE((*dropped)->Close().ok());
    EXPECT_EQ(dir.FileNames(), (std::vector<std::string>{"new.bin", "taken.bin"}));
}

// Whatever fails, the message is about the user's file (or its backup), never
// the hidden temporary file the user did not choose.
TEST(TemporaryFileInFailures, IsNeverNamed)
{
    TempDir dir;
    const stdfs::path path = dir / "vehicles.bin";
    WriteOptions options;
    options.backup = true;
    std::uint64_t operations = 0;
    {
        WriteFileBytes(path, Sequence(100));
        // Run without a chosen fault to learn how many operations one rewrite takes. It uses the
        // same options as the loop below, since making the backup adds operations.
        FaultInjectingFileSystem counting(DefaultFileSystem());
        ASSERT_TRUE(RewriteWhole(counting, path, Sequence(60), options).ok());
        operations = counting.OperationCount();
    }
    for (const Mode mode : {Mode::Once, Mode::FromThenOn}) {
        for (std::uint64_t k = 1; k <= operations; ++k) {
            // Restores the starting content, since an earlier round may have failed only after the
            // file was replaced.
            WriteFileBytes(path, Sequence(100));
            FaultInjectingFileSystem fs(DefaultFileSystem(), k, mode);
            const Status status = RewriteWhole(fs, path, Sequence(60), options);
            // Requires a fault at any counted operation to reach the caller; one that was
            // swallowed would stop the test and print its k.
            ASSERT_FALSE(status.ok()) << k;
            const std::string message = ErrorMessage(status.error());
            EXPECT_EQ(message.find(".tavo-"), std::string::npos) << k << ": " << message;
            // The closing quote is left out of the search, so a longer path that begins with the
            // same text, such as a backup's, is accepted as well.
            EXPECT_NE(message.find("«" + PathToUtf8(path)), std::string::npos) << k << ": " << message;
        }
    }
}

} // namespace
} // namespace tavo
