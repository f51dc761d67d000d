// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a file ahead in pieces on several threads, as the index scan of a
// command that then writes reads it: the same bytes, the same record of what
// was read, and every failure of a piece the scan needs as its error.
#include "core/io/parallel_read_ahead_source.h"

#include "core/database/edit_batch.h"
#include "core/io/file_system.h"
#include "core/io/internal/file_system_platform.h"
#include "core/messages/error_message.h"
#include "core/mods/mod_changes.h"
#include "tests/core/command_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/fault_injection.h"
#include "tests/support/other_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tavo {
namespace {

using namespace tavo::testing;
using detail::ReadRecord;

constexpr std::uint64_t Piece = ReadRecord::PieceSize;

Bytes Pattern(std::uint64_t size)
{
    Bytes bytes(static_cast<std::size_t>(size));
    std::uint32_t state = 2027;
    for (std::uint8_t& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
}

// A source in memory that notes what it gives into a record, as a file of the
// system does; its reads at `failing` fail, with that offset.
class RecordingSource final : public ByteSource {
public:
    explicit RecordingSource(const Bytes& bytes, std::uint64_t failing = UINT64_MAX) : memory_(bytes), failing_(failing)
    {
    }

    std::uint64_t Size() const override { return memory_.Size(); }
    Status ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const override
    {
        if (offset <= failing_ && failing_ - offset < out.size())
            return Error(Problem::FileOperationFailed).At(failing_);
        TAVO_TRY(memory_.ReadAt(offset, out));
        record.Note(offset, out);
        return Ok();
    }

    mutable ReadRecord record;

private:
    MemorySource memory_;
    std::uint64_t failing_;
};

// Reads that go through the source in order, `step` bytes after `step`
// bytes, so that reads straddle the ends of pieces as the entries of a file do.
Result<Bytes> WalkThrough(const ByteSource& source, std::size_t step)
{
    Bytes read(static_cast<std::size_t>(source.Size()));
    for (std::uint64_t at = 0; at < read.size(); at += step) {
        const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(step, read.size() - at));
        TAVO_TRY(source.ReadAt(at, std::span(read).subspan(static_cast<std::size_t>(at), length)));
    }
    return read;
}

// What one pass through the source in windows of 256 KiB records.
void NoteInWindows(ReadRecord& record, const Bytes& bytes)
{
    constexpr std::size_t window = 256u << 10;
    for (std::size_t at = 0; at < bytes.size(); at += window)
        record.Note(at, std::span(bytes).subspan(at, std::min(window, bytes.size() - at)));
}

struct SizeCase : NamedCase {
    std::uint64_t size = 0;
    unsigned threads = 0;
};

class ParallelReadAheadSizes : public ::testing::TestWithParam<SizeCase> {};

// The bytes a walk reads and the record of what was read are those of one
// pass in order, whatever the order the threads noted the pieces in.
TEST_P(ParallelReadAheadSizes, GivesTheBytesAndTheRecordOfOnePassInOrder)
{
    const Bytes bytes = Pattern(GetParam().size);
    const RecordingSource source(bytes);
    {
        const ParallelReadAheadSource ahead(source, GetParam().threads);
        EXPECT_LE(ahead.Threads(), GetParam().threads);
        const Result<Bytes> read = WalkThrough(ahead, 5003);
        ASSERT_TRUE(read) << ErrorMessage(read.error());
        EXPECT_TRUE(*read == bytes);
    }
    ReadRecord inOrder;
    NoteInWindows(inOrder, bytes);
    EXPECT_TRUE(source.record == inOrder);
    const Result<bool> same = source.record.Unchanged(MemorySource(bytes));
    ASSERT_TRUE(same);
    EXPECT_TRUE(*same);
}

std::vector<SizeCase> SizeCases()
{
    const std::pair<const char*, std::uint64_t> sizes[] = {
        {"Empty", 0},           {"LessThanAPiece", 1000}, {"OneByteShortOfAPiece", Piece - 1},
        {"OnePiece", Piece},    {"ThreePieces", 3 * Piece}, {"ThreePiecesAndAByte", 3 * Piece + 1},
    };
    std::vector<SizeCase> cases;
    for (const auto& [name, size] : sizes)
        for (const unsigned threads : {0u, 1u, 4u})
            cases.push_back({{std::string(name) + "On" + std::to_string(threads) + "Threads"}, size, threads});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Sizes, ParallelReadAheadSizes, ::testing::ValuesIn(SizeCases()), CaseName{});

// A piece whose read fails fails the first read that needs it, with the
// source's error; what lies before it is read. Reads outside the source are refused.
TEST(ParallelReadAhead, AFailedPieceIsTheErrorOfTheReadThatNeedsIt)
{
    const Bytes bytes = Pattern(3 * Piece + 4321);
    for (const std::uint64_t failing : {std::uint64_t{10}, Piece + 17, 3 * Piece + 4000}) {
        SCOPED_TRACE("the read of byte " + std::to_string(failing) + " fails");
        const RecordingSource source(bytes, failing);
        const ParallelReadAheadSource ahead(source, 4);
        Bytes out(64);
        std::uint64_t at = 0;
        for (; at + out.size() <= failing / Piece * Piece; at += out.size() * 1001)
            ASSERT_TRUE(ahead.ReadAt(at, out));
        const Status failed = ahead.ReadAt(failing / Piece * Piece + 5, out);
        ASSERT_FALSE(failed);
        EXPECT_EQ(failed.error().problem, Problem::FileOperationFailed);
        EXPECT_EQ(failed.error().offset, static_cast<std::int64_t>(failing));
        EXPECT_FALSE(ahead.ReadAt(bytes.size() - 10, out)) << "past the end";
    }
}

// A piece read ahead that the walk never needs is never reported, and the
// threads still reading stop with the source.
TEST(ParallelReadAhead, APieceNoReadNeedsIsNeverReported)
{
    const Bytes bytes = Pattern(6 * Piece);
    const RecordingSource source(bytes, 5 * Piece + 3);
    const ParallelReadAheadSource ahead(source, 4);
    Bytes out(37);
    ASSERT_TRUE(ahead.ReadAt(Piece - 10, out));
    EXPECT_TRUE(std::equal(out.begin(), out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(Piece - 10)));
}

// A read behind the pieces read ahead goes to the source; one far past them
// moves the reading ahead on; either gives the source's bytes.
TEST(ParallelReadAhead, ReadsBehindOrFarAheadGiveTheSourcesBytes)
{
    const Bytes bytes = Pattern(9 * Piece + 99);
    const RecordingSource source(bytes);
    const ParallelReadAheadSource ahead(source, 2);
    for (const std::uint64_t at : {Piece + 3, 8 * Piece - 20, std::uint64_t{7}, 9 * Piece + 50, 2 * Piece}) {
        Bytes out(40);
        ASSERT_TRUE(ahead.ReadAt(at, out)) << "at " << at;
        EXPECT_TRUE(std::equal(out.begin(), out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at))) << "at " << at;
    }
    Bytes large(static_cast<std::size_t>(Piece) + 1);
    ASSERT_TRUE(ahead.ReadAt(3, large));
    EXPECT_TRUE(std::equal(large.begin(), large.end(), bytes.begin() + 3));
}

