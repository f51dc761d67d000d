// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/document/ranges_reader.h"

#include "core/database/car_index.h"
#include "core/io/file_system.h"
#include "core/io/read_ahead_source.h"

#include <QMetaObject>

namespace tavo::ui {
inline namespace document {

RangesReader::RangesReader(QObject* parent) : QObject(parent) {}

RangesReader::~RangesReader()
{
    Stop();
}

namespace {

// What one reading found: the ranges, and the content they were read from with its index.
struct Reading {
    std::shared_ptr<const ParameterRanges> ranges;
    RangesReader::Content content;
    std::shared_ptr<const CarIndex> index;
};

// The content as the scans read it: once a stop is asked for, every read
// fails, so that the index scan, which knows of no stop, ends at its next
// window. The failure is never shown: a stopped reading hands over nothing.
class EndsAtStop final : public ByteSource {
public:
    EndsAtStop(const ByteSource& source, std::stop_token stop) : source_(source), stop_(std::move(stop)) {}

    std::uint64_t Size() const override { return source_.Size(); }
    Status ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const override
    {
        if (stop_.stop_requested())
            return Error(Problem::FileOperationFailed);
        return source_.ReadAt(offset, out);
    }

private:
    const ByteSource& source_;
    std::stop_token stop_;
};

Reading ReadFile(const std::filesystem::path& database, std::stop_token stop, RangesReader::Content earlier)
{
    Reading reading;
    const std::string name = PathToUtf8(database);
    std::shared_ptr<KeptContent> content = TakeContent(database, stop, std::move(earlier));
    if (stop.stop_requested())
        return reading;
    if (!content) {
        // Not to be kept: the ranges alone, read through the file.
        Result<ParameterRanges> read = ReadParameterRanges(DefaultFileSystem(), database, stop);
        if (read && read->complete)
            reading.ranges = std::make_shared<const ParameterRanges>(std::move(*read));
        return reading;
    }
    {
        // One read of the file per window, not a few per car, and a stop
        // waits for one window at most; the window goes before the content
        // is handed over.
        const EndsAtStop stoppable(*content, stop);
        const ReadAheadSource source(stoppable);
        Result<CarIndex> index = BuildCarIndex(source, name);
        if (!index)
            return reading;
        Result<ParameterRanges> read = ReadParameterRanges(source, name, *index, stop);
        if (read && read->complete)
            reading.ranges = std::make_shared<const ParameterRanges>(std::move(*read));
        reading.index = std::make_shared<const CarIndex>(std::move(*index));
    }
    reading.content = std::move(content);
    return reading;
}

} // namespace

void RangesReader::Start(const std::filesystem::path& database)
{
    Stop();
    ranges_.reset();
    contentIndex_.reset();
    state_ = State::Reading;
    const std::uint64_t generation = ++generation_;
    // The content kept before goes to the worker, which lets go of it or reads into it again.
    worker_ = std::jthread([this, database, generation, earlier = std::move(content_)](std::stop_token stop) mutable {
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
                content_ = reading.content;
                contentIndex_ = reading.index;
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
    content_.reset();
    contentIndex_.reset();
    state_ = State::None;
}

} // namespace document
} // namespace tavo::ui
