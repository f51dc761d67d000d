// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/io/file_rewrite.h"

#include "core/io/internal/file_system_platform.h"
#include "core/messages/error_message.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace tavo {
namespace {

using testing::Bytes;
using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;
namespace stdfs = std::filesystem;

// Checks how RewriteFile replaces a file's content with a list of pieces: the new bytes go into a
// temporary file beside the target, and a rename then puts it in place. The tests build a
// PieceList, run the rewrite in a fresh folder and look at the bytes, names, permissions or error
// left behind. Two wrappers around the real file system serve the cases it cannot show by itself:
// one logs calls and can take names or refuse renames, the other fails writes and removals. Their
// switches and logs are plain members, so they are set before the rewrite and read after it.
Bytes Sequence(std::size_t size, std::uint8_t start = 0)
{
    Bytes bytes(size);
    // Steps of 13 alone would repeat every 256 bytes; i / 251 shifts the pattern, so byte 0 is 0
    // but byte 256 is 3328 + 1, stored as 1. Copies taken from a wrong offset thus differ from the
    // expected bytes. Another start gives content that is no prefix of the default: start 9 begins
    // 9, 22, 35, while start 0 begins 0, 13, 26.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(start + i * 13 + i / 251);
    return bytes;
}

// Passes everything to the real file system and records what the rewrite asked for.
class RecordingFileSystem final : public FileSystem {
public:
    // Full paths in the order CreateNew was asked for them, including attempts that then failed.
    // The temporary names differ from run to run, so tests take the name from here instead of
    // spelling it out.
    std::vector<stdfs::path> created;
    // Every operation in order, e.g. "Write .vehicles.bin.tavo-ab12Cd.tmp", "Rename ... -> vehicles.bin".
    std::vector<std::string> operations;
    // The longest span handed to a single Write call, over the files created through this object;
    // it shows how much the rewrite holds in memory at once.
    std::size_t largestWrite = 0;
    // Counts down by one with each CreateNew, so 2 makes the first two calls collide and lets the
    // third through.
    int takenNames = 0;  // how many CreateNew calls find their name taken
    // Counts down by one with each refused Rename. A small number imitates a program that soon
    // lets go, a very large one a program that never does.
    int heldRenames = 0;  // how many Rename calls find the file held by another program

    // Forwards to the real file after logging. It has no destructor of its own, so a file that is
    // merely destroyed is released by the real one without a "Close" entry: an entry in the log
    // proves that Close was called explicitly.
    class File final : public WritableFile {
    public:
        // Keeps a reference to the owner, which must outlive the file; the tests hold the file
        // system as a local for the whole rewrite. Only the last part of the path is kept, enough
        // to match log entries.
        File(RecordingFileSystem& owner, std::unique_ptr<WritableFile> real, stdfs::path path)
            : owner_(owner), real_(std::move(real)), name_(path.filename().string())
        {
        }
        Status Write(std::span<const std::uint8_t> bytes) override
        {
            // The log gets one entry per call, whatever its length, and the entry is made before
            // the real write. The number of "Write" entries is therefore the number of times the
            // buffer was handed over.
            owner_.largestWrite = std::max(owner_.largestWrite, bytes.size());
            owner_.operations.push_back("Write " + name_);
            return real_->Write(bytes);
        }
        Status Sync() override
        {
            owner_.operations.push_back("Sync " + name_);
            return real_->Sync();
        }
        Status Close() override
        {
            owner_.operations.push_back("Close " + name_);
            return real_->Close();
        }

    private:
        RecordingFileSystem& owner_;
        std::unique_ptr<WritableFile> real_;
        std::string name_;
    };