// The system's file read ahead on four threads: unchanged as read, until
// another program writes one byte in place, in the first piece, a middle one
// or the last, shorter one.
TEST(ParallelReadAhead, AFileReadAheadShowsAByteWrittenInPlaceInAnyPiece)
{
    TempDir folder;
    const std::filesystem::path path = folder / "vehicles.bin";
    const Bytes bytes = Pattern(3 * Piece + 777);
    for (const std::uint64_t at : {std::uint64_t{0}, std::uint64_t{3}, Piece + 5, 2 * Piece - 1, 3 * Piece + 700}) {
        SCOPED_TRACE("byte " + std::to_string(at));
        WriteFileBytes(path, bytes);
        Result<std::unique_ptr<ReadableFile>> file = DefaultFileSystem().OpenForReading(path);
        ASSERT_TRUE(file);
        const Result<Bytes> read = WalkThrough(ParallelReadAheadSource(**file, 4), 4099);
        ASSERT_TRUE(read);
        const Result<bool> same = (*file)->ReadsUnchanged();
        ASSERT_TRUE(same);
        EXPECT_TRUE(*same);
        OverwriteInPlace(path, at, Bytes{static_cast<std::uint8_t>(~bytes[at])});
        const Result<bool> changed = (*file)->ReadsUnchanged();
        ASSERT_TRUE(changed);
        EXPECT_FALSE(*changed);
        ASSERT_TRUE((*file)->Close());
    }
}

// A database of a little over three pieces, so that the batch's scan reads it on several threads.
std::vector<CarSpec> LargeCars()
{
    std::vector<CarSpec> cars;
    for (int k = 0; k < 320; ++k)
        cars.push_back(MakeCar("CAR_" + std::to_string(k), 1 + k % 2, 40000, static_cast<std::uint32_t>(k + 1)));
    return cars;
}

