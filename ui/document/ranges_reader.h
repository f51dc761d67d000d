// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/database/car_index.h"
#include "core/database/parameter_ranges.h"

#include <QObject>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <thread>
#include <vector>

namespace tavo::ui {
inline namespace document {

// Reads the range of every row over a file on a worker thread of its own, so
// that opening a file of 32 767 cars and typing never wait for it; the result
// arrives on the window's thread. The worker reads the disk through a file
// system of its own, never the document's. It reads the whole file into
// memory, where it is not too large, and hands over those bytes with their
// index too: the document keeps them for a file that goes from under it.
class RangesReader : public QObject {
    Q_OBJECT
public:
    enum class State { None, Reading, Read, Failed };

    explicit RangesReader(QObject* parent);
    ~RangesReader() override;

    // Stops a reading under way and starts one of `database`.
    void Start(const std::filesystem::path& database);
    // Stops a reading under way and waits for its worker; nothing of it arrives.
    void Stop();
    // Stops, and forgets the ranges read.
    void Clear();

    State state() const { return state_; }
    // The ranges once read; null before, and when the reading failed or was stopped.
    const ParameterRanges* ranges() const { return ranges_.get(); }
    // The bytes the last reading read, and their index; null where the file
    // was larger than LargestKeptFile or could not be read whole.
    struct KeptBytes {
        std::unique_ptr<std::uint8_t[]> data;  // not zeroed first: a stop never waits for that
        std::size_t size = 0;
        std::span<const std::uint8_t> span() const { return {data.get(), size}; }
    };
    using Bytes = std::shared_ptr<const KeptBytes>;
    const Bytes& bytes() const { return bytes_; }
    const CarIndex* bytesIndex() const { return bytesIndex_.get(); }
    static constexpr std::uint64_t LargestKeptFile = std::uint64_t{512} << 20;

signals:
    // A reading ended: read or failed.
    void finished();

private:
    std::jthread worker_;
    std::uint64_t generation_ = 0;  // of the reading whose result is awaited
    State state_ = State::None;
    std::shared_ptr<const ParameterRanges> ranges_;
    Bytes bytes_;
    std::shared_ptr<const CarIndex> bytesIndex_;
};

} // namespace document
} // namespace tavo::ui