    Result<std::unique_ptr<ReadableFile>> OpenForReading(const stdfs::path& path) override
    {
        return real().OpenForReading(path);
    }
    Result<std::unique_ptr<WritableFile>> CreateNew(const stdfs::path& path) override
    {
        // Logged before the outcome is known, so a name that turns out to be taken still counts as
        // an attempt.
        created.push_back(path);
        operations.push_back("CreateNew " + path.filename().string());
        // The collision is a real one: a one-byte file is put at the path first, and the real
        // CreateNew below then refuses it because it never opens an existing file. The rewrite
        // sees the same error it would get from a genuine clash.
        if (takenNames > 0) {
            --takenNames;
            WriteFileBytes(path, {1});  // someone else's file of that name
        }
        auto file = real().CreateNew(path);
        if (!file)
            return file.error();
        return std::unique_ptr<WritableFile>(new File(*this, std::move(*file), path));
    }
    Status Rename(const stdfs::path& from, const stdfs::path& to) override
    {
        // The attempt is logged before it may be refused, so a rename refused three times and then
        // carried out leaves four entries.
        operations.push_back("Rename " + from.filename().string() + " -> " + to.filename().string());
        if (heldRenames > 0) {
            --heldRenames;
            // Returns the in-use reason without touching the disk, so both the temporary file and
            // the target stay as they were and a later attempt can succeed.
            return detail::FileError(FileOperation::Rename, from, detail::InUseReason, to);
        }
        return real().Rename(from, to);
    }
    Status Remove(const stdfs::path& path) override
    {
        operations.push_back("Remove " + path.filename().string());
        return real().Remove(path);
    }
    Status SyncDirectory(const stdfs::path& directory) override
    {
        operations.push_back("SyncDirectory");
        return real().SyncDirectory(directory);
    }
    // Leaves no entry in the log, as do OpenForReading and Exists. The test of the exact order of
    // operations therefore does not fix when permissions are copied.
    Status CopyPermissions(const stdfs::path& from, const stdfs::path& to) override
    {
        return real().CopyPermissions(from, to);
    }
    bool Exists(const stdfs::path& path) override { return real().Exists(path); }

private:
    static FileSystem& real() { return DefaultFileSystem(); }
};

TEST(RewriteFile, ReplacesTheFileWithItsPiecesReadFromTheOldContent)
{
    TempDir dir;
    const stdfs::path path = dir / "vehicles.bin";
    const Bytes old = Sequence(1000);
    WriteFileBytes(path, old);
    auto source = DefaultFileSystem().OpenForReading(path);
    ASSERT_TRUE(source.ok());

    // Five pieces make 10 + 4 + 2 + 100 + 0 = 116 bytes. They mix ranges of the open file with
    // bytes that exist only in memory, and the file read from is the one being replaced, so its
    // old content has to be copied before the rename.
    PieceList pieces;
    pieces.Copy(**source, 0, 10);
    pieces.Int32(-2);
    pieces.Bytes({0xAA, 0xBB});
    pieces.Copy(**source, 900, 100);
    // An empty range that begins exactly at the end, 1000 of 1000, is valid and adds nothing. One
    // byte further would be refused, as the StartsBehind case below shows.
    pieces.Copy(**source, 1000, 0);
    const Status status = RewriteFile(DefaultFileSystem(), path, pieces.pieces(), RewriteSources{source->get(), {}});
    ASSERT_TRUE(status.ok()) << ErrorMessage(status.error());

    Bytes expected(old.begin(), old.begin() + 10);
    // The first four bytes are -2 as a 32-bit little-endian number, FE FF FF FF; the last two are
    // the literal piece.
    expected.insert(expected.end(), {0xFE, 0xFF, 0xFF, 0xFF, 0xAA, 0xBB});
    expected.insert(expected.end(), old.begin() + 900, old.end());
    EXPECT_EQ(ReadFileBytes(path), expected);
    // The folder holds the target alone, so the temporary file did not outlive the rewrite.
    EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"vehicles.bin"});
}

TEST(RewriteFile, CreatesAFileThatDidNotExist)
{
    TempDir dir;
    PieceList pieces;
    pieces.Bytes(Sequence(7));
    ASSERT_TRUE(RewriteFile(DefaultFileSystem(), dir / "car.tavc", pieces.pieces()).ok());
    EXPECT_EQ(ReadFileBytes(dir / "car.tavc"), Sequence(7));
    EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"car.tavc"});
}

TEST(RewriteFile, EmptyContentGivesAnEmptyFile)
{
    TempDir dir;
    WriteFileBytes(dir / "a.bin", Sequence(9));
    // An empty list of pieces is a request for an empty file, not for leaving the file alone: the
    // nine old bytes must be gone.
    ASSERT_TRUE(RewriteFile(DefaultFileSystem(), dir / "a.bin", {}).ok());
    EXPECT_TRUE(ReadFileBytes(dir / "a.bin").empty());
}

