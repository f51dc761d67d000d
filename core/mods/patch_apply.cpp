// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/mods/patch_apply.h"

#include "core/database/edit_batch.h"
#include "core/io/binary.h"
#include "core/mods/car_edits.h"
#include "core/mods/mod_changes.h"
#include "core/names/car_matching.h"
#include "core/text/cp1251.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <unordered_set>

namespace tavo {
inline namespace mods {

namespace {

// Where the patch's cars are in the database.
struct LocatedCars {
    std::vector<std::optional<std::size_t>> car;    // per patch car: the database's car
    std::vector<std::optional<std::size_t>> added;  // per added car: the database's own addition of its name
};

// The "same car" rule on every car of the base whose name the patch refers to
// finds each car as the rule would among all the base's cars: the rule pairs
// cars of one name only with each other. The database's cars of an added car's
// name that no car of the base takes are the database's own additions.
LocatedCars LocateCars(const Patch& patch, const CarIndex& index)
{
    std::map<std::size_t, std::string_view> known;  // base position -> name
    for (const PatchCar& car : patch.cars) {
        known.emplace(car.position, car.name);
        for (const std::size_t p : car.sameName)
            known.emplace(p, car.name);
    }
    for (const PatchAddedCar& added : patch.addedCars)
        for (const std::size_t p : added.sameName)
            known.emplace(p, added.name);
    std::vector<NamedCar> base;
    for (const auto& [position, name] : known)
        base.push_back({position, name});
    const std::vector<NamedCar> database = NamedCars(index);
    const CarMatching matching = MatchCars(base, database);

    LocatedCars located;
    for (const PatchCar& car : patch.cars) {
        const auto at = std::ranges::lower_bound(base, car.position, {}, &NamedCar::position);
        located.car.push_back(matching.partner[static_cast<std::size_t>(at - base.begin())]);
    }
    std::unordered_set<std::u32string> addedNames;
    std::vector<NamedCar> added;
    for (const PatchAddedCar& car : patch.addedCars) {
        addedNames.insert(LowerCaseKey(car.name));
        added.push_back({car.position, car.name});
    }
    std::vector<NamedCar> own;
    for (const std::size_t j : matching.onlyInSecond)
        if (addedNames.contains(LowerCaseKey(database[j].name)))
            own.push_back(database[j]);
    const CarMatching pairs = MatchCars(added, own);
    for (const auto& partner : pairs.partner)
        located.added.push_back(partner ? std::optional(own[*partner].position) : std::nullopt);
    return located;
}

// Bytes behind the size field that holds their length: a block or an entry as the file stores it.
std::vector<std::uint8_t> Sized(const std::vector<std::uint8_t>& bytes)
{
    std::vector<std::uint8_t> sized(4 + bytes.size());
    StoreInt32(std::span(sized).first<4>(), static_cast<std::int32_t>(bytes.size()));
    std::ranges::copy(bytes, sized.begin() + 4);
    return sized;
}

class Applier {
public:
    Applier(EditBatch& batch, const Patch& patch, const PatchOptions& options, PatchOutcome& outcome)
        : batch_(batch), patch_(patch), options_(options), outcome_(outcome),
          located_(LocateCars(patch, batch.index()))
    {
    }

    Status Run()
    {
        TAVO_TRY(ApplyFields());
        TAVO_TRY(ApplySeconds());
        TAVO_TRY(CheckSecondsTheDatabaseAdded());
        return ApplyAddedCars();
    }

private:
    DatabaseSource source() const { return {batch_.file(), batch_.fileName(), batch_.index()}; }
    CarRef DatabaseCar(std::size_t k) const { return batch_.index().cars[k].ref(); }
    Result<std::uint8_t> TypeOf(std::size_t k) const
    {
        return ReadCarType(batch_.file(), batch_.fileName(), batch_.index().cars[k]);
    }

    // The database's car of a patch car; a car it lacks is refused, once.
    std::optional<std::size_t> Find(std::size_t patchCar)
    {
        if (located_.car[patchCar])
            return located_.car[patchCar];
        if (missing_.insert(patchCar).second) {
            const PatchCar& car = patch_.cars[patchCar];
            Error error(Problem::PatchCarMissing);
            error.InFile(batch_.fileName()).OfCar(CarRef{car.position, car.name, {}});
            error.otherFile = options_.patchName;
            outcome_.refusals.push_back(std::move(error));
        }
        return std::nullopt;
    }

    void Refuse(Problem problem, std::size_t k, std::uint8_t type)
    {
        if (!refusedCars_.insert(k).second)
            return;
        Error error(problem);
        error.InFile(batch_.fileName()).OfCar(DatabaseCar(k));
        if (problem == Problem::UnsupportedCarType)
            error.WithValue(std::to_string(type));
        outcome_.refusals.push_back(std::move(error));
    }

    // A conflict, decided for the patch where it is preferred; true when it is.
    bool Conflicts(Conflict conflict)
    {
        if (options_.preferPatch)
            conflict.taken = MergeSide::A;
        outcome_.conflicts.push_back(std::move(conflict));
        return options_.preferPatch;
    }

    Result<std::optional<Characteristic>> LoadTarget(std::size_t k, CharacteristicChoice choice)
    {
        TAVO_TRY_ASSIGN(Characteristic shown, batch_.Load(k, choice));
        if (!shown.knownType()) {
            Refuse(Problem::UnsupportedCarType, k, shown.carType);
            return std::optional<Characteristic>();
        }
        if (shown.block() != (choice == CharacteristicChoice::Second ? Block::Second : Block::First)) {
            Refuse(Problem::NoSecondCharacteristic, k, shown.carType);
            return std::optional<Characteristic>();
        }
        return std::optional(std::move(shown));
    }

    Status ApplyFields()
    {
        std::vector<const PatchField*> fields;
        for (const PatchField& field : patch_.fields)
            fields.push_back(&field);
        // The database's order, which may differ from the base's.
        std::ranges::stable_sort(fields, {}, [&](const PatchField* f) {
            return FieldKey{located_.car[f->car].value_or(0), f->choice, f->index};
        });
        std::optional<std::tuple<std::size_t, CharacteristicChoice>> loadedFor;
        Target target;
        for (const PatchField* field : fields) {
            const std::optional<std::size_t> k = Find(field->car);
            if (!k)
                continue;
            if (loadedFor != std::tuple(*k, field->choice)) {
                loadedFor = std::tuple(*k, field->choice);
                target = Target{};
                TAVO_TRY_ASSIGN(target.shown, LoadTarget(*k, field->choice));
            }
            if (target.shown)
                TAVO_TRY(ApplyField(*field, target));
        }
        return Ok();
    }

    // The characteristic the fields are written into, and where Save would write its record.
    struct Target {
        std::optional<Characteristic> shown;
        bool located = false;
        std::uint64_t recordOffset = 0;
    };

    Status ApplyField(const PatchField& field, Target& target)
    {
        const Characteristic& shown = *target.shown;
        const RawField now = RawFieldOf(*shown.record, field.index);
        if (now == field.after) {
            ++outcome_.already;
            return Ok();
        }
        const bool clean = now == field.before;
        if (!clean && !Conflicts({ItemKind::Field, shown.car.ref(), field.choice, field.index,
                                  FieldItem(field.index, field.before), FieldItem(field.index, field.after),
                                  FieldItem(field.index, now), std::nullopt}))
            return Ok();
        // Only a field that is written needs its block located, with every check Save makes there.
        if (!target.located) {
            TAVO_TRY_ASSIGN(target.recordOffset, LocateRecordToWrite(batch_.file(), batch_.fileName(), shown));
            target.located = true;
        }
        batch_.ReplaceBytes(target.recordOffset + Parameter(field.index).offset, field.after.length,
                            field.after.view());
        outcome_.changes.push_back({ItemKind::Field, shown.car.ref(), field.choice, field.index,
                                    FieldItem(field.index, now), FieldItem(field.index, field.after), !clean});
        return Ok();
    }

    Piece Hold(const std::vector<std::uint8_t>& bytes)
    {
        held_.Bytes(Sized(bytes));
        return held_.pieces().back();
    }

    void Change(ItemKind kind, std::size_t k, AdditionState before, AdditionState after, bool decided)
    {
        outcome_.changes.push_back({kind, DatabaseCar(k), CharacteristicChoice::Second, 0, AdditionItem(before),
                                    AdditionItem(after), decided});
    }

    Conflict AdditionConflict(ItemKind kind, std::size_t k, AdditionState patch, AdditionState database) const
    {
        return {kind, DatabaseCar(k), CharacteristicChoice::Second, 0, AdditionItem(AdditionState::None), AdditionItem(patch),
                AdditionItem(database), std::nullopt};
    }

    Status ApplySeconds()
    {
        for (const PatchSecond& second : patch_.seconds) {
            const std::optional<std::size_t> k = Find(second.car);
            if (!k)
                continue;
            TAVO_TRY_ASSIGN(const std::uint8_t type, TypeOf(*k));
            const Piece block = Hold(second.block);
            if (type == TwoCharacteristics)
                TAVO_TRY(SecondAgainstSecond(*k, block));
            else if (type == OneCharacteristic)
                TAVO_TRY(SecondIntoOne(*k, second, block));
            else
                Refuse(Problem::UnsupportedCarType, *k, type);
        }
        return Ok();
    }

    Status SecondAgainstSecond(std::size_t k, const Piece& block)
    {
        TAVO_TRY_ASSIGN(const Piece current, SecondBlockOf(source(), k));
        TAVO_TRY_ASSIGN(const bool same, SameBytes(current, block));
        if (same) {
            ++outcome_.already;
            return Ok();
        }
        if (!Conflicts(AdditionConflict(ItemKind::SecondCharacteristic, k, AdditionState::Added, AdditionState::Added)))
            return Ok();
        TAVO_TRY(ReplaceSecondBlock(batch_, k, block));
        Change(ItemKind::SecondCharacteristic, k, AdditionState::Added, AdditionState::Added, true);
        return Ok();
    }

    Status SecondIntoOne(std::size_t k, const PatchSecond& second, const Piece& block)
    {
        TAVO_TRY_ASSIGN(const Characteristic first, batch_.Load(k, CharacteristicChoice::First));
        bool changed = false;
        for (int i = 0; i < ParameterCount && !changed; ++i)
            changed = RawFieldOf(*first.record, i) != RawFieldOf(second.baseFirst, i);
        if (changed && !Conflicts(AdditionConflict(ItemKind::SecondCharacteristic, k, AdditionState::Added,
                                                   AdditionState::ValuesChanged)))
            return Ok();
        if (changed)
            TAVO_TRY(TakeBaseValues(first, second));
        TAVO_TRY(AddSecondBlock(batch_, k, block));
        Change(ItemKind::SecondCharacteristic, k, AdditionState::None, AdditionState::Added, changed);
        return Ok();
    }

    // The patch's car taken whole over the database's changed values: every
    // field the patch does not write itself goes back to the base's bytes, so
    // that the car is the patch's mod's car, not a mixture of the two.
    Status TakeBaseValues(const Characteristic& first, const PatchSecond& second)
    {
        std::set<int> written;
        for (const PatchField& field : patch_.fields)
            if (field.car == second.car && field.choice == CharacteristicChoice::First)
                written.insert(field.index);
        TAVO_TRY_ASSIGN(const std::uint64_t record, LocateRecordToWrite(batch_.file(), batch_.fileName(), first));
        for (int i = 0; i < ParameterCount; ++i) {
            const RawField base = RawFieldOf(second.baseFirst, i);
            if (!written.contains(i) && RawFieldOf(*first.record, i) != base)
                batch_.ReplaceBytes(record + Parameter(i).offset, base.length, base.view());
        }
        return Ok();
    }

    // A car with one characteristic in the base whose values the patch changes,
    // given a second characteristic by the database.
    Status CheckSecondsTheDatabaseAdded()
    {
        std::set<std::size_t> changedCars;
        for (const PatchField& field : patch_.fields)
            changedCars.insert(field.car);
        for (const PatchSecond& second : patch_.seconds)
            changedCars.erase(second.car);
        for (const std::size_t c : changedCars) {
            if (patch_.cars[c].characteristics != 1 || !located_.car[c])
                continue;
            const std::size_t k = *located_.car[c];
            TAVO_TRY_ASSIGN(const std::uint8_t type, TypeOf(k));
            if (type != TwoCharacteristics ||
                !Conflicts(AdditionConflict(ItemKind::SecondCharacteristic, k, AdditionState::ValuesChanged,
                                            AdditionState::Added)))
                continue;
            TAVO_TRY(RemoveSecondBlock(batch_, k));
            Change(ItemKind::SecondCharacteristic, k, AdditionState::Added, AdditionState::None, true);
        }
        return Ok();
    }

    // An added car as its own one-car source, checked as every car of a file.
    // A byte follows it, so that what runs past the entry is named so, not
    // the end of a file, which a patch has not.
    Status CheckAddedCar(const PatchAddedCar& added) const
    {
        std::vector<std::uint8_t> sized = Sized(added.entry);
        sized.push_back(0);
        const MemorySource source(sized);
        CarEntry car;
        car.position = added.position;
        car.entrySize = static_cast<std::int32_t>(added.entry.size());
        car.bodyOffset = 4;
        car.systemName = added.name;
        return CheckCarEntry(source, options_.patchName, car);
    }

    Status ApplyAddedCars()
    {
        for (const PatchAddedCar& added : patch_.addedCars)
            TAVO_TRY(CheckAddedCar(added));
        std::vector<std::pair<std::size_t, std::size_t>> inserted;  // (where: 0 in front, k + 1 behind car k; change)
        for (std::size_t i = 0; i < patch_.addedCars.size(); ++i) {
            const PatchAddedCar& added = patch_.addedCars[i];
            const Piece entry = Hold(added.entry);
            if (located_.added[i]) {
                TAVO_TRY(AddedAgainstOwn(*located_.added[i], entry));
                continue;
            }
            std::optional<std::size_t> after;
            if (added.after && !(after = Find(*added.after)))
                continue;
            InsertCar(batch_, after, entry);
            inserted.emplace_back(after ? *after + 1 : 0, outcome_.changes.size());
            outcome_.changes.push_back({ItemKind::Car, CarRef{0, added.name, {}}, CharacteristicChoice::First, 0,
                                        AdditionItem(AdditionState::None), AdditionItem(AdditionState::Added), false});
        }
        // Each inserted car's place in the new file: the cars in front of its
        // place, and those inserted before it.
        std::ranges::stable_sort(inserted, {}, &std::pair<std::size_t, std::size_t>::first);
        for (std::size_t n = 0; n < inserted.size(); ++n)
            outcome_.changes[inserted[n].second].car.position = inserted[n].first + n;
        return CountAddedCars(batch_, inserted.size());
    }

    Status AddedAgainstOwn(std::size_t k, const Piece& entry)
    {
        TAVO_TRY_ASSIGN(const bool same, SameBytes(EntryOf(source(), k), entry));
        if (same) {
            ++outcome_.already;
            return Ok();
        }
        if (!Conflicts(AdditionConflict(ItemKind::Car, k, AdditionState::Added, AdditionState::Added)))
            return Ok();
        ReplaceCar(batch_, k, entry);
        Change(ItemKind::Car, k, AdditionState::Added, AdditionState::Added, true);
        return Ok();
    }

    EditBatch& batch_;
    const Patch& patch_;
    const PatchOptions& options_;
    PatchOutcome& outcome_;
    LocatedCars located_;
    std::set<std::size_t> missing_;      // patch cars refused as missing
    std::set<std::size_t> refusedCars_;  // database cars refused for their type
    PieceList held_;                     // the patch's blocks and cars with their size fields, until the write
};

} // namespace

std::size_t PatchOutcome::Undecided() const
{
    return static_cast<std::size_t>(std::ranges::count_if(conflicts, [](const Conflict& c) { return !c.taken; }));
}

Result<PatchOutcome> ApplyPatch(FileSystem& fs, const std::filesystem::path& database, const Patch& patch,
                                const PatchOptions& options)
{
    TAVO_TRY_ASSIGN(EditBatch batch, EditBatch::Open(fs, database));
    return ApplyPatch(batch, patch, options);
}

Result<PatchOutcome> ApplyPatch(EditBatch& batch, const Patch& patch, const PatchOptions& options)
{
    PatchOutcome outcome;
    Applier applier(batch, patch, options, outcome);
    TAVO_TRY(applier.Run());
    if (!outcome.Refused() && !options.dryRun && batch.ChangesBytes()) {
        TAVO_TRY(batch.Write(options.write));
        outcome.written = true;
    }
    return outcome;
}

} // namespace mods
} // namespace tavo
