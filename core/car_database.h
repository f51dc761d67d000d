#pragma once

#include "car_index.h"
#include "characteristic_record.h"
#include "file_system.h"
#include "result.h"
#include "value_check.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tavo {

// Which characteristic of a car is edited: option button "1" or "2".
enum class CharacteristicChoice { First, Second };

struct LoadedCharacteristic {
    std::uint8_t carType = 0;                    // the type byte at B + 32, whatever it is
    std::optional<std::int32_t> firstBlockSize;  // S1, read when a type 2 car is loaded with First
    std::optional<CharacteristicRecord> record;  // set for car types 1 and 2 only
};

// Reads the car's type byte and, for types 1 and 2, the record of the chosen
// characteristic: type 1 always the first block at B + 40; type 2 First the
// block at B + 40 (and S1); type 2 Second the block at B + 44 + storedFirstBlockSize,
// the S1 of the last First load of this car. A record that would leave its
// block, its entry or the file is refused.
Result<LoadedCharacteristic> LoadCharacteristic(const ByteSource& database, const CarEntry& car,
                                                CharacteristicChoice choice,
                                                std::int32_t storedFirstBlockSize);
Result<LoadedCharacteristic> LoadCharacteristic(FileSystem& fs, const std::filesystem::path& database,
                                                const CarEntry& car, CharacteristicChoice choice,
                                                std::int32_t storedFirstBlockSize);
// The same on an open database, its messages naming it `fileName` (the overload
// without a name calls it «vehicles.bin»).
Result<LoadedCharacteristic> LoadCharacteristic(const ByteSource& database, const std::string& fileName,
                                                const CarEntry& car, CharacteristicChoice choice,
                                                std::int32_t storedFirstBlockSize);

// Reads only the car's type byte at B + 32, which a load reads first: the type
// of a car whose record cannot be loaded (a block too short for it), for the
// commands that check the whole block themselves (export, import).
Result<std::uint8_t> ReadCarType(const ByteSource& database, const CarEntry& car);
Result<std::uint8_t> ReadCarType(FileSystem& fs, const std::filesystem::path& database, const CarEntry& car);

// What Save writes to: the selected car, its chosen characteristic and what the
// last load found.
struct SaveTarget {
    CarEntry car;
    CharacteristicChoice choice = CharacteristicChoice::First;
    std::uint8_t carType = 0;
    std::int32_t firstBlockSize = 0;
};

// Encodes `values` into a copy of `current`, the record the last load read, and
// writes its 4381 bytes over the chosen block: at B + 40 for First, at
// B + 44 + firstBlockSize for Second. Only the fields whose text differs from
// what `current` shows are encoded; the others keep their bytes. Every check
// runs before anything is written (car type 1 or 2, the block at least a record
// long and inside its entry and the file, every changed value fitting its
// field); the file's length and all other bytes stay as they are, and a failure
// leaves the file as it was. The caller has run ReplaceDecimalPoints and
// FindInvalidValue to show a refused value on the page.
Status SaveCharacteristic(FileSystem& fs, const std::filesystem::path& database, const SaveTarget& target,
                          const CharacteristicRecord& current, const ValueTable& values);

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

// "Файл «…», машина «…»: <problem>" — the form of every complaint about an entry.
Error CarEntryError(ErrorKind kind, const std::string& fileName, const CarEntry& car, const std::string& problem);

// Reads the entry size at B − 4 and returns B + EntrySize, the end of the entry.
// A size that differs from the index means the file changed since it was scanned,
// and every offset of the index would be wrong: refused.
Result<std::uint64_t> ReadEntryEnd(const ByteSource& database, const std::string& fileName, const CarEntry& car);

// Reads the type byte at B + 32; a value other than `expected` (what the last
// load found) means the file changed since: refused.
Status CheckCarTypeUnchanged(const ByteSource& database, const std::string& fileName, const CarEntry& car,
                             std::uint8_t expected);

// Reads the block size at `sizeFieldOffset` and checks that the field, and the
// record or the whole block behind it, lie inside the entry (up to `entryEnd`)
// and the file, and that the block holds at least a record. `which` names the
// block in messages ("первый", "второй").
Result<BlockLocation> LocateBlock(const ByteSource& database, const std::string& fileName, const CarEntry& car,
                                  std::uint64_t sizeFieldOffset, std::uint64_t entryEnd, BlockExtent extent,
                                  const std::string& which);

} // namespace tavo