struct BadPieceCase : tavo::testing::NamedCase {
    std::uint64_t offset;
    std::uint64_t length;
};

class RewriteFileBadPiece : public ::testing::TestWithParam<BadPieceCase> {};

TEST_P(RewriteFileBadPiece, IsRefusedBeforeAnythingIsCreated)
{
    TempDir dir;
    const stdfs::path path = dir / "vehicles.bin";
    WriteFileBytes(path, Sequence(100));
    // The source has 50 bytes and the target 100, so a check made against the wrong one of the two
    // would let the range 40 + 11 through.
    const Bytes other = Sequence(50, 9);
    MemorySource source(other);
    RecordingFileSystem fs;
    PieceList pieces;
    // A valid piece comes first. The rewrite must look through the whole list before it starts, or
    // it would already have created a temporary file when it met the bad piece.
    pieces.Bytes({1, 2, 3});
    pieces.Copy(source, GetParam().offset, GetParam().length);
    const Status status = RewriteFile(fs, path, pieces.pieces());
    ASSERT_FALSE(status.ok());
    const Error& error = status.error();
    EXPECT_EQ(error.kind, ErrorKind::Malformed);
    EXPECT_EQ(error.problem, Problem::PieceOutsideSource) << ErrorMessage(error);
    // The source is in memory and has no path, so the error names the file that was to be
    // rewritten.
    EXPECT_EQ(error.file, PathToUtf8(path));
    EXPECT_EQ(error.offset, GetParam().offset);
    // The error's size is signed. For the overflowing case the length 2^64 - 6 turns into -6, and
    // the cast here makes the same conversion.
    EXPECT_EQ(error.size, static_cast<std::int64_t>(GetParam().length));
    EXPECT_TRUE(fs.created.empty());
    EXPECT_EQ(ReadFileBytes(path), Sequence(100));
    EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"vehicles.bin"});
}

INSTANTIATE_TEST_SUITE_P(Ranges, RewriteFileBadPiece,
                         ::testing::Values(BadPieceCase{"PastTheEnd", 40, 11}, BadPieceCase{"StartsBehind", 51, 0},
                                           BadPieceCase{"Overflowing", 10, ~std::uint64_t{0} - 5}),
                         tavo::testing::CaseName{});

TEST(RewriteFile, StreamsThroughOneBoundedBuffer)
{
    TempDir dir;
    const stdfs::path path = dir / "vehicles.bin";
    const Bytes old = Sequence(3 * RewriteBufferSize + 17);
    WriteFileBytes(path, old);
    auto source = DefaultFileSystem().OpenForReading(path);
    ASSERT_TRUE(source.ok());
    PieceList pieces;
    // The copy brings 3 buffers and 12 bytes, and the literal one byte more, so the content cannot
    // fit into one write. Starting at 5 keeps the source offsets out of step with the buffer's
    // boundaries.
    pieces.Copy(**source, 5, old.size() - 5);
    pieces.Bytes({7});
    RecordingFileSystem fs;
    ASSERT_TRUE(RewriteFile(fs, path, pieces.pieces(), RewriteSources{source->get(), {}}).ok());
    Bytes expected(old.begin() + 5, old.end());
    expected.push_back(7);
    EXPECT_EQ(ReadFileBytes(path), expected);
    // Equality says two things: no write exceeded the buffer, and at least one filled it.
    // Gathering the whole file in memory would break the first, writing in tiny portions the
    // second.
    EXPECT_EQ(fs.largestWrite, RewriteBufferSize);
}

