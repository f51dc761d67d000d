// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/io/file_system.h"
#include "core/messages/error_message.h"

#include "tests/support/case_name.h"
#include "tests/support/other_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace tavo {
namespace {

using testing::Bytes;
using testing::ReadFileBytes;
using testing::TempDir;
using testing::OverwriteInPlace;
using testing::SetTimeOfChangeBack;
using testing::WriteFileBytes;

// Tests the platform's file system directly: reading at offsets, creating, renaming, permissions,
// facts about a file, and the path and whole-file helpers. Work is done on real files in a
// temporary folder, and errors are checked by their fields as well as by the Russian sentence
// built from them. An open reader remembers the size and facts from its opening, and several tests
// change the file behind its back to see what it then reports. Operations hand back a Status or
// Result, so a test first asserts success before it uses the value.
Bytes Sequence(std::size_t size)
{
    Bytes bytes(size);
    // The bytes begin 3, 10, 17, 24 and repeat after 256. Tests that overwrite a single byte rely
    // on knowing that the old value differs from the new one.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return bytes;
}

TEST(FileSystemRead, ReadsAtOffsetsAndKnowsTheSize)
{
    TempDir dir;
    const Bytes content = Sequence(5000);
    WriteFileBytes(dir / "vehicles.bin", content);
    auto file = DefaultFileSystem().OpenForReading(dir / "vehicles.bin");
    ASSERT_TRUE(file.ok()) << ErrorMessage(file.error());
    EXPECT_EQ((*file)->Size(), 5000u);
    Bytes part(10);
    // The read ends exactly at the size, 4990 + 10 = 5000, the last range that is allowed.
    ASSERT_TRUE((*file)->ReadAt(4990, part).ok());
    EXPECT_EQ(part, Bytes(content.begin() + 4990, content.end()));
    // Reading nothing is a success, as long as the offset lies within the file.
    ASSERT_TRUE((*file)->ReadAt(0, std::span(part).first(0)).ok());
    EXPECT_TRUE((*file)->Close().ok());
    EXPECT_TRUE((*file)->Close().ok()) << "a second close does nothing";
}

// A range outside a file of 100 bytes, given as the offset and the number of bytes to read.
struct OutOfRangeCase {
    std::uint64_t offset;
    std::size_t length;
};

class FileSystemReadOutside : public ::testing::TestWithParam<tavo::testing::NamedRow<OutOfRangeCase>> {};

std::vector<tavo::testing::NamedRow<OutOfRangeCase>> OutOfRange(std::initializer_list<OutOfRangeCase> rows)
{
    return tavo::testing::NameRows(rows, [](const OutOfRangeCase& c) {
        return "offset " + std::to_string(c.offset) + " length " + std::to_string(c.length);
    });
}

TEST_P(FileSystemReadOutside, IsRefusedWithoutReading)
{
    TempDir dir;
    WriteFileBytes(dir / "vehicles.bin", Sequence(100));
    auto file = DefaultFileSystem().OpenForReading(dir / "vehicles.bin");
    ASSERT_TRUE(file.ok());
    // Filled with 0xEE so that any byte written by a refused read would be seen.
    Bytes out(GetParam().length, 0xEE);
    const Status read = (*file)->ReadAt(GetParam().offset, out);
    ASSERT_FALSE(read.ok());
    const Error& error = read.error();
    // The range is wrong measured against the size known from opening, so the kind is Malformed
    // and not Io: no system call has failed. A file that shrank later is reported as Io instead.
    EXPECT_EQ(error.kind, ErrorKind::Malformed);
    EXPECT_EQ(error.problem, Problem::FileShorterThanRead) << ErrorMessage(error);
    EXPECT_EQ(error.file, PathToUtf8(dir / "vehicles.bin"));
    EXPECT_EQ(error.offset, GetParam().offset);
    EXPECT_EQ(error.size, static_cast<std::int64_t>(GetParam().length));
    EXPECT_EQ(error.limit, 100);
    EXPECT_EQ(out, Bytes(GetParam().length, 0xEE));
}

INSTANTIATE_TEST_SUITE_P(Ranges, FileSystemReadOutside,
                         ::testing::ValuesIn(OutOfRange({{96, 5}, {100, 1}, {101, 0},
                                                         {~std::uint64_t{0} - 2, 4}})));

TEST(FileSystemRead, MissingFileNamesTheFileInRussian)
{
    TempDir dir;
    auto file = DefaultFileSystem().OpenForReading(dir / "vehicles.bin");
    ASSERT_FALSE(file.ok());
    const Error& error = file.error();
    EXPECT_EQ(error.kind, ErrorKind::Io);
    EXPECT_EQ(error.problem, Problem::FileOperationFailed);
    EXPECT_EQ(error.operation, FileOperation::Open);
    EXPECT_EQ(error.file, PathToUtf8(dir / "vehicles.bin"));
    // The reason is a fixed Russian text, so it may not come straight from the system, whose
    // wording depends on platform and language.
    EXPECT_EQ(error.systemText, "файл или папка не найдены");
    EXPECT_EQ(ErrorMessage(error),
              "Не удалось открыть файл «" + PathToUtf8(dir / "vehicles.bin") + "»: файл или папка не найдены");
}

TEST(FileSystemRead, FolderIsNotAFile)
{
    TempDir dir;
    // On POSIX systems opening a folder for reading succeeds and only reading from it fails, so
    // the file system has to ask what it has opened. The refusal must come from the open itself,
    // with a reason that names the folder as the cause.
    auto file = DefaultFileSystem().OpenForReading(dir.path());
    ASSERT_FALSE(file.ok());
    EXPECT_EQ(file.error().kind, ErrorKind::Io);
    EXPECT_EQ(file.error().operation, FileOperation::Open);
    EXPECT_EQ(file.error().systemText, "это папка, а не файл");
    EXPECT_EQ(ErrorMessage(file.error()), "Не удалось открыть файл «" + PathToUtf8(dir.path()) + "»: это папка, а не файл");
}

// Another program (a mod tool) may shorten the file while it is open here.
TEST(FileSystemRead, FileThatShrankSinceItsOpening)
{
    TempDir dir;
    const Bytes content = Sequence(5000);
    WriteFileBytes(dir / "vehicles.bin", content);
    auto file = DefaultFileSystem().OpenForReading(dir / "vehicles.bin");
    ASSERT_TRUE(file.ok()) << ErrorMessage(file.error());
    // The reader keeps believing in 5000 bytes while 1000 are left. On Windows this line works
    // only because the reader's open lets others write.
    std::filesystem::resize_file(dir / "vehicles.bin", 1000);
    Bytes part(100);
    // Ends at 1000, just inside what is left, so the shrinking does not spoil ranges that still
    // exist.
    ASSERT_TRUE((*file)->ReadAt(900, part).ok());
    EXPECT_EQ(part, Bytes(content.begin() + 900, content.begin() + 1000));
    // The ranges end at 1050, 1100 and 4100, all within the remembered 5000, so they pass the
    // range check and fail in the read itself. At 950 half of the bytes are there and the rest are
    // not; at 1000 and 4000 there is nothing. A partly filled result must be an error too.
    for (const std::uint64_t offset : {std::uint64_t{950}, std::uint64_t{1000}, std::uint64_t{4000}}) {
        const Status read = (*file)->ReadAt(offset, part);
        ASSERT_FALSE(read.ok()) << offset;
        EXPECT_EQ(read.error().kind, ErrorKind::Io);
        EXPECT_EQ(read.error().operation, FileOperation::Read);
        EXPECT_EQ(ErrorMessage(read.error()), "Не удалось прочитать файл «" + PathToUtf8(dir / "vehicles.bin") +
                                                  "»: файл оказался короче, чем при открытии");
    }
}

#ifndef _WIN32
// A device or a FIFO is refused with a reason of its own: the open neither waits
// for a writer nor reports the stale reason of an earlier call ("Success").
enum class Special { Device, Fifo };

class FileSystemReadSpecial : public ::testing::TestWithParam<tavo::testing::Named<Special>> {};

TEST_P(FileSystemReadSpecial, IsNotARegularFile)
{
    TempDir dir;
    std::filesystem::path path = "/dev/null";
    if (GetParam().value == Special::Fifo) {
        path = dir / "vehicles.bin";
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    }
    auto file = DefaultFileSystem().OpenForReading(path);
    ASSERT_FALSE(file.ok());
    EXPECT_EQ(file.error().kind, ErrorKind::Io);
    EXPECT_EQ(file.error().operation, FileOperation::Open);
    EXPECT_EQ(file.error().systemText, "это не обычный файл");
    EXPECT_EQ(ErrorMessage(file.error()), "Не удалось открыть файл «" + PathToUtf8(path) + "»: это не обычный файл");
    EXPECT_FALSE(ReadWholeFile(DefaultFileSystem(), path).ok());
}

INSTANTIATE_TEST_SUITE_P(Kinds, FileSystemReadSpecial,
                         ::testing::Values(tavo::testing::Named<Special>{{"Device"}, Special::Device},
                                           tavo::testing::Named<Special>{{"Fifo"}, Special::Fifo}),
                         tavo::testing::CaseName{});
#endif

TEST(FileSystemWrite, CreateNewWritesSyncsAndRefusesAnExistingFile)
{
    TempDir dir;
    FileSystem& fs = DefaultFileSystem();
    auto file = fs.CreateNew(dir / "new.bin");
    ASSERT_TRUE(file.ok()) << ErrorMessage(file.error());
    const Bytes content = Sequence(3000);
    ASSERT_TRUE((*file)->Write(std::span(content).first(1000)).ok());
    // The second write continues where the first one stopped: 1000 bytes, then the other 2000.
    ASSERT_TRUE((*file)->Write(std::span(content).subspan(1000)).ok());
    ASSERT_TRUE((*file)->Sync().ok());
    ASSERT_TRUE((*file)->Close().ok());
    EXPECT_EQ(ReadFileBytes(dir / "new.bin"), content);

    // The name is taken now. Creating must fail instead of opening the file, because the rewrite
    // depends on this refusal to notice a temporary name already in use.
    auto again = fs.CreateNew(dir / "new.bin");
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error().problem, Problem::FileOperationFailed);
    EXPECT_EQ(again.error().operation, FileOperation::Create);
    EXPECT_EQ(again.error().file, PathToUtf8(dir / "new.bin"));
    EXPECT_EQ(ReadFileBytes(dir / "new.bin"), content) << "an existing file is never truncated";
}

