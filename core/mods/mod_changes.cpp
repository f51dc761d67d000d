// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/mods/mod_changes.h"

#include "core/database/internal/car_entry.h"
#include "core/io/parallel_read_ahead_source.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace tavo {
inline namespace mods {

using namespace detail;

namespace {

Error ModError(Problem problem, const DatabaseSource& base, const DatabaseSource& mod, std::size_t baseCar)
{
    Error error(problem);
    error.InFile(mod.name).OfCar(base.index.cars[baseCar].ref());
    error.otherFile = base.name;
    return error;
}

// The records of a car's characteristics, read into `records`, which are
// reused from car to car: one read each, no copy. A car whose blocks do not lie
// inside its entry and the file, as the commands that write require, is refused.
struct CarRecords {
    std::uint8_t type = 0;
    std::size_t count = 0;  // 0 for a type other than 1 and 2
    std::array<CharacteristicRecord, 2> records;
};

Status ReadRecords(const DatabaseSource& database, std::size_t car, CarRecords& read)
{
    const CarEntry& entry = database.index.cars[car];
    TAVO_TRY_ASSIGN(const CarLayout layout, DescribeCarLayout(database.bytes, database.name, entry));
    if (layout.blockProblem)
        return *layout.blockProblem;
    read.type = layout.carType;
    read.count = layout.blockSizes.size();
    std::uint64_t block = static_cast<std::uint64_t>(entry.bodyOffset) + FirstBlockOffset;
    for (std::size_t b = 0; b < read.count; ++b) {
        TAVO_TRY(database.bytes.ReadAt(block, read.records[b].bytes));
        block += static_cast<std::uint64_t>(layout.blockSizes[b]) + 4;
    }
    return Ok();
}

// For each byte of a record, the parameter whose field holds it, or -1.
std::array<std::int8_t, RecordLength> FieldAtEachOffset()
{
    std::array<std::int8_t, RecordLength> fieldAt;
    fieldAt.fill(-1);
    for (const ParameterInfo& field : Parameters())
        std::fill_n(fieldAt.begin() + static_cast<std::ptrdiff_t>(field.offset), field.length(),
                    static_cast<std::int8_t>(field.index));
    return fieldAt;
}

// The first offset from `at` on where the records differ, eight bytes at a time.
std::size_t FirstDifference(const CharacteristicRecord& a, const CharacteristicRecord& b, std::size_t at)
{
    for (; at + 8 <= RecordLength; at += 8) {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        std::memcpy(&x, a.bytes.data() + at, 8);
        std::memcpy(&y, b.bytes.data() + at, 8);
        if (x != y)
            break;
    }
    while (at < RecordLength && a.bytes[at] == b.bytes[at])
        ++at;
    return at;
}

// The fields whose bytes differ, found by walking the records' differences
// rather than comparing each of the 100 fields: most records of a mod differ
// in a few fields or none.
void CompareRecords(const CharacteristicRecord& base, const CharacteristicRecord& mod, std::size_t car,
                    CharacteristicChoice choice, ModChanges& changes)
{
    static const std::array<std::int8_t, RecordLength> fieldAt = FieldAtEachOffset();
    const std::size_t first = changes.fields.size();
    for (std::size_t at = FirstDifference(base, mod, 0); at < RecordLength; at = FirstDifference(base, mod, at)) {
        const int i = fieldAt[at];
        if (i < 0) {
            ++at;  // a byte no row covers is not carried
            continue;
        }
        changes.fields.push_back({{car, choice, i}, RawFieldOf(base, i), RawFieldOf(mod, i)});
        at = Parameter(i).offset + Parameter(i).length();
    }
    // In the order of the rows, which need not be the order of the fields in the record.
    std::sort(changes.fields.begin() + static_cast<std::ptrdiff_t>(first), changes.fields.end(),
              [](const ModField& a, const ModField& b) { return a.key.index < b.key.index; });
}

// What one mod changed of base car k, its partner j.
Status CompareCar(const DatabaseSource& base, const CarRecords& before, const DatabaseSource& mod, std::size_t k,
                  std::size_t j, CarRecords& after, ModChanges& changes)
{
    TAVO_TRY(ReadRecords(mod, j, after));
    const bool addsSecond = before.count == 1 && after.count == 2;
    if (before.count != after.count && !addsSecond)
        return ModError(Problem::ModChangesCarType, base, mod, k).Sized(before.type).Against(after.type);
    for (std::size_t c = 0; c < before.count; ++c)
        CompareRecords(before.records[c], after.records[c], k,
                       c == 0 ? CharacteristicChoice::First : CharacteristicChoice::Second, changes);
    if (addsSecond) {
        TAVO_TRY_ASSIGN(const Piece block, SecondBlockOf(mod, j));
        changes.seconds.push_back({k, block});
    }
    return Ok();
}

// Each car the mod adds follows the nearest car before it that the base has
// too. It is carried only when every command could read it.
Status FindAdditions(const DatabaseSource& mod, ModChanges& changes)
{
    std::vector<std::optional<std::size_t>> baseOf(mod.index.cars.size());
    for (std::size_t k = 0; k < changes.matching.partner.size(); ++k)
        if (changes.matching.partner[k])
            baseOf[*changes.matching.partner[k]] = k;
    // Every car of the mod either has a partner in the base or is one of its additions.
    std::optional<std::size_t> lastBaseCar;
    for (std::size_t j = 0; j < baseOf.size(); ++j) {
        if (baseOf[j]) {
            lastBaseCar = baseOf[j];
            continue;
        }
        TAVO_TRY(CheckCarEntry(mod.bytes, mod.name, mod.index.cars[j]));
        changes.added.push_back({j, lastBaseCar, EntryOf(mod, j)});
    }
    return Ok();
}

} // namespace

Result<ReadOnlyDatabase> OpenReadOnlyDatabase(FileSystem& fs, const std::filesystem::path& path)
{
    ReadOnlyDatabase database;
    database.name = PathToUtf8(path);
    TAVO_TRY_ASSIGN(database.file, fs.OpenForReading(path));
    // The scan reads the whole file, as the batch's does; the records, read
    // later car by car, come through the window.
    TAVO_TRY_ASSIGN(database.index, BuildCarIndex(ParallelReadAheadSource(*database.file), database.name));
    database.bytes = std::make_unique<ReadAheadSource>(*database.file);
    return database;
}

bool ModChanges::ChangesValuesOf(std::size_t baseCar) const
{
    const auto at = std::ranges::lower_bound(fields, baseCar, {}, [](const ModField& field) { return field.key.car; });
    return at != fields.end() && at->key.car == baseCar;
}

Result<std::vector<ModChanges>> FindModChanges(const DatabaseSource& base, std::span<const DatabaseSource> mods)
{
    std::vector<ModChanges> changes(mods.size());
    for (std::size_t m = 0; m < mods.size(); ++m) {
        changes[m].matching = MatchCars(base.index, mods[m].index);
        if (!changes[m].matching.onlyInFirst.empty())
            return ModError(Problem::ModRemovesCar, base, mods[m], changes[m].matching.onlyInFirst.front());
    }
    // Each car of the base is read once, whatever the number of mods.
    CarRecords before;
    CarRecords after;
    for (std::size_t k = 0; k < base.index.cars.size(); ++k) {
        TAVO_TRY(ReadRecords(base, k, before));
        for (std::size_t m = 0; m < mods.size(); ++m)
            TAVO_TRY(CompareCar(base, before, mods[m], k, *changes[m].matching.partner[k], after, changes[m]));
    }
    for (std::size_t m = 0; m < mods.size(); ++m)
        TAVO_TRY(FindAdditions(mods[m], changes[m]));
    return changes;
}

Result<ModChanges> FindModChanges(const DatabaseSource& base, const DatabaseSource& mod)
{
    TAVO_TRY_ASSIGN(std::vector<ModChanges> changes, FindModChanges(base, std::span(&mod, 1)));
    return std::move(changes.front());
}

Result<Piece> SecondBlockOf(const DatabaseSource& database, std::size_t car)
{
    const CarEntry& entry = database.index.cars[car];
    TAVO_TRY_ASSIGN(const std::uint64_t entryEnd, ReadEntryEnd(database.bytes, database.name, entry));
    const auto body = static_cast<std::uint64_t>(entry.bodyOffset);
    TAVO_TRY_ASSIGN(const BlockLocation first,
                    LocateBlock(database.bytes, database.name, entry, body + FirstBlockSizeOffset, entryEnd,
                                BlockExtent::WholeBlock, Block::First));
    const std::uint64_t sizeField = first.offset + static_cast<std::uint64_t>(first.size);
    TAVO_TRY_ASSIGN(const BlockLocation second, LocateBlock(database.bytes, database.name, entry, sizeField, entryEnd,
                                                            BlockExtent::WholeBlock, Block::Second));
    return Piece{&database.bytes, second.sizeFieldOffset, 4 + static_cast<std::uint64_t>(second.size)};
}

Piece EntryOf(const DatabaseSource& database, std::size_t car)
{
    const CarEntry& entry = database.index.cars[car];
    return Piece{&database.bytes, static_cast<std::uint64_t>(entry.bodyOffset) - 4,
                 4 + static_cast<std::uint64_t>(entry.entrySize)};
}

Result<bool> SameBytes(const Piece& a, const Piece& b)
{
    if (a.length != b.length)
        return false;
    constexpr std::size_t Part = 64 * 1024;
    std::vector<std::uint8_t> left(static_cast<std::size_t>(std::min<std::uint64_t>(a.length, Part)));
    std::vector<std::uint8_t> right(left.size());
    for (std::uint64_t done = 0; done < a.length;) {
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(a.length - done, Part));
        TAVO_TRY(a.source->ReadAt(a.offset + done, std::span(left).first(n)));
        TAVO_TRY(b.source->ReadAt(b.offset + done, std::span(right).first(n)));
        if (!std::equal(left.begin(), left.begin() + static_cast<std::ptrdiff_t>(n), right.begin()))
            return false;
        done += n;
    }
    return true;
}

} // namespace mods
} // namespace tavo
