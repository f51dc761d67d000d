// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/mods/patch.h"

#include "core/mods/mod_changes.h"
#include "core/text/cp1251.h"

#include <map>
#include <unordered_map>

namespace tavo {
inline namespace mods {

namespace {

Result<std::vector<std::uint8_t>> ReadPiece(const Piece& piece, std::uint64_t skip)
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(piece.length - skip));
    TAVO_TRY(piece.source->ReadAt(piece.offset + skip, bytes));
    return bytes;
}

// The base's cars by name, letter case ignored: each name's positions in order.
using NameGroups = std::unordered_map<std::u32string, std::vector<std::size_t>>;

NameGroups GroupByName(const CarIndex& index)
{
    NameGroups groups;
    for (const CarEntry& car : index.cars)
        groups[LowerCaseKey(car.systemName)].push_back(car.position);
    return groups;
}

std::vector<std::size_t> Positions(const NameGroups& groups, const std::string& name)
{
    const auto found = groups.find(LowerCaseKey(name));
    return found == groups.end() ? std::vector<std::size_t>{} : found->second;
}

int CharacteristicCount(std::uint8_t type)
{
    return type == OneCharacteristic ? 1 : type == TwoCharacteristics ? 2 : 0;
}

class PatchMaker {
public:
    PatchMaker(const ReadOnlyDatabase& base, const ReadOnlyDatabase& mod, Patch& patch)
        : base_(base), mod_(mod), patch_(patch), groups_(GroupByName(base.index))
    {
    }

    Status Take(const ModChanges& changes)
    {
        for (const ModField& field : changes.fields) {
            TAVO_TRY_ASSIGN(const std::size_t car, Car(field.key.car));
            patch_.fields.push_back({car, field.key.choice, field.key.index, field.before, field.after});
        }
        for (const ModSecond& second : changes.seconds)
            TAVO_TRY(TakeSecond(second));
        for (const ModAddedCar& added : changes.added)
            TAVO_TRY(TakeAddedCar(added));
        return Ok();
    }

private:
    // The patch's car for a base car, listed the first time it is referred to.
    Result<std::size_t> Car(std::size_t k)
    {
        const auto [at, isNew] = carOf_.try_emplace(k, patch_.cars.size());
        if (!isNew)
            return at->second;
        const CarEntry& entry = base_.index.cars[k];
        PatchCar car{entry.position, entry.systemName, Positions(groups_, entry.systemName), 0};
        if (car.sameName.size() < 2)
            car.sameName.clear();
        TAVO_TRY_ASSIGN(const std::uint8_t type, ReadCarType(*base_.bytes, base_.name, entry));
        car.characteristics = CharacteristicCount(type);
        patch_.cars.push_back(std::move(car));
        return at->second;
    }

    Status TakeSecond(const ModSecond& second)
    {
        TAVO_TRY_ASSIGN(const std::size_t car, Car(second.car));
        PatchSecond taken;
        taken.car = car;
        TAVO_TRY_ASSIGN(taken.block, ReadPiece(second.block, 4));
        const CarEntry& entry = base_.index.cars[second.car];
        TAVO_TRY_ASSIGN(const Characteristic first,
                        LoadCharacteristic(*base_.bytes, base_.name, entry, CharacteristicChoice::First));
        taken.baseFirst = *first.record;
        patch_.seconds.push_back(std::move(taken));
        return Ok();
    }

    Status TakeAddedCar(const ModAddedCar& added)
    {
        const CarEntry& entry = mod_.index.cars[added.car];
        PatchAddedCar taken{entry.position, entry.systemName, std::nullopt, Positions(groups_, entry.systemName), {}};
        if (added.after) {
            TAVO_TRY_ASSIGN(taken.after, Car(*added.after));
        }
        TAVO_TRY_ASSIGN(taken.entry, ReadPiece(added.entry, 4));
        patch_.addedCars.push_back(std::move(taken));
        return Ok();
    }

    const ReadOnlyDatabase& base_;
    const ReadOnlyDatabase& mod_;
    Patch& patch_;
    NameGroups groups_;
    std::map<std::size_t, std::size_t> carOf_;  // base car -> index into the patch's cars
};

// The cars in the base's order, the references that point at them renumbered.
void SortCars(Patch& patch)
{
    std::vector<std::size_t> order(patch.cars.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::ranges::sort(order, {}, [&](std::size_t i) { return patch.cars[i].position; });
    std::vector<std::size_t> renumbered(order.size());
    std::vector<PatchCar> cars;
    for (std::size_t i = 0; i < order.size(); ++i) {
        renumbered[order[i]] = i;
        cars.push_back(std::move(patch.cars[order[i]]));
    }
    patch.cars = std::move(cars);
    for (PatchField& field : patch.fields)
        field.car = renumbered[field.car];
    for (PatchSecond& second : patch.seconds)
        second.car = renumbered[second.car];
    for (PatchAddedCar& added : patch.addedCars)
        if (added.after)
            added.after = renumbered[*added.after];
}

} // namespace

Result<Patch> MakePatch(FileSystem& fs, const std::filesystem::path& basePath, const std::filesystem::path& modPath)
{
    TAVO_TRY_ASSIGN(ReadOnlyDatabase base, OpenReadOnlyDatabase(fs, basePath));
    TAVO_TRY_ASSIGN(ReadOnlyDatabase mod, OpenReadOnlyDatabase(fs, modPath));
    TAVO_TRY_ASSIGN(const ModChanges changes, FindModChanges(base.source(), mod.source()));
    Patch patch;
    patch.base = base.name;
    patch.mod = mod.name;
    PatchMaker maker(base, mod, patch);
    TAVO_TRY(maker.Take(changes));
    SortCars(patch);
    TAVO_TRY(base.file->Close());
    TAVO_TRY(mod.file->Close());
    return patch;
}

} // namespace mods
} // namespace tavo
