// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The layout of a car's entry behind the index: where its blocks lie as the
// file holds them at the moment of a command, and the checks that keep every
// write inside the entry. For the core's own sources only.
#ifndef TAVO_CORE_INTERNALS
#error "core/internal headers belong to the core library; use its public headers"
#endif

#include "core/base/result.h"
#include "core/database/car_index.h"
#include "core/io/byte_source.h"
#include "core/io/file_system.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

namespace tavo::detail {

// Where a characteristic block of a car lies, found through the size fields the
// file holds at the moment of a command.
struct BlockLocation {
    std::uint64_t sizeFieldOffset = 0;  // the Int32 block size in front of the block
    std::uint64_t offset = 0;           // the block's first byte
    std::int32_t size = 0;              // the block size as read, at least RecordLength
};

// How much of a block a command needs inside the car's entry and the file:
// loading reads only the record at its start, the other commands the whole block.
enum class BlockExtent { Record, WholeBlock };

// An error about the car's entry in the file `fileName`.
Error EntryError(Problem problem, const std::string& fileName, const CarEntry& car);

// B + EntrySize as the index has it, or an error when the index cannot describe an entry.
Result<std::uint64_t> IndexedEntryEnd(const std::string& fileName, const CarEntry& car);

// Reads the entry size at B − 4 and returns B + EntrySize, the end of the entry.
// A size that differs from the index means the file changed since it was scanned,
// and every offset of the index would be wrong: refused.
Result<std::uint64_t> ReadEntryEnd(const ByteSource& database, const std::string& fileName, const CarEntry& car);

// Reads the type byte at B + 32, refusing a type field beyond the entry or the file.
Result<std::uint8_t> ReadTypeByte(const ByteSource& database, const std::string& fileName, const CarEntry& car);

// Reads the type byte; a value other than `expected` (what the last load found)
// means the file changed since: refused.
Status CheckCarTypeUnchanged(const ByteSource& database, const std::string& fileName, const CarEntry& car,
                             std::uint8_t expected);

// Reads the block size at `sizeFieldOffset` and checks that the field, and the
// record or the whole block behind it, lie inside the entry (up to `entryEnd`)
// and the file, and that the block holds at least a record.
Result<BlockLocation> LocateBlock(const ByteSource& database, const std::string& fileName, const CarEntry& car,
                                  std::uint64_t sizeFieldOffset, std::uint64_t entryEnd, BlockExtent extent,
                                  Block block);

// Refuses, before anything is written, a change of the car's entry that would
// make vehicles.bin grow beyond LargestDatabaseLength: the later entries would
// end where the index scan refuses them, and the rewritten file could not be
// opened. A file that does not grow is never refused.
Status CheckGrownDatabaseLength(const std::string& fileName, const CarEntry& car, std::uint64_t oldLength,
                                std::uint64_t newLength);

// The result of `read` on the database opened for it. The file is closed either
// way; a failed close counts only after a successful read.
template <class Read>
auto ReadFromFile(FileSystem& fs, const std::filesystem::path& database, Read read)
    -> decltype(read(std::declval<const ByteSource&>()))
{
    auto file = fs.OpenForReading(database);
    if (!file)
        return file.error();
    auto result = read(**file);
    const Status closed = (*file)->Close();
    if (!result)
        return result.error();
    if (!closed)
        return closed.error();
    return result;
}

} // namespace tavo::detail
