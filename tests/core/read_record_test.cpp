// SPDX-License-Identifier: GPL-3.0-or-later
// The hash of what a command read, and the record of its reads that is
// compared with the file again before a rewrite replaces it.
#include "core/io/byte_source.h"
#include "core/io/file_system.h"
#include "core/io/internal/content_hash.h"
#include "core/io/internal/file_system_platform.h"
#include "tests/support/other_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <thread>
#include <vector>

namespace tavo {
namespace {

using detail::ContentHash;
using detail::ReadRecord;

std::vector<std::uint8_t> Pattern(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    std::uint32_t state = 12345;
    for (std::uint8_t& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
}

std::uint64_t HashInPieces(std::span<const std::uint8_t> bytes, std::size_t piece)
{
    ContentHash hash;
    for (std::size_t at = 0; at < bytes.size(); at += piece)
        hash.Add(bytes.subspan(at, std::min(piece, bytes.size() - at)));
    return hash.Value();
}

std::uint64_t HashOf(std::span<const std::uint8_t> bytes)
{
    return HashInPieces(bytes, bytes.size() + 1);
}

TEST(ContentHashTest, TheSameBytesGiveTheSameValueHoweverSplit)
{
    const std::vector<std::uint8_t> bytes = Pattern(5000);
    const std::uint64_t whole = HashOf(bytes);
    for (const std::size_t piece : {1u, 7u, 63u, 64u, 65u, 1023u, 1024u, 1025u, 4096u})
        EXPECT_EQ(HashInPieces(bytes, piece), whole) << "pieces of " << piece << " bytes";
}

// A byte changed anywhere, stripes of 64 bytes swapped within a block of 1 KiB
// or across blocks, a byte more or less: each gives another value.
TEST(ContentHashTest, ChangedMovedOrCutBytesGiveAnotherValue)
{
    const std::vector<std::uint8_t> bytes = Pattern(5000);
    const std::uint64_t original = HashOf(bytes);
    for (const std::size_t at : {0u, 63u, 64u, 1000u, 4095u, 4999u}) {
        std::vector<std::uint8_t> changed = bytes;
        changed[at] ^= 1;
        EXPECT_NE(HashOf(changed), original) << "byte " << at;
    }
    const auto swapped = [&bytes](std::size_t a, std::size_t b) {
        std::vector<std::uint8_t> moved = bytes;
        std::swap_ranges(moved.begin() + static_cast<std::ptrdiff_t>(a), moved.begin() + static_cast<std::ptrdiff_t>(a + 64),
                         moved.begin() + static_cast<std::ptrdiff_t>(b));
        return moved;
    };
    EXPECT_NE(HashOf(swapped(0, 64)), original);
    EXPECT_NE(HashOf(swapped(128, 1024 + 128)), original);
    EXPECT_NE(HashOf(std::span(bytes).first(4999)), original);
    std::vector<std::uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_NE(HashOf(longer), original);
}

// A source in memory whose reads at one offset fail.
class FailingSource final : public ByteSource {
public:
    FailingSource(std::span<const std::uint8_t> bytes, std::uint64_t failingOffset)
        : memory_(bytes), failingOffset_(failingOffset)
    {
    }
    std::uint64_t Size() const override { return memory_.Size(); }
    Status ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const override
    {
        if (offset <= failingOffset_ && failingOffset_ < offset + out.size())
            return Error(Problem::FileOperationFailed);
        return memory_.ReadAt(offset, out);
    }

private:
    MemorySource memory_;
    std::uint64_t failingOffset_;
};

// A file of a little over four pieces, read through once in windows and once
// more in a small range near its start.
struct ReadThrough {
    static constexpr std::uint64_t Size = 4 * ReadRecord::PieceSize + 12345;
    std::vector<std::uint8_t> bytes = Pattern(Size);
    ReadRecord record;

    ReadThrough()
    {
        constexpr std::size_t window = 300000;  // not a divisor of a piece: windows straddle their ends
        for (std::size_t at = 100; at < bytes.size(); at += window)
            record.Note(at, std::span(bytes).subspan(at, std::min(window, bytes.size() - at)));
        record.Note(10, std::span(bytes).subspan(10, 20));
    }
};

TEST(ReadRecordTest, TheBytesAsReadAreUnchanged)
{
    const ReadThrough read;
    const Result<bool> same = read.record.Unchanged(MemorySource(read.bytes));
    ASSERT_TRUE(same);
    EXPECT_TRUE(*same);
}

// A change in any piece shows, wherever the comparing thread that reads it
// stands; bytes never read may change.
TEST(ReadRecordTest, AChangeInAnyPieceShows)
{
    const ReadThrough read;
    for (const std::uint64_t at : {std::uint64_t{15}, std::uint64_t{100}, ReadRecord::PieceSize - 1,
                                   ReadRecord::PieceSize, 2 * ReadRecord::PieceSize + 7, ReadThrough::Size - 1}) {
        std::vector<std::uint8_t> changed = read.bytes;
        changed[at] ^= 0x40;
        const Result<bool> same = read.record.Unchanged(MemorySource(changed));
        ASSERT_TRUE(same) << "byte " << at;
        EXPECT_FALSE(*same) << "byte " << at;
    }
    std::vector<std::uint8_t> unread = read.bytes;
    unread[50] ^= 0x40;
    EXPECT_TRUE(*read.record.Unchanged(MemorySource(unread)));
}

TEST(ReadRecordTest, AShorterFileIsChanged)
{
    const ReadThrough read;
    const Result<bool> same = read.record.Unchanged(MemorySource(std::span(read.bytes).first(ReadThrough::Size - 1)));
    ASSERT_TRUE(same);
    EXPECT_FALSE(*same);
}

// The first piece in the file's order decides, as one thread comparing them
// in order would: a change before a failing read is a change, a failing read
// before a change is the failure.
TEST(ReadRecordTest, TheFirstPieceThatDiffersOrFailsDecides)
{
    const ReadThrough read;
    std::vector<std::uint8_t> changedEarly = read.bytes;
    changedEarly[ReadRecord::PieceSize + 5] ^= 1;
    const Result<bool> change = read.record.Unchanged(FailingSource(changedEarly, 3 * ReadRecord::PieceSize + 9));
    ASSERT_TRUE(change);
    EXPECT_FALSE(*change);

    std::vector<std::uint8_t> changedLate = read.bytes;
    changedLate[3 * ReadRecord::PieceSize + 5] ^= 1;
    const Result<bool> failure = read.record.Unchanged(FailingSource(changedLate, ReadRecord::PieceSize + 9));
    ASSERT_FALSE(failure);
    EXPECT_EQ(failure.error().problem, Problem::FileOperationFailed);
}

// What one pass through the bytes in windows records.
void NoteOnePass(ReadRecord& record, const std::vector<std::uint8_t>& bytes)
{
    constexpr std::size_t window = 300000;
    for (std::size_t at = 0; at < bytes.size(); at += window)
        record.Note(at, std::span(bytes).subspan(at, std::min(window, bytes.size() - at)));
}

// Whole pieces noted out of order, each on a thread of its own, join into the
// record one pass in order makes: the last, shorter piece included.
TEST(ReadRecordTest, WholePiecesNotedInAnyOrderGiveTheRecordOfOnePass)
{
    const std::vector<std::uint8_t> bytes = Pattern(4 * ReadRecord::PieceSize + 12345);
    const auto piece = [&bytes](std::uint64_t k) {
        const std::uint64_t at = k * ReadRecord::PieceSize;
        return std::span(bytes).subspan(at, std::min<std::size_t>(ReadRecord::PieceSize, bytes.size() - at));
    };
    ReadRecord onePass;
    NoteOnePass(onePass, bytes);
    ReadRecord shorter;
    NoteOnePass(shorter, std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1));
    ReadRecord reversed;
    for (std::uint64_t k = 5; k-- > 0;)
        reversed.Note(k * ReadRecord::PieceSize, piece(k));
    EXPECT_TRUE(reversed == onePass);

    ReadRecord together;
    {
        std::vector<std::jthread> threads;
        for (const std::uint64_t k : {3u, 0u, 4u, 2u, 1u})
            threads.emplace_back([&, k] { together.Note(k * ReadRecord::PieceSize, piece(k)); });
    }
    EXPECT_TRUE(together == onePass);
    EXPECT_FALSE(together == shorter);
}

// A read across ranges recorded before hashes only the bytes between them;
// a change in any of them shows.
TEST(ReadRecordTest, AReadAcrossRecordedRangesFillsTheGapsBetweenThem)
{
    const std::vector<std::uint8_t> bytes = Pattern(3 * ReadRecord::PieceSize + 99);
    ReadRecord record;
    record.Note(100, std::span(bytes).subspan(100, 100));
    record.Note(ReadRecord::PieceSize, std::span(bytes).subspan(ReadRecord::PieceSize, 50));
    record.Note(2 * ReadRecord::PieceSize + 7, std::span(bytes).subspan(2 * ReadRecord::PieceSize + 7, 1000));
    record.Note(0, bytes);
    EXPECT_TRUE(*record.Unchanged(MemorySource(bytes)));
    for (const std::uint64_t at : {std::uint64_t{50}, std::uint64_t{150}, std::uint64_t{250}, ReadRecord::PieceSize + 10,
                                   ReadRecord::PieceSize + 60, 2 * ReadRecord::PieceSize + 8, 3 * ReadRecord::PieceSize + 98}) {
        std::vector<std::uint8_t> changed = bytes;
        changed[at] ^= 0x40;
        const Result<bool> same = record.Unchanged(MemorySource(changed));
        ASSERT_TRUE(same) << "byte " << at;
        EXPECT_FALSE(*same) << "byte " << at;
    }
}

// The system's file, read through in windows as a rewrite reads it and
// compared on several threads: unchanged, until another program writes one
// byte of it in place.
TEST(ReadRecordTest, AFileReadThroughShowsAByteWrittenInPlace)
{
    testing::TempDir folder;
    const std::filesystem::path path = folder / "vehicles.bin";
    const testing::Bytes bytes = Pattern(3 * ReadRecord::PieceSize + 777);
    testing::WriteFileBytes(path, bytes);
    Result<std::unique_ptr<ReadableFile>> file = DefaultFileSystem().OpenForReading(path);
    ASSERT_TRUE(file);
    std::vector<std::uint8_t> window(1u << 20);
    for (std::uint64_t at = 0; at < bytes.size(); at += window.size()) {
        const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(window.size(), bytes.size() - at));
        ASSERT_TRUE((*file)->ReadAt(at, std::span(window).first(length)));
    }
    const Result<bool> same = (*file)->ReadsUnchanged();
    ASSERT_TRUE(same);
    EXPECT_TRUE(*same);
    const std::uint64_t at = 2 * ReadRecord::PieceSize + 3;
    testing::OverwriteInPlace(path, at, testing::Bytes{static_cast<std::uint8_t>(~bytes[at])});
    const Result<bool> changed = (*file)->ReadsUnchanged();
    ASSERT_TRUE(changed);
    EXPECT_FALSE(*changed);
}

} // namespace
} // namespace tavo
