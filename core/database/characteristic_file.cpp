// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/database/characteristic_file.h"

#include "core/database/internal/car_entry.h"
#include "core/io/binary.h"
#include "core/io/file_rewrite.h"

#include <limits>
#include <memory>
#include <utility>

namespace tavo {
inline namespace database {

namespace stdfs = std::filesystem;
using namespace detail;

namespace {

constexpr std::int64_t EntryTailLength = 40;  // name, type and block size in front of a block
constexpr std::uint64_t EntrySizeOffset = 8;
constexpr std::uint64_t BlockSizeFieldOffset = 16;

Error FileError(Problem problem, const std::string& fileName)
{
    return Error(problem).InFile(fileName);
}

Result<CharacteristicFileInfo> ReadNamed(const ByteSource& file, const std::string& fileName)
{
    std::array<std::uint8_t, 4> magic{};
    if (file.Size() >= magic.size())
        TAVO_TRY(file.ReadAt(0, magic));
    if (magic != CharacteristicFileMagic)
        return FileError(Problem::NotACharacteristicFile, fileName);
    if (file.Size() < CharacteristicFileHeaderLength)
        return FileError(Problem::CharacteristicFileShorterThanHeader, fileName);
    CharacteristicFileInfo info;
    TAVO_TRY_ASSIGN(info.entrySize, ReadInt32(file, EntrySizeOffset));
    if (info.entrySize < EntryTailLength)
        return FileError(Problem::CharacteristicEntrySizeBelow40, fileName).Sized(info.entrySize);
    info.blockSize = info.entrySize - static_cast<std::int32_t>(EntryTailLength);
    if (info.blockSize < static_cast<std::int32_t>(RecordLength))
        return FileError(Problem::CharacteristicBlockShorterThanRecord, fileName).Sized(info.blockSize);
    TAVO_TRY(file.ReadAt(BlockSizeFieldOffset, info.blockSizeField));
    if (LoadInt32(info.blockSizeField) != info.blockSize)
        return FileError(Problem::CharacteristicBlockSizeMismatch, fileName)
            .Sized(LoadInt32(info.blockSizeField))
            .Against(info.blockSize);
    if (!RangeWithin(info.blockOffset, static_cast<std::uint64_t>(info.blockSize), file.Size()))
        return FileError(Problem::CharacteristicFileTruncated, fileName)
            .Sized(static_cast<std::int64_t>(file.Size()))
            .Against(static_cast<std::int64_t>(CharacteristicFileHeaderLength) + info.blockSize);
    return info;
}

Status CheckCarType(const std::string& fileName, const Characteristic& shown)
{
    if (!shown.knownType())
        return EntryError(Problem::UnsupportedCarType, fileName, shown.car).WithValue(std::to_string(shown.carType));
    return Ok();
}

// The part of the car's entry that one characteristic occupies, as the file holds it now.
struct ShownBlock {
    std::uint64_t entryEnd = 0;   // b + E
    std::int32_t entrySize = 0;   // E
    BlockLocation first;          // S1 and the first block
    BlockLocation shown;          // the block of the choice (the first one for a type 1 car)
};

Result<ShownBlock> LocateShownBlock(const ByteSource& database, const std::string& fileName,
                                    const Characteristic& shown)
{
    const CarEntry& car = shown.car;
    TAVO_TRY(CheckCarType(fileName, shown));
    ShownBlock found;
    TAVO_TRY_ASSIGN(found.entryEnd, ReadEntryEnd(database, fileName, car));
    found.entrySize = car.entrySize;
    TAVO_TRY(CheckCarTypeUnchanged(database, fileName, car, shown.carType));
    const auto body = static_cast<std::uint64_t>(car.bodyOffset);
    TAVO_TRY_ASSIGN(found.first, LocateBlock(database, fileName, car, body + FirstBlockSizeOffset, found.entryEnd,
                                             BlockExtent::WholeBlock, Block::First));
    found.shown = found.first;
    if (shown.block() == Block::Second) {
        TAVO_TRY_ASSIGN(found.shown,
                        LocateBlock(database, fileName, car, found.first.offset + static_cast<std::uint64_t>(found.first.size),
                                    found.entryEnd, BlockExtent::WholeBlock, Block::Second));
    }
    if (static_cast<std::int64_t>(found.shown.size) > std::numeric_limits<std::int32_t>::max() - EntryTailLength)
        return EntryError(Problem::EntrySizeOverflow, fileName, car).InBlock(shown.block());
    return found;
}

// The database opened for an export or an import, with the car's shown block located in it.
struct OpenedShownBlock {
    std::unique_ptr<ReadableFile> file;
    ShownBlock found;
};

Result<OpenedShownBlock> OpenShownBlock(FileSystem& fs, const stdfs::path& database, const std::string& fileName,
                                        const Characteristic& shown)
{
    TAVO_TRY_ASSIGN(std::unique_ptr<ReadableFile> file, fs.OpenForReading(database));
    TAVO_TRY_ASSIGN(const ShownBlock found, LocateShownBlock(*file, fileName, shown));
    return OpenedShownBlock{std::move(file), found};
}

// Where the car's entry would no longer describe its own bytes, the rewrite would break the chain of entries.
Status CheckEntryHolds(const std::string& fileName, const CarEntry& car, const ShownBlock& found,
                       std::int64_t expectedEntrySize)
{
    if (found.entrySize != expectedEntrySize)
        return EntryError(Problem::EntrySizeMismatch, fileName, car).Sized(found.entrySize).Against(expectedEntrySize);
    return Ok();
}

std::int64_t ConsistentEntrySize(const ShownBlock& found, std::uint8_t carType)
{
    const std::int64_t first = found.first.size;
    if (carType == OneCharacteristic)
        return first + EntryTailLength;
    return first + 4 + EntryTailLength + (found.shown.offset == found.first.offset ? 0 : found.shown.size);
}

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
Status BuildExport(PieceList& pieces, const ByteSource& database, const std::string& fileName,
                   const Characteristic& shown, const ShownBlock& found)
{
    const CarEntry& car = shown.car;
    std::vector<std::uint8_t> head = ArrayBytes(CharacteristicFileMagic);
    head.insert(head.end(), CharacteristicFileStamp.begin(), CharacteristicFileStamp.end());
    pieces.Bytes(std::move(head));
    const auto body = static_cast<std::uint64_t>(car.bodyOffset);
    if (shown.carType == OneCharacteristic) {
        // The entry's own size and type field, copied as they are.
        TAVO_TRY(CheckEntryHolds(fileName, car, found, ConsistentEntrySize(found, shown.carType)));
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
Status BuildImport(PieceList& pieces, const ByteSource& database, const std::string& fileName,
                   const Characteristic& shown, const ShownBlock& found, const ByteSource& characteristic,
                   const CharacteristicFileInfo& info)
{
    const CarEntry& car = shown.car;
    const std::uint8_t carType = shown.carType;
    const auto body = static_cast<std::uint64_t>(car.bodyOffset);
    const bool second = shown.block() == Block::Second;
    if (second)
        TAVO_TRY(CheckEntryHolds(fileName, car, found, ConsistentEntrySize(found, carType)));
    if (!RangeWithin(body, static_cast<std::uint64_t>(found.entrySize), database.Size()))
        return EntryError(Problem::EntryPastEndOfFile, fileName, car)
            .Sized(found.entrySize)
            .Against(static_cast<std::int64_t>(database.Size() - std::min(database.Size(), body)));

    std::int64_t newEntrySize = info.entrySize;
    std::uint64_t tailStart = found.entryEnd;
    if (carType == TwoCharacteristics) {
        newEntrySize = std::int64_t{found.entrySize} - found.shown.size + info.blockSize;
        if (!second)
            tailStart = found.first.offset + static_cast<std::uint64_t>(found.first.size);
    }
    if (newEntrySize > std::numeric_limits<std::int32_t>::max())
        return EntryError(Problem::EntrySizeOverflow, fileName, car);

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

Result<CharacteristicFileInfo> ReadCharacteristicFile(const ByteSource& file, const std::string& fileName)
{
    return ReadNamed(file, fileName);
}

Status ExportCharacteristic(FileSystem& fs, const stdfs::path& database, const Characteristic& shown,
                            const stdfs::path& out)
{
    const std::string fileName = PathToUtf8(database);
    TAVO_TRY(CheckCarType(fileName, shown));
    if (SameFile(database, out))
        return Error(Problem::ExportOntoDatabase).InFile(fileName);
    TAVO_TRY_ASSIGN(OpenedShownBlock opened, OpenShownBlock(fs, database, fileName, shown));
    ReadableFile& source = *opened.file;
    PieceList pieces;
    TAVO_TRY(BuildExport(pieces, source, fileName, shown, opened.found));
    const SourceFile sources[] = {{&source, database}};
    return RewriteFile(fs, out, pieces.pieces(), RewriteSources{nullptr, sources});
}

Status ImportCharacteristic(FileSystem& fs, const stdfs::path& database, const Characteristic& shown,
                            const stdfs::path& characteristicFile, const WriteOptions& options)
{
    const std::string fileName = PathToUtf8(database);
    TAVO_TRY(CheckCarType(fileName, shown));
    TAVO_TRY_ASSIGN(std::unique_ptr<ReadableFile> characteristic, fs.OpenForReading(characteristicFile));
    TAVO_TRY_ASSIGN(const CharacteristicFileInfo info,
                    ReadCharacteristicFile(*characteristic, PathToUtf8(characteristicFile)));
    TAVO_TRY_ASSIGN(OpenedShownBlock opened, OpenShownBlock(fs, database, fileName, shown));
    ReadableFile& source = *opened.file;
    PieceList pieces;
    TAVO_TRY(BuildImport(pieces, source, fileName, shown, opened.found, *characteristic, info));
    TAVO_TRY(CheckGrownDatabaseLength(fileName, shown.car, source.Size(), pieces.Length()));
    // The rewrite compares the new content with the file and writes nothing when they agree.
    const SourceFile others[] = {{characteristic.get(), characteristicFile}};
    return RewriteFile(fs, database, pieces.pieces(), RewriteSources{&source, others}, options);
}

} // namespace database
} // namespace tavo
