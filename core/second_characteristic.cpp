#include "second_characteristic.h"

#include "binary.h"
#include "car_database.h"
#include "characteristic_file.h"
#include "file_rewrite.h"

#include <limits>

namespace tavo {

namespace {

// The checked first block of a one-characteristic car whose entry holds exactly it.
Result<BlockLocation> LocateOnlyBlock(const ByteSource& database, const std::string& fileName, const CarEntry& car)
{
    auto entryEnd = ReadEntryEnd(database, fileName, car);
    if (!entryEnd)
        return entryEnd.error();
    const auto body = static_cast<std::uint64_t>(car.bodyOffset);
    auto type = ReadByte(database, body + TypeOffset);
    if (!type)
        return type.error();
    if (*type != OneCharacteristic)
        return CarEntryError(ErrorKind::Unsupported, fileName, car,
                             *type == TwoCharacteristics
                                 ? "у машины уже две характеристики."
                                 : "вторую характеристику можно добавить только машине типа 1, а у этой тип " +
                                       std::to_string(*type) + ".");
    auto block = LocateBlock(database, fileName, car, body + FirstBlockSizeOffset, *entryEnd, BlockExtent::WholeBlock,
                             "первый");
    if (!block)
        return block.error();
    // Everything behind the entry moves by S1 + 4 while the new size is computed
    // from S1 alone: any other byte in the entry would break the chain of entries.
    if (std::int64_t{car.entrySize} != std::int64_t{block->size} + 40)
        return CarEntryError(ErrorKind::Malformed, fileName, car,
                             "размер данных машины (" + std::to_string(car.entrySize) +
                                 " байт) не равен размеру её блока плюс 40; файл не изменён.");
    if (std::int64_t{block->size} * 2 + 44 > std::numeric_limits<std::int32_t>::max())
        return CarEntryError(ErrorKind::Malformed, fileName, car,
                             "с второй характеристикой размер данных машины не поместился бы в поле размера.");
    return block;
}

} // namespace

Status AddSecondCharacteristic(FileSystem& fs, const std::filesystem::path& database, const CarEntry& car)
{
    const std::string fileName = PathToUtf8(database);
    auto file = fs.OpenForReading(database);
    if (!file)
        return file.error();
    ReadableFile& source = **file;
    auto block = LocateOnlyBlock(source, fileName, car);
    if (!block)
        return block.error();

    const auto body = static_cast<std::uint64_t>(car.bodyOffset);
    const auto blockAndSize = static_cast<std::uint64_t>(block->size) + 4;
    PieceList pieces;
    pieces.Copy(source, 0, body - 4);
    pieces.Int32(block->size * 2 + 44);
    pieces.Copy(source, body, NameFieldLength);
    // Only the lowest byte of the type field is the car type; the other three stay.
    pieces.Bytes({TwoCharacteristics});
    pieces.Copy(source, body + TypeOffset + 1, 3);
    pieces.Copy(source, block->sizeFieldOffset, blockAndSize);
    pieces.Copy(source, block->sizeFieldOffset, source.Size() - block->sizeFieldOffset);
    TAVO_TRY(CheckGrownDatabaseLength(fileName, car, source.Size(), pieces.Length()));
    ReadableFile* sources[] = {&source};
    return RewriteFile(fs, database, pieces.pieces(), sources);
}

} // namespace tavo