TEST(FileSystemWrite, DestructorClosesAnUnclosedFile)
{
    // The inner block ends the file's life without a call to Close, so the content read below
    // shows that the destructor finished the job.
    TempDir dir;
    {
        auto file = DefaultFileSystem().CreateNew(dir / "a.bin");
        ASSERT_TRUE(file.ok());
        ASSERT_TRUE((*file)->Write(Sequence(10)).ok());
    }
    EXPECT_EQ(ReadFileBytes(dir / "a.bin"), Sequence(10));
    {
        // The same for a reader: it is opened, then dropped at the end of its block.
        auto file = DefaultFileSystem().OpenForReading(dir / "a.bin");
        ASSERT_TRUE(file.ok());
    }
    // Both files were released: the file can be removed (Windows refuses an open one).
    EXPECT_TRUE(DefaultFileSystem().Remove(dir / "a.bin").ok());
    EXPECT_FALSE(DefaultFileSystem().Exists(dir / "a.bin"));
}

TEST(FileSystemRename, ReplacesTheTarget)
{
    TempDir dir;
    WriteFileBytes(dir / "old.bin", Sequence(50));
    WriteFileBytes(dir / "new.bin", Sequence(20));
    ASSERT_TRUE(DefaultFileSystem().Rename(dir / "new.bin", dir / "old.bin").ok());
    EXPECT_EQ(ReadFileBytes(dir / "old.bin"), Sequence(20));
    EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"old.bin"});
    const Status missing = DefaultFileSystem().Rename(dir / "none.bin", dir / "old.bin");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().operation, FileOperation::Rename);
    EXPECT_EQ(missing.error().file, PathToUtf8(dir / "none.bin"));
    EXPECT_EQ(missing.error().otherFile, PathToUtf8(dir / "old.bin"));
    EXPECT_EQ(ErrorMessage(missing.error()), "Не удалось переименовать файл «" + PathToUtf8(dir / "none.bin") +
                                                 "» в «" + PathToUtf8(dir / "old.bin") +
                                                 "»: " + missing.error().systemText);
}

