// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/base/result.h"
#include "core/database/car_database.h"
#include "core/database/car_index.h"
#include "core/io/file_system.h"
#include "core/record/characteristic_record.h"
#include "core/table/table_record.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavo::cli {
inline namespace common {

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

// "car 3 CAR_A", the way the reports name a car.
std::string CarTitle(const CarIndex& index, std::size_t k);
std::string CarTitle(const OpenDatabase& database, std::size_t k);

// Every characteristic of a car, in order: none for a type other than 1 or 2
// (the editor shows nothing for such a car), one or two otherwise.
Result<std::vector<Characteristic>> LoadAllCharacteristics(const OpenDatabase& database, const CarEntry& car);

// The car and characteristic as the editor would have them on screen when a
// command runs: the car found, the characteristic chosen and loaded as the
// editor loads it (the first block, then for Second the block behind it), and
// the database closed again. A car of another type than 1 or 2, or Second on a
// one-characteristic car, is refused.
struct Selection {
    OpenDatabase database;
    Characteristic shown;

    const CarEntry& car() const { return shown.car; }
};
Result<Selection> SelectCharacteristic(FileSystem& fs, const std::string& database, std::string_view car,
                                       bool second);

} // namespace common
} // namespace tavo::cli
