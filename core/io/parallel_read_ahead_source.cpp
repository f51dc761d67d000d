// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/io/parallel_read_ahead_source.h"

#include "core/io/internal/file_system_platform.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace tavo {
inline namespace io {

namespace {

// The pieces of the record of what was read: a piece read whole is hashed
// whole on the thread that read it.
constexpr std::uint64_t PieceSize = detail::ReadRecord::PieceSize;

using Buffer = std::unique_ptr<std::uint8_t[]>;

} // namespace

// The pieces read ahead and the threads that read them. A piece is claimed in
// the order of the source, with a buffer that is free; the walk frees the
// buffers of the pieces it has passed. Every claimed piece from the walk's on
// has its slot, so a piece without one is yet to be claimed.
class ParallelReadAheadSource::Pieces {
public:
    Pieces(const ByteSource& source, unsigned threads);
    ~Pieces();

    Status Read(std::uint64_t offset, std::span<std::uint8_t> out);
    unsigned Threads() const { return static_cast<unsigned>(workers_.size()); }

private:
    struct Slot {
        bool ready = false;
        Buffer bytes;
        Status read = Ok();
    };

    std::uint64_t PieceLength(std::uint64_t piece) const;
    void Work();
    void ReadNext(std::unique_lock<std::mutex>& lock);
    void MoveTo(std::uint64_t piece);
    Result<std::span<const std::uint8_t>> Wait(std::unique_lock<std::mutex>& lock, std::uint64_t piece);

    const ByteSource& source_;
    const std::uint64_t count_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::uint64_t, Slot> slots_;
    std::vector<Buffer> spare_;
    std::uint64_t first_ = 0;  // the first piece the walk may still need
    std::uint64_t next_ = 0;   // the next piece to claim
    bool stop_ = false;

    // The walk's last piece, read from without the lock: only the walk frees it.
    std::uint64_t heldOffset_ = 0;
    std::span<const std::uint8_t> held_;

    std::vector<std::jthread> workers_;
};

ParallelReadAheadSource::Pieces::Pieces(const ByteSource& source, unsigned threads)
    : source_(source), count_((source.Size() + PieceSize - 1) / PieceSize)
{
    // Two pieces more than threads: one the walk is in, one for a read that reaches into the next.
    const auto length = static_cast<std::size_t>(std::min(PieceSize, source.Size()));
    spare_.resize(threads + 2);
    for (Buffer& buffer : spare_)
        buffer.reset(new std::uint8_t[length]);  // not zeroed: every byte is read before it is used
    for (unsigned t = 0; t < threads && t < count_; ++t) {
        try {
            workers_.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            break;  // no more threads now: fewer read ahead, the walk reads the rest
        }
    }
}

ParallelReadAheadSource::Pieces::~Pieces()
{
    {
        const std::scoped_lock lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    workers_.clear();
}

std::uint64_t ParallelReadAheadSource::Pieces::PieceLength(std::uint64_t piece) const
{
    return std::min(PieceSize, source_.Size() - piece * PieceSize);
}

void ParallelReadAheadSource::Pieces::Work()
{
    std::unique_lock lock(mutex_);
    while (!stop_ && next_ < count_) {
        if (spare_.empty())
            changed_.wait(lock);
        else
            ReadNext(lock);
    }
}

// Claims the next piece and reads it, without the lock while it reads.
void ParallelReadAheadSource::Pieces::ReadNext(std::unique_lock<std::mutex>& lock)
{
    const std::uint64_t piece = next_++;
    Buffer buffer = std::move(spare_.back());
    spare_.pop_back();
    const auto slot = slots_.try_emplace(piece).first;
    lock.unlock();
    const std::span<std::uint8_t> bytes(buffer.get(), static_cast<std::size_t>(PieceLength(piece)));
    Status read = source_.ReadAt(piece * PieceSize, bytes);
    lock.lock();
    if (piece < first_) {
        // The walk went past it while it was read.
        spare_.push_back(std::move(buffer));
        slots_.erase(slot);
    } else {
        slot->second = {true, std::move(buffer), std::move(read)};
    }
    changed_.notify_all();
}

// The walk is at `piece` now: the pieces before it are not needed again.
void ParallelReadAheadSource::Pieces::MoveTo(std::uint64_t piece)
{
    if (piece <= first_)
        return;
    held_ = {};
    first_ = piece;
    for (auto at = slots_.begin(); at != slots_.end() && at->first < piece;) {
        if (!at->second.ready) {
            ++at;  // its reader frees it
            continue;
        }
        spare_.push_back(std::move(at->second.bytes));
        at = slots_.erase(at);
    }
    next_ = std::max(next_, piece);
    changed_.notify_all();
}

// The bytes of `piece`, once read; read here where no thread has claimed it.
Result<std::span<const std::uint8_t>> ParallelReadAheadSource::Pieces::Wait(std::unique_lock<std::mutex>& lock,
                                                                           std::uint64_t piece)
{
    for (;;) {
        const auto slot = slots_.find(piece);
        if (slot != slots_.end() && slot->second.ready) {
            if (!slot->second.read)
                return slot->second.read.error();
            return std::span<const std::uint8_t>(slot->second.bytes.get(), static_cast<std::size_t>(PieceLength(piece)));
        }
        if (slot == slots_.end() && !spare_.empty())
            ReadNext(lock);
        else
            changed_.wait(lock);
    }
}

Status ParallelReadAheadSource::Pieces::Read(std::uint64_t offset, std::span<std::uint8_t> out)
{
    // A range outside the source is the source's to refuse; a read longer than
    // a piece gains nothing from the pieces, which would only copy it once more.
    if (out.empty() || out.size() > PieceSize || !RangeWithin(offset, out.size(), source_.Size()))
        return source_.ReadAt(offset, out);
    if (offset >= heldOffset_ && RangeWithin(offset - heldOffset_, out.size(), held_.size())) {
        std::copy_n(held_.begin() + static_cast<std::ptrdiff_t>(offset - heldOffset_), out.size(), out.begin());
        return Ok();
    }
    const std::uint64_t firstPiece = offset / PieceSize;
    const std::uint64_t lastPiece = (offset + out.size() - 1) / PieceSize;
    std::unique_lock lock(mutex_);
    if (firstPiece < first_) {
        lock.unlock();
        return source_.ReadAt(offset, out);
    }
    MoveTo(firstPiece);
    for (std::uint64_t piece = firstPiece; piece <= lastPiece; ++piece) {
        TAVO_TRY_ASSIGN(const std::span<const std::uint8_t> bytes, Wait(lock, piece));
        const std::uint64_t start = piece * PieceSize;
        const std::uint64_t from = std::max(offset, start);
        const std::uint64_t to = std::min(offset + out.size(), start + bytes.size());
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(from - start), static_cast<std::size_t>(to - from),
                    out.begin() + static_cast<std::ptrdiff_t>(from - offset));
        heldOffset_ = start;
        held_ = bytes;
    }
    return Ok();
}

namespace {

// No thread of its own where one thread would hash the source.
unsigned ThreadsFor(const ByteSource& source)
{
    const unsigned threads = detail::HashingThreads(source.Size());
    return threads > 1 ? threads : 0;
}

} // namespace

ParallelReadAheadSource::ParallelReadAheadSource(const ByteSource& source)
    : ParallelReadAheadSource(source, ThreadsFor(source))
{
}

ParallelReadAheadSource::ParallelReadAheadSource(const ByteSource& source, unsigned threads)
    : source_(source), pieces_(std::make_unique<Pieces>(source, threads))
{
}

ParallelReadAheadSource::~ParallelReadAheadSource() = default;

Status ParallelReadAheadSource::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const
{
    return pieces_->Read(offset, out);
}

unsigned ParallelReadAheadSource::Threads() const
{
    return pieces_->Threads();
}

} // namespace io
} // namespace tavo