CharacteristicEdits OneEdit(std::size_t car)
{
    CharacteristicEdits edits;
    edits.car = car;
    edits.texts[0] = "1.5";
    return edits;
}

// Another program's byte in place, the time of change put back, after the
// batch scanned the file on several threads: the write is refused and the byte kept.
TEST(ParallelReadAhead, TheBatchScanFindsAByteWrittenInPlaceInAnyPiece)
{
    DatabaseFile db(LargeCars());
    ASSERT_GT(db.bytes.size(), 3 * Piece);
    for (const std::uint64_t at : {std::uint64_t{9}, Piece + 11, db.bytes.size() - 2}) {
        SCOPED_TRACE("byte " + std::to_string(at));
        db.Replace(db.bytes);
        Result<EditBatch> batch = EditBatch::Open(DefaultFileSystem(), db.path);
        ASSERT_TRUE(batch) << ErrorMessage(batch.error());
        ASSERT_EQ(batch->index().cars.size(), db.cars.size());
        ASSERT_TRUE(batch->Add(OneEdit(100)));
        Bytes other = db.bytes;
        other[at] ^= 0x5A;
        const auto time = std::filesystem::last_write_time(db.path);
        OverwriteInPlace(db.path, at, Bytes{other[at]});
        std::filesystem::last_write_time(db.path, time);
        const Status written = batch->Write();
        ASSERT_FALSE(written);
        EXPECT_EQ(written.error().problem, Problem::FileChangedWhileWriting) << ErrorMessage(written.error());
        EXPECT_TRUE(db.Content() == other);
    }
}

// A mod of a merge is scanned the same way: the index of its bytes, and a
// byte another program writes in place afterwards shows when its file is read again.
TEST(ParallelReadAhead, AModScannedForAMergeShowsAByteWrittenInPlace)
{
    const DatabaseFile db(LargeCars());
    Result<ReadOnlyDatabase> mod = OpenReadOnlyDatabase(DefaultFileSystem(), db.path);
    ASSERT_TRUE(mod) << ErrorMessage(mod.error());
    const Result<CarIndex> inMemory = BuildCarIndex(MemorySource(db.bytes), PathToUtf8(db.path));
    ASSERT_TRUE(inMemory);
    EXPECT_TRUE(mod->index == *inMemory);
    EXPECT_TRUE(*mod->file->ReadsUnchanged());
    const std::uint64_t at = 5 * Piece + 1;
    OverwriteInPlace(db.path, at, Bytes{static_cast<std::uint8_t>(~db.bytes[at])});
    EXPECT_FALSE(*mod->file->ReadsUnchanged());
}

// A read of any piece that fails, or a file that another program shortened
// after the scan began, is the scan's error: nothing is left half read.
TEST(ParallelReadAhead, AFailedReadOrAShortenedFileIsTheBatchScansError)
{
    const DatabaseFile db(LargeCars());
    std::vector<std::string> operations;
    {
        FaultInjectingFileSystem counting(DefaultFileSystem());
        ASSERT_TRUE(EditBatch::Open(counting, db.path));
        operations = counting.Operations();
    }
    const auto reads = static_cast<std::size_t>(std::ranges::count(operations, std::string("read")));
    ASSERT_GE(reads, 4u) << "one read per piece";
    for (std::uint64_t k = FirstOperation(operations, "read"); k <= operations.size(); ++k) {
        SCOPED_TRACE("operation " + std::to_string(k) + " fails");
        FaultInjectingFileSystem fs(DefaultFileSystem(), k);
        const Result<EditBatch> batch = EditBatch::Open(fs, db.path);
        ASSERT_FALSE(batch);
        EXPECT_EQ(batch.error().problem, Problem::FileOperationFailed);
        EXPECT_EQ(batch.error().file, PathToUtf8(db.path));
    }
    FaultInjectingFileSystem shortening(DefaultFileSystem());
    shortening.BeforeOperation(FirstOperation(operations, "read"),
                               [&] { std::filesystem::resize_file(db.path, db.bytes.size() - 5); });
    const Result<EditBatch> batch = EditBatch::Open(shortening, db.path);
    ASSERT_FALSE(batch);
    EXPECT_TRUE(detail::IsEndedEarly(batch.error())) << ErrorMessage(batch.error());
}

} // namespace
} // namespace tavo
