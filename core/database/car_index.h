// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/base/result.h"
#include "core/io/byte_source.h"
#include "core/io/file_system.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavo {
inline namespace database {

// Layout of vehicles.bin: an 8-byte header with the car count at offset 4, then
// a chain of entries, each an Int32 size followed by a body of that size.
inline constexpr std::uint64_t CarCountOffset = 4;
inline constexpr std::uint64_t FirstEntryOffset = 8;

// The longest vehicles.bin the index scan opens: its offsets are Int32, and an
// entry that ends beyond this length is refused.
inline constexpr std::uint64_t LargestDatabaseLength = 0x7FFFFFFF;

// Offsets within an entry body B.
inline constexpr std::uint64_t NameFieldLength = 32;
inline constexpr std::uint64_t SystemNameLength = 25;  // bytes of the name field that are read
inline constexpr std::uint64_t TypeOffset = 32;         // the CarType is the lowest byte
inline constexpr std::uint64_t FirstBlockSizeOffset = 36;
inline constexpr std::uint64_t FirstBlockOffset = 40;

// The two car types the game knows.
inline constexpr std::uint8_t OneCharacteristic = 1;
inline constexpr std::uint8_t TwoCharacteristics = 2;

struct CarEntry {
    std::size_t position = 0;     // the car's place in the index, from 0: list row k is car k
    std::int32_t entrySize = 0;   // the Int32 in front of the body
    std::int64_t bodyOffset = 0;  // file offset of the body (its name field)
    std::string systemName;       // UTF-8, as the car list shows it
    // The type byte as the scan found it (0 where the entry ends before it), for
    // listings; loading and every command read the type from the file anew.
    std::uint8_t typeAtScan = 0;

    // The car as error messages name it.
    CarRef ref() const { return CarRef{position, systemName, {}}; }

    bool operator==(const CarEntry&) const = default;
};

struct CarIndex {
    std::int16_t carCount = 0;    // as read from offset 4; 0 or less is an empty database
    std::vector<CarEntry> cars;   // one per car, in file order

    // Two scans are equal when every car lies where it lay, under its name,
    // with its size and type: offsets taken from one are good for the other.
    bool operator==(const CarIndex&) const = default;
};

// Scans the chain of entries with one read per car (the size, the name and the
// type byte behind it), never the blocks. A malformed chain is refused with an
// error that names the car; `fileName` names the file in it.
Result<CarIndex> BuildCarIndex(const ByteSource& database, const std::string& fileName = {});
Result<CarIndex> BuildCarIndex(FileSystem& fs, const std::filesystem::path& database);

// The car that the user means by `text`: a position counting from 1 (digits
// only), else a system name compared as the editor compares names. A name that
// several cars share is refused with their positions.
Result<std::size_t> FindCar(const CarIndex& index, std::string_view text, const std::string& fileName);

// The system name of a raw name field (25 bytes read, spaces trimmed, cut at NUL).
std::string SystemNameOf(std::span<const std::uint8_t> nameField);

} // namespace database
} // namespace tavo