// Pieces longer than the buffer, between short ones, land in order across the
// buffer's boundaries.
TEST(RewriteFile, LongPiecesOfAFileLandInOrderBetweenShortOnes)
{
    TempDir dir;
    const stdfs::path path = dir / "vehicles.bin";
    const Bytes old = Sequence(2 * RewriteBufferSize + 333);
    WriteFileBytes(path, old);
    auto source = DefaultFileSystem().OpenForReading(path);
    ASSERT_TRUE(source.ok());
    PieceList pieces;
    // These two pieces put 13 bytes in front of the long copy, so that copy does not begin on a
    // buffer boundary.
    pieces.Copy(**source, 0, 9);
    pieces.Int32(0x01020304);
    pieces.Copy(**source, 100, old.size() - 100);
    pieces.Bytes({0xEE});
    // Goes back to a part already copied, since pieces may overlap and need not follow the
    // source's order. It ends at 50 + 204800 = 204850, so the old file, two buffers and 333 bytes,
    // must be at least that long: a RewriteBufferSize below 102259 would put this range outside
    // the source.
    pieces.Copy(**source, 50, 200 * 1024);
    const Status status = RewriteFile(DefaultFileSystem(), path, pieces.pieces(), RewriteSources{source->get(), {}});
    ASSERT_TRUE(status.ok()) << ErrorMessage(status.error());

    Bytes expected(old.begin(), old.begin() + 9);
    // Four different bytes, so a number written in the wrong byte order cannot pass.
    expected.insert(expected.end(), {0x04, 0x03, 0x02, 0x01});
    expected.insert(expected.end(), old.begin() + 100, old.end());
    expected.push_back(0xEE);
    expected.insert(expected.end(), old.begin() + 50, old.begin() + 50 + 200 * 1024);
    EXPECT_EQ(ReadFileBytes(path), expected);
}

// The new content must be on the disk before the rename makes it the file's
// content, and the folder's record of the rename is flushed after it: otherwise
// a power cut can leave the game's file empty or half written.
TEST(RewriteFile, FlushesAndClosesTheTemporaryFileBeforeTheRenameAndTheFolderAfterIt)
{
    TempDir dir;
    const stdfs::path path = dir / "vehicles.bin";
    WriteFileBytes(path, Sequence(10));
    RecordingFileSystem fs;
    PieceList pieces;
    // Two full buffers and 5 bytes over, which gives exactly the three writes listed below.
    pieces.Bytes(Sequence(2 * RewriteBufferSize + 5));
    ASSERT_TRUE(RewriteFile(fs, path, pieces.pieces()).ok());
    // Must stop the test on failure, because the next line takes element 0.
    ASSERT_EQ(fs.created.size(), 1u);
    const std::string temporary = fs.created[0].filename().string();
    const std::vector<std::string> expected = {
        "CreateNew " + temporary,
        "Write " + temporary,
        "Write " + temporary,
        "Write " + temporary,
        "Sync " + temporary,
        "Close " + temporary,
        "Rename " + temporary + " -> vehicles.bin",
        "SyncDirectory",
    };
    // The whole log is compared, so an extra step fails as well as a swapped one; a successful
    // rewrite has no "Remove" entry, since the rename has already used up the temporary name.
    EXPECT_EQ(fs.operations, expected);
    EXPECT_EQ(ReadFileBytes(path), Sequence(2 * RewriteBufferSize + 5));
}

TEST(RewriteFile, TemporaryFileLiesBesideTheFileAndATakenNameIsSkipped)
{
    TempDir dir;
    const stdfs::path path = dir / "vehicles.bin";
    WriteFileBytes(path, Sequence(10));
    RecordingFileSystem fs;
    fs.takenNames = 2;
    PieceList pieces;
    pieces.Bytes(Sequence(4));
    ASSERT_TRUE(RewriteFile(fs, path, pieces.pieces()).ok());
    // Two taken names and the one that worked.
    ASSERT_EQ(fs.created.size(), 3u);
    for (const auto& created : fs.created) {
        // The temporary file has to share the target's folder: a rename cannot move a file between
        // file systems, and within one folder it replaces the target in a single step.
        EXPECT_EQ(created.parent_path(), dir.path());
        const std::string name = created.filename().string();
        // Searching backwards from position 0 can only match at the very start, so this is a
        // "starts with" test. The leading dot hides the file in the usual listings on POSIX
        // systems.
        EXPECT_EQ(name.rfind(".vehicles.bin.tavo-", 0), 0u) << name;
        EXPECT_EQ(name.size(), std::string(".vehicles.bin.tavo-XXXXXX.tmp").size()) << name;
        EXPECT_EQ(name.substr(name.size() - 4), ".tmp");
    }
    EXPECT_EQ(ReadFileBytes(path), Sequence(4));
    // The two files that took the names are someone else's and stay.
    EXPECT_EQ(dir.FileNames().size(), 3u);
    // The first name still belongs to its other owner, so the rewrite did not clean up what it had
    // not created. The third is gone because it was renamed to the target.
    EXPECT_TRUE(stdfs::exists(fs.created[0]));
    EXPECT_FALSE(stdfs::exists(fs.created[2]));
}

