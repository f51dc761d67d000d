// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/base/result.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tavo {
inline namespace io {

// Something that bytes can be read from at an offset: a file on disk or a buffer
// in memory. Every reader of the game's files works on this, so that tests and
// fuzzers need no files.
class ByteSource {
public:
    virtual ~ByteSource() = default;

    virtual std::uint64_t Size() const = 0;

    // Reads exactly out.size() bytes at offset; a range that leaves the source
    // is an error and nothing is read.
    virtual Status ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const = 0;
};

class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint64_t Size() const override { return bytes_.size(); }
    Status ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const override;

private:
    std::span<const std::uint8_t> bytes_;
};

// True when [offset, offset + length) lies within a source of the given size,
// without overflow.
constexpr bool RangeWithin(std::uint64_t offset, std::uint64_t length, std::uint64_t size)
{
    return offset <= size && length <= size - offset;
}

} // namespace io
} // namespace tavo
