// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/mods/merge.h"

#include "core/database/edit_batch.h"
#include "core/mods/car_edits.h"
#include "core/mods/mod_changes.h"

#include <algorithm>
#include <set>
#include <system_error>
#include <tuple>

namespace tavo {
inline namespace mods {

namespace {

class Merger {
public:
    Merger(EditBatch& batch, const DatabaseSource& base, const DatabaseSource& a, const DatabaseSource& b,
           const ModChanges& fromA, const ModChanges& fromB, const MergeRequest& request, MergeOutcome& outcome)
        : batch_(batch), base_(base), a_(a), b_(b), fromA_(fromA), fromB_(fromB), request_(request), outcome_(outcome)
    {
    }

    Status Run()
    {
        TAVO_TRY(FindWholeCarConflicts());
        TAVO_TRY(MergeFields());
        // A second block is added before a car is inserted behind its car: it belongs to that car's entry.
        TAVO_TRY(MergeSeconds());
        return MergeCars();
    }

private:
    MergeCounts& counts() { return outcome_.counts; }

    std::optional<MergeSide> Decide(Conflict conflict)
    {
        const auto chosen = request_.choices.find(conflict.key());
        conflict.taken = chosen != request_.choices.end() ? std::optional(chosen->second) : request_.prefer;
        if (conflict.taken)
            ++counts().decided;
        const std::optional<MergeSide> taken = conflict.taken;
        outcome_.conflicts.push_back(std::move(conflict));
        return taken;
    }

    // Where Save would write the base's record, found from the layout that the
    // comparison has checked already, without reading the record once more.
    Result<std::uint64_t> RecordOffset(std::size_t car, CharacteristicChoice choice) const
    {
        const CarEntry& entry = base_.index.cars[car];
        TAVO_TRY_ASSIGN(const CarLayout layout, DescribeCarLayout(base_.bytes, base_.name, entry));
        if (layout.blockProblem)
            return *layout.blockProblem;
        const std::int32_t firstSize = layout.carType == TwoCharacteristics ? layout.blockSizes.at(0) : 0;
        const Characteristic shown{entry, choice, layout.carType, firstSize, std::nullopt};
        return LocateRecordToWrite(base_.bytes, base_.name, shown);
    }

    // Writes a field's new bytes where Save would write the base's record.
    Status Take(const ModField& field, std::size_t& counter)
    {
        const auto key = std::tuple(field.key.car, field.key.choice);
        if (recordFor_ != key) {
            TAVO_TRY_ASSIGN(recordOffset_, RecordOffset(field.key.car, field.key.choice));
            recordFor_ = key;
        }
        batch_.ReplaceBytes(recordOffset_ + Parameter(field.key.index).offset, field.after.length, field.after.view());
        ++counter;
        return Ok();
    }

    // The cars whose second characteristic is in conflict: one mod added it
    // where the other changed the car's values, or both added different ones.
    // Such a car is one item: the side taken gives its whole car as it is (its
    // values and its second characteristic, or none), the original the
    // original's car; a car put together from both would be neither mod's.
    Status FindWholeCarConflicts()
    {
        for (const ModSecond& a : fromA_.seconds) {
            const ModSecond* b = SecondOf(fromB_, a.car);
            bool conflict = b == nullptr && fromB_.ChangesValuesOf(a.car);
            if (b != nullptr) {
                TAVO_TRY_ASSIGN(const bool same, SameBytes(a.block, b->block));
                conflict = !same;
            }
            if (conflict)
                wholeCars_.insert(a.car);
        }
        for (const ModSecond& b : fromB_.seconds)
            if (SecondOf(fromA_, b.car) == nullptr && fromA_.ChangesValuesOf(b.car))
                wholeCars_.insert(b.car);
        return Ok();
    }

    static const ModSecond* SecondOf(const ModChanges& changes, std::size_t car)
    {
        const auto at = std::ranges::lower_bound(changes.seconds, car, {}, &ModSecond::car);
        return at != changes.seconds.end() && at->car == car ? &*at : nullptr;
    }

    // One side's whole car: the fields it changed and the second characteristic it added.
    Status TakeWholeCar(std::size_t car, MergeSide side)
    {
        if (side == MergeSide::Base)
            return Ok();
        const bool byA = side == MergeSide::A;
        const ModChanges& changes = byA ? fromA_ : fromB_;
        MergeItemCounts& counter = byA ? counts().a : counts().b;
        const auto ofCar = [](const ModField& field) { return field.key.car; };
        for (auto field = std::ranges::lower_bound(changes.fields, car, {}, ofCar);
             field != changes.fields.end() && field->key.car == car; ++field)
            TAVO_TRY(Take(*field, counter.fields));
        if (const ModSecond* second = SecondOf(changes, car))
            TAVO_TRY(AddSecond(car, second->block, counter.secondCharacteristics));
        return Ok();
    }

    Status MergeFields()
    {
        auto a = fromA_.fields.begin();
        auto b = fromB_.fields.begin();
        while (a != fromA_.fields.end() || b != fromB_.fields.end()) {
            if (b == fromB_.fields.end() || (a != fromA_.fields.end() && a->key < b->key)) {
                TAVO_TRY(TakeUnlessWholeCar(*a++, counts().a.fields));
            } else if (a == fromA_.fields.end() || b->key < a->key) {
                TAVO_TRY(TakeUnlessWholeCar(*b++, counts().b.fields));
            } else if (wholeCars_.contains(a->key.car)) {
                ++a;
                ++b;
            } else {
                TAVO_TRY(BothChanged(*a++, *b++));
            }
        }
        return Ok();
    }

    // A field of a car in a whole-car conflict goes with its car.
    Status TakeUnlessWholeCar(const ModField& field, std::size_t& counter)
    {
        return wholeCars_.contains(field.key.car) ? Ok() : Take(field, counter);
    }

    Status BothChanged(const ModField& a, const ModField& b)
    {
        if (a.after == b.after)
            return Take(a, counts().both.fields);
        const std::optional<MergeSide> side =
            Decide({ItemKind::Field, base_.index.cars[a.key.car].ref(), a.key.choice, a.key.index,
                    FieldItem(a.key.index, a.before), FieldItem(a.key.index, a.after), FieldItem(b.key.index, b.after),
                    std::nullopt});
        if (side == MergeSide::A)
            return Take(a, counts().a.fields);
        if (side == MergeSide::B)
            return Take(b, counts().b.fields);
        return Ok();
    }

    Conflict AdditionConflict(ItemKind kind, CarRef car, AdditionState a, AdditionState b) const
    {
        return {kind, std::move(car), CharacteristicChoice::Second, 0, AdditionItem(AdditionState::None), AdditionItem(a),
                AdditionItem(b), std::nullopt};
    }

    Status AddSecond(std::size_t car, const Piece& block, std::size_t& counter)
    {
        TAVO_TRY(AddSecondBlock(batch_, car, block));
        ++counter;
        return Ok();
    }

    Status MergeSeconds()
    {
        auto a = fromA_.seconds.begin();
        auto b = fromB_.seconds.begin();
        while (a != fromA_.seconds.end() || b != fromB_.seconds.end()) {
            if (b == fromB_.seconds.end() || (a != fromA_.seconds.end() && a->car < b->car)) {
                TAVO_TRY(SecondOfOne(*a++, MergeSide::A, counts().a.secondCharacteristics));
            } else if (a == fromA_.seconds.end() || b->car < a->car) {
                TAVO_TRY(SecondOfOne(*b++, MergeSide::B, counts().b.secondCharacteristics));
            } else {
                TAVO_TRY(SecondOfBoth(*a++));
                ++b;
            }
        }
        return Ok();
    }

    // A second characteristic one mod adds: a conflict where the other changed the car's values.
    Status SecondOfOne(const ModSecond& second, MergeSide adder, std::size_t& counter)
    {
        if (!wholeCars_.contains(second.car))
            return AddSecond(second.car, second.block, counter);
        const bool byA = adder == MergeSide::A;
        const AdditionState a = byA ? AdditionState::Added : AdditionState::ValuesChanged;
        const AdditionState b = byA ? AdditionState::ValuesChanged : AdditionState::Added;
        return DecideWholeCar(second.car, a, b);
    }

    Status SecondOfBoth(const ModSecond& a)
    {
        if (!wholeCars_.contains(a.car))
            return AddSecond(a.car, a.block, counts().both.secondCharacteristics);
        return DecideWholeCar(a.car, AdditionState::Added, AdditionState::Added);
    }

    Status DecideWholeCar(std::size_t car, AdditionState a, AdditionState b)
    {
        const std::optional<MergeSide> side =
            Decide(AdditionConflict(ItemKind::SecondCharacteristic, base_.index.cars[car].ref(), a, b));
        return side ? TakeWholeCar(car, *side) : Ok();
    }

    static std::vector<NamedCar> AddedNames(const ModChanges& changes, const DatabaseSource& mod)
    {
        std::vector<NamedCar> names;
        for (const ModAddedCar& added : changes.added)
            names.push_back({added.car, mod.index.cars[added.car].systemName});
        return names;
    }

    void Insert(const ModAddedCar& where, const Piece& entry, std::size_t& counter)
    {
        InsertCar(batch_, where.after, entry);
        ++inserted_;
        ++counter;
    }

    // The cars each mod adds, paired by the "same car" rule: a car of one
    // name added by both, with the same bytes or in conflict, stands where B
    // has it; the others behind the car they follow, A's before B's.
    Status MergeCars()
    {
        const std::vector<NamedCar> namesA = AddedNames(fromA_, a_);
        const std::vector<NamedCar> namesB = AddedNames(fromB_, b_);
        const CarMatching pairs = MatchCars(namesA, namesB);
        std::vector<std::optional<std::size_t>> partnerInA(namesB.size());
        for (std::size_t i = 0; i < pairs.partner.size(); ++i)
            if (pairs.partner[i])
                partnerInA[*pairs.partner[i]] = i;
        for (const std::size_t i : pairs.onlyInFirst)
            Insert(fromA_.added[i], fromA_.added[i].entry, counts().a.cars);
        for (std::size_t j = 0; j < namesB.size(); ++j) {
            const ModAddedCar& added = fromB_.added[j];
            if (!partnerInA[j]) {
                Insert(added, added.entry, counts().b.cars);
                continue;
            }
            const ModAddedCar& twin = fromA_.added[*partnerInA[j]];
            TAVO_TRY_ASSIGN(const bool same, SameBytes(twin.entry, added.entry));
            if (same) {
                Insert(added, added.entry, counts().both.cars);
                continue;
            }
            const std::optional<MergeSide> side =
                Decide(AdditionConflict(ItemKind::Car, b_.index.cars[added.car].ref(), AdditionState::Added,
                                        AdditionState::Added));
            if (side == MergeSide::A)
                Insert(added, twin.entry, counts().a.cars);
            else if (side == MergeSide::B)
                Insert(added, added.entry, counts().b.cars);
        }
        return CountAddedCars(batch_, inserted_);
    }

    EditBatch& batch_;
    const DatabaseSource& base_;
    const DatabaseSource& a_;
    const DatabaseSource& b_;
    const ModChanges& fromA_;
    const ModChanges& fromB_;
    const MergeRequest& request_;
    MergeOutcome& outcome_;
    std::optional<std::tuple<std::size_t, CharacteristicChoice>> recordFor_;
    std::uint64_t recordOffset_ = 0;
    std::size_t inserted_ = 0;
    std::set<std::size_t> wholeCars_;  // base cars whose conflict takes a whole car
};

} // namespace

// The new file may not be one of the three it is made from, under whatever
// name or link the user reaches it.
Status CheckMergeOutput(const MergeRequest& request)
{
    std::error_code code;
    if (!std::filesystem::exists(request.out, code))
        return Ok();
    for (const std::filesystem::path* input : {&request.files.base, &request.files.a, &request.files.b}) {
        if (std::filesystem::equivalent(request.out, *input, code) && !code) {
            Error error(Problem::OutputIsInput);
            error.InFile(PathToUtf8(request.out));
            error.otherFile = PathToUtf8(*input);
            return error;
        }
    }
    return Ok();
}

std::size_t MergeOutcome::Undecided() const
{
    return static_cast<std::size_t>(std::ranges::count_if(conflicts, [](const Conflict& c) { return !c.taken; }));
}

Result<MergeOutcome> MergeMods(FileSystem& fs, const MergeRequest& request)
{
    TAVO_TRY(CheckMergeOutput(request));
    TAVO_TRY_ASSIGN(EditBatch batch, EditBatch::Open(fs, request.files.base));
    TAVO_TRY_ASSIGN(const ReadOnlyDatabase a, OpenReadOnlyDatabase(fs, request.files.a));
    TAVO_TRY_ASSIGN(const ReadOnlyDatabase b, OpenReadOnlyDatabase(fs, request.files.b));
    const ReadAheadSource baseBytes(batch.file());
    const DatabaseSource base{baseBytes, batch.fileName(), batch.index()};
    const DatabaseSource sourceA = a.source();
    const DatabaseSource sourceB = b.source();
    const DatabaseSource mods[] = {sourceA, sourceB};
    TAVO_TRY_ASSIGN(const std::vector<ModChanges> changes, FindModChanges(base, mods));
    const ModChanges& fromA = changes[0];
    const ModChanges& fromB = changes[1];

    MergeOutcome outcome;
    Merger merger(batch, base, sourceA, sourceB, fromA, fromB, request, outcome);
    TAVO_TRY(merger.Run());
    if (request.dryRun || outcome.Undecided() > 0)
        return outcome;
    // OUT is made from one whole version of each of the three, or not at all:
    // each is read again once OUT's content is complete.
    batch.ReadsFrom(*a.file, request.files.a);
    batch.ReadsFrom(*b.file, request.files.b);
    TAVO_TRY(batch.WriteTo(request.out));
    outcome.written = true;
    return outcome;
}

} // namespace mods
} // namespace tavo
