// SPDX-License-Identifier: GPL-3.0-or-later
// A mod as a patch: made from two files, applied to a third.
#include "core/mods/patch.h"

#include "core/messages/error_message.h"
#include "core/mods/merge.h"
#include "core/mods/patch_apply.h"
#include "tests/core/mod_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/fault_injection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>

namespace tavo {
namespace {

using namespace tavo::testing;

// Make builds a patch from an original and a mod, and Apply puts it into a database and returns
// the outcome. ModFiles supplies the files: base is the original, a is the original with the first
// edit, b with the second, or unchanged where that edit is null. The MakePatch tests check what
// the patch records, the ApplyPatch tests what is written, listed as a conflict or refused. Most
// compare whole files, so a stray byte anywhere fails them.
Patch Make(const std::filesystem::path& base, const std::filesystem::path& mod)
{
    Result<Patch> patch = MakePatch(DefaultFileSystem(), base, mod);
    // The streamed message is evaluated only when the check fails, so error() is not asked of a
    // successful result.
    EXPECT_TRUE(patch.ok()) << ErrorMessage(patch.error());
    return patch.ok() ? *patch : Patch{};
}

// Success here does not mean that the database was written: conflicts and refused cars come back
// inside a successful outcome, so callers look at written, conflicts and refusals. A failed call
// is reported and gives an empty outcome, which lets the test go on without touching a missing
// value.
PatchOutcome Apply(const std::filesystem::path& database, const Patch& patch, bool prefer = false,
                   FileSystem& fs = DefaultFileSystem())
{
    PatchOptions options;
    options.patchName = "mod.tavopatch";
    options.preferPatch = prefer;
    Result<PatchOutcome> applied = ApplyPatch(fs, database, patch, options);
    EXPECT_TRUE(applied.ok()) << ErrorMessage(applied.error());
    return applied.ok() ? *applied : PatchOutcome{};
}

// Packs the value into its four bytes, the form in which a patch keeps a field before and after.
RawField Single(float value)
{
    Bytes bytes(4);
    PutFloat(bytes, 0, value);
    return MakeRawField(bytes);
}

// The page shows 7 digits: 1234,568 for both values, one step of a Single apart.
const float FineWeightOfBase = 1234.5678f;
// Between 1024 and 2048 neighbouring floats lie 2^-13 apart, about 0.00012, which is too little to
// change the third decimal.
const float FineWeight = std::nextafter(FineWeightOfBase, 2000.0f);

TEST(MakePatch, ListsEveryFieldWhoseBytesTheModChangedAlsoWhereThePageShowsNoChange)
{
    // The edit helpers count cars and characteristics from 0 but rows from 1: 0, 0, 1 is the first
    // row of the first car, which the patch lists as index 0.
    const Specs original = Edited(OriginalCars(), [](Specs& c) { SetSingle(c, 0, 0, 1, FineWeightOfBase); });
    ModFiles files(original, [](Specs& c) {
        SetSingle(c, 0, 0, 1, FineWeight);
        SetText(c, 1, 1, 80, "гудок.wav");
    }, nullptr);
    const Patch patch = Make(files.base, files.a);
    EXPECT_EQ(patch.base, PathToUtf8(files.base));
    EXPECT_EQ(patch.mod, PathToUtf8(files.a));
    ASSERT_EQ(patch.cars.size(), 2u);
    EXPECT_EQ(patch.cars[0].name, "CAR_A");
    EXPECT_EQ(patch.cars[0].characteristics, 1);
    EXPECT_EQ(patch.cars[1].position, 1u);
    EXPECT_EQ(patch.cars[1].characteristics, 2);
    // Filled only for a name that several cars share; CAR_B occurs once.
    EXPECT_TRUE(patch.cars[1].sameName.empty());
    ASSERT_EQ(patch.fields.size(), 2u);
    const PatchField& weight = patch.fields[0];
    EXPECT_EQ(weight.car, 0u);
    EXPECT_EQ(weight.index, 0);
    EXPECT_EQ(weight.before, Single(FineWeightOfBase));
    EXPECT_EQ(weight.after, Single(FineWeight));
    EXPECT_EQ(ShownFieldText(0, weight.before), "1234,568");
    EXPECT_EQ(ShownFieldText(0, weight.after), "1234,568");
    const PatchField& horn = patch.fields[1];
    EXPECT_EQ(horn.car, 1u);
    EXPECT_EQ(horn.choice, CharacteristicChoice::Second);
    // Row 80 in the edit, hence index 79.
    EXPECT_EQ(horn.index, 79);
    EXPECT_EQ(ShownFieldText(79, horn.after), "гудок.wav");
    // A text field travels at its full length, not just the characters of the new name.
    EXPECT_EQ(horn.after.length, TextFieldLength);

    // Applied to its original, the patch gives the mod's bytes.
    const PatchOutcome applied = Apply(files.base, patch);
    EXPECT_TRUE(applied.written);
    EXPECT_EQ(applied.changes.size(), 2u);
    EXPECT_EQ(ReadFileBytes(files.base), ReadFileBytes(files.a));
}

TEST(MakePatch, CarriesAnAddedSecondCharacteristicAndAnAddedCarAsTheirBytes)
{
    const CarSpec added = MakeCar("NEW_CAR", 2, RecordLength + 7, 70);
    // The order matters: the second characteristic is added while CAR_C still has index 2. Once
    // NEW_CAR is inserted at 1, index 2 would be CAR_B.
    ModFiles files(OriginalCars(), Both([](Specs& c) { AddSecond(c, 2, 50); }, [&](Specs& c) { AddCar(c, 1, added); }),
                   nullptr);
    const Patch patch = Make(files.base, files.a);
    EXPECT_TRUE(patch.fields.empty());
    ASSERT_EQ(patch.seconds.size(), 1u);
    // The number stored with an addition is an index into patch.cars, not a position in the
    // database.
    const PatchCar& carC = patch.cars[patch.seconds[0].car];
    EXPECT_EQ(carC.name, "CAR_C");
    EXPECT_EQ(carC.characteristics, 1);
    EXPECT_EQ(patch.seconds[0].block, MakeBlock(RecordLength + 19, 50));
    // The patch keeps only the record of the first characteristic, so the expected block is cut to
    // RecordLength.
    EXPECT_TRUE(std::ranges::equal(patch.seconds[0].baseFirst.bytes,
                                   std::span(OriginalCars()[2].blocks[0]).first(RecordLength)));
    ASSERT_EQ(patch.addedCars.size(), 1u);
    const PatchAddedCar& car = patch.addedCars[0];
    EXPECT_EQ(car.position, 1u);
    EXPECT_EQ(car.name, "NEW_CAR");
    // The car that the new one follows; it may be absent, so it is checked before the next line
    // dereferences it.
    ASSERT_TRUE(car.after.has_value());
    EXPECT_EQ(patch.cars[*car.after].name, "CAR_A");
    const Bytes mod = ReadFileBytes(files.a);
    // Repeats the mod's edits in the same order, because the offset of the added car depends on
    // the cars before it.
    const std::vector<CarSpec> modCars = Edited(OriginalCars(), [&](Specs& c) {
        AddSecond(c, 2, 50);
        AddCar(c, 1, added);
    });
    const std::size_t body = BodyOffsetOf(modCars, 1);
    // The four bytes before a car's body hold its length, so the entry is expected to be exactly
    // that many bytes from the body on.
    EXPECT_EQ(car.entry, Bytes(mod.begin() + static_cast<std::ptrdiff_t>(body),
                               mod.begin() + static_cast<std::ptrdiff_t>(body + GetInt32(mod, body - 4))));

    EXPECT_TRUE(Apply(files.base, patch).written);
    EXPECT_EQ(ReadFileBytes(files.base), mod);
}

// A car a mod adds whose entry no command could read: a merge, the making of
// a patch and the applying of a patch with that car all refuse it, naming it,
// and write nothing.
struct DamagedCarCase {
    const char* name;
    std::function<void(CarSpec&)> damage;
    Problem problem;
};

void PrintTo(const DamagedCarCase& c, std::ostream* out)
{
    *out << c.name;
}

Bytes SizeField(std::int32_t size)
{
    Bytes field(4);
    PutInt32(field, 0, size);
    return field;
}

// The car's size field and record replaced by `size` and a record's bytes, the entry as long as before.
void BlockSized(CarSpec& car, std::int32_t size)
{
    car.extra = SizeField(size);
    car.extra.insert(car.extra.end(), car.blocks[0].begin(), car.blocks[0].end());
    car.blocks.clear();
}

class DamagedAddedCarTest : public ::testing::TestWithParam<DamagedCarCase> {
protected:
    CarSpec Damaged() const
    {
        CarSpec car = MakeCar("BAD_CAR", 1, RecordLength, 70);
        GetParam().damage(car);
        return car;
    }

