// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/database/car_database.h"

#include "core/database/internal/car_entry.h"
#include "core/io/binary.h"

#include <utility>

namespace tavo {
inline namespace database {

using namespace detail;

namespace {

Result<std::uint64_t> SecondSizeFieldOffset(const std::string& fileName, const CarEntry& car,
                                            std::int32_t firstBlockSize)
{
    if (firstBlockSize < 0)
        return EntryError(Problem::NegativeFirstBlockSize, fileName, car).Sized(firstBlockSize);
    return static_cast<std::uint64_t>(car.bodyOffset) + FirstBlockOffset + static_cast<std::uint64_t>(firstBlockSize);
}

Result<CharacteristicRecord> ReadRecord(const ByteSource& database, std::uint64_t offset)
{
    CharacteristicRecord record;
    TAVO_TRY(database.ReadAt(offset, record.bytes));
    return record;
}

// The first block, then for Second on a two-characteristic car the block behind it:
// the second block is found through the S1 this same load has just read.
Result<Characteristic> LoadFrom(const ByteSource& database, const std::string& fileName, const CarEntry& car,
                                CharacteristicChoice choice)
{
    TAVO_TRY_ASSIGN(const std::uint64_t entryEnd, IndexedEntryEnd(fileName, car));
    Characteristic loaded{car, choice, 0, 0, std::nullopt};
    TAVO_TRY_ASSIGN(loaded.carType, ReadTypeByte(database, fileName, car));
    if (!loaded.knownType())
        return loaded;

    const auto body = static_cast<std::uint64_t>(car.bodyOffset);
    TAVO_TRY_ASSIGN(BlockLocation block, LocateBlock(database, fileName, car, body + FirstBlockSizeOffset, entryEnd,
                                                     BlockExtent::Record, Block::First));
    if (loaded.carType == TwoCharacteristics)
        loaded.firstBlockSize = block.size;
    if (loaded.block() == Block::Second) {
        TAVO_TRY_ASSIGN(const std::uint64_t sizeField, SecondSizeFieldOffset(fileName, car, block.size));
        TAVO_TRY_ASSIGN(block, LocateBlock(database, fileName, car, sizeField, entryEnd, BlockExtent::Record,
                                           Block::Second));
    }
    TAVO_TRY_ASSIGN(loaded.record, ReadRecord(database, block.offset));
    return loaded;
}

// The block Save writes to, with every check that protects the rest of the file.
Result<BlockLocation> LocateSaveBlock(const ByteSource& database, const std::string& fileName,
                                      const Characteristic& shown)
{
    const CarEntry& car = shown.car;
    TAVO_TRY_ASSIGN(const std::uint64_t entryEnd, ReadEntryEnd(database, fileName, car));
    const auto body = static_cast<std::uint64_t>(car.bodyOffset);
    TAVO_TRY(CheckCarTypeUnchanged(database, fileName, car, shown.carType));
    if (shown.block() == Block::First)
        return LocateBlock(database, fileName, car, body + FirstBlockSizeOffset, entryEnd, BlockExtent::WholeBlock,
                           Block::First);
    TAVO_TRY_ASSIGN(const std::int32_t firstBlockSize, ReadInt32(database, body + FirstBlockSizeOffset));
    if (firstBlockSize != shown.firstBlockSize)
        return EntryError(Problem::FirstBlockSizeChanged, fileName, car);
    TAVO_TRY_ASSIGN(const std::uint64_t sizeField, SecondSizeFieldOffset(fileName, car, firstBlockSize));
    return LocateBlock(database, fileName, car, sizeField, entryEnd, BlockExtent::WholeBlock, Block::Second);
}

} // namespace

Result<Characteristic> LoadCharacteristic(const ByteSource& database, const std::string& fileName,
                                          const CarEntry& car, CharacteristicChoice choice)
{
    return LoadFrom(database, fileName, car, choice);
}

Result<Characteristic> LoadCharacteristic(FileSystem& fs, const std::filesystem::path& database,
                                          const CarEntry& car, CharacteristicChoice choice)
{
    return ReadFromFile(fs, database,
                        [&](const ByteSource& file) { return LoadFrom(file, PathToUtf8(database), car, choice); });
}

Result<std::vector<Characteristic>> LoadAllCharacteristics(const ByteSource& database, const std::string& fileName,
                                                           const CarEntry& car)
{
    std::vector<Characteristic> all;
    TAVO_TRY_ASSIGN(Characteristic first, LoadFrom(database, fileName, car, CharacteristicChoice::First));
    if (!first.record)
        return all;
    const bool two = first.carType == TwoCharacteristics;
    all.push_back(std::move(first));
    if (two) {
        TAVO_TRY_ASSIGN(Characteristic second, LoadFrom(database, fileName, car, CharacteristicChoice::Second));
        all.push_back(std::move(second));
    }
    return all;
}

Result<std::uint64_t> LocateRecordToWrite(const ByteSource& database, const std::string& fileName,
                                          const Characteristic& shown)
{
    TAVO_TRY_ASSIGN(const BlockLocation block, LocateSaveBlock(database, fileName, shown));
    return block.offset;
}

Result<std::uint8_t> ReadCarType(const ByteSource& database, const std::string& fileName, const CarEntry& car)
{
    return ReadTypeByte(database, fileName, car);
}

Result<std::uint8_t> ReadCarType(FileSystem& fs, const std::filesystem::path& database, const CarEntry& car)
{
    return ReadFromFile(fs, database,
                        [&](const ByteSource& file) { return ReadTypeByte(file, PathToUtf8(database), car); });
}

Result<CarLayout> DescribeCarLayout(const ByteSource& database, const std::string& fileName, const CarEntry& car)
{
    CarLayout layout;
    // A damaged entry is reported, not refused; a file that cannot be read is refused.
    const auto describe = [&](const Error& error) -> Result<CarLayout> {
        if (error.kind == ErrorKind::Io)
            return error;
        layout.blockProblem = error;
        return layout;
    };
    auto type = ReadTypeByte(database, fileName, car);
    if (!type)
        return describe(type.error());
    layout.carType = *type;
    if (layout.carType != OneCharacteristic && layout.carType != TwoCharacteristics)
        return layout;
    auto entryEnd = ReadEntryEnd(database, fileName, car);
    if (!entryEnd)
        return describe(entryEnd.error());
    const int blocks = layout.carType == TwoCharacteristics ? 2 : 1;
    std::uint64_t sizeField = static_cast<std::uint64_t>(car.bodyOffset) + FirstBlockSizeOffset;
    for (int b = 0; b < blocks; ++b) {
        auto block = LocateBlock(database, fileName, car, sizeField, *entryEnd, BlockExtent::WholeBlock,
                                 b == 0 ? Block::First : Block::Second);
        if (!block)
            return describe(block.error());
        layout.blockSizes.push_back(block->size);
        sizeField = block->offset + static_cast<std::uint64_t>(block->size);
    }
    return layout;
}

Status CheckCarEntry(const ByteSource& database, const std::string& fileName, const CarEntry& car)
{
    TAVO_TRY_ASSIGN(const CarLayout layout, DescribeCarLayout(database, fileName, car));
    if (layout.blockProblem)
        return *layout.blockProblem;
    if (layout.carType != OneCharacteristic && layout.carType != TwoCharacteristics)
        return EntryError(Problem::UnsupportedCarType, fileName, car).WithValue(std::to_string(layout.carType));
    return Ok();
}

} // namespace database
} // namespace tavo