TEST(RewriteFile, KeepsThePermissionsOfTheOldFile)
{
    TempDir dir;
    const stdfs::path path = dir / "vehicles.bin";
    WriteFileBytes(path, Sequence(10));
    // This is mode 0640. A file made with the usual umask 022 would often get 0644, so the check
    // can tell copied permissions from default ones.
    const auto perms = stdfs::perms::owner_read | stdfs::perms::owner_write | stdfs::perms::group_read;
    stdfs::permissions(path, perms, stdfs::perm_options::replace);
    // Reads back what the system really stored and compares the result with that, because not
    // every system can hold the mode that was asked for.
    const stdfs::perms kept = stdfs::status(path).permissions();
#ifdef _WIN32
    // Windows keeps only a read-only attribute: a writable file reads back as writable for everyone.
    constexpr auto all = stdfs::perms::owner_read | stdfs::perms::owner_write | stdfs::perms::group_read |
                         stdfs::perms::group_write | stdfs::perms::others_read | stdfs::perms::others_write;
    EXPECT_EQ(kept, all);
#else
    EXPECT_EQ(kept, perms);
#endif
    PieceList pieces;
    pieces.Bytes(Sequence(3));
    ASSERT_TRUE(RewriteFile(DefaultFileSystem(), path, pieces.pieces()).ok());
    EXPECT_EQ(stdfs::status(path).permissions(), kept);
}

// Counts attempts, not successes: the log is written before a rename may be refused. The space in
// "Rename " belongs to the prefix that is matched.
std::size_t RenamesIn(const RecordingFileSystem& fs)
{
    return static_cast<std::size_t>(std::count_if(fs.operations.begin(), fs.operations.end(),
                                                  [](const std::string& op) { return op.rfind("Rename ", 0) == 0; }));
}

TEST(RewriteFile, WaitsForAFileThatAnotherProgramHoldsForAMoment)
{
    TempDir dir;
    const stdfs::path path = dir / "vehicles.bin";
    WriteFileBytes(path, Sequence(10));
    RecordingFileSystem fs;
    // Three refusals and a fourth attempt that goes through, hence the 4 expected below.
    fs.heldRenames = 3;
    PieceList pieces;
    // Start 9 keeps the new content from being a prefix of the old, which start 0 would give.
    pieces.Bytes(Sequence(4, 9));
    const Status status = RewriteFile(fs, path, pieces.pieces());
    ASSERT_TRUE(status.ok()) << ErrorMessage(status.error());
    EXPECT_EQ(RenamesIn(fs), 4u);
    EXPECT_EQ(ReadFileBytes(path), Sequence(4, 9));
    EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"vehicles.bin"});
}

TEST(RewriteFile, AFileThatAnotherProgramKeepsIsRefusedNamingTheUsersFile)
{
    TempDir dir;
    const stdfs::path path = dir / "vehicles.bin";
    WriteFileBytes(path, Sequence(10));
    RecordingFileSystem fs;
    // Far more refusals than the rewrite is expected to sit through; it must give up on its own
    // before they run out.
    fs.heldRenames = 1000;
    PieceList pieces;
    pieces.Bytes(Sequence(4, 9));
    const Status status = RewriteFile(fs, path, pieces.pieces());
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().kind, ErrorKind::Io);
    EXPECT_EQ(status.error().problem, Problem::FileInUse);
    // The refused Rename reported the temporary file first and the target second, so the rewrite
    // has to turn that error round before handing it on.
    EXPECT_EQ(status.error().file, PathToUtf8(path));  // the user's file, not the temporary one
    EXPECT_EQ(ErrorMessage(status.error()), "Файл «" + PathToUtf8(path) +
                                                "» занят другой программой (например, игрой): закройте её и повторите.");
    EXPECT_GT(RenamesIn(fs), 1u) << "tried again before giving up";
    EXPECT_EQ(ReadFileBytes(path), Sequence(10));
    // Giving up must also take the temporary file away, since this failure leaves the user nothing
    // to clean up.
    EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"vehicles.bin"});
}

