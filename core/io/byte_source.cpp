// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/io/byte_source.h"

#include <algorithm>

namespace tavo {
inline namespace io {

Status MemorySource::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const
{
    if (!RangeWithin(offset, out.size(), bytes_.size()))
        return Error(Problem::ReadPastEndOfData).At(offset).Sized(static_cast<std::int64_t>(out.size()));
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), out.size(), out.begin());
    return Ok();
}

} // namespace io
} // namespace tavo
