// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a file through a window.
#include "core/io/read_ahead_source.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace tavo {
namespace {

// A source in memory that counts the reads made of it.
class CountingSource final : public ByteSource {
public:
    explicit CountingSource(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)), memory_(bytes_) {}

    std::uint64_t Size() const override { return memory_.Size(); }
    Status ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const override
    {
        ++reads;
        return memory_.ReadAt(offset, out);
    }

    // Mutable because ReadAt is const and still has to count.
    mutable int reads = 0;

private:
    // Must stay declared before memory_, which is built from it: members are initialised in the
    // order of their declaration.
    std::vector<std::uint8_t> bytes_;
    MemorySource memory_;
};

std::vector<std::uint8_t> Counting(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    // The values wrap after 255, so byte 256 is 0 again; up to there each byte equals its offset.
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
    return bytes;
}

TEST(ReadAheadSource, AWalkInOrderReadsTheSourceOncePerWindow)
{
    const std::vector<std::uint8_t> expected = Counting(10000);
    const CountingSource source(expected);
    const ReadAheadSource window(source, 1024);
    std::vector<std::uint8_t> read(expected.size());
    // Pieces of 37 bytes, some of them across the window's edge.
    for (std::size_t at = 0; at < read.size(); at += 37) {
        // The last piece is shorter: 270 pieces cover 9990 bytes and leave 10.
        const std::size_t n = std::min<std::size_t>(37, read.size() - at);
        ASSERT_TRUE(window.ReadAt(at, std::span(read).subspan(at, n)).ok());
    }
    EXPECT_EQ(read, expected);
    // 10000 bytes fill ten windows of 1024, the last one partly, and the limit leaves room for one
    // read more. Without the window there would be 271 reads, one for each piece.
    EXPECT_LE(source.reads, 11);
}

TEST(ReadAheadSource, ALargeReadGoesStraightToTheSourceAndARangeOutsideIsRefused)
{
    const CountingSource source(Counting(4096));
    const ReadAheadSource window(source, 1024);
    std::vector<std::uint8_t> large(1000);
    ASSERT_TRUE(window.ReadAt(100, large).ok());
    EXPECT_EQ(large.front(), 100);
    EXPECT_EQ(source.reads, 1);
    std::vector<std::uint8_t> beyond(8);
    // Bytes 4090 to 4097 are asked for, two more than the source holds.
    const Status refused = window.ReadAt(4090, beyond);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().problem, Problem::ReadPastEndOfData);
}

} // namespace
} // namespace tavo
