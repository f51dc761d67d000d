// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/io/byte_source.h"

#include <cstdint>
#include <memory>
#include <span>

namespace tavo {
inline namespace io {

// A source read ahead of a walk through it in order (the index scan of a
// whole file), in pieces of 2 MiB at offsets that are multiples of it, each
// read on one of a few threads. The read of a file hashes the piece into the
// file's record of what was read as it reads it, so the hashing runs on those
// threads too. A read is served from the pieces read ahead, waiting for the one
// it needs; a read behind them goes to the source, and one past them moves the
// reading ahead on to where it is. A piece whose read failed fails the read
// that needs it, with the source's error; one no read needs is never
// reported. Memory: a few pieces, whatever the size of the source. One walk
// reads it, from one thread; the source must allow reads from several threads
// at once, as the platform's positioned reads do.
class ParallelReadAheadSource final : public ByteSource {
public:
    // On as many threads as the check of what was read would compare the source with.
    explicit ParallelReadAheadSource(const ByteSource& source);
    // On up to `threads` threads of its own (fewer where the system gives
    // fewer); with 0, each piece is read on the thread that needs it.
    ParallelReadAheadSource(const ByteSource& source, unsigned threads);
    ParallelReadAheadSource(const ParallelReadAheadSource&) = delete;
    ParallelReadAheadSource& operator=(const ParallelReadAheadSource&) = delete;
    // Waits for the pieces being read; takes no new one.
    ~ParallelReadAheadSource() override;

    std::uint64_t Size() const override { return source_.Size(); }
    Status ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const override;

    // The threads that read ahead: fewer than asked where the system gave fewer.
    unsigned Threads() const;

private:
    class Pieces;

    const ByteSource& source_;
    std::unique_ptr<Pieces> pieces_;
};

} // namespace io
} // namespace tavo