TEST(RewriteFile, RefusesAReadOnlyFile)
{
    TempDir dir;
    const stdfs::path path = dir / "vehicles.bin";
    WriteFileBytes(path, Sequence(10));
    // On POSIX systems a rename needs write permission for the folder, not for the file it
    // replaces, so a protected file would be replaced without complaint unless the rewrite checks
    // for this itself.
    stdfs::permissions(path, stdfs::perms::owner_read | stdfs::perms::group_read, stdfs::perm_options::replace);
    PieceList pieces;
    pieces.Bytes(Sequence(3));
    const Status status = RewriteFile(DefaultFileSystem(), path, pieces.pieces());
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().problem, Problem::FileReadOnly);
    EXPECT_EQ(status.error().file, PathToUtf8(path));
    EXPECT_EQ(ReadFileBytes(path), Sequence(10));
    EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"vehicles.bin"});
}

TEST(RewriteFile, MissingFolderIsAnErrorNamingTheChosenFileAndItsFolder)
{
    TempDir dir;
    PieceList pieces;
    pieces.Bytes(Sequence(3));
    const stdfs::path folder = dir / "missing";
    const Status status = RewriteFile(DefaultFileSystem(), folder / "car.tavc", pieces.pieces());
    ASSERT_FALSE(status.ok());
    const Error& error = status.error();
    EXPECT_EQ(error.kind, ErrorKind::Io);
    EXPECT_EQ(error.problem, Problem::NoTemporaryFile);
    EXPECT_EQ(error.file, PathToUtf8(folder / "car.tavc"));
    // Two paths are reported: the file the user chose, and the folder where the temporary file
    // could not be made.
    EXPECT_EQ(error.otherFile, PathToUtf8(folder));
    EXPECT_GT(error.systemText.size(), 3u) << "the system's reason is missing";
    const std::string message = ErrorMessage(error);
    // The system's reason is inserted as received, so the test fixes the sentence around it and
    // not its wording.
    EXPECT_EQ(message, "Не удалось записать файл «" + PathToUtf8(folder / "car.tavc") + "»: в папке «" +
                           PathToUtf8(folder) + "» нельзя создать временный файл (" + error.systemText + ").");
    // The hidden temporary file is not the user's business.
    EXPECT_EQ(message.find(".tavo-"), std::string::npos) << message;
    // The rewrite does not create the absent folder on its own.
    EXPECT_EQ(dir.FileNames(), std::vector<std::string>{});
}

// The real file system, except that every write fails and no file can be
// removed: the temporary file of a failed rewrite stays behind.
class NoCleanUpFileSystem final : public FileSystem {
public:
    std::vector<stdfs::path> created;

    Result<std::unique_ptr<ReadableFile>> OpenForReading(const stdfs::path& path) override
    {
        return real().OpenForReading(path);
    }
    Result<std::unique_ptr<WritableFile>> CreateNew(const stdfs::path& path) override
    {
        created.push_back(path);
        auto file = real().CreateNew(path);
        if (!file)
            return file.error();
        // The file really exists on the disk by now; only its writes will fail. That is what makes
        // it a stray file once its removal is refused too.
        return std::unique_ptr<WritableFile>(new RefusingFile(std::move(*file), path));
    }
    Status Rename(const stdfs::path& from, const stdfs::path& to) override { return real().Rename(from, to); }
    Status Remove(const stdfs::path& path) override
    {
        Error error(Problem::FileOperationFailed);
        error.InFile(PathToUtf8(path)).Because(0, "removal refused by the test");
        error.operation = FileOperation::Remove;
        return error;
    }
    Status SyncDirectory(const stdfs::path& directory) override { return real().SyncDirectory(directory); }
    Status CopyPermissions(const stdfs::path& from, const stdfs::path& to) override
    {
        return real().CopyPermissions(from, to);
    }
    bool Exists(const stdfs::path& path) override { return real().Exists(path); }

private:
    class RefusingFile final : public WritableFile {
    public:
        RefusingFile(std::unique_ptr<WritableFile> real, stdfs::path path)
            : real_(std::move(real)), path_(std::move(path))
        {
        }
        Status Write(std::span<const std::uint8_t>) override
        {
            Error error(Problem::FileOperationFailed);
            error.InFile(PathToUtf8(path_)).Because(0, "на диске нет места");
            error.operation = FileOperation::Write;
            return error;
        }
        Status Sync() override { return real_->Sync(); }
        // Goes through to the real file, so the handle is released even though nothing could be
        // written.
        Status Close() override { return real_->Close(); }

