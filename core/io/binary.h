// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/base/result.h"
#include "core/io/byte_source.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace tavo {
inline namespace io {

// Little-endian integers, assembled byte by byte.

inline std::int32_t LoadInt32(std::span<const std::uint8_t, 4> b)
{
    return static_cast<std::int32_t>(std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 |
                                     std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24);
}

inline std::int16_t LoadInt16(std::span<const std::uint8_t, 2> b)
{
    return static_cast<std::int16_t>(std::uint16_t(b[0] | b[1] << 8));
}

inline void StoreInt32(std::span<std::uint8_t, 4> b, std::int32_t value)
{
    const auto v = static_cast<std::uint32_t>(value);
    b[0] = static_cast<std::uint8_t>(v);
    b[1] = static_cast<std::uint8_t>(v >> 8);
    b[2] = static_cast<std::uint8_t>(v >> 16);
    b[3] = static_cast<std::uint8_t>(v >> 24);
}

inline std::array<std::uint8_t, 4> Int32Bytes(std::int32_t value)
{
    std::array<std::uint8_t, 4> b{};
    StoreInt32(b, value);
    return b;
}

// Reads an Int32 / Int16 / byte from a source at an offset.
Result<std::int32_t> ReadInt32(const ByteSource& source, std::uint64_t offset);
Result<std::int16_t> ReadInt16(const ByteSource& source, std::uint64_t offset);
Result<std::uint8_t> ReadByte(const ByteSource& source, std::uint64_t offset);

} // namespace io
} // namespace tavo
