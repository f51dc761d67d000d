#include "mod_changes.h"

#include "internal/car_entry.h"

#include <algorithm>
#include <array>

namespace tavo {

using namespace detail;

namespace {

Error ModError(Problem problem, const DatabaseSource& base, const DatabaseSource& mod, std::size_t baseCar)
{
    Error error(problem);
    error.InFile(mod.name).OfCar(base.index.cars[baseCar].ref());
    error.otherFile = base.name;
    return error;
}

void CompareRecords(const Characteristic& base, const Characteristic& mod, std::size_t car, ModChanges& changes)
{
    for (int i = 0; i < ParameterCount; ++i) {
        const auto before = FieldBytes(*base.record, i);
        const auto after = FieldBytes(*mod.record, i);
        if (!std::ranges::equal(before, after))
            changes.fields.push_back({car, base.choice, i, MakeRawField(before), MakeRawField(after)});
    }
}

Status CompareCar(const DatabaseSource& base, const DatabaseSource& mod, std::size_t k, std::size_t j,
                  ModChanges& changes)
{
    const CarEntry& baseCar = base.index.cars[k];
    const CarEntry& modCar = mod.index.cars[j];
    TAVO_TRY_ASSIGN(const std::vector<Characteristic> before, LoadAllCharacteristics(base.bytes, base.name, baseCar));
    TAVO_TRY_ASSIGN(const std::vector<Characteristic> after, LoadAllCharacteristics(mod.bytes, mod.name, modCar));
    const bool addsSecond = before.size() == 1 && after.size() == 2;
    if (before.size() != after.size() && !addsSecond) {
        TAVO_TRY_ASSIGN(const std::uint8_t baseType, ReadCarType(base.bytes, base.name, baseCar));
        TAVO_TRY_ASSIGN(const std::uint8_t modType, ReadCarType(mod.bytes, mod.name, modCar));
        return ModError(Problem::ModChangesCarType, base, mod, k).Sized(baseType).Against(modType);
    }
    for (std::size_t c = 0; c < before.size(); ++c)
        CompareRecords(before[c], after[c], k, changes);
    if (addsSecond) {
        TAVO_TRY_ASSIGN(const Piece block, SecondBlockOf(mod, j));
        changes.seconds.push_back({k, block});
    }
    return Ok();
}

// Each car the mod adds follows the nearest car before it that the base has too.
void FindAdditions(const DatabaseSource& mod, ModChanges& changes)
{
    std::vector<std::optional<std::size_t>> baseOf(mod.index.cars.size());
    for (std::size_t k = 0; k < changes.matching.partner.size(); ++k)
        if (changes.matching.partner[k])
            baseOf[*changes.matching.partner[k]] = k;
    // Every car of the mod either has a partner in the base or is one of its additions.
    std::optional<std::size_t> lastBaseCar;
    for (std::size_t j = 0; j < baseOf.size(); ++j) {
        if (baseOf[j])
            lastBaseCar = baseOf[j];
        else
            changes.added.push_back({j, lastBaseCar, EntryOf(mod, j)});
    }
}

} // namespace

Result<ReadOnlyDatabase> OpenReadOnlyDatabase(FileSystem& fs, const std::filesystem::path& path)
{
    ReadOnlyDatabase database;
    database.name = PathToUtf8(path);
    TAVO_TRY_ASSIGN(database.file, fs.OpenForReading(path));
    database.bytes = std::make_unique<ReadAheadSource>(*database.file);
    TAVO_TRY_ASSIGN(database.index, BuildCarIndex(*database.bytes, database.name));
    return database;
}

bool ModChanges::ChangesValuesOf(std::size_t baseCar) const
{
    const auto at = std::ranges::lower_bound(fields, baseCar, {}, &ModField::car);
    return at != fields.end() && at->car == baseCar;
}

Result<ModChanges> FindModChanges(const DatabaseSource& base, const DatabaseSource& mod)
{
    ModChanges changes;
    changes.matching = MatchCars(base.index, mod.index);
    if (!changes.matching.onlyInFirst.empty())
        return ModError(Problem::ModRemovesCar, base, mod, changes.matching.onlyInFirst.front());
    for (std::size_t k = 0; k < changes.matching.partner.size(); ++k)
        TAVO_TRY(CompareCar(base, mod, k, *changes.matching.partner[k], changes));
    FindAdditions(mod, changes);
    return changes;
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

} // namespace tavo
