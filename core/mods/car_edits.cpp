// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/mods/car_edits.h"

#include "core/database/internal/car_entry.h"
#include "core/io/binary.h"
#include "core/mods/mod_changes.h"

#include <limits>

namespace tavo {
inline namespace mods {

using namespace detail;

namespace {

Error CarError(Problem problem, const EditBatch& batch, std::size_t car)
{
    return EntryError(problem, batch.fileName(), batch.index().cars[car]);
}

// The car's type byte, which must be `expected`.
Status CheckType(const EditBatch& batch, std::size_t car, std::uint8_t expected)
{
    TAVO_TRY_ASSIGN(const std::uint8_t type, ReadTypeByte(batch.file(), batch.fileName(), batch.index().cars[car]));
    if (type == expected)
        return Ok();
    if (type == OneCharacteristic)
        return CarError(Problem::NoSecondCharacteristic, batch, car);
    if (type == TwoCharacteristics)
        return CarError(Problem::AlreadyTwoCharacteristics, batch, car);
    return CarError(Problem::UnsupportedCarType, batch, car).WithValue(std::to_string(type));
}

// The entry size field and the type byte of a car whose entry changes by `growth` bytes.
Status ResizeEntry(EditBatch& batch, std::size_t car, std::int64_t growth, std::uint8_t newType)
{
    const CarEntry& entry = batch.index().cars[car];
    const std::int64_t size = std::int64_t{entry.entrySize} + growth;
    if (size < 0 || size > std::numeric_limits<std::int32_t>::max())
        return CarError(Problem::EntrySizeOverflow, batch, car);
    const auto body = static_cast<std::uint64_t>(entry.bodyOffset);
    batch.ReplaceBytes(body - 4, 4, Int32Bytes(static_cast<std::int32_t>(size)));
    // Only the lowest byte of the type field is the car type; the other three stay.
    const std::uint8_t type[] = {newType};
    batch.ReplaceBytes(body + TypeOffset, 1, type);
    return Ok();
}

Result<Piece> CurrentSecondBlock(const EditBatch& batch, std::size_t car)
{
    TAVO_TRY(CheckType(batch, car, TwoCharacteristics));
    return SecondBlockOf(DatabaseSource{batch.file(), batch.fileName(), batch.index()}, car);
}

} // namespace

Status AddSecondBlock(EditBatch& batch, std::size_t car, const Piece& block)
{
    const CarEntry& entry = batch.index().cars[car];
    TAVO_TRY(CheckType(batch, car, OneCharacteristic));
    TAVO_TRY_ASSIGN(const std::uint64_t entryEnd, ReadEntryEnd(batch.file(), batch.fileName(), entry));
    TAVO_TRY_ASSIGN(const BlockLocation first,
                    LocateBlock(batch.file(), batch.fileName(), entry,
                                static_cast<std::uint64_t>(entry.bodyOffset) + FirstBlockSizeOffset, entryEnd,
                                BlockExtent::WholeBlock, Block::First));
    TAVO_TRY(ResizeEntry(batch, car, static_cast<std::int64_t>(block.length), TwoCharacteristics));
    batch.ReplaceBytes(first.offset + static_cast<std::uint64_t>(first.size), 0, block);
    return Ok();
}

Status ReplaceSecondBlock(EditBatch& batch, std::size_t car, const Piece& block)
{
    TAVO_TRY_ASSIGN(const Piece old, CurrentSecondBlock(batch, car));
    TAVO_TRY(ResizeEntry(batch, car, static_cast<std::int64_t>(block.length) - static_cast<std::int64_t>(old.length),
                         TwoCharacteristics));
    batch.ReplaceBytes(old.offset, old.length, block);
    return Ok();
}

Status RemoveSecondBlock(EditBatch& batch, std::size_t car)
{
    TAVO_TRY_ASSIGN(const Piece old, CurrentSecondBlock(batch, car));
    TAVO_TRY(ResizeEntry(batch, car, -static_cast<std::int64_t>(old.length), OneCharacteristic));
    batch.ReplaceBytes(old.offset, old.length, std::span<const std::uint8_t>{});
    return Ok();
}

void InsertCar(EditBatch& batch, std::optional<std::size_t> after, const Piece& entry)
{
    std::uint64_t offset = FirstEntryOffset;
    if (after) {
        const CarEntry& car = batch.index().cars[*after];
        offset = static_cast<std::uint64_t>(car.bodyOffset) + static_cast<std::uint64_t>(car.entrySize);
    }
    batch.ReplaceBytes(offset, 0, entry);
}

void ReplaceCar(EditBatch& batch, std::size_t car, const Piece& entry)
{
    const CarEntry& old = batch.index().cars[car];
    batch.ReplaceBytes(static_cast<std::uint64_t>(old.bodyOffset) - 4, 4 + static_cast<std::uint64_t>(old.entrySize),
                       entry);
}

Status CountAddedCars(EditBatch& batch, std::size_t added)
{
    if (added == 0)
        return Ok();
    constexpr std::size_t Most = std::numeric_limits<std::int16_t>::max();
    const std::size_t count = batch.index().cars.size() + added;
    if (count > Most)
        return Error(Problem::TooManyCars)
            .InFile(batch.fileName())
            .Sized(static_cast<std::int64_t>(count))
            .Against(static_cast<std::int64_t>(Most));
    const std::uint8_t bytes[] = {static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8)};
    batch.ReplaceBytes(CarCountOffset, 2, bytes);
    return Ok();
}

} // namespace mods
} // namespace tavo
