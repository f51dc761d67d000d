// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/document/ranges_reader.h"

#include "core/database/car_index.h"
#include "core/io/file_system.h"

#include <QMetaObject>

#include <algorithm>
#include <optional>
#include <span>

namespace tavo::ui {
inline namespace document {

RangesReader::RangesReader(QObject* parent) : QObject(parent) {}

RangesReader::~RangesReader()
{
    Stop();
}

namespace {

// What one reading found: the ranges, and the bytes they were read from with their index.
struct Reading {
    std::shared_ptr<const ParameterRanges> ranges;
    RangesReader::Bytes bytes;
    std::shared_ptr<const CarIndex> index;
};

// The whole file, read in pieces so that a stop waits for one piece at most;
// nothing for a file too large to keep, one that cannot be read, or a stop.
// The bytes an earlier reading kept are read into again where nothing else
// holds them and the size is the same: giving hundreds of megabytes back to
// the system and taking them again takes a while, and holds up the window's
// thread, whose own memory requests wait for the system meanwhile.
std::shared_ptr<RangesReader::KeptBytes> ReadWhole(const std::filesystem::path& database, std::stop_token stop,
                                                   RangesReader::Bytes earlier)
{
    Result<std::unique_ptr<ReadableFile>> file = DefaultFileSystem().OpenForReading(database);
    if (!file || (*file)->Size() > RangesReader::LargestKeptFile)
        return nullptr;
    constexpr std::uint64_t Piece = std::uint64_t{4} << 20;
    const auto size = static_cast<std::size_t>((*file)->Size());
    std::shared_ptr<RangesReader::KeptBytes> bytes;
    if (earlier && earlier.use_count() == 1 && earlier->size == size) {
        // Made writable by this reader, and no one else holds it.
        bytes = std::const_pointer_cast<RangesReader::KeptBytes>(std::move(earlier));
    } else {
        earlier.reset();
        bytes = std::make_shared<RangesReader::KeptBytes>();
        bytes->size = size;
        bytes->data.reset(new std::uint8_t[bytes->size]);
    }
    for (std::uint64_t offset = 0; offset < bytes->size; offset += Piece) {
        if (stop.stop_requested())
            return nullptr;
        const std::size_t length = static_cast<std::size_t>(std::min<std::uint64_t>(Piece, bytes->size - offset));
        if (!(*file)->ReadAt(offset, std::span(bytes->data.get() + offset, length)))
            return nullptr;
    }
    if (!(*file)->Close())
        return nullptr;
    return bytes;
}

Reading ReadFile(const std::filesystem::path& database, std::stop_token stop, RangesReader::Bytes earlier)
{
    Reading reading;
    const std::string name = PathToUtf8(database);
    std::shared_ptr<RangesReader::KeptBytes> bytes = ReadWhole(database, stop, std::move(earlier));
    if (stop.stop_requested())
        return reading;
    if (!bytes) {
        // Too large to keep: the ranges alone, read through the file.
        Result<ParameterRanges> read = ReadParameterRanges(DefaultFileSystem(), database, stop);
        if (read && read->complete)
            reading.ranges = std::make_shared<const ParameterRanges>(std::move(*read));
        return reading;
    }
    const MemorySource source(bytes->span());
    Result<CarIndex> index = BuildCarIndex(source, name);
    if (!index)
        return reading;
    Result<ParameterRanges> read = ReadParameterRanges(source, name, *index, stop);
    if (read && read->complete)
        reading.ranges = std::make_shared<const ParameterRanges>(std::move(*read));
    reading.bytes = std::move(bytes);
    reading.index = std::make_shared<const CarIndex>(std::move(*index));
    return reading;
}

} // namespace

void RangesReader::Start(const std::filesystem::path& database)
{
    Stop();
    ranges_.reset();
    bytesIndex_.reset();
    state_ = State::Reading;
    const std::uint64_t generation = ++generation_;
    // The bytes kept before go to the worker, which reads into them again where it can.
    worker_ = std::jthread([this, database, generation, earlier = std::move(bytes_)](std::stop_token stop) mutable {
        Reading reading = ReadFile(database, stop, std::move(earlier));
        if (stop.stop_requested())
            return;
        // Queued to this object: once it is gone, the call is dropped with it.
        QMetaObject::invokeMethod(
            this,
            [this, generation, reading = std::move(reading)] {
                if (generation != generation_)
                    return;  // a later reading was started meanwhile
                ranges_ = reading.ranges;
                bytes_ = reading.bytes;
                bytesIndex_ = reading.index;
                state_ = ranges_ ? State::Read : State::Failed;
                emit finished();
            },
            Qt::QueuedConnection);
    });
}

void RangesReader::Stop()
{
    if (worker_.joinable()) {
        worker_.request_stop();
        worker_.join();
    }
    ++generation_;  // a result already queued is dropped
    if (state_ == State::Reading)
        state_ = ranges_ ? State::Read : State::None;
}

void RangesReader::Clear()
{
    Stop();
    ranges_.reset();
    bytes_.reset();
    bytesIndex_.reset();
    state_ = State::None;
}

} // namespace document
} // namespace tavo::ui