#ifdef __linux__
std::size_t OpenDescriptorCount()
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}
#endif

// A rewrite closes the original before the rename and lets its content go
// after it: the file reads no more, its name can be taken, and only the end of
// the hold lets the descriptor go (where a replaced file's content outlives its name).
TEST(FileSystemRename, AFileClosedKeepingItsContentIsReplacedAndLetGoByItsHold)
{
    TempDir dir;
    WriteFileBytes(dir / "old.bin", Sequence(50));
    WriteFileBytes(dir / "new.bin", Sequence(20));
    auto opened = DefaultFileSystem().OpenForReading(dir / "old.bin");
    ASSERT_TRUE(opened.ok());
    Result<ContentHold> hold = (*opened)->CloseKeepingContent();
    ASSERT_TRUE(hold.ok());
    Bytes out(10);
    EXPECT_FALSE((*opened)->ReadAt(0, out).ok());
    ASSERT_TRUE(DefaultFileSystem().Rename(dir / "new.bin", dir / "old.bin").ok());
    EXPECT_EQ(ReadFileBytes(dir / "old.bin"), Sequence(20));
#ifdef __linux__
    const std::size_t whileHeld = OpenDescriptorCount();
    hold->End();
    EXPECT_EQ(OpenDescriptorCount(), whileHeld - 1);
#endif
    hold->End();  // a second end lets nothing go
    opened->reset();
    EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"old.bin"});
}

