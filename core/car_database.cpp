#include "car_database.h"

#include "binary.h"
#include "file_rewrite.h"

#include <algorithm>
#include <utility>

namespace tavo {

namespace {

// The name the ByteSource overloads give the data in their messages.
const std::string DatabaseName = "vehicles.bin";

std::string Bytes(std::uint64_t count)
{
    return std::to_string(count) + " байт";
}

// The body offset and entry size of the index, or an error when they cannot describe an entry.
Result<std::uint64_t> IndexedEntryEnd(const std::string& fileName, const CarEntry& car)
{
    if (car.bodyOffset < 4 || car.entrySize < 0)
        return CarEntryError(ErrorKind::Malformed, fileName, car, "положение данных машины в файле неверно.");
    return static_cast<std::uint64_t>(car.bodyOffset) + static_cast<std::uint64_t>(car.entrySize);
}

Result<std::uint64_t> SecondSizeFieldOffset(const std::string& fileName, const CarEntry& car,
                                            std::int32_t firstBlockSize)
{
    if (firstBlockSize < 0)
        return CarEntryError(ErrorKind::Malformed, fileName, car,
                             "размер первого блока характеристики отрицателен (" + std::to_string(firstBlockSize) +
                                 ").");
    return static_cast<std::uint64_t>(car.bodyOffset) + FirstBlockOffset + static_cast<std::uint64_t>(firstBlockSize);
}

Result<CharacteristicRecord> ReadRecord(const ByteSource& database, std::uint64_t offset)
{
    CharacteristicRecord record;
    TAVO_TRY(database.ReadAt(offset, record.bytes));
    return record;
}

Result<LoadedCharacteristic> LoadFrom(const ByteSource& database, const std::string& fileName, const CarEntry& car,
                                      CharacteristicChoice choice, std::int32_t storedFirstBlockSize)
{
    auto entryEnd = IndexedEntryEnd(fileName, car);
    if (!entryEnd)
        return entryEnd.error();
    const auto body = static_cast<std::uint64_t>(car.bodyOffset);
    if (!RangeWithin(body + TypeOffset, 1, database.Size()))
        return CarEntryError(ErrorKind::Malformed, fileName, car, "поле типа машины лежит за концом файла (файл обрезан).");
    auto type = ReadByte(database, body + TypeOffset);
    if (!type)
        return type.error();
    LoadedCharacteristic loaded;
    loaded.carType = *type;
    if (*type != OneCharacteristic && *type != TwoCharacteristics)
        return loaded;

    const bool second = *type == TwoCharacteristics && choice == CharacteristicChoice::Second;
    std::uint64_t sizeField = body + FirstBlockSizeOffset;
    if (second) {
        auto offset = SecondSizeFieldOffset(fileName, car, storedFirstBlockSize);
        if (!offset)
            return offset.error();
        sizeField = *offset;
    }
    auto block = LocateBlock(database, fileName, car, sizeField, *entryEnd, BlockExtent::Record,
                             second ? "второй" : "первый");
    if (!block)
        return block.error();
    auto record = ReadRecord(database, block->offset);
    if (!record)
        return record.error();
    loaded.record = *record;
    if (*type == TwoCharacteristics && !second)
        loaded.firstBlockSize = block->size;
    return loaded;
}

// The block Save writes to, with every check that protects the rest of the file.
Result<BlockLocation> LocateSaveBlock(const ByteSource& database, const std::string& fileName,
                                      const SaveTarget& target)
{
    const CarEntry& car = target.car;
    auto entryEnd = ReadEntryEnd(database, fileName, car);
    if (!entryEnd)
        return entryEnd.error();
    const auto body = static_cast<std::uint64_t>(car.bodyOffset);
    TAVO_TRY(CheckCarTypeUnchanged(database, fileName, car, target.carType));
    if (target.choice == CharacteristicChoice::First)
        return LocateBlock(database, fileName, car, body + FirstBlockSizeOffset, *entryEnd, BlockExtent::WholeBlock,
                           "первый");
    auto firstBlockSize = ReadInt32(database, body + FirstBlockSizeOffset);
    if (!firstBlockSize)
        return firstBlockSize.error();
    if (*firstBlockSize != target.firstBlockSize)
        return CarEntryError(ErrorKind::Malformed, fileName, car,
                             "размер первого блока характеристики в файле изменился после загрузки; откройте файл "
                             "заново.");
    auto sizeField = SecondSizeFieldOffset(fileName, car, *firstBlockSize);
    if (!sizeField)
        return sizeField.error();
    return LocateBlock(database, fileName, car, *sizeField, *entryEnd, BlockExtent::WholeBlock, "второй");
}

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

Status CheckSaveTarget(const std::string& fileName, const SaveTarget& target)
{
    if (target.carType != OneCharacteristic && target.carType != TwoCharacteristics)
        return CarEntryError(ErrorKind::Unsupported, fileName, target.car,
                             "характеристику сохранить нельзя: тип машины " + std::to_string(target.carType) +
                                 " не поддерживается (известны типы 1 и 2).");
    if (target.carType == OneCharacteristic && target.choice == CharacteristicChoice::Second)
        return CarEntryError(ErrorKind::Unsupported, fileName, target.car,
                             "у машины только одна характеристика; второй нет.");
    return Ok();
}

} // namespace

Error CarEntryError(ErrorKind kind, const std::string& fileName, const CarEntry& car, const std::string& problem)
{
    return MakeError(kind, "Файл «" + fileName + "», машина «" + car.systemName + "»: " + problem);
}

Result<std::uint64_t> ReadEntryEnd(const ByteSource& database, const std::string& fileName, const CarEntry& car)
{
    auto indexed = IndexedEntryEnd(fileName, car);
    if (!indexed)
        return indexed.error();
    auto entrySize = ReadInt32(database, static_cast<std::uint64_t>(car.bodyOffset) - 4);
    if (!entrySize)
        return entrySize.error();
    if (*entrySize != car.entrySize)
        return CarEntryError(ErrorKind::Malformed, fileName, car,
                             "размер данных машины в файле изменился после открытия; откройте файл заново.");
    return *indexed;
}

Status CheckCarTypeUnchanged(const ByteSource& database, const std::string& fileName, const CarEntry& car,
                             std::uint8_t expected)
{
    auto type = ReadByte(database, static_cast<std::uint64_t>(car.bodyOffset) + TypeOffset);
    if (!type)
        return type.error();
    if (*type != expected)
        return CarEntryError(ErrorKind::Malformed, fileName, car,
                             "тип машины в файле изменился после загрузки; откройте файл заново.");
    return Ok();
}

Result<BlockLocation> LocateBlock(const ByteSource& database, const std::string& fileName, const CarEntry& car,
                                  std::uint64_t sizeFieldOffset, std::uint64_t entryEnd, BlockExtent extent,
                                  const std::string& which)
{
    const std::string block = which + " блок характеристики";
    const std::uint64_t fileSize = database.Size();
    if (!RangeWithin(sizeFieldOffset, 4, std::min(entryEnd, fileSize)))
        return CarEntryError(ErrorKind::Malformed, fileName, car,
                             "поле размера, которым начинается " + block + ", лежит за концом " +
                                 (entryEnd < fileSize ? "данных машины." : "файла."));
    auto size = ReadInt32(database, sizeFieldOffset);
    if (!size)
        return size.error();
    if (*size < static_cast<std::int32_t>(RecordLength))
        return CarEntryError(ErrorKind::Malformed, fileName, car,
                             block + " (" + std::to_string(*size) + " байт) короче записи характеристики (" +
                                 Bytes(RecordLength) + "); запись не помещается в блок.");
    const BlockLocation location{sizeFieldOffset, sizeFieldOffset + 4, *size};
    const std::uint64_t needed = extent == BlockExtent::Record ? RecordLength : static_cast<std::uint64_t>(*size);
    const std::string what = extent == BlockExtent::Record ? "запись характеристики, с которой начинается " + block + ","
                                                           : block + " (" + Bytes(static_cast<std::uint64_t>(*size)) + ")";
    if (!RangeWithin(location.offset, needed, entryEnd))
        return CarEntryError(ErrorKind::Malformed, fileName, car,
                             what + " выходит за конец данных машины; такой блок не загружается и не записывается.");
    if (!RangeWithin(location.offset, needed, fileSize))
        return CarEntryError(ErrorKind::Malformed, fileName, car,
                             what + " выходит за конец файла (файл обрезан); такой блок не загружается и не "
                                    "записывается.");
    return location;
}

Result<LoadedCharacteristic> LoadCharacteristic(const ByteSource& database, const CarEntry& car,
                                                CharacteristicChoice choice, std::int32_t storedFirstBlockSize)
{
    return LoadFrom(database, DatabaseName, car, choice, storedFirstBlockSize);
}

Result<LoadedCharacteristic> LoadCharacteristic(const ByteSource& database, const std::string& fileName,
                                                const CarEntry& car, CharacteristicChoice choice,
                                                std::int32_t storedFirstBlockSize)
{
    return LoadFrom(database, fileName, car, choice, storedFirstBlockSize);
}

Result<LoadedCharacteristic> LoadCharacteristic(FileSystem& fs, const std::filesystem::path& database,
                                                const CarEntry& car, CharacteristicChoice choice,
                                                std::int32_t storedFirstBlockSize)
{
    return ReadFromFile(fs, database, [&](const ByteSource& file) {
        return LoadFrom(file, PathToUtf8(database), car, choice, storedFirstBlockSize);
    });
}

Status SaveCharacteristic(FileSystem& fs, const std::filesystem::path& database, const SaveTarget& target,
                          const CharacteristicRecord& current, const ValueTable& values)
{
    const std::string fileName = PathToUtf8(database);
    TAVO_TRY(CheckSaveTarget(fileName, target));
    CharacteristicRecord record = current;
    TAVO_TRY(EncodeRecord(values, record));

    auto file = fs.OpenForReading(database);
    if (!file)
        return file.error();
    ReadableFile& source = **file;
    auto block = LocateSaveBlock(source, fileName, target);
    if (!block)
        return block.error();

    // The new content is the old file with exactly the record's bytes replaced.
    const std::uint64_t recordEnd = block->offset + RecordLength;
    PieceList pieces;
    pieces.Copy(source, 0, block->offset);
    pieces.Bytes(std::vector<std::uint8_t>(record.bytes.begin(), record.bytes.end()));
    pieces.Copy(source, recordEnd, source.Size() - recordEnd);
    ReadableFile* sources[] = {&source};
    return RewriteFile(fs, database, pieces.pieces(), sources);
}

Result<std::uint8_t> ReadCarType(const ByteSource& database, const CarEntry& car)
{
    TAVO_TRY(IndexedEntryEnd(DatabaseName, car));
    const std::uint64_t offset = static_cast<std::uint64_t>(car.bodyOffset) + TypeOffset;
    if (!RangeWithin(offset, 1, database.Size()))
        return CarEntryError(ErrorKind::Malformed, DatabaseName, car,
                             "поле типа машины лежит за концом файла (файл обрезан).");
    return ReadByte(database, offset);
}

Result<std::uint8_t> ReadCarType(FileSystem& fs, const std::filesystem::path& database, const CarEntry& car)
{
    return ReadFromFile(fs, database, [&](const ByteSource& file) { return ReadCarType(file, car); });
}

} // namespace tavo
