// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/io/read_ahead_source.h"

#include <algorithm>

namespace tavo {
inline namespace io {

ReadAheadSource::ReadAheadSource(const ByteSource& source, std::size_t windowSize)
    : source_(source), largestWindowed_(windowSize / 16)
{
    // A small file needs no window larger than itself.
    window_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(windowSize, source.Size())));
}

Status ReadAheadSource::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const
{
    // A range outside the source is the source's to refuse; a large read gains
    // nothing from the window, which would only copy it once more.
    if (out.size() > largestWindowed_ || out.size() > window_.size() || !RangeWithin(offset, out.size(), Size()))
        return source_.ReadAt(offset, out);
    const bool inWindow = offset >= windowOffset_ && RangeWithin(offset - windowOffset_, out.size(), windowLength_);
    if (!inWindow) {
        windowLength_ = 0;
        const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(window_.size(), Size() - offset));
        TAVO_TRY(source_.ReadAt(offset, std::span(window_).first(length)));
        windowOffset_ = offset;
        windowLength_ = length;
    }
    const auto from = window_.begin() + static_cast<std::ptrdiff_t>(offset - windowOffset_);
    std::copy_n(from, out.size(), out.begin());
    return Ok();
}

} // namespace io
} // namespace tavo