    private:
        std::unique_ptr<WritableFile> real_;
        // The full path, because the error from Write has to name the temporary file. The rewrite
        // must then exchange it for the user's file.
        stdfs::path path_;
    };

    static FileSystem& real() { return DefaultFileSystem(); }
};

// The failure is told about the user's file; the temporary file is named only
// where it stays behind, so that the user can remove it.
TEST(RewriteFile, ATemporaryFileThatCannotBeRemovedIsNamedAfterTheFailure)
{
    TempDir dir;
    const stdfs::path path = dir / "vehicles.bin";
    WriteFileBytes(path, Sequence(10));
    NoCleanUpFileSystem fs;
    PieceList pieces;
    pieces.Bytes(Sequence(4));
    const Status status = RewriteFile(fs, path, pieces.pieces());
    ASSERT_FALSE(status.ok());
    ASSERT_EQ(fs.created.size(), 1u);
    const Error& error = status.error();
    // The failure is the write's own; the stray file is told in addition.
    EXPECT_EQ(error.problem, Problem::FileOperationFailed);
    EXPECT_EQ(error.operation, FileOperation::Write);
    // Write reported the temporary path, and here the same failure names the target.
    EXPECT_EQ(error.file, PathToUtf8(path));
    EXPECT_EQ(error.strayFile, PathToUtf8(fs.created[0]));
    // Clearing the stray file on a copy gives the message as it would read after a successful
    // clean-up. The full message must be that sentence with an addition, so the original reason is
    // not lost.
    Error withoutStray = error;
    withoutStray.strayFile.clear();
    EXPECT_EQ(ErrorMessage(withoutStray), "Не удалось записать файл «" + PathToUtf8(path) + "»: на диске нет места");
    EXPECT_EQ(ErrorMessage(error), ErrorMessage(withoutStray) + ". Временный файл «" + PathToUtf8(fs.created[0]) +
                                       "» удалить не удалось; его можно удалить вручную.");
    EXPECT_EQ(ReadFileBytes(path), Sequence(10));
}

#ifndef _WIN32
// Symbolic links need no rights on POSIX systems; on Windows they need a privilege tests cannot count on.
TEST(RewriteFile, ThroughASymbolicLinkReplacesTheFileItNamesAndKeepsTheLink)
{
    TempDir dir;
    stdfs::create_directory(dir / "game");
    const stdfs::path real = dir / "game" / "vehicles.bin";
    const stdfs::path link = dir / "vehicles.bin";
    WriteFileBytes(real, Sequence(10));
    // Both names end in vehicles.bin but lie in different folders, so the test can tell where the
    // temporary file was put and which of the two was replaced.
    stdfs::create_symlink(real, link);
    RecordingFileSystem fs;
    PieceList pieces;
    pieces.Bytes(Sequence(4, 3));
    const Status status = RewriteFile(fs, link, pieces.pieces());
    ASSERT_TRUE(status.ok()) << ErrorMessage(status.error());
    // A rename onto the link's own path would replace the link with a regular file and leave the
    // real one untouched, so the rewrite has to follow the link first.
    EXPECT_TRUE(stdfs::is_symlink(link));
    EXPECT_EQ(stdfs::read_symlink(link), real);
    EXPECT_EQ(ReadFileBytes(real), Sequence(4, 3));
    ASSERT_EQ(fs.created.size(), 1u);
    // Both sides are resolved because the temporary folder's own path may run through a link,
    // which would make equal folders look different.
    EXPECT_EQ(stdfs::canonical(fs.created[0].parent_path()), stdfs::canonical(dir / "game"));
    EXPECT_EQ(dir.FileNames(), (std::vector<std::string>{"game", "vehicles.bin"}));
    EXPECT_EQ(stdfs::directory_iterator(dir / "game")->path().filename(), "vehicles.bin");
}

// A FIFO and a socket stand for every special file, the devices too: a device
// is only ever inspected here, never written, should the check fail.
struct SpecialFileCase {
    const char* name;
    std::function<void(const stdfs::path&)> make;
};

void PrintTo(const SpecialFileCase& c, std::ostream* out)
{
    *out << c.name;
}

class RewriteOfASpecialFile : public ::testing::TestWithParam<SpecialFileCase> {};

