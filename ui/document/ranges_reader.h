// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/database/car_index.h"
#include "core/database/parameter_ranges.h"
#include "ui/document/kept_content.h"

#include <QObject>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <thread>

namespace tavo::ui {
inline namespace document {

// Reads the range of every row over a file on a worker thread of its own, so
// that opening a file of 32 767 cars and typing never wait for it; the result
// arrives on the window's thread. The worker reads the disk through a file
// system of its own, never the document's. It hands over the content it read
// (KeptContent) with the index it scanned there: the document keeps them for
// the views and for a file that goes from under it.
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
    // The content the last reading read, and its index; null where it could
    // not be kept (see TakeContent) or its index could not be scanned.
    using Content = std::shared_ptr<const KeptContent>;
    const Content& content() const { return content_; }
    const CarIndex* contentIndex() const { return contentIndex_.get(); }

signals:
    // A reading ended: read or failed.
    void finished();

private:
    std::jthread worker_;
    std::uint64_t generation_ = 0;  // of the reading whose result is awaited
    State state_ = State::None;
    std::shared_ptr<const ParameterRanges> ranges_;
    Content content_;
    std::shared_ptr<const CarIndex> contentIndex_;
};

} // namespace document
} // namespace tavo::ui
