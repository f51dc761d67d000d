// SPDX-License-Identifier: GPL-3.0-or-later
#include "ranges_reader.h"

#include "core/file_system.h"

#include <QMetaObject>

namespace tavo::ui {

// Runs at most one reading at a time on a worker thread and brings its result back as a call
// queued to this object. Start and Stop both advance the generation number, so a result queued by
// an earlier reading no longer matches and is dropped. The worker holds copies of the path and the
// number.
RangesReader::RangesReader(QObject* parent) : QObject(parent) {}

RangesReader::~RangesReader()
{
    // The worker names this object as the target of its queued call, so it must end before the
    // members go.
    Stop();
}

void RangesReader::Start(const std::filesystem::path& database)
{
    Stop();
    ranges_.reset();
    state_ = State::Reading;
    const std::uint64_t generation = ++generation_;
    worker_ = std::jthread([this, database, generation](std::stop_token stop) {
        Result<ParameterRanges> read = ReadParameterRanges(DefaultFileSystem(), database, stop);
        if (stop.stop_requested())
            return;
        // Stays null when the reading failed or is incomplete, which arrives as Failed.
        std::shared_ptr<const ParameterRanges> shared;
        if (read && read->complete)
            shared = std::make_shared<const ParameterRanges>(std::move(*read));
        // Queued to this object: once it is gone, the call is dropped with it.
        QMetaObject::invokeMethod(
            this,
            [this, generation, shared] {
                if (generation != generation_)
                    return;  // a later reading was started meanwhile
                ranges_ = shared;
                state_ = shared ? State::Read : State::Failed;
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
    state_ = State::None;
}

} // namespace tavo::ui
