#include "characteristic_file.h"

#include "binary.h"
#include "file_rewrite.h"

#include <limits>
#include <memory>
#include <utility>

namespace tavo {

namespace stdfs = std::filesystem;

namespace {

// 32 + 4 + 4 bytes, so a one-characteristic entry with a 5000-byte block has size 5040. The
// constant is 64-bit, so sums with an Int32 size can be checked against the Int32 limit before
// they are narrowed.
constexpr std::int64_t EntryTailLength = 40;  // name, type and block size in front of a block
constexpr std::uint64_t EntrySizeOffset = 8;
// Behind the magic, the stamp, the entry size and the type, 4 bytes each. The type at offset 12 is
// not read back: an import writes the type of the car it changes.
constexpr std::uint64_t BlockSizeFieldOffset = 16;

Error FileError(const std::string& fileName, const std::string& problem)
{
    return MakeError(ErrorKind::Malformed, "Файл характеристики «" + fileName + "» " + problem);
}

Result<CharacteristicFileInfo> ReadNamed(const ByteSource& file, const std::string& fileName)
{
    std::array<std::uint8_t, 4> magic{};
    if (file.Size() >= magic.size())
        TAVO_TRY(file.ReadAt(0, magic));
    if (magic != CharacteristicFileMagic)
        return FileError(fileName, "не начинается с метки «TAVO»: это не файл характеристики.");
    if (file.Size() < CharacteristicFileHeaderLength)
        return FileError(fileName, "короче своего заголовка (20 байт).");
    CharacteristicFileInfo info;
    auto entrySize = ReadInt32(file, EntrySizeOffset);
    if (!entrySize)
        return entrySize.error();
    info.entrySize = *entrySize;
    if (info.entrySize < EntryTailLength)
        return FileError(fileName, "повреждён: размер записи " + std::to_string(info.entrySize) + " меньше 40.");
    info.blockSize = info.entrySize - static_cast<std::int32_t>(EntryTailLength);
    if (info.blockSize < static_cast<std::int32_t>(RecordLength))
        return FileError(fileName, "повреждён: блок характеристики (" + std::to_string(info.blockSize) +
                                       " байт) короче записи характеристики (4381 байт).");
    TAVO_TRY(file.ReadAt(BlockSizeFieldOffset, info.blockSizeField));
    if (LoadInt32(info.blockSizeField) != info.blockSize)
        return FileError(fileName, "повреждён: поле размера блока (" +
                                       std::to_string(LoadInt32(info.blockSizeField)) +
                                       ") не совпадает с размером записи минус 40 (" +
                                       std::to_string(info.blockSize) + ").");
    if (!RangeWithin(info.blockOffset, static_cast<std::uint64_t>(info.blockSize), file.Size()))
        return FileError(fileName, "обрезан: в нём " + std::to_string(file.Size()) + " байт вместо " +
                                       std::to_string(CharacteristicFileHeaderLength + info.blockSize) + ".");
    return info;
}

Status CheckCarType(const std::string& fileName, const CarEntry& car, std::uint8_t carType)
{
    if (carType != OneCharacteristic && carType != TwoCharacteristics)
        return CarEntryError(ErrorKind::Unsupported, fileName, car,
                             "тип машины " + std::to_string(carType) +
                                 " не поддерживается (известны типы 1 и 2); файл не изменён.");
    return Ok();
}

// The part of the car's entry that one characteristic occupies, as the file holds it now.
struct ShownBlock {
    std::uint64_t entryEnd = 0;   // b + E
    std::int32_t entrySize = 0;   // E
    BlockLocation first;          // S1 and the first block
    BlockLocation shown;          // the block of the choice (the first one for a type 1 car)
};

Result<ShownBlock> LocateShownBlock(const ByteSource& database, const std::string& fileName, const CarEntry& car,
                                    std::uint8_t carType, CharacteristicChoice choice)
{
    TAVO_TRY(CheckCarType(fileName, car, carType));
    ShownBlock found;
    auto entryEnd = ReadEntryEnd(database, fileName, car);
    if (!entryEnd)
        return entryEnd.error();
    found.entryEnd = *entryEnd;
    found.entrySize = car.entrySize;
    TAVO_TRY(CheckCarTypeUnchanged(database, fileName, car, carType));
    const auto body = static_cast<std::uint64_t>(car.bodyOffset);
    auto first = LocateBlock(database, fileName, car, body + FirstBlockSizeOffset, found.entryEnd,
                             BlockExtent::WholeBlock, "первый");
    if (!first)
        return first.error();
    found.first = *first;
    found.shown = *first;
    if (carType == TwoCharacteristics && choice == CharacteristicChoice::Second) {
        auto second = LocateBlock(database, fileName, car, first->offset + static_cast<std::uint64_t>(first->size),
                                  found.entryEnd, BlockExtent::WholeBlock, "второй");
        if (!second)
            return second.error();
        found.shown = *second;
    }
    if (static_cast<std::int64_t>(found.shown.size) > std::numeric_limits<std::int32_t>::max() - EntryTailLength)
        return CarEntryError(ErrorKind::Malformed, fileName, car, "блок характеристики слишком велик.");
    return found;
}

// The database opened for an export or an import, with the car's shown block located in it.
struct OpenedShownBlock {
    // Handed on together with the offsets, so that the bytes are copied from the same open file in
    // which the block was located.
    std::unique_ptr<ReadableFile> file;
    ShownBlock found;
};

Result<OpenedShownBlock> OpenShownBlock(FileSystem& fs, const stdfs::path& database, const std::string& fileName,
                                        const CarEntry& car, std::uint8_t carType, CharacteristicChoice choice)
{
    auto file = fs.OpenForReading(database);
    if (!file)
        return file.error();
    auto found = LocateShownBlock(**file, fileName, car, carType, choice);
    if (!found)
        return found.error();
    return OpenedShownBlock{std::move(*file), *found};
}

// Where the car's entry would no longer describe its own bytes, the rewrite would break the chain of entries.
Status CheckEntryHolds(const std::string& fileName, const CarEntry& car, const ShownBlock& found,
                       std::int64_t expectedEntrySize)
{
    if (found.entrySize != expectedEntrySize)
        return CarEntryError(ErrorKind::Malformed, fileName, car,
                             "размер данных машины (" + std::to_string(found.entrySize) +
                                 " байт) не совпадает с размерами её блоков (" + std::to_string(expectedEntrySize) +
                                 " байт); файл не изменён.");
    return Ok();
}

// The size the entry must have if it holds nothing but its fields and the located blocks. Type 1
// with a 5000-byte block gives 5040; type 2 with 5000 and 6000 bytes, the second one shown, gives
// 5000 + 4 + 40 + 6000 = 11044.
std::int64_t ConsistentEntrySize(const ShownBlock& found, std::uint8_t carType)
{
    const std::int64_t first = found.first.size;
    if (carType == OneCharacteristic)
        return first + EntryTailLength;
    return first + 4 + EntryTailLength + (found.shown.offset == found.first.offset ? 0 : found.shown.size);
}

// Compares the files themselves, so two spellings of one path or a link count as the same file. An
// error, such as an output that does not exist yet, counts as different.
bool SameFile(const stdfs::path& a, const stdfs::path& b)
{
    std::error_code code;
    return stdfs::equivalent(a, b, code) && !code;
}

std::vector<std::uint8_t> ArrayBytes(std::span<const std::uint8_t> bytes)
{
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// The .tavc content by case: the entry size, type 1, then the size field and the block.
Status BuildExport(PieceList& pieces, const ByteSource& database, const std::string& fileName, const CarEntry& car,
                   std::uint8_t carType, const ShownBlock& found)
{
    std::vector<std::uint8_t> head = ArrayBytes(CharacteristicFileMagic);
    head.insert(head.end(), CharacteristicFileStamp.begin(), CharacteristicFileStamp.end());
    pieces.Bytes(std::move(head));
    const auto body = static_cast<std::uint64_t>(car.bodyOffset);
    if (carType == OneCharacteristic) {
        // The entry's own size and type field, copied as they are.
        TAVO_TRY(CheckEntryHolds(fileName, car, found, ConsistentEntrySize(found, carType)));
        pieces.Int32(found.entrySize);
        pieces.Copy(database, body + TypeOffset, static_cast<std::uint64_t>(found.entrySize) - TypeOffset);
        return Ok();
    }
    pieces.Int32(found.shown.size + static_cast<std::int32_t>(EntryTailLength));
    pieces.Int32(1);
    pieces.Copy(database, found.shown.sizeFieldOffset, static_cast<std::uint64_t>(found.shown.size) + 4);
    return Ok();
}

// The new vehicles.bin by case: everything up to the entry size, the new size, the
// name, the type, the kept part, the file's size field and block, then the tail.
Status BuildImport(PieceList& pieces, const ByteSource& database, const std::string& fileName, const CarEntry& car,
                   std::uint8_t carType, CharacteristicChoice choice, const ShownBlock& found,
                   const ByteSource& characteristic, const CharacteristicFileInfo& info)
{
    const auto body = static_cast<std::uint64_t>(car.bodyOffset);
    const bool second = carType == TwoCharacteristics && choice == CharacteristicChoice::Second;
    if (second)
        TAVO_TRY(CheckEntryHolds(fileName, car, found, ConsistentEntrySize(found, carType)));
    if (!RangeWithin(body, static_cast<std::uint64_t>(found.entrySize), database.Size()))
        return CarEntryError(ErrorKind::Malformed, fileName, car, "данные машины выходят за конец файла.");

    std::int64_t newEntrySize = info.entrySize;
    std::uint64_t tailStart = found.entryEnd;
    if (carType == TwoCharacteristics) {
        newEntrySize = std::int64_t{found.entrySize} - found.shown.size + info.blockSize;
        if (!second)
            tailStart = found.first.offset + static_cast<std::uint64_t>(found.first.size);
    }
    if (newEntrySize > std::numeric_limits<std::int32_t>::max())
        return CarEntryError(ErrorKind::Malformed, fileName, car,
                             "после загрузки размер данных машины не поместился бы в поле размера.");

    pieces.Copy(database, 0, body - 4);
    pieces.Int32(static_cast<std::int32_t>(newEntrySize));
    pieces.Copy(database, body, NameFieldLength);
    pieces.Int32(carType);
    if (second)
        pieces.Copy(database, found.first.sizeFieldOffset, static_cast<std::uint64_t>(found.first.size) + 4);
    pieces.Bytes(ArrayBytes(info.blockSizeField));
    pieces.Copy(characteristic, info.blockOffset, static_cast<std::uint64_t>(info.blockSize));
    pieces.Copy(database, tailStart, database.Size() - tailStart);
    return Ok();
}

} // namespace

Status CheckGrownDatabaseLength(const std::string& fileName, const CarEntry& car, std::uint64_t oldLength,
                                std::uint64_t newLength)
{
    if (newLength > LargestDatabaseLength && newLength > oldLength)
        return CarEntryError(ErrorKind::Unsupported, fileName, car,
                             "после изменения файл стал бы длиннее 2 ГБ (" + std::to_string(newLength) +
                                 " байт), и открыть его было бы нельзя; файл не изменён.");
    return Ok();
}

Result<CharacteristicFileInfo> ReadCharacteristicFile(const ByteSource& file)
{
    return ReadNamed(file, ".tavc");
}

Result<CharacteristicFileInfo> ReadCharacteristicFile(const ByteSource& file, const std::string& fileName)
{
    return ReadNamed(file, fileName);
}

Status ExportCharacteristic(FileSystem& fs, const stdfs::path& database, const CarEntry& car, std::uint8_t carType,
                            CharacteristicChoice choice, const stdfs::path& out)
{
    const std::string fileName = PathToUtf8(database);
    TAVO_TRY(CheckCarType(fileName, car, carType));
    if (SameFile(database, out))
        return MakeError(ErrorKind::Unsupported, "Характеристику нельзя сохранить в сам файл «" + fileName + "».");
    auto opened = OpenShownBlock(fs, database, fileName, car, carType, choice);
    if (!opened)
        return opened.error();
    ReadableFile& source = *opened->file;
    PieceList pieces;
    TAVO_TRY(BuildExport(pieces, source, fileName, car, carType, opened->found));
    ReadableFile* sources[] = {&source};
    return RewriteFile(fs, out, pieces.pieces(), sources);
}

Status ImportCharacteristic(FileSystem& fs, const stdfs::path& database, const CarEntry& car, std::uint8_t carType,
                            CharacteristicChoice choice, const stdfs::path& characteristicFile)
{
    const std::string fileName = PathToUtf8(database);
    TAVO_TRY(CheckCarType(fileName, car, carType));
    auto characteristic = fs.OpenForReading(characteristicFile);
    if (!characteristic)
        return characteristic.error();
    auto info = ReadCharacteristicFile(**characteristic, PathToUtf8(characteristicFile));
    if (!info)
        return info.error();
    auto opened = OpenShownBlock(fs, database, fileName, car, carType, choice);
    if (!opened)
        return opened.error();
    ReadableFile& source = *opened->file;
    PieceList pieces;
    TAVO_TRY(BuildImport(pieces, source, fileName, car, carType, choice, opened->found, **characteristic, *info));
    TAVO_TRY(CheckGrownDatabaseLength(fileName, car, source.Size(), pieces.Length()));
    ReadableFile* sources[] = {characteristic->get(), &source};
    return RewriteFile(fs, database, pieces.pieces(), sources);
}

} // namespace tavo
