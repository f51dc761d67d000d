// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/io/binary.h"

namespace tavo {
inline namespace io {

Result<std::int32_t> ReadInt32(const ByteSource& source, std::uint64_t offset)
{
    std::array<std::uint8_t, 4> b{};
    TAVO_TRY(source.ReadAt(offset, b));
    return LoadInt32(b);
}

Result<std::int16_t> ReadInt16(const ByteSource& source, std::uint64_t offset)
{
    std::array<std::uint8_t, 2> b{};
    TAVO_TRY(source.ReadAt(offset, b));
    return LoadInt16(b);
}

Result<std::uint8_t> ReadByte(const ByteSource& source, std::uint64_t offset)
{
    std::array<std::uint8_t, 1> b{};
    TAVO_TRY(source.ReadAt(offset, b));
    return b[0];
}

} // namespace io
} // namespace tavo
