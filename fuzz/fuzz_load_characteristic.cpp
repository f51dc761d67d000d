// Loading every car of an arbitrary vehicles.bin, both characteristics, the
// way the editor does: the Second load uses the S1 of the First load.
#include "index_check.h"
#include "record_check.h"

#include "core/binary.h"
#include "core/byte_source.h"
#include "core/car_database.h"
#include "core/car_index.h"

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

void CheckLoaded(const Result<LoadedCharacteristic>& loaded, std::span<const std::uint8_t> file, const CarEntry& car,
                 std::uint64_t blockOffset)
{
    if (!loaded.ok()) {
        FUZZ_CHECK(!loaded.error().message.empty());
        return;
    }
    const auto typeAt = static_cast<std::uint64_t>(car.bodyOffset) + TypeOffset;
    FUZZ_CHECK(typeAt < file.size());
    FUZZ_CHECK(loaded->carType == file[typeAt]);
    const bool known = loaded->carType == OneCharacteristic || loaded->carType == TwoCharacteristics;
    FUZZ_CHECK(loaded->record.has_value() == known);
    if (!loaded->record)
        return;
    CheckRecord(file, car, blockOffset, *loaded->record);
    // What the page would show, saved back without edits.
    fuzz::CheckEncode(DecodeRecord(*loaded->record), *loaded->record);
}

void LoadBoth(const MemorySource& source, std::span<const std::uint8_t> file, const CarEntry& car)
{
    const auto body = static_cast<std::uint64_t>(car.bodyOffset);
    const Result<LoadedCharacteristic> first = LoadCharacteristic(source, car, CharacteristicChoice::First, 0);
    CheckLoaded(first, file, car, body + FirstBlockOffset);

    std::int32_t s1 = 0;
    if (first.ok() && first->firstBlockSize)
        s1 = *first->firstBlockSize;
    else if (const Result<std::int32_t> raw = ReadInt32(source, body + FirstBlockSizeOffset); raw.ok())
        s1 = *raw;
    const Result<LoadedCharacteristic> second = LoadCharacteristic(source, car, CharacteristicChoice::Second, s1);
    const bool typeTwo = second.ok() && second->carType == TwoCharacteristics;
    const std::int64_t secondOffset = static_cast<std::int64_t>(body) + 44 + s1;
    CheckLoaded(second, file, car,
                typeTwo ? static_cast<std::uint64_t>(secondOffset) : body + FirstBlockOffset);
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
