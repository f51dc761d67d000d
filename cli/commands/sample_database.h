// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/base/result.h"
#include "core/io/file_system.h"
#include "core/record/characteristic_record.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tavo::cli {
inline namespace commands {

// A demo vehicles.bin made by the program: plausible, varied cars of both types
// with Latin and Russian names and texts. Every number is a short decimal, so
// that its stored Single reads back from its 7-digit text exactly and an
// untouched save leaves the file as it was.

inline constexpr int DefaultSampleCarCount = 40;
inline constexpr int MaxSampleCarCount = 32767;  // the car count is an Int16

// Car k (0-based) of the demo database.
struct SampleCar {
    std::string systemName;  // UTF-8, at most 25 characters
    std::uint8_t carType = 1;
    std::vector<ValueTable> characteristics;  // one per block
};
SampleCar MakeSampleCar(int k);

// Car k's entry as it lies in the file, its size field included.
Result<std::vector<std::uint8_t>> SampleEntry(const SampleCar& car);

// Writes a new file of `carCount` sample cars, car by car (memory use does not
// grow with the count), through a temporary file that gets the name only once
// it is complete and on the disk: a failure or a kill leaves no file of that
// name. An existing file is never replaced, not even one that appears meanwhile.
Status WriteSampleDatabase(FileSystem& fs, const std::filesystem::path& out, int carCount);

} // namespace commands
} // namespace tavo::cli
