// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace tavo::bench {

// The car count of vehicles.bin is an Int16: no database holds more cars.
inline constexpr int MostCars = 32767;

// The cars of a generated database repeat a pattern of a few prebuilt entries;
// car 0 has one characteristic and car 1 two, so that every case of the
// exchange commands has a car to work on.
inline constexpr int FirstOneCharacteristicCar = 0;
inline constexpr int FirstTwoCharacteristicCar = 1;

// The system name of generated car k: "CAR_00042".
std::string GeneratedCarName(int k);

// Writes a vehicles.bin of `cars` entries with blocks of `blockSize` bytes,
// streamed in large pieces so that even the biggest file takes a fraction of a
// second. Returns false when the file cannot be written or `cars` does not fit
// the car count.
bool WriteGeneratedDatabase(const std::filesystem::path& path, int cars, std::size_t blockSize = 4381);

// The size of the file WriteGeneratedDatabase writes, without writing it.
std::uint64_t GeneratedDatabaseSize(int cars, std::size_t blockSize = 4381);

// A CARINDEX.DEF that names every generated car: the records list the cars in
// reverse order, each with the make name "Марка 00042" (Windows-1251).
bool WriteGeneratedCarIndexDef(const std::filesystem::path& path, int cars);

// A text.tavo with custom labels on and `labels` "##" entries of about 40 characters.
std::string GeneratedLabelFile(int labels);

} // namespace tavo::bench