TEST(FileSystemFolder, SyncDirectoryAndPermissions)
{
    TempDir dir;
    FileSystem& fs = DefaultFileSystem();
    EXPECT_TRUE(fs.SyncDirectory(dir.path()).ok());
#ifdef _WIN32
    // Windows has no flush of a folder (the replacement is written through
    // instead), so there is nothing that could fail.
    EXPECT_TRUE(fs.SyncDirectory(dir / "missing").ok());
#else
    EXPECT_FALSE(fs.SyncDirectory(dir / "missing").ok());
#endif

    WriteFileBytes(dir / "a.bin", Sequence(1));
    WriteFileBytes(dir / "b.bin", Sequence(1));
    namespace stdfs = std::filesystem;
    // Owner read and write only, which is mode 0600 on POSIX systems and usually differs from what
    // a new file such as b.bin gets.
    stdfs::permissions(dir / "a.bin", stdfs::perms::owner_read | stdfs::perms::owner_write, stdfs::perm_options::replace);
    ASSERT_TRUE(fs.CopyPermissions(dir / "a.bin", dir / "b.bin").ok());
    EXPECT_EQ(stdfs::status(dir / "b.bin").permissions(), stdfs::status(dir / "a.bin").permissions());
    EXPECT_FALSE(fs.IsReadOnly(dir / "a.bin"));
    // Without the owner's write permission the same file counts as read-only; the line before the
    // change showed the opposite.
    stdfs::permissions(dir / "a.bin", stdfs::perms::owner_read, stdfs::perm_options::replace);
    EXPECT_TRUE(fs.IsReadOnly(dir / "a.bin"));
    // IsReadOnly returns a plain bool and cannot report an error, so false for a file that is not
    // there must not be taken as proof that it exists.
    EXPECT_FALSE(fs.IsReadOnly(dir / "missing.bin"));
}