TEST_P(RewriteOfASpecialFile, IsRefusedAsTheReadersRefuseItAndLeavesItAsItWas)
{
    TempDir dir;
    const stdfs::path path = dir / "merged.bin";
    GetParam().make(path);
    const stdfs::file_type type = stdfs::symlink_status(path).type();
    RecordingFileSystem fs;
    PieceList pieces;
    pieces.Bytes(Sequence(4));
    const Status status = RewriteFile(fs, path, pieces.pieces());
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(ErrorMessage(status.error()), "Не удалось записать файл «" + PathToUtf8(path) + "»: это не обычный файл");
    EXPECT_EQ(stdfs::symlink_status(path).type(), type);
    EXPECT_TRUE(fs.created.empty());
    EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"merged.bin"});
    // Through a link to it, too.
    stdfs::create_symlink(path, dir / "link.bin");
    EXPECT_FALSE(RewriteFile(fs, dir / "link.bin", pieces.pieces()).ok());
    EXPECT_EQ(stdfs::symlink_status(path).type(), type);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RewriteOfASpecialFile,
    ::testing::Values(SpecialFileCase{"Fifo", [](const stdfs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0); }},
                      SpecialFileCase{"Socket",
                                      [](const stdfs::path& path) {
                                          const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                                          ASSERT_GE(fd, 0);
                                          sockaddr_un address{};
                                          address.sun_family = AF_UNIX;
                                          ASSERT_LT(path.native().size(), sizeof address.sun_path);
                                          std::copy(path.native().begin(), path.native().end(), address.sun_path);
                                          ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
                                          ::close(fd);
                                      }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileSystemFacts, TellADeviceAndAFolderFromAFile)
{
    TempDir dir;
    WriteFileBytes(dir / "a.bin", Sequence(4));
    auto device = DefaultFileSystem().Inspect("/dev/null");
    ASSERT_TRUE(device.ok()) << ErrorMessage(device.error());
    EXPECT_EQ(device->kind, FileKind::Other);
    EXPECT_EQ(DefaultFileSystem().Inspect(dir.path())->kind, FileKind::Folder);
    EXPECT_EQ(DefaultFileSystem().Inspect(dir / "a.bin")->kind, FileKind::Regular);
}

TEST(RewriteFile, ThroughADanglingLinkIsRefusedAndCreatesNothing)
{
    TempDir dir;
    const stdfs::path link = dir / "vehicles.bin";
    // The target gone.bin is never created. A check that follows links reports such a path as
    // nonexistent, so it could be mistaken for a new file to create.
    stdfs::create_symlink(dir / "gone.bin", link);
    RecordingFileSystem fs;
    PieceList pieces;
    pieces.Bytes(Sequence(4));
    const Status status = RewriteFile(fs, link, pieces.pieces());
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().problem, Problem::LinkLeadsNowhere) << ErrorMessage(status.error());
    EXPECT_EQ(status.error().file, PathToUtf8(link));
    EXPECT_TRUE(fs.created.empty());
    EXPECT_TRUE(stdfs::is_symlink(link));
    // The list holds the link itself and no gone.bin, so nothing was written through the link
    // either.
    EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"vehicles.bin"});
}
#endif

#ifdef _WIN32
// As the game or an antivirus scanner would: open, sharing neither writing nor deletion.
TEST(RewriteFile, AFileOpenInAnotherProgramIsRefusedAndLeftAsItWas)
{
    TempDir dir;
    const stdfs::path path = dir / "vehicles.bin";
    WriteFileBytes(path, Sequence(10));
    // Sharing only reading lets others open the file to read, but denies the delete access that
    // replacing it requires. The handle stays open through the whole rewrite, so waiting does not
    // help.
    const HANDLE held =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    PieceList pieces;
    pieces.Bytes(Sequence(4, 9));
    const Status status = RewriteFile(DefaultFileSystem(), path, pieces.pieces());
    // Closed before the checks, because a failing ASSERT leaves the function at once and would
    // keep the handle open.
    CloseHandle(held);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().problem, Problem::FileInUse);
    EXPECT_EQ(status.error().file, PathToUtf8(path));
    EXPECT_EQ(ReadFileBytes(path), Sequence(10));
    EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"vehicles.bin"});
}
#endif

} // namespace
} // namespace tavo
