// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/record/characteristic_record.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tavo::testing {

using Bytes = std::vector<std::uint8_t>;

// A characteristic block of `size` bytes (at least a record long for a sane
// car): every byte pseudo-random from `seed`, the Single fields set to finite
// values that read back from their 7-digit text exactly, the Byte fields to
// small values and the text fields to short ASCII names padded with NULs.
Bytes MakeBlock(std::size_t size, std::uint32_t seed);

struct CarSpec {
    std::string name;              // raw bytes of the name field (Windows-1251), cut/padded to 32
    std::uint32_t typeField = 1;   // the whole Int32 at B + 32
    std::vector<Bytes> blocks;     // one block for type 1, two for type 2
    Bytes extra;                   // bytes after the last block, inside the entry (rare)
};

// A car of type 1 or 2 with blocks of `blockSize` bytes made by MakeBlock.
CarSpec MakeCar(std::string name, int type, std::size_t blockSize = 4381, std::uint32_t seed = 1);

// The bytes of a vehicles.bin with these cars: header bytes 0..3 and 6..7 set
// to recognisable values, the count at 4, then the entries, then `trailer`.
Bytes BuildDatabase(const std::vector<CarSpec>& cars, const Bytes& trailer = {});

// Offset of the body of car k in a database built from `cars`.
std::uint64_t BodyOffsetOf(const std::vector<CarSpec>& cars, std::size_t k);

// The .tavc exchange file of a block, assembled by hand from its layout: "TAVO",
// the stamp, the entry size S + 40, type 1, the block size S and the block.
Bytes CharacteristicFileBytes(const Bytes& block);

// The record at the start of a block, and its texts as the page shows them.
CharacteristicRecord RecordOf(const Bytes& block);
ValueTable ValuesOf(const Bytes& block);

// A CARINDEX.DEF: 168 bytes before the first record, 168-byte records with the
// system name at 0 and the make name at 96. Names are raw bytes (Windows-1251).
Bytes CarIndexDefBytes(const std::vector<std::pair<std::string, std::string>>& records);

void PutInt32(Bytes& bytes, std::size_t offset, std::int32_t value);
std::int32_t GetInt32(const Bytes& bytes, std::size_t offset);
void PutFloat(Bytes& bytes, std::size_t offset, float value);
float GetFloat(const Bytes& bytes, std::size_t offset);

} // namespace tavo::testing