TEST(FileSystemFacts, TellTheFileItsSizeAndTimeAsTheOpenFileKnowsThem)
{
    TempDir dir;
    FileSystem& fs = DefaultFileSystem();
    WriteFileBytes(dir / "a.bin", Sequence(100));
    // Moves the file's time away from the present. The overwrite below then gets a clearly
    // different time even if the system's clock is coarse and the test runs within one tick.
    SetTimeOfChangeBack(dir / "a.bin");
    auto facts = fs.Inspect(dir / "a.bin");
    ASSERT_TRUE(facts.ok()) << ErrorMessage(facts.error());
    EXPECT_EQ(facts->size, 100u);
    EXPECT_EQ(facts->links, 1u);
    auto file = fs.OpenForReading(dir / "a.bin");
    ASSERT_TRUE(file.ok());
    // Compares all the facts at once. A caller can therefore inspect a path later and decide
    // whether it still leads to the file it has open.
    EXPECT_EQ((*file)->OpenedFacts(), *facts);
    ASSERT_TRUE((*file)->Close().ok());

    // A copy is another file; a write gives a new time of change.
    std::filesystem::copy_file(dir / "a.bin", dir / "b.bin");
    auto copy = fs.Inspect(dir / "b.bin");
    ASSERT_TRUE(copy.ok());
    EXPECT_NE(copy->identity, facts->identity);
    // One byte changes in place and the size stays 100, so neither size nor identity can reveal
    // it; the time of change has to.
    OverwriteInPlace(dir / "a.bin", 10, Bytes{1});
    auto written = fs.Inspect(dir / "a.bin");
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(written->identity, facts->identity);
    EXPECT_NE(written->modified, facts->modified);
    // The same file with a new time counts as changed, while facts compared with themselves count
    // as unchanged.
    EXPECT_FALSE(SameFileUnchanged(*facts, *written));
    EXPECT_TRUE(SameFileUnchanged(*written, *written));

    auto missing = fs.Inspect(dir / "missing.bin");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().systemText, "файл или папка не найдены");
    EXPECT_EQ(missing.error().file, PathToUtf8(dir / "missing.bin"));
}

TEST(FileSystemFacts, CountTheNamesOfAFileWithHardLinks)
{
    TempDir dir;
    WriteFileBytes(dir / "a.bin", Sequence(10));
    // Both names lead to one file. The facts are taken after the link exists, so both calls see
    // the same number of names.
    std::filesystem::create_hard_link(dir / "a.bin", dir / "b.bin");
    auto a = DefaultFileSystem().Inspect(dir / "a.bin");
    auto b = DefaultFileSystem().Inspect(dir / "b.bin");
    ASSERT_TRUE(a.ok() && b.ok());
    // The identity belongs to the file and not to its path. This is checked before the possible
    // skip below, because it has to hold there too.
    EXPECT_EQ(a->identity, b->identity);
#ifdef _WIN32
    // NTFS counts the names; some Wine versions, where these tests run, do not.
    if (a->links == 1)
        GTEST_SKIP() << "this system counts no hard links";
#endif
    EXPECT_EQ(a->links, 2u);
    EXPECT_TRUE(SameFileUnchanged(*a, *b));
}

// Every read is what a command decided on or copied: read again, a change in
// place shows wherever it lies among them, whatever the time of change says (a
// coarse clock, or a time put back), and however the reads were cut.
TEST(FileSystemRead, EveryRangeReadAgainShowsAChangeInPlace)
{
    TempDir dir;
    const std::filesystem::path path = dir / "vehicles.bin";
    const Bytes content = Sequence(40000);
    WriteFileBytes(path, content);
    auto opened = DefaultFileSystem().OpenForReading(path);
    ASSERT_TRUE(opened.ok());
    ReadableFile& file = **opened;
    auto read = [&](std::uint64_t offset, std::size_t length) {
        Bytes bytes(length);
        ASSERT_TRUE(file.ReadAt(offset, bytes).ok());
    };
    read(100, 4);
    read(104, 4);        // goes on from the field before
    read(10000, 20000);  // the bulk of a copy
    read(29000, 2000);   // a window overlapping its end
    read(12000, 4);      // inside the bulk
    EXPECT_EQ(file.ReadsUnchanged().value(), true);

    for (const std::uint64_t at : {106u, 10000u, 20000u, 30500u}) {
        SCOPED_TRACE("a byte changed at " + std::to_string(at));
        OverwriteInPlace(path, at, Bytes{static_cast<std::uint8_t>(content[at] ^ 0xFF)});
        EXPECT_EQ(file.ReadsUnchanged().value(), false);
        OverwriteInPlace(path, at, Bytes{content[at]});
        EXPECT_EQ(file.ReadsUnchanged().value(), true);
    }
    // Bytes no read took decided nothing.
    OverwriteInPlace(path, 35000, Bytes{0xEE});
    EXPECT_EQ(file.ReadsUnchanged().value(), true);
    std::filesystem::resize_file(path, 102);
    const Result<bool> shortened = file.ReadsUnchanged();
    ASSERT_TRUE(shortened.ok()) << ErrorMessage(shortened.error());
    EXPECT_FALSE(*shortened);
}

