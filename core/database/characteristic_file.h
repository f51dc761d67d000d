// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/base/result.h"
#include "core/database/car_database.h"
#include "core/io/byte_source.h"
#include "core/io/file_rewrite.h"
#include "core/io/file_system.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace tavo {
inline namespace database {

// The .tavc exchange file for one characteristic block: the magic "TAVO", a
// fixed stamp, then the tail of a one-characteristic entry without its name:
// entry size S + 40, type 1, block size S, the S bytes of the block.
inline constexpr std::array<std::uint8_t, 4> CharacteristicFileMagic{'T', 'A', 'V', 'O'};
inline constexpr std::array<std::uint8_t, 4> CharacteristicFileStamp{0x6C, 0xC6, 0xFA, 0x44};
inline constexpr std::uint64_t CharacteristicFileHeaderLength = 20;

// A checked characteristic file, ready to be imported.
struct CharacteristicFileInfo {
    std::int32_t entrySize = 0;                  // L, at offset 8
    std::int32_t blockSize = 0;                  // S = L - 40
    std::array<std::uint8_t, 4> blockSizeField{};  // Z, the 4 bytes at offset 16
    std::uint64_t blockOffset = CharacteristicFileHeaderLength;
};

// Refuses a file that does not start with the magic, whose L is below 40, whose
// block is shorter than a record, whose block size field disagrees with L, or
// that is shorter than 20 + S bytes. `fileName` names it in errors.
Result<CharacteristicFileInfo> ReadCharacteristicFile(const ByteSource& file, const std::string& fileName = ".tavc");

// Writes the shown characteristic (car type and choice as the last load found
// them; the record need not be loaded) into a .tavc file of exactly S + 20
// bytes, replacing any file at `out`. vehicles.bin is only read.
Status ExportCharacteristic(FileSystem& fs, const std::filesystem::path& database, const Characteristic& shown,
                            const std::filesystem::path& out);

// Puts the block of a .tavc file in place of the shown characteristic, resizing
// the car's entry; vehicles.bin is rewritten as a whole and crash-safely. All
// reading and checking is done before anything is written. A .tavc that holds
// what the file holds already leaves it unwritten.
Status ImportCharacteristic(FileSystem& fs, const std::filesystem::path& database, const Characteristic& shown,
                            const std::filesystem::path& characteristicFile, const WriteOptions& options = {});

} // namespace database
} // namespace tavo
