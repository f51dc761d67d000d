// SPDX-License-Identifier: GPL-3.0-or-later
// Loading every car of an arbitrary vehicles.bin, both characteristics, the
// way the editor does: each load reads the first block, and for Second then the
// block behind it through the S1 that the same load has read.
#include "fuzz/index_check.h"
#include "fuzz/record_check.h"

#include "core/database/car_database.h"
#include "core/database/car_index.h"
#include "core/io/binary.h"
#include "core/io/byte_source.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace {

using namespace tavo;

// A loaded record holds exactly the file's bytes at the block it came from, a
// block that lies inside the car's entry.
void CheckRecord(std::span<const std::uint8_t> file, const CarEntry& car, std::uint64_t blockOffset,
                 const CharacteristicRecord& record)
{
    const auto entryEnd = static_cast<std::uint64_t>(car.bodyOffset) + static_cast<std::uint64_t>(car.entrySize);
    FUZZ_CHECK(blockOffset + RecordLength <= entryEnd);
    FUZZ_CHECK(entryEnd <= file.size());
    FUZZ_CHECK(std::memcmp(file.data() + blockOffset, record.bytes.data(), RecordLength) == 0);
}

void CheckLoaded(const Result<Characteristic>& loaded, std::span<const std::uint8_t> file, const CarEntry& car,
                 CharacteristicChoice choice)
{
    if (!loaded.ok()) {
        tavo::fuzz::CheckError(loaded.error());
        return;
    }
    FUZZ_CHECK(loaded->choice == choice);
    FUZZ_CHECK(loaded->car.bodyOffset == car.bodyOffset);
    const auto typeAt = static_cast<std::uint64_t>(car.bodyOffset) + TypeOffset;
    FUZZ_CHECK(typeAt < file.size());
    FUZZ_CHECK(loaded->carType == file[typeAt]);
    const bool known = loaded->carType == OneCharacteristic || loaded->carType == TwoCharacteristics;
    FUZZ_CHECK(loaded->record.has_value() == known);
    if (!loaded->record)
        return;
    const auto body = static_cast<std::uint64_t>(car.bodyOffset);
    std::uint64_t blockOffset = body + FirstBlockOffset;
    if (loaded->carType == TwoCharacteristics) {
        // S1 as the file holds it; the second block lies behind the first.
        const Result<std::int32_t> s1 = ReadInt32(MemorySource(file), body + FirstBlockSizeOffset);
        FUZZ_CHECK(s1.ok() && *s1 == loaded->firstBlockSize);
        FUZZ_CHECK(loaded->firstBlockSize >= 0);
        if (choice == CharacteristicChoice::Second)
            blockOffset = body + 44 + static_cast<std::uint64_t>(loaded->firstBlockSize);
    }
    CheckRecord(file, car, blockOffset, *loaded->record);
    // What the page would show, saved back without edits.
    fuzz::CheckEncode(DecodeRecord(*loaded->record), *loaded->record);
}

void LoadBoth(const MemorySource& source, std::span<const std::uint8_t> file, const CarEntry& car)
{
    for (const auto choice : {CharacteristicChoice::First, CharacteristicChoice::Second})
        CheckLoaded(LoadCharacteristic(source, "vehicles.bin", car, choice), file, car, choice);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> file(data, size);
    const MemorySource source(file);
    const Result<CarIndex> index = BuildCarIndex(source);
    if (!index.ok())
        return 0;
    fuzz::CheckIndex(*index, size);
    for (const CarEntry& car : index->cars)
        LoadBoth(source, file, car);
    return 0;
}
