// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/io/byte_source.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavo {
inline namespace io {

// A source read through a window: a read that lies inside the window is
// served from memory, any other fills the window from its offset on. A walk
// through a file in order (the index scan, the records of every car) then
// costs one read per window rather than one per car. A read of more than a
// sixteenth of the window goes straight to the source. Memory: the window,
// whatever the file.
class ReadAheadSource final : public ByteSource {
public:
    explicit ReadAheadSource(const ByteSource& source, std::size_t windowSize = DefaultWindow);

    std::uint64_t Size() const override { return source_.Size(); }
    Status ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const override;

    // Small enough to stay in the processor's cache while it is copied out.
    static constexpr std::size_t DefaultWindow = 256u << 10;

private:
    const ByteSource& source_;
    std::size_t largestWindowed_;
    mutable std::vector<std::uint8_t> window_;
    mutable std::uint64_t windowOffset_ = 0;
    mutable std::size_t windowLength_ = 0;
};

} // namespace io
} // namespace tavo