    void ExpectRefusal(const Result<auto>& result, const std::string& file) const
    {
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().problem, GetParam().problem) << ErrorMessage(result.error());
        EXPECT_EQ(result.error().file, file);
        ASSERT_TRUE(result.error().car.has_value());
        EXPECT_EQ(result.error().car->name, "BAD_CAR");
    }
};

TEST_P(DamagedAddedCarTest, IsRefusedByTheMergeThePatchAndItsApplying)
{
    const CarSpec bad = Damaged();
    ModFiles files(OriginalCars(), [&](Specs& c) { AddCar(c, 1, bad); }, [](Specs& c) { SetSingle(c, 0, 0, 1, 9.0f); });
    MergeRequest request;
    request.files = {files.base, files.a, files.b};
    request.out = files.out;
    ExpectRefusal(MergeMods(DefaultFileSystem(), request), PathToUtf8(files.a));
    EXPECT_FALSE(std::filesystem::exists(files.out));
    ExpectRefusal(MakePatch(DefaultFileSystem(), files.base, files.a), PathToUtf8(files.a));

    // A patch document can hold any bytes: one made from a sound car, then damaged.
    ModFiles sound(OriginalCars(), [](Specs& c) { AddCar(c, 1, MakeCar("BAD_CAR", 1, RecordLength, 70)); }, nullptr);
    Patch patch = Make(sound.base, sound.a);
    ASSERT_EQ(patch.addedCars.size(), 1u);
    const Bytes entry = BuildDatabase({bad});
    patch.addedCars[0].entry.assign(entry.begin() + 12, entry.end());
    const Bytes before = ReadFileBytes(sound.b);
    PatchOptions options;
    options.patchName = "mod.tavopatch";
    ExpectRefusal(ApplyPatch(DefaultFileSystem(), sound.b, patch, options), "mod.tavopatch");
    EXPECT_EQ(ReadFileBytes(sound.b), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedAddedCarTest,
    ::testing::Values(
        DamagedCarCase{"AFortyByteEntryWithoutABlock",
                       [](CarSpec& c) {
                           c.blocks.clear();
                           c.extra = SizeField(static_cast<std::int32_t>(RecordLength));
                       },
                       Problem::BlockPastEntry},
        DamagedCarCase{"TypeSeven", [](CarSpec& c) { c.typeField = 7; }, Problem::UnsupportedCarType},
        DamagedCarCase{"BlockSizeMinusOne", [](CarSpec& c) { BlockSized(c, -1); }, Problem::BlockShorterThanRecord},
        DamagedCarCase{"BlockSizeOfTheLargestInt32", [](CarSpec& c) { BlockSized(c, 0x7FFFFFFF); },
                       Problem::BlockPastEntry},
        DamagedCarCase{"TypeTwoWithOneBlock", [](CarSpec& c) { c.typeField = 2; }, Problem::SizeFieldPastEntry}),
    [](const auto& info) { return std::string(info.param.name); });

// Cars that share a name carry the positions of all of them, so that each is
// found in another file as it would be among all the cars of the original.
TEST(MakePatch, NamesEveryCarOfARepeatedName)
{
    // TAXI and taxi differ only in case and still count as one name.
    const Specs original{MakeCar("TAXI", 1, RecordLength, 1), MakeCar("POLICE", 1, RecordLength, 2),
                         MakeCar("taxi", 1, RecordLength, 3)};
    ModFiles files(original, [](Specs& c) { SetSingle(c, 2, 0, 1, 5.0f); }, nullptr);
    // The mod moved the police car in front: the second taxi is still the second taxi.
    Specs moved{original[1], original[0], original[2]};
    SetSingle(moved, 2, 0, 1, 5.0f);
    // Replaces the mod that ModFiles wrote; the original in files.base stays as it is.
    WriteFileBytes(files.a, DatabaseOf(moved));
    const Patch patch = Make(files.base, files.a);
    ASSERT_EQ(patch.cars.size(), 1u);
    EXPECT_EQ(patch.cars[0].position, 2u);
    EXPECT_EQ(patch.cars[0].name, "taxi");
    // Positions in the original, the car's own position 2 included.
    EXPECT_EQ(patch.cars[0].sameName, (std::vector<std::size_t>{0, 2}));
    ASSERT_EQ(patch.fields.size(), 1u);
    EXPECT_EQ(patch.fields[0].after, Single(5.0f));

    // In a file with one more car in front, the rule finds the first taxi at its
    // place by its name, and the second one as the next car of that name.
    Specs longer = original;
    // The order becomes TRUCK, TAXI, POLICE, taxi. Position 2 from the patch now holds POLICE, so
    // the position alone would pick the wrong car; the change has to land at index 3.
    AddCar(longer, 0, MakeCar("TRUCK", 1, RecordLength, 4));
    WriteFileBytes(files.b, DatabaseOf(longer));
    EXPECT_TRUE(Apply(files.b, patch).written);
    SetSingle(longer, 3, 0, 1, 5.0f);
    EXPECT_EQ(ReadFileBytes(files.b), DatabaseOf(longer));
}

TEST(MakePatch, RefusesAModThatChangesACarsTypeOtherwise)
{
    // The type and the number of blocks go down together, so the mod is a consistent file and only
    // the change of type is left to refuse.
    ModFiles files(OriginalCars(), [](Specs& c) { c[1].typeField = 1; c[1].blocks.pop_back(); }, nullptr);
    const Result<Patch> patch = MakePatch(DefaultFileSystem(), files.base, files.a);
    ASSERT_FALSE(patch.ok());
    EXPECT_EQ(patch.error().problem, Problem::ModChangesCarType);
    // The error carries the mod's type as limit and the original's as size.
    EXPECT_EQ(patch.error().size, 2);
    EXPECT_EQ(patch.error().limit, 1);
    EXPECT_EQ(ErrorMessage(patch.error()),
              "В моде «" + PathToUtf8(files.a) + "» у машины № 2 «CAR_B» тип 1, а в «" + PathToUtf8(files.base) +
                  "» — тип 2; из изменений типа переносится только добавление второй характеристики (тип 1 → 2).");
}

// ---- Applying

const Edit WeightOfA = [](Specs& c) { SetSingle(c, 0, 0, 1, 1500.0f); };
// The second characteristic of the second car; row 22 appears as index 21 in the changes.
const Edit GearOfB = [](Specs& c) { SetSingle(c, 1, 1, 22, 2.5f); };

// An hour back, so that a rewrite would show in the file's time.
void AgeFile(const std::filesystem::path& path)
{
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::hours(1));
}

TEST(ApplyPatch, WritesTheNewBytesWhereTheDatabaseHoldsTheOldOnes)
{
    // The database has a change of its own in a field the mod leaves alone. It must survive and
    // cause no conflict.
    ModFiles files(OriginalCars(), Both(WeightOfA, GearOfB), [](Specs& c) { SetSingle(c, 2, 0, 5, 9.0f); });
    const PatchOutcome applied = Apply(files.b, Make(files.base, files.a));
    EXPECT_TRUE(applied.written);
    EXPECT_TRUE(applied.conflicts.empty());
    ASSERT_EQ(applied.changes.size(), 2u);
    const PatchChange& weight = applied.changes[0];
    EXPECT_EQ(weight.kind, ItemKind::Field);
    EXPECT_EQ(weight.car.name, "CAR_A");
    EXPECT_EQ(weight.after.text, "1500");
    // Nothing had to be settled, since the database still held the original value; compare the
    // preferred conflict below.
    EXPECT_FALSE(weight.decided);
    EXPECT_EQ(applied.changes[1].choice, CharacteristicChoice::Second);
    EXPECT_EQ(applied.changes[1].index, 21);
    EXPECT_EQ(ReadFileBytes(files.b),
              DatabaseOf(Edited(OriginalCars(), [](Specs& c) {
                  WeightOfA(c);
                  GearOfB(c);
                  SetSingle(c, 2, 0, 5, 9.0f);
              })));
}

TEST(ApplyPatch, ADatabaseThatHoldsThePatchAlreadyIsNotRewritten)
{
    ModFiles files(OriginalCars(), Both(WeightOfA, [](Specs& c) { AddSecond(c, 0, 50); }), nullptr);
    const Patch patch = Make(files.base, files.a);
    AgeFile(files.a);
    const auto time = std::filesystem::last_write_time(files.a);
    const PatchOutcome applied = Apply(files.a, patch);
    EXPECT_FALSE(applied.written);
    EXPECT_TRUE(applied.changes.empty());
    // One changed field and one added second characteristic, both found in place.
    EXPECT_EQ(applied.already, 2u);
    EXPECT_EQ(std::filesystem::last_write_time(files.a), time);
}

struct ConflictCase : tavo::testing::NamedCase {
    bool prefer;
};

class ApplyConflictTest : public ::testing::TestWithParam<ConflictCase> {};

TEST_P(ApplyConflictTest, ListsTheThreeValuesAndWritesOnlyWhenThePatchIsPreferred)
{
    const bool prefer = GetParam().prefer;
    // One field now has three values: the original's, 1500 in the patch and 1600 in the database.
    // The gear of CAR_B has no conflict.
    ModFiles files(OriginalCars(), Both(WeightOfA, GearOfB), [](Specs& c) { SetSingle(c, 0, 0, 1, 1600.0f); });
    const Bytes before = ReadFileBytes(files.b);
    const PatchOutcome applied = Apply(files.b, Make(files.base, files.a), prefer);
    ASSERT_EQ(applied.conflicts.size(), 1u);
    const Conflict& conflict = applied.conflicts[0];
    EXPECT_EQ(conflict.kind, ItemKind::Field);
    EXPECT_EQ(conflict.car.name, "CAR_A");
    EXPECT_EQ(conflict.index, 0);
    EXPECT_EQ(conflict.base.text, ShownFieldText(0, RawFieldOf(RecordOf(OriginalCars()[0].blocks[0]), 0)));
    EXPECT_EQ(conflict.a.text, "1500");
    EXPECT_EQ(conflict.b.text, "1600");
    // The conflict is listed in both cases; preferring the patch only settles it.
    EXPECT_EQ(applied.Undecided(), prefer ? 0u : 1u);
    EXPECT_EQ(applied.written, prefer);
    if (!prefer) {
        // The gear change had no conflict, yet it is held back too: one undecided conflict stops
        // the whole write.
        EXPECT_EQ(ReadFileBytes(files.b), before);
        return;
    }
    // Side A is the patch, side B the database.
    EXPECT_EQ(conflict.taken, MergeSide::A);
    ASSERT_EQ(applied.changes.size(), 2u);
    EXPECT_TRUE(applied.changes[0].decided);
    EXPECT_EQ(applied.changes[0].before.text, "1600");
    EXPECT_EQ(ReadFileBytes(files.b), DatabaseOf(Edited(OriginalCars(), Both(WeightOfA, GearOfB))));
}

INSTANTIATE_TEST_SUITE_P(Cases, ApplyConflictTest,
                         ::testing::Values(ConflictCase{"Refused", false}, ConflictCase{"PreferringThePatch", true}),
                         tavo::testing::CaseName{});

TEST(ApplyPatch, RefusesAPatchOfACarTheDatabaseLacks)
{
    ModFiles files(OriginalCars(), Both(WeightOfA, GearOfB), nullptr);
    const Patch patch = Make(files.base, files.a);
    Specs other = OriginalCars();
    // CAR_B is now found neither at its position nor by name, while CAR_A still matches.
    other[1].name = "VOLGA";
    WriteFileBytes(files.b, DatabaseOf(other));
    const PatchOutcome applied = Apply(files.b, patch);
    EXPECT_FALSE(applied.written);
    ASSERT_EQ(applied.refusals.size(), 1u);
    const Error& refusal = applied.refusals[0];
    EXPECT_EQ(refusal.problem, Problem::PatchCarMissing);
    EXPECT_EQ(refusal.file, PathToUtf8(files.b));
    // The name that Apply sets in the options, used only to tell the user which patch is meant.
    EXPECT_EQ(refusal.otherFile, "mod.tavopatch");
    EXPECT_EQ(ErrorMessage(refusal), "В файле «" + PathToUtf8(files.b) +
                                         "» нет машины № 2 «CAR_B» из патча «mod.tavopatch»: её нет ни на том же "
                                         "месте, ни под тем же именем.");
    // The weight of CAR_A could have been changed, but a refused car keeps the whole patch out.
    EXPECT_EQ(ReadFileBytes(files.b), DatabaseOf(other));
}

TEST(ApplyPatch, AFailureAtAnyOperationLeavesTheDatabaseAsItWas)
{
    using Mode = FaultInjectingFileSystem::Mode;
    // Covers a changed field, an added second characteristic and an added car in one write.
    const Edit mod = Both(WeightOfA, Both([](Specs& c) { AddSecond(c, 0, 50); },
                                          [](Specs& c) { AddCar(c, 3, MakeCar("NEW_CAR", 1, RecordLength, 70)); }));
    std::uint64_t operations = 0;
    {
        ModFiles files(OriginalCars(), mod, nullptr);
        FaultInjectingFileSystem counting(DefaultFileSystem());
        // A run without faults counts the operations. Make uses the default file system, so only
        // those of ApplyPatch are counted.
        ASSERT_TRUE(Apply(files.b, Make(files.base, files.a), false, counting).written);
        operations = counting.OperationCount();
    }
    // Without this, a count near zero would let the loops below pass while testing almost nothing.
    ASSERT_GT(operations, 5u);
    // With Once a cleanup after the fault can still work; with FromThenOn it fails as well, and
    // even then no extra file name may stay.
    for (const Mode mode : {Mode::Once, Mode::FromThenOn}) {
        // Leaves out the last operation: with 10 counted, k runs from 1 to 9. The backup test in
        // rewrite_backup_test.cpp accepts that a failure of the last one comes with the new
        // content already in place.
        for (std::uint64_t k = 1; k < operations; ++k) {
            SCOPED_TRACE("operation " + std::to_string(k) + " of " + std::to_string(operations));
            // Fresh files in each round, so that one failure cannot affect the next.
            ModFiles files(OriginalCars(), mod, nullptr);
            const Patch patch = Make(files.base, files.a);
            FaultInjectingFileSystem fs(DefaultFileSystem(), k, mode);
            const Result<PatchOutcome> applied = ApplyPatch(fs, files.b, patch, PatchOptions{});
            ASSERT_FALSE(applied.ok());
            EXPECT_EQ(ReadFileBytes(files.b), DatabaseOf(OriginalCars()));
            EXPECT_EQ(files.dir.FileNames(), (std::vector<std::string>{"a.bin", "b.bin", "original.bin"}));
        }
    }
}

} // namespace
} // namespace tavo
