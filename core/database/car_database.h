// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/base/result.h"
#include "core/database/car_index.h"
#include "core/io/byte_source.h"
#include "core/io/file_system.h"
#include "core/record/characteristic_record.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavo {
inline namespace database {

// Which characteristic of a car is edited: option button "1" or "2".
enum class CharacteristicChoice { First, Second };

// The characteristic being worked on: the car, the characteristic chosen and
// what the file held when it was loaded. LoadCharacteristic gives it; Save,
// export and import take it and check the file against it.
struct Characteristic {
    CarEntry car;
    CharacteristicChoice choice = CharacteristicChoice::First;
    std::uint8_t carType = 0;                    // the type byte at B + 32, whatever it is
    std::int32_t firstBlockSize = 0;             // S1 of a type 2 car, read by the load
    std::optional<CharacteristicRecord> record;  // set for car types 1 and 2 only

    bool knownType() const { return carType == OneCharacteristic || carType == TwoCharacteristics; }
    // The block the record lies in: the second only for Second on a type 2 car.
    Block block() const
    {
        return carType == TwoCharacteristics && choice == CharacteristicChoice::Second ? Block::Second : Block::First;
    }
};

// Reads the car's type byte and, for types 1 and 2, the record of the chosen
// characteristic: type 1 always the first block at B + 40; type 2 the first
// block at B + 40 with its size S1, and for Second then the block behind it at
// B + 44 + S1. A record that would leave its block, its entry or the file is
// refused. `fileName` names the database in errors.
Result<Characteristic> LoadCharacteristic(const ByteSource& database, const std::string& fileName,
                                          const CarEntry& car, CharacteristicChoice choice);
Result<Characteristic> LoadCharacteristic(FileSystem& fs, const std::filesystem::path& database,
                                          const CarEntry& car, CharacteristicChoice choice);

// Every characteristic of a car, in order: none for a type other than 1 or 2,
// one or two otherwise.
Result<std::vector<Characteristic>> LoadAllCharacteristics(const ByteSource& database, const std::string& fileName,
                                                           const CarEntry& car);

// Reads only the car's type byte at B + 32, which a load reads first: the type
// of a car whose record cannot be loaded (a block too short for it), for the
// commands that check the whole block themselves (export, import).
Result<std::uint8_t> ReadCarType(const ByteSource& database, const std::string& fileName, const CarEntry& car);
Result<std::uint8_t> ReadCarType(FileSystem& fs, const std::filesystem::path& database, const CarEntry& car);

// Where Save would write the loaded record: its offset in the file, after every
// check Save makes (the entry, type and S1 as loaded, the whole block inside its
// entry and the file). For the commands that write many records in one rewrite.
Result<std::uint64_t> LocateRecordToWrite(const ByteSource& database, const std::string& fileName,
                                          const Characteristic& shown);

// The type byte and block sizes of a car as listings report them: a size counts
// only when its whole block lies inside the entry and the file, as the commands
// that write require; from the first that does not on, the sizes are left out
// and `blockProblem` says why.
struct CarLayout {
    std::uint8_t carType = 0;
    std::vector<std::int32_t> blockSizes;
    std::optional<Error> blockProblem;
};
// A file that cannot be read is an error; a damaged entry is described.
Result<CarLayout> DescribeCarLayout(const ByteSource& database, const std::string& fileName, const CarEntry& car);

// Refuses a car that the commands could not work with: a type other than 1
// and 2, or a block that DescribeCarLayout finds damaged. A car that a patch or
// a merge adds must pass it, so that the file written is one every command reads.
Status CheckCarEntry(const ByteSource& database, const std::string& fileName, const CarEntry& car);

} // namespace database
} // namespace tavo
