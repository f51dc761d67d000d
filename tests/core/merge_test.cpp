// SPDX-License-Identifier: GPL-3.0-or-later
// The three-way merge of two mods, and its agreement with a patch of one mod
// applied to the other.
#include "core/mods/merge.h"

#include "core/messages/error_message.h"
#include "core/mods/patch.h"
#include "core/mods/patch_apply.h"
#include "core/text/number_text.h"
#include "tests/core/mod_fixture.h"
#include "tests/support/case_name.h"
#include "tests/support/fault_injection.h"

#include <gtest/gtest.h>

namespace tavo {
namespace {

using namespace tavo::testing;

struct MergeCase : tavo::testing::NamedCase {
    // A null Edit leaves the cars as they are: as b it makes mod B equal to the original, as
    // expected it stands for the original itself. In a case with an undecided conflict expected is
    // not read, since nothing is written.
    Edit a;
    Edit b;
    std::size_t conflicts = 0;
    std::optional<MergeSide> prefer;
    Edit expected;  // the original edited as the merge should write it
    MergeCounts counts;
};

// The same three comparisons run for A, B and both; side is added to a failure to tell which of
// them went wrong.
void ExpectCounts(const MergeItemCounts& found, const MergeItemCounts& expected, const char* side)
{
    EXPECT_EQ(found.fields, expected.fields) << side;
    EXPECT_EQ(found.secondCharacteristics, expected.secondCharacteristics) << side;
    EXPECT_EQ(found.cars, expected.cars) << side;
}

void ExpectCounts(const MergeCounts& found, const MergeCounts& expected)
{
    ExpectCounts(found.a, expected.a, "from A");
    ExpectCounts(found.b, expected.b, "from B");
    ExpectCounts(found.both, expected.both, "from both");
    EXPECT_EQ(found.decided, expected.decided);
}

// The order in files carries meaning: the original first, then mod A, then mod B. Swapping the
// last two would swap the counts and the meaning of a preference.
MergeRequest Request(const ModFiles& files, std::optional<MergeSide> prefer = std::nullopt)
{
    MergeRequest request;
    request.files = {files.base, files.a, files.b};
    request.out = files.out;
    request.prefer = prefer;
    return request;
}

// Uses EXPECT because ASSERT needs a function that returns void. After a failure the caller gets
// an empty outcome, so a test must assert the number of conflicts before it indexes them.
MergeOutcome Merge(const MergeRequest& request, FileSystem& fs = DefaultFileSystem())
{
    Result<MergeOutcome> merged = MergeMods(fs, request);
    EXPECT_TRUE(merged.ok()) << ErrorMessage(merged.error());
    return merged.ok() ? *merged : MergeOutcome{};
}

// The arguments run fields, second characteristics, cars: Items(0, 1, 1) means one second
// characteristic and one car, but no single field.
MergeItemCounts Items(std::size_t fields, std::size_t seconds = 0, std::size_t cars = 0)
{
    MergeItemCounts items;
    items.fields = fields;
    items.secondCharacteristics = seconds;
    items.cars = cars;
    return items;
}

// Items both mods changed alike belong in both and not in a or b. decided counts the conflicts
// settled by a preference or a choice.
MergeCounts Counts(MergeItemCounts a, MergeItemCounts b = {}, MergeItemCounts both = {}, std::size_t decided = 0)
{
    return MergeCounts{a, b, both, decided};
}

// Edits the cases combine.
const Edit WeightA = [](Specs& c) { SetSingle(c, 0, 0, 1, 1500.0f); };
// Writes the same field as WeightA with another value, which makes the pair the simplest conflict.
// The arguments are car, block and row; cars and blocks count from 0, rows from 1.
const Edit WeightB = [](Specs& c) { SetSingle(c, 0, 0, 1, 1600.0f); };
const Edit SecondGearOfB = [](Specs& c) { SetSingle(c, 1, 1, 22, 2.75f); };
const Edit GlassOfC = [](Specs& c) { SetText(c, 2, 0, 75, "стекло2.bmp"); };
// Gives car 0 a second block, which it lacks in the original. SecondOfB does the same to the same
// car with other filling, so the two conflict.
const Edit SecondOfA = [](Specs& c) { AddSecond(c, 0, 50); };
const Edit SecondOfB = [](Specs& c) { AddSecond(c, 0, 60); };
// The original has three cars, so position 3 is behind the last one.
const Edit NewCarAtTheEnd = [](Specs& c) { AddCar(c, 3, MakeCar("NEW_CAR", 1, RecordLength, 70)); };
// The name differs from NEW_CAR only in letter case and so counts as the same name; the different
// filling is what makes the pair a conflict.
const Edit OtherNewCarAtTheEnd = [](Specs& c) { AddCar(c, 3, MakeCar("new_car", 1, RecordLength, 71)); };
const Edit TruckBehindA = [](Specs& c) { AddCar(c, 1, MakeCar("TRUCK", 2, RecordLength, 80)); };
// Goes to the same place as TruckBehindA. Both applies its first edit first, so Both(TruckBehindA,
// BusBehindA) puts the truck at 1 and then the bus at 1, which moves the truck to 2: CAR_A, BUS,
// TRUCK.
const Edit BusBehindA = [](Specs& c) { AddCar(c, 1, MakeCar("BUS", 1, RecordLength, 90)); };

class MergeTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeTest, TakesEachItemFromTheModThatChangedIt)
{
    const MergeCase& c = GetParam();
    ModFiles files(OriginalCars(), c.a, c.b);
    const MergeOutcome merged = Merge(Request(files, c.prefer));
    EXPECT_EQ(merged.conflicts.size(), c.conflicts);
    ExpectCounts(merged.counts, c.counts);
    // One undecided conflict holds back the whole file, even when other items could be merged. The
    // folder listing also shows that no temporary file stays behind.
    if (c.conflicts > 0 && !c.prefer) {
        EXPECT_FALSE(merged.written);
        EXPECT_EQ(merged.Undecided(), c.conflicts);
        EXPECT_EQ(files.dir.FileNames(), (std::vector<std::string>{"a.bin", "b.bin", "original.bin"}));
        return;
    }
    EXPECT_TRUE(merged.written);
    EXPECT_EQ(merged.Undecided(), 0u);
    EXPECT_EQ(ReadFileBytes(files.out), DatabaseOf(Edited(OriginalCars(), c.expected)));
    EXPECT_EQ(files.dir.FileNames(), (std::vector<std::string>{"a.bin", "b.bin", "original.bin", "out.bin"}));
}

// A patch made from A and applied to B finds the same conflicts, and where
// there are none, or A is preferred, writes the bytes of the merge.
TEST_P(MergeTest, AgreesWithThePatchOfAAppliedToB)
{
    const MergeCase& c = GetParam();
    // Applying a patch knows only two sides, the patch and the database. Preferring B or the
    // original has no counterpart there, so those cases are skipped.
    if (c.prefer && c.prefer != MergeSide::A)
        GTEST_SKIP() << "a patch can only be preferred to the database";
    ModFiles files(OriginalCars(), c.a, c.b);
    Result<Patch> patch = MakePatch(DefaultFileSystem(), files.base, files.a);
    ASSERT_TRUE(patch.ok()) << ErrorMessage(patch.error());
    PatchOptions options;
    // Only A can be the preferred side at this point, so having a preference at all means
    // preferring the patch.
    options.preferPatch = c.prefer.has_value();
    Result<PatchOutcome> applied = ApplyPatch(DefaultFileSystem(), files.b, *patch, options);
    ASSERT_TRUE(applied.ok()) << ErrorMessage(applied.error());
    EXPECT_EQ(applied->conflicts.size(), c.conflicts);
    EXPECT_TRUE(applied->refusals.empty());
    // The patch is applied to B's file in place. With an undecided conflict B must therefore keep
    // its own bytes, while the merge writes no file at all.
    const Bytes expected = c.conflicts > 0 && !c.prefer ? DatabaseOf(Edited(OriginalCars(), c.b))
                                                        : DatabaseOf(Edited(OriginalCars(), c.expected));
    EXPECT_EQ(ReadFileBytes(files.b), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MergeTest,
    ::testing::Values(
        MergeCase{"OneFieldInEachMod", WeightA, SecondGearOfB, 0, {}, Both(WeightA, SecondGearOfB),
                  Counts(Items(1), Items(1))},
        MergeCase{"ATextField", GlassOfC, nullptr, 0, {}, GlassOfC, Counts(Items(1))},
        MergeCase{"TheSameChangeInBoth", WeightA, WeightA, 0, {}, WeightA, Counts({}, {}, Items(1))},
        MergeCase{"DifferentChangesConflict", WeightA, WeightB, 1, {}, nullptr, {}},
        MergeCase{"AConflictPreferringA", Both(WeightA, GlassOfC), Both(WeightB, SecondGearOfB), 1, MergeSide::A,
                  Both(Both(WeightA, GlassOfC), SecondGearOfB), Counts(Items(2), Items(1), {}, 1)},
        MergeCase{"AConflictPreferringB", WeightA, WeightB, 1, MergeSide::B, WeightB,
                  Counts({}, Items(1), {}, 1)},
        MergeCase{"AConflictPreferringTheOriginal", WeightA, WeightB, 1, MergeSide::Base, nullptr, Counts({}, {}, {}, 1)},
        MergeCase{"ASecondCharacteristicOfOneMod", SecondOfA, SecondGearOfB, 0, {}, Both(SecondOfA, SecondGearOfB),
                  Counts(Items(0, 1), Items(1))},
        MergeCase{"TheSameSecondCharacteristicInBoth", SecondOfA, SecondOfA, 0, {}, SecondOfA,
                  Counts({}, {}, Items(0, 1))},
        MergeCase{"DifferentSecondCharacteristicsConflict", SecondOfA, SecondOfB, 1, {}, nullptr, {}},
        MergeCase{"DifferentSecondCharacteristicsPreferringA", SecondOfA, SecondOfB, 1, MergeSide::A, SecondOfA,
                  Counts(Items(0, 1), {}, {}, 1)},
        // A car whose second characteristic is in conflict is one item: the
        // side taken gives its whole car, the original the original's.
        MergeCase{"ASecondCharacteristicWhereTheOtherChangedValues", SecondOfA, WeightB, 1, {}, nullptr, {}},
        MergeCase{"ASecondCharacteristicWhereTheOtherChangedValuesPreferringA", SecondOfA, WeightB, 1, MergeSide::A,
                  SecondOfA, Counts(Items(0, 1), {}, {}, 1)},
        MergeCase{"ASecondCharacteristicWhereTheOtherChangedValuesPreferringB", SecondOfA, WeightB, 1, MergeSide::B,
                  WeightB, Counts({}, Items(1), {}, 1)},
        MergeCase{"ValuesChangedWhereTheOtherAddedASecondCharacteristic", WeightA, SecondOfB, 1, {}, nullptr, {}},
        MergeCase{"ValuesChangedWhereTheOtherAddedASecondCharacteristicPreferringB", Both(WeightA, GlassOfC),
                  Both(SecondOfB, SecondGearOfB), 1, MergeSide::B, Both(Both(SecondOfB, SecondGearOfB), GlassOfC),
                  Counts(Items(1), Items(1, 1), {}, 1)},
        MergeCase{"ValuesChangedWhereTheOtherAddedASecondCharacteristicPreferringTheOriginal", WeightA, SecondOfB, 1,
                  MergeSide::Base, nullptr, Counts({}, {}, {}, 1)},
        MergeCase{"DifferentSecondCharacteristicsAndValuesPreferringB", Both(SecondOfA, WeightA), SecondOfB, 1,
                  MergeSide::B, SecondOfB, Counts({}, Items(0, 1), {}, 1)},
        MergeCase{"ValuesChangedWhereTheOtherAddedASecondCharacteristicPreferringA", WeightA, SecondOfB, 1, MergeSide::A,
                  WeightA, Counts(Items(1), {}, {}, 1)},
        MergeCase{"ACarAddedByEach", NewCarAtTheEnd, TruckBehindA, 0, {}, Both(NewCarAtTheEnd, TruckBehindA),
                  Counts(Items(0, 0, 1), Items(0, 0, 1))},
        MergeCase{"TwoCarsBehindOneCarAsOfAThenOfB", BusBehindA, TruckBehindA, 0, {}, Both(TruckBehindA, BusBehindA),
                  Counts(Items(0, 0, 1), Items(0, 0, 1))},
        MergeCase{"TheSameCarAddedByBoth", NewCarAtTheEnd, NewCarAtTheEnd, 0, {}, NewCarAtTheEnd,
                  Counts({}, {}, Items(0, 0, 1))},
        MergeCase{"CarsOfOneNameAddedDifferentlyConflict", NewCarAtTheEnd, OtherNewCarAtTheEnd, 1, {}, nullptr, {}},
        MergeCase{"CarsOfOneNameAddedDifferentlyPreferringA", NewCarAtTheEnd, OtherNewCarAtTheEnd, 1, MergeSide::A,
                  NewCarAtTheEnd, Counts(Items(0, 0, 1), {}, {}, 1)},
        MergeCase{"ValuesOfAnAddedSecondCharacteristicAndACar", Both(SecondOfA, NewCarAtTheEnd), TruckBehindA, 0, {},
                  Both(Both(SecondOfA, NewCarAtTheEnd), TruckBehindA),
                  Counts(Items(0, 1, 1), Items(0, 0, 1))}), tavo::testing::CaseName{});

TEST(Merge, ListsAConflictWithItsThreeVersions)
{
    ModFiles files(OriginalCars(), WeightA, WeightB);
    const MergeOutcome merged = Merge(Request(files));
    ASSERT_EQ(merged.conflicts.size(), 1u);
    const Conflict& conflict = merged.conflicts[0];
    EXPECT_EQ(conflict.kind, ItemKind::Field);
    EXPECT_EQ(conflict.car.position, 0u);
    EXPECT_EQ(conflict.car.name, "CAR_A");
    EXPECT_EQ(conflict.choice, CharacteristicChoice::First);
    // The index counts rows from 0, so row 1 of the edit is index 0.
    EXPECT_EQ(conflict.index, 0);
    const Bytes block = OriginalCars()[0].blocks[0];
    // The original's value is computed from its block rather than written out, so the test does
    // not depend on the fixture's filling.
    EXPECT_EQ(conflict.base.text, FormatSingle(GetFloat(block, Parameter(0).offset)));
    EXPECT_EQ(conflict.a.text, "1500");
    EXPECT_EQ(conflict.b.text, "1600");
    EXPECT_EQ(conflict.b.field.length, 4);
    // With no preference and no choice the conflict is listed but no side is taken.
    EXPECT_FALSE(conflict.taken.has_value());
}

// The window's way: a dry run lists the conflicts, a second run gives each its choice.
TEST(Merge, ADryRunListsTheConflictsAndASecondRunTakesAChoicePerConflict)
{
    const Edit a = Both(WeightA, [](Specs& c) { SetSingle(c, 1, 0, 2, 10.0f); });
    const Edit b = Both(WeightB, [](Specs& c) { SetSingle(c, 1, 0, 2, 20.0f); });
    ModFiles files(OriginalCars(), a, b);
    MergeRequest request = Request(files);
    request.dryRun = true;
    request.out.clear();  // the window asks for the file to write later
    // A dry run succeeds with an empty output path; the path is needed only once a file is to be
    // written.
    const MergeOutcome dry = Merge(request);
    ASSERT_EQ(dry.conflicts.size(), 2u);
    EXPECT_FALSE(dry.written);
    EXPECT_EQ(files.dir.FileNames(), (std::vector<std::string>{"a.bin", "b.bin", "original.bin"}));

    request.dryRun = false;
    request.out = files.out;
    // The keys from the dry run find the same conflicts again in the second run, because the three
    // input files have not changed in between. The weight goes to B and the other field back to
    // the original, so the result equals the original with WeightB alone.
    request.choices = {{dry.conflicts[0].key(), MergeSide::B}, {dry.conflicts[1].key(), MergeSide::Base}};
    const MergeOutcome merged = Merge(request);
    EXPECT_TRUE(merged.written);
    EXPECT_EQ(merged.counts.decided, 2u);
    EXPECT_EQ(merged.conflicts[0].taken, MergeSide::B);
    EXPECT_EQ(merged.conflicts[1].taken, MergeSide::Base);
    EXPECT_EQ(ReadFileBytes(files.out), DatabaseOf(Edited(OriginalCars(), WeightB)));
}

TEST(Merge, AChoiceGoesBeforeThePreference)
{
    ModFiles files(OriginalCars(), Both(WeightA, [](Specs& c) { SetSingle(c, 2, 0, 3, 3.0f); }),
                   Both(WeightB, [](Specs& c) { SetSingle(c, 2, 0, 3, 4.0f); }));
    MergeRequest request = Request(files, MergeSide::A);
    request.choices = {{ConflictKey{ItemKind::Field, {2, CharacteristicChoice::First, 2}}, MergeSide::B}};
    const MergeOutcome merged = Merge(request);
    EXPECT_TRUE(merged.written);
    EXPECT_EQ(ReadFileBytes(files.out),
              DatabaseOf(Edited(OriginalCars(), Both(WeightA, [](Specs& c) { SetSingle(c, 2, 0, 3, 4.0f); }))));
}

// The header, the bytes of a record that no row covers, the rest of a block
// behind its record, the trailer and a name's letter case are the original's.
TEST(Merge, KeepsEveryByteOfTheOriginalOutsideTheFieldsItTakes)
{
    ModFiles files(OriginalCars(), WeightA, nullptr);
    Bytes a = ReadFileBytes(files.a);
    const Specs cars = OriginalCars();
    // Marks the bytes of a record that belong to some row; the first one left unmarked can be
    // changed without changing a field. The test needs at least one such byte, or the offset would
    // land just behind the record.
    std::vector<bool> covered(RecordLength, false);
    for (const ParameterInfo& field : Parameters())
        std::fill_n(covered.begin() + static_cast<std::ptrdiff_t>(field.offset), field.length(), true);
    const std::size_t uncovered = static_cast<std::size_t>(std::ranges::find(covered, false) - covered.begin());
    const std::size_t recordOfA = BodyOffsetOf(cars, 0) + 40;
    const std::size_t blockOfC = BodyOffsetOf(cars, 2) + 40;
    // One byte each in the header, in an uncovered part of CAR_A's record, in CAR_C's block behind
    // its record and at the very end of the file. The block of CAR_C must be more than five bytes
    // longer than a record for this.
    for (const std::size_t offset : {std::size_t{1}, recordOfA + uncovered, blockOfC + RecordLength + 5, a.size() - 1})
        a[offset] ^= 0xFF;
    a[BodyOffsetOf(cars, 1)] = 'c';  // CAR_B → cAR_B: the same car, letter case ignored
    WriteFileBytes(files.a, a);
    const MergeOutcome merged = Merge(Request(files));
    // Five bytes of mod A were changed besides the weight, yet only the weight counts as a change.
    EXPECT_EQ(merged.counts.a.fields, 1u);
    EXPECT_EQ(ReadFileBytes(files.out), DatabaseOf(Edited(cars, WeightA)));
}

// The original's cars of one name are told apart by the "same car" rule in
// each mod; a mod that moved them changes the car it moved.
TEST(Merge, FindsACarOfARepeatedNameThatAModMoved)
{
    const Specs original{MakeCar("TAXI", 1, RecordLength, 1), MakeCar("POLICE", 1, RecordLength, 2),
                         MakeCar("taxi", 1, RecordLength, 3)};
    // A moves the first taxi behind the police car and changes it.
    Specs movedA{original[1], original[0], original[2]};
    // Index 1 of the moved list is the original's first taxi, which stands at index 0 there.
    SetSingle(movedA, 1, 0, 1, 999.0f);
    ModFiles files(original, nullptr, [](Specs& c) { SetSingle(c, 2, 0, 1, 111.0f); });
    // Replaces the file ModFiles wrote for A, which was equal to the original until now.
    WriteFileBytes(files.a, DatabaseOf(movedA));
    const MergeOutcome merged = Merge(Request(files));
    EXPECT_EQ(merged.counts.a.fields, 1u);
    EXPECT_EQ(merged.counts.b.fields, 1u);
    // The merge keeps the original's order of cars, so A's move is dropped and only its value
    // arrives: 999 at car 0, and B's 111 at car 2. The move is not counted either.
    Specs expected = original;
    SetSingle(expected, 0, 0, 1, 999.0f);
    SetSingle(expected, 2, 0, 1, 111.0f);
    EXPECT_EQ(ReadFileBytes(files.out), DatabaseOf(expected));
}

TEST(Merge, RefusesAModThatRemovesACar)
{
    // The second car, CAR_B, is missing from mod B. The error names the mod as file and the
    // original as otherFile, and nothing is written.
    ModFiles files(OriginalCars(), nullptr, [](Specs& c) { c.erase(c.begin() + 1); });
    const Result<MergeOutcome> merged = MergeMods(DefaultFileSystem(), Request(files));
    ASSERT_FALSE(merged.ok());
    EXPECT_EQ(merged.error().problem, Problem::ModRemovesCar);
    EXPECT_EQ(merged.error().file, PathToUtf8(files.b));
    EXPECT_EQ(merged.error().otherFile, PathToUtf8(files.base));
    ASSERT_TRUE(merged.error().car.has_value());
    EXPECT_EQ(merged.error().car->name, "CAR_B");
    EXPECT_FALSE(std::filesystem::exists(files.out));
}

// The header's car count is an Int16: each mod fills it, the two together would not fit.
TEST(Merge, RefusesMoreCarsThanTheCarCountHolds)
{
    const Specs almostFull(32766, MakeCar("C", 0, 8, 1));
    ModFiles files(almostFull, [](Specs& c) { c.push_back(MakeCar("ONE_MORE", 1, RecordLength, 2)); },
                   [](Specs& c) { c.push_back(MakeCar("ANOTHER", 1, RecordLength, 3)); });
    const Result<MergeOutcome> merged = MergeMods(DefaultFileSystem(), Request(files));
    ASSERT_FALSE(merged.ok());
    EXPECT_EQ(merged.error().problem, Problem::TooManyCars);
    EXPECT_EQ(merged.error().size, 32768);
    EXPECT_FALSE(std::filesystem::exists(files.out));
}

// Three ways in which the output can be an input: the same path spelled differently, a second name
// for the same file, and a link that leads to it.
enum class OutputLink { SamePath, HardLink, SymbolicLink };

struct OutputCase : tavo::testing::NamedCase {
    OutputLink link;
    int input;  // 0 the original, 1 mod A, 2 mod B
};

class MergeOutputTest : public ::testing::TestWithParam<OutputCase> {};

TEST_P(MergeOutputTest, RefusesToWriteOverAnInput)
{
    const OutputCase& c = GetParam();
    ModFiles files(OriginalCars(), WeightA, SecondGearOfB);
    // The order must match the numbers in OutputCase::input.
    const std::filesystem::path inputs[] = {files.base, files.a, files.b};
    const std::filesystem::path& input = inputs[c.input];
    MergeRequest request = Request(files);
    std::error_code code;
    // The extra "." makes the path differ as text from the input's, so comparing the strings would
    // not find the match.
    if (c.link == OutputLink::SamePath)
        request.out = files.dir / "." / input.filename();
    else if (c.link == OutputLink::HardLink)
        std::filesystem::create_hard_link(input, files.out, code);
    else
        std::filesystem::create_symlink(input, files.out, code);
    // code stays clear for SamePath, which creates nothing. Some file systems or accounts cannot
    // create links, and then there is nothing to test.
    if (code)
        GTEST_SKIP() << "no link on this file system: " << code.message();
    // Read before the merge, so the last check shows that the refusal came before anything was
    // written to the input.
    const Bytes before = ReadFileBytes(input);
    const Result<MergeOutcome> merged = MergeMods(DefaultFileSystem(), request);
    ASSERT_FALSE(merged.ok());
    EXPECT_EQ(merged.error().problem, Problem::OutputIsInput);
    EXPECT_EQ(merged.error().otherFile, PathToUtf8(input));
    EXPECT_EQ(ReadFileBytes(input), before);
}

INSTANTIATE_TEST_SUITE_P(Outputs, MergeOutputTest,
                         ::testing::Values(OutputCase{"TheOriginal", OutputLink::SamePath, 0},
                                           OutputCase{"ModA", OutputLink::SamePath, 1},
                                           OutputCase{"AHardLinkToModB", OutputLink::HardLink, 2},
                                           OutputCase{"ALinkToTheOriginal", OutputLink::SymbolicLink, 0}),
                         tavo::testing::CaseName{});

// Every failed operation is reported, leaves no file behind and the three as
// they were; only a failed flush of the folder comes after the new file is complete.
TEST(Merge, AFailureAtAnyOperationLeavesNoFile)
{
    using Mode = FaultInjectingFileSystem::Mode;
    // Combines a changed field, a second characteristic and a new car, so the failing runs go
    // through a merge with all three kinds of item.
    const Edit a = Both(WeightA, Both(SecondOfA, NewCarAtTheEnd));
    std::uint64_t operations = 0;
    Bytes merged;
    {
        ModFiles files(OriginalCars(), a, SecondGearOfB);
        // Without an operation number to fail at, the wrapper lets the merge succeed and only
        // counts. That count sets the range of the loops below, and the written bytes serve as the
        // reference for the last operation.
        FaultInjectingFileSystem counting(DefaultFileSystem());
        ASSERT_TRUE(Merge(Request(files), counting).written);
        operations = counting.OperationCount();
        merged = ReadFileBytes(files.out);
    }
    // Guards against a count near zero, with which the loops below would pass while testing next
    // to nothing.
    ASSERT_GT(operations, 5u);
    // Once fails a single operation and lets later ones work; FromThenOn also fails those that
    // follow, including what the merge tries after the first error.
    for (const Mode mode : {Mode::Once, Mode::FromThenOn}) {
        for (std::uint64_t k = 1; k <= operations; ++k) {
            SCOPED_TRACE("operation " + std::to_string(k) + " of " + std::to_string(operations));
            // Each run gets fresh files, because a run that fails at the last operation leaves an
            // output behind.
            ModFiles files(OriginalCars(), a, SecondGearOfB);
            FaultInjectingFileSystem fs(DefaultFileSystem(), k, mode);
            const Result<MergeOutcome> outcome = MergeMods(fs, Request(files));
            ASSERT_FALSE(outcome.ok());
            EXPECT_EQ(outcome.error().kind, ErrorKind::Io);
            EXPECT_EQ(ReadFileBytes(files.base), DatabaseOf(OriginalCars()));
            // Operations are numbered from 1, so k == operations is the last one. Until then the
            // folder holds just the three inputs; at the last the merged file is already in place
            // and complete, but the merge still reports an error because the replacement is not
            // confirmed.
            if (k < operations) {
                EXPECT_EQ(files.dir.FileNames(), (std::vector<std::string>{"a.bin", "b.bin", "original.bin"}));
            } else {
                EXPECT_EQ(outcome.error().problem, Problem::ReplacementNotConfirmed);
                EXPECT_EQ(ReadFileBytes(files.out), merged);
            }
        }
    }
}

} // namespace
} // namespace tavo
