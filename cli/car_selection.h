#pragma once

#include "core/car_database.h"
#include "core/car_index.h"
#include "core/characteristic_record.h"
#include "core/file_system.h"
#include "core/result.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavo::cli {

// A vehicles.bin opened for one command: the file, read with positioned reads,
// and its index. Commands that write close the file first, so that the core can
// replace it (a file held open could not be renamed over on Windows).
struct OpenDatabase {
    std::string name;  // the path as the user typed it, for messages
    std::filesystem::path path;
    std::unique_ptr<ReadableFile> file;
    CarIndex index;

    void Close() { file.reset(); }
};

Result<OpenDatabase> OpenCarDatabase(FileSystem& fs, const std::string& pathUtf8);

// CAR as the user gives it: a position counting from 1 (digits only) or a system
// name, compared as the editor compares names. Returns the index into the cars.
Result<std::size_t> FindCar(const OpenDatabase& database, std::string_view car);

// "car 3 CAR_A", the way every message names a car.
std::string CarTitle(const OpenDatabase& database, std::size_t k);

// One characteristic as the editor's page would show it after choosing the car
// and the option button: the record read and what the load found.
struct ShownCharacteristic {
    CharacteristicChoice choice = CharacteristicChoice::First;
    std::uint8_t carType = 0;
    std::int32_t firstBlockSize = 0;
    CharacteristicRecord record;

    SaveTarget TargetFor(const CarEntry& car) const { return {car, choice, carType, firstBlockSize}; }
};

// Loads the First characteristic, and for Second the First one before it, as
// the editor does, so that the stored S1 is this car's. A car of another type
// than 1 or 2, or Second on a one-characteristic car, is refused. Here and in
// LoadAllCharacteristics the core's messages name the file as the user typed it.
Result<ShownCharacteristic> LoadShown(const OpenDatabase& database, const CarEntry& car, CharacteristicChoice choice);

// Every characteristic of a car, in order: none for a type other than 1 or 2
// (the editor shows nothing for such a car), one or two otherwise.
Result<std::vector<ShownCharacteristic>> LoadAllCharacteristics(const OpenDatabase& database, const CarEntry& car);

// The type byte and the block sizes of a car, as the list reports them: a size
// counts only when the core's checks find its whole block inside the entry and
// the file; from the first that does not on, the sizes are left out and
// `blockProblem` says why (the second size lies behind the first block).
struct CarLayout {
    std::uint8_t carType = 0;
    std::vector<std::int32_t> blockSizes;
    std::string blockProblem;
};
Result<CarLayout> ReadCarLayout(const OpenDatabase& database, const CarEntry& car);

// The blocks of a car of type 1 or 2 in file order, each checked whole inside
// the car's entry and the file, as Save, export and import check the block they
// write. The walk stops at the first block that fails: `problem` says why and
// `blocks` holds those before it. Only a failed read is an error.
struct WholeBlocks {
    std::vector<BlockLocation> blocks;
    std::optional<Error> problem;
};
Result<WholeBlocks> LocateWholeBlocks(const OpenDatabase& database, const CarEntry& car, std::uint8_t carType);

// Where the record of a loaded characteristic lies in the file, its whole block
// checked as Save checks it before writing.
Result<std::uint64_t> LocateRecord(const OpenDatabase& database, const CarEntry& car, const ShownCharacteristic& shown);

// The car and characteristic as the editor would have them on screen when a
// command runs: the car found, the characteristic chosen and loaded, and the
// database closed again.
struct Selection {
    OpenDatabase database;
    std::size_t k = 0;
    ShownCharacteristic shown;
    std::string where;  // "vehicles.bin: car 3 CAR_A[, characteristic 2]"

    const CarEntry& car() const { return database.index.cars[k]; }
};
Result<Selection> SelectCharacteristic(FileSystem& fs, const std::string& database, std::string_view car,
                                       bool second);

// An error prefixed with where it happened: "vehicles.bin: car 3 CAR_A: ...".
Error Located(std::string_view where, const Error& error);
Error Refused(std::string_view where, std::string_view problem);

inline int CharacteristicNumber(CharacteristicChoice choice)
{
    return choice == CharacteristicChoice::First ? 1 : 2;
}

} // namespace tavo::cli