TEST(FileSystemRename, WithoutReplacingRefusesATakenName)
{
    TempDir dir;
    FileSystem& fs = DefaultFileSystem();
    WriteFileBytes(dir / "new.bin", Sequence(20));
    WriteFileBytes(dir / "old.bin", Sequence(50));
    // Unlike Rename, this must not replace a file that is there. Both files are read afterwards,
    // because a refusal may change neither the source nor the target.
    const Status taken = fs.RenameNoReplace(dir / "new.bin", dir / "old.bin");
    ASSERT_FALSE(taken.ok());
    EXPECT_EQ(taken.error().operation, FileOperation::Rename);
    EXPECT_EQ(taken.error().systemText, "файл с таким именем уже существует");
    EXPECT_EQ(ReadFileBytes(dir / "old.bin"), Sequence(50));
    EXPECT_EQ(ReadFileBytes(dir / "new.bin"), Sequence(20));
    // The same source can still be renamed after the refusal, this time to a free name, and its
    // old name disappears.
    ASSERT_TRUE(fs.RenameNoReplace(dir / "new.bin", dir / "free.bin").ok());
    EXPECT_EQ(ReadFileBytes(dir / "free.bin"), Sequence(20));
    EXPECT_EQ(dir.FileNames(), (std::vector<std::string>{"free.bin", "old.bin"}));
}

TEST(FilePaths, Utf8RoundTripOfACyrillicName)
{
    TempDir dir;
    const std::string name = "машины.bin";
    // The name goes through PathFromUtf8 because on Windows a path built from a narrow string is
    // read in the system's code page, which would garble Cyrillic letters.
    const std::filesystem::path path = dir.path() / PathFromUtf8(name);
    EXPECT_EQ(PathToUtf8(path.filename()), name);
    WriteFileBytes(path, Sequence(4));
    // Converts the full path to UTF-8 and back before opening it, so a loss in either direction
    // would lead to a file that does not exist.
    auto bytes = ReadWholeFile(DefaultFileSystem(), PathFromUtf8(PathToUtf8(path)));
    ASSERT_TRUE(bytes.ok()) << ErrorMessage(bytes.error());
    EXPECT_EQ(*bytes, Sequence(4));
}

TEST(FilePaths, ReadWholeFileOfEmptyAndMissingFiles)
{
    TempDir dir;
    WriteFileBytes(dir / "empty", {});
    // An empty file is a success with no bytes, and a file that is not there is an error; callers
    // can tell the two apart.
    auto empty = ReadWholeFile(DefaultFileSystem(), dir / "empty");
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty->empty());
    EXPECT_FALSE(ReadWholeFile(DefaultFileSystem(), dir / "missing").ok());
}

TEST(FilePaths, ReadWholeFileRefusesAFileLongerThanItsMaximum)
{
    TempDir dir;
    WriteFileBytes(dir / "text.tavo", Sequence(100));
    // The maximum is inclusive: 100 bytes fit a limit of 100, and a limit of 99 refuses them.
    auto fits = ReadWholeFile(DefaultFileSystem(), dir / "text.tavo", 100);
    ASSERT_TRUE(fits.ok()) << ErrorMessage(fits.error());
    EXPECT_EQ(*fits, Sequence(100));
    auto tooLong = ReadWholeFile(DefaultFileSystem(), dir / "text.tavo", 99);
    ASSERT_FALSE(tooLong.ok());
    EXPECT_EQ(tooLong.error().problem, Problem::FileTooLarge);
    // The error carries the file's real size beside the limit, so the message can state both
    // numbers.
    EXPECT_EQ(tooLong.error().size, 100);
    EXPECT_EQ(tooLong.error().limit, 99);
    EXPECT_EQ(ErrorMessage(tooLong.error()), "Файл «" + PathToUtf8(dir / "text.tavo") +
                                           "» слишком велик: 100 байт, а прочитать можно не больше 99 байт.");
    EXPECT_EQ(ReadFileBytes(dir / "text.tavo"), Sequence(100));
}

} // namespace
} // namespace tavo
