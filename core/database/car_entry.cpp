// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/database/internal/car_entry.h"

#include "core/io/binary.h"
#include "core/record/characteristic_record.h"

#include <algorithm>

namespace tavo::detail {

Error EntryError(Problem problem, const std::string& fileName, const CarEntry& car)
{
    return Error(problem).InFile(fileName).OfCar(car.ref());
}

Result<std::uint64_t> IndexedEntryEnd(const std::string& fileName, const CarEntry& car)
{
    if (car.bodyOffset < 4 || car.entrySize < 0)
        return EntryError(Problem::EntryPositionInvalid, fileName, car);
    return static_cast<std::uint64_t>(car.bodyOffset) + static_cast<std::uint64_t>(car.entrySize);
}

Result<std::uint64_t> ReadEntryEnd(const ByteSource& database, const std::string& fileName, const CarEntry& car)
{
    TAVO_TRY_ASSIGN(const std::uint64_t indexed, IndexedEntryEnd(fileName, car));
    TAVO_TRY_ASSIGN(const std::int32_t entrySize, ReadInt32(database, static_cast<std::uint64_t>(car.bodyOffset) - 4));
    if (entrySize != car.entrySize)
        return EntryError(Problem::EntrySizeChanged, fileName, car);
    return indexed;
}

Result<std::uint8_t> ReadTypeByte(const ByteSource& database, const std::string& fileName, const CarEntry& car)
{
    TAVO_TRY(IndexedEntryEnd(fileName, car));
    // The byte behind a shorter entry belongs to the next car (its size field).
    if (car.entrySize <= static_cast<std::int32_t>(TypeOffset))
        return EntryError(Problem::TypeFieldPastEntry, fileName, car).Sized(car.entrySize);
    const std::uint64_t offset = static_cast<std::uint64_t>(car.bodyOffset) + TypeOffset;
    if (!RangeWithin(offset, 1, database.Size()))
        return EntryError(Problem::TypeFieldPastEndOfFile, fileName, car);
    return ReadByte(database, offset);
}

Status CheckCarTypeUnchanged(const ByteSource& database, const std::string& fileName, const CarEntry& car,
                             std::uint8_t expected)
{
    TAVO_TRY_ASSIGN(const std::uint8_t type, ReadTypeByte(database, fileName, car));
    if (type != expected)
        return EntryError(Problem::CarTypeChanged, fileName, car);
    return Ok();
}

Result<BlockLocation> LocateBlock(const ByteSource& database, const std::string& fileName, const CarEntry& car,
                                  std::uint64_t sizeFieldOffset, std::uint64_t entryEnd, BlockExtent extent,
                                  Block block)
{
    const auto error = [&](Problem problem) { return EntryError(problem, fileName, car).InBlock(block); };
    const std::uint64_t fileSize = database.Size();
    if (!RangeWithin(sizeFieldOffset, 4, std::min(entryEnd, fileSize)))
        return error(entryEnd < fileSize ? Problem::SizeFieldPastEntry : Problem::SizeFieldPastEndOfFile);
    TAVO_TRY_ASSIGN(const std::int32_t size, ReadInt32(database, sizeFieldOffset));
    if (size < static_cast<std::int32_t>(RecordLength))
        return error(Problem::BlockShorterThanRecord).Sized(size);
    const BlockLocation location{sizeFieldOffset, sizeFieldOffset + 4, size};
    const bool whole = extent == BlockExtent::WholeBlock;
    const std::uint64_t needed = whole ? static_cast<std::uint64_t>(size) : RecordLength;
    const auto pastEnd = [&](Problem problem) {
        Error e = error(problem);
        if (whole)
            e.Sized(size);
        return e;
    };
    if (!RangeWithin(location.offset, needed, entryEnd))
        return pastEnd(Problem::BlockPastEntry);
    if (!RangeWithin(location.offset, needed, fileSize))
        return pastEnd(Problem::BlockPastEndOfFile);
    return location;
}

Status CheckGrownDatabaseLength(const std::string& fileName, const CarEntry& car, std::uint64_t oldLength,
                                std::uint64_t newLength)
{
    if (newLength > LargestDatabaseLength && newLength > oldLength)
        return EntryError(Problem::DatabaseWouldExceed2GB, fileName, car).Sized(static_cast<std::int64_t>(newLength));
    return Ok();
}

} // namespace tavo::detail
