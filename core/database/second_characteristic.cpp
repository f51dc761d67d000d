// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/database/second_characteristic.h"

#include "core/database/internal/car_entry.h"
#include "core/io/binary.h"
#include "core/io/file_rewrite.h"

#include <limits>

namespace tavo {
inline namespace database {

using namespace detail;

namespace {

// The checked first block of a one-characteristic car whose entry holds exactly it.
Result<BlockLocation> LocateOnlyBlock(const ByteSource& database, const std::string& fileName, const CarEntry& car)
{
    TAVO_TRY_ASSIGN(const std::uint64_t entryEnd, ReadEntryEnd(database, fileName, car));
    const auto body = static_cast<std::uint64_t>(car.bodyOffset);
    TAVO_TRY_ASSIGN(const std::uint8_t type, ReadTypeByte(database, fileName, car));
    if (type == TwoCharacteristics)
        return EntryError(Problem::AlreadyTwoCharacteristics, fileName, car);
    if (type != OneCharacteristic)
        return EntryError(Problem::UnsupportedCarType, fileName, car).WithValue(std::to_string(type));
    TAVO_TRY_ASSIGN(const BlockLocation block, LocateBlock(database, fileName, car, body + FirstBlockSizeOffset,
                                                           entryEnd, BlockExtent::WholeBlock, Block::First));
    // Everything behind the entry moves by S1 + 4 while the new size is computed
    // from S1 alone: any other byte in the entry would break the chain of entries.
    if (std::int64_t{car.entrySize} != std::int64_t{block.size} + 40)
        return EntryError(Problem::EntrySizeMismatch, fileName, car)
            .Sized(car.entrySize)
            .Against(std::int64_t{block.size} + 40);
    if (std::int64_t{block.size} * 2 + 44 > std::numeric_limits<std::int32_t>::max())
        return EntryError(Problem::EntrySizeOverflow, fileName, car);
    return block;
}

} // namespace

Status AddSecondCharacteristic(FileSystem& fs, const std::filesystem::path& database, const CarEntry& car,
                               const WriteOptions& options)
{
    const std::string fileName = PathToUtf8(database);
    TAVO_TRY_ASSIGN(std::unique_ptr<ReadableFile> file, fs.OpenForReading(database));
    ReadableFile& source = *file;
    TAVO_TRY_ASSIGN(const BlockLocation block, LocateOnlyBlock(source, fileName, car));

    const auto body = static_cast<std::uint64_t>(car.bodyOffset);
    const auto blockAndSize = static_cast<std::uint64_t>(block.size) + 4;
    PieceList pieces;
    pieces.Copy(source, 0, body - 4);
    pieces.Int32(block.size * 2 + 44);
    pieces.Copy(source, body, NameFieldLength);
    // Only the lowest byte of the type field is the car type; the other three stay.
    pieces.Bytes({TwoCharacteristics});
    pieces.Copy(source, body + TypeOffset + 1, 3);
    pieces.Copy(source, block.sizeFieldOffset, blockAndSize);
    pieces.Copy(source, block.sizeFieldOffset, source.Size() - block.sizeFieldOffset);
    TAVO_TRY(CheckGrownDatabaseLength(fileName, car, source.Size(), pieces.Length()));
    return RewriteFile(fs, database, pieces.pieces(), RewriteSources{&source, {}}, options);
}

} // namespace database
} // namespace tavo
