// SPDX-License-Identifier: GPL-3.0-or-later
// diff --patch writes a mod as a patch; apply applies a patch to a database.
#include "cli/common/cli_problem.h"
#include "cli/tables/patch_json.h"
#include "tests/cli/mods_fixture.h"
#include "tests/support/case_name.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>

namespace tavo::testing {
namespace {

using Json = nlohmann::json;

// Runs the built tavo-cli to turn a modified database into a patch and to apply patches, then
// compares exit status, printed text and file bytes. Typically a lambda edits the car list,
// WriteMod writes the edited database, MakePatchFile runs diff on it against the original, and
// apply gets the resulting file. Tests that replace the original must write it to disk before they
// call diff, since the program sees only files. Refusal tests also check that the target database
// kept its bytes.
class CliPatchTest : public CliModsTest {
protected:
    // The patch of `mod` against the original, written as mod.tavopatch.
    std::string MakePatchFile(const std::string& mod, const std::string& name = "mod.tavopatch") const
    {
        // Exit status 0 is expected even though the two files differ, so a difference is not an
        // error for diff. EXPECT is used because ASSERT cannot stand in a function that returns a
        // value; after a failure the file is still written and the test goes on.
        const CliRun diff = RunTavoCli({"diff", Db(), mod, "--patch"});
        EXPECT_EQ(diff.status, 0) << diff.err;
        EXPECT_EQ(diff.err, "");
        WriteFileBytes(dir_ / name, Bytes(diff.out.begin(), diff.out.end()));
        return InDir(name);
    }

    // Car and characteristic are indexes from 0, while the row is the number the program prints:
    // 0, 0, 1 appears in the output as "car 1 CAR_A [1] 1".
    static void WeightOfA(std::vector<CarSpec>& c) { SetSingle(c, 0, 0, 1, 1500.0f); }
    static void GearOfB(std::vector<CarSpec>& c) { SetSingle(c, 1, 1, 22, 2.5f); }
};

TEST_F(CliPatchTest, DiffWritesEveryChangedFieldWithItsBytes)
{
    // One step of a Single: the page shows 1234,568 for both, their bytes differ.
    const float base = 1234.5678f;
    // The stored base is about 1234.56775 and the next float about 1234.56787. Both round to
    // 1234,568, so only the byte fields of the patch can tell them apart.
    const float next = std::nextafter(base, 2000.0f);
    SetSingle(cars_, 0, 0, 2, base);
    // The original has to be rebuilt and written again after cars_ changes, otherwise diff would
    // compare the mod with a database that lacks the base value.
    original_ = BuildDatabase(cars_);
    WriteFileBytes(database_, original_);
    const std::string mod = WriteMod("mod.bin", [&](std::vector<CarSpec>& c) {
        SetSingle(c, 0, 0, 2, next);
        GearOfB(c);
    });
    const CliRun diff = RunTavoCli({"diff", Db(), mod, "--patch"});
    // ASSERT stops here on failure, because parsing an output that is not JSON would throw and
    // hide the message from stderr.
    ASSERT_EQ(diff.status, 0) << diff.err;
    const Json patch = Json::parse(diff.out);
    EXPECT_EQ(patch["format"], "tavo-patch");
    EXPECT_EQ(patch["version"], 1);
    EXPECT_EQ(patch["base"], Db());
    EXPECT_EQ(patch["mod"], mod);
    ASSERT_EQ(patch["cars"].size(), 2u);
    const Json& carA = patch["cars"][0];
    EXPECT_EQ(carA["position"], 1);
    EXPECT_EQ(carA["name"], "CAR_A");
    EXPECT_EQ(carA["characteristics"], 1);
    EXPECT_FALSE(carA.contains("same_name"));
    const Json& fine = carA["fields"][0];
    // The whole object is compared, so a missing or additional key fails too. The bytes are in
    // file order, lowest first: 1234.5678f is 0x449a522b, written as 2b529a44, and one step up
    // changes only the first byte to 2c. The outer parentheses keep the macro from splitting the
    // braces at their commas.
    EXPECT_EQ(fine, (Json{{"characteristic", 1},
                          {"row", 2},
                          {"label", Label(2)},
                          {"old", "1234,568"},
                          {"new", "1234,568"},
                          {"old_bytes", "2b529a44"},
                          {"new_bytes", "2c529a44"}}));
    const Json& gear = patch["cars"][1]["fields"][0];
    EXPECT_EQ(gear["characteristic"], 2);
    EXPECT_EQ(gear["row"], 22);
    EXPECT_EQ(gear["new"], "2,5");
    EXPECT_EQ(patch["added_cars"], Json::array());
}

// The patch carries what the mod adds as bytes: applied to the original, it gives the mod.
TEST_F(CliPatchTest, AppliedToItsOriginalItGivesTheModsBytes)
{
    // Kept in a variable because the same edit is needed twice: to make the patch and, at the end,
    // to compute the expected bytes.
    const auto mod = [](std::vector<CarSpec>& c) {
        SetSingle(c, 2, 0, 3, 7.25f);
        // The type field and the second block change together; a car of type 2 has two
        // characteristics.
        c[0].typeField = 2;
        c[0].blocks.push_back(MakeBlock(RecordLength, 99));
        // The new car's name is converted to Windows-1251, as the database stores it, while the
        // output below shows it in UTF-8. Its length argument is RecordLength + 3, where the block
        // added above has exactly RecordLength.
        c.push_back(MakeCar(Utf8ToCp1251("Волга"), 1, RecordLength + 3, 98));
    };
    const std::string patch = MakePatchFile(WriteMod("mod.bin", mod));
    const CliRun run = RunTavoCli({"apply", Db(), patch});
    EXPECT_EQ(run.status, 0) << run.err;
    // The lines are not sorted by car number: the changed value of car 3 comes first, then the
    // characteristic added to car 1, then the new car.
    EXPECT_EQ(run.out, "car 3 Жигули [1] 3 " + Label(3) + ": " + Shown(2, 0, 3) + " → 7,25\n" +
                           "car 1 CAR_A [2] second characteristic: none → added\n" +
                           "car 4 Волга: none → added\n");
    EXPECT_EQ(FileBytes(), ModBytes(mod));
}

TEST_F(CliPatchTest, ADryRunListsTheChangesAndWritesNothing)
{
    const std::string patch = MakePatchFile(WriteMod("mod.bin", [](auto& c) {
        WeightOfA(c);
        GearOfB(c);
    }));
    // The write time is kept as well, since equal bytes alone would not reveal a file rewritten
    // with the same content.
    const auto untouched = Age(database_);
    const CliRun run = RunTavoCli({"apply", Db(), patch, "--dry-run"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The lines have the same form as those of a real run, without a mark that nothing was
    // written.
    EXPECT_EQ(run.out, "car 1 CAR_A [1] 1 " + Label(1) + ": " + Shown(0, 0, 1) + " → 1500\n" + "car 2 CAR_B [2] 22 " +
                           Label(22) + ": " + Shown(1, 1, 22) + " → 2,5\n");
    EXPECT_EQ(FileBytes(), original_);
    EXPECT_EQ(std::filesystem::last_write_time(database_), untouched);
}

TEST_F(CliPatchTest, ADatabaseThatHoldsThePatchHasNoChangesAndIsNotRewritten)
{
    const std::string mod = WriteMod("mod.bin", [](auto& c) { WeightOfA(c); });
    const std::string patch = MakePatchFile(mod);
    const auto untouched = Age(PathFromUtf8(mod));
    // The mod itself is the target here, so the patched field already holds the new value and
    // apply has nothing left to do.
    const CliRun run = RunTavoCli({"apply", mod, patch});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "no changes\n");
    EXPECT_EQ(std::filesystem::last_write_time(PathFromUtf8(mod)), untouched);
}

// Whether the patch is preferred in a conflict.
class CliPatchConflictTest : public CliPatchTest, public ::testing::WithParamInterface<Named<bool>> {};

// A field the database changed otherwise: the three values, refused unless the patch is preferred.
TEST_P(CliPatchConflictTest, ListsTheThreeValuesAndWritesOnlyWithPreferPatch)
{
    const bool prefer = GetParam().value;
    const std::string patch = MakePatchFile(WriteMod("mod.bin", [](auto& c) {
        WeightOfA(c);
        GearOfB(c);
    }));
    const auto mine = [](std::vector<CarSpec>& c) { SetSingle(c, 0, 0, 1, 1600.0f); };
    const std::string database = WriteMod("mine.bin", mine);
    std::vector<std::string> args{"apply", database, patch};
    if (prefer)
        args.insert(args.end(), {"--prefer", "patch"});
    const CliRun run = RunTavoCli(args);
    const std::string conflict = "car 1 CAR_A [1] 1 " + Label(1) + ": " + Shown(0, 0, 1) + " → 1500 | 1600";
    if (!prefer) {
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        Error error = cli::CliError(cli::CliProblem::PatchConflicts);
        error.InFile(patch).Sized(1).Against(0);
        error.otherFile = database;
        EXPECT_EQ(run.err, conflict + "\ntavo-cli: " + cli::CliErrorMessage(error) + "\n");
        EXPECT_EQ(ReadFileBytes(PathFromUtf8(database)), ModBytes(mine));
        return;
    }
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "car 1 CAR_A [1] 1 " + Label(1) + ": 1600 → 1500 (conflict, the patch's version taken)\n" +
                           "car 2 CAR_B [2] 22 " + Label(22) + ": " + Shown(1, 1, 22) + " → 2,5\n");
    EXPECT_EQ(ReadFileBytes(PathFromUtf8(database)), ModBytes([](auto& c) {
                  WeightOfA(c);
                  GearOfB(c);
              }));
}

INSTANTIATE_TEST_SUITE_P(Preference, CliPatchConflictTest,
                         ::testing::Values(Named<bool>{{"Refused"}, false}, Named<bool>{{"PreferPatch"}, true}),
                         CaseName{});

TEST_F(CliPatchTest, JsonGivesTheChangesConflictsAndRefusals)
{
    const std::string patch = MakePatchFile(WriteMod("mod.bin", [](auto& c) {
        WeightOfA(c);
        GearOfB(c);
    }));
    const std::string database = WriteMod("mine.bin", [](auto& c) { SetSingle(c, 0, 0, 1, 1600.0f); });
    const CliRun run = RunTavoCli({"apply", database, patch, "--json"});
    // Unresolved conflicts give status 1, but the JSON document is still printed in full on
    // stdout.
    EXPECT_EQ(run.status, 1);
    const Json document = Json::parse(run.out);
    EXPECT_EQ(document["database"], database);
    EXPECT_EQ(document["patch"], patch);
    EXPECT_EQ(document["dry_run"], false);
    EXPECT_EQ(document["written"], false);
    // Empty although the gear change could be applied by itself, because nothing is written while
    // a conflict is open.
    EXPECT_EQ(document["changes"], Json::array());
    // "taken" is null because neither side was chosen without --prefer.
    EXPECT_EQ(document["conflicts"], (Json::array({Json{{"kind", "field"},
                                                        {"position", 1},
                                                        {"name", "CAR_A"},
                                                        {"characteristic", 1},
                                                        {"row", 1},
                                                        {"label", Label(1)},
                                                        {"base", Shown(0, 0, 1)},
                                                        {"patch", "1500"},
                                                        {"database", "1600"},
                                                        {"taken", nullptr}}})));
    EXPECT_EQ(document["refusals"], Json::array());
    EXPECT_EQ(document["already"], 0);
}

// A patch says what it does in its bytes; a text edited by hand would be a
// change the patch does not make.
TEST_F(CliPatchTest, RefusesAPatchWhoseTextDisagreesWithItsBytes)
{
    const std::string patchFile = MakePatchFile(WriteMod("mod.bin", [](auto& c) { WeightOfA(c); }));
    Json patch = Json::parse(ReadFileBytes(PathFromUtf8(patchFile)));
    // Only the readable text changes; new_bytes still encodes 1500, so the two now contradict each
    // other.
    patch["cars"][0]["fields"][0]["new"] = "1700";
    const std::string text = patch.dump(2);
    WriteFileBytes(PathFromUtf8(patchFile), Bytes(text.begin(), text.end()));
    const CliRun run = RunTavoCli({"apply", Db(), patchFile});
    EXPECT_EQ(run.status, 1);
    Error error = cli::CliError(cli::CliProblem::PatchTextMismatch);
    // The path counts from 0, as JSON arrays do, unlike the car positions and rows in the patch,
    // which count from 1.
    error.InFile(patchFile).WithValue("cars[0].fields[0].new");
    ExpectRefusal(run, error);
    EXPECT_EQ(FileBytes(), original_);
}

TEST_F(CliPatchTest, ACarTheDatabaseLacksIsRefused)
{
    const std::string patch = MakePatchFile(WriteMod("mod.bin", [](auto& c) { GearOfB(c); }));
    // Position 2 still exists, but under another name, so finding a car at that position is not
    // enough to apply the patch.
    const std::string database = WriteMod("other.bin", [](auto& c) { c[1].name = "VOLGA"; });
    const CliRun run = RunTavoCli({"apply", database, patch});
    EXPECT_EQ(run.status, 1);
    Error missing(Problem::PatchCarMissing);
    // The refusal names the database as its main file and the patch as the other one; the closing
    // error below has them the other way round.
    missing.InFile(database).OfCar(CarNumber(2, "CAR_B"));
    missing.otherFile = patch;
    Error refused = cli::CliError(cli::CliProblem::PatchConflicts);
    refused.InFile(patch).Sized(0).Against(1);
    refused.otherFile = database;
    // The line about the car starts with the patch's path, and only the closing summary starts
    // with the program's name.
    EXPECT_EQ(run.err, patch + ": " + cli::CliErrorMessage(missing) + "\ntavo-cli: " + cli::CliErrorMessage(refused) + "\n");
}

// Only an object that names the patch format is a patch; any other JSON is a table, refused as one.
TEST_F(CliPatchTest, AnObjectOfAnotherFormatIsReadAsATable)
{
    // The bytes spell {"format":1}: the key of a patch is there, but its value is a number and not
    // the format's name.
    WriteFileBytes(dir_ / "other.json", Bytes{'{', '"', 'f', 'o', 'r', 'm', 'a', 't', '"', ':', '1', '}'});
    const CliRun run = RunTavoCli({"apply", Db(), InDir("other.json")});
    EXPECT_EQ(run.status, 1);
    // The word looked for is Russian for "patch"; its absence, together with the file and line
    // below, shows that the table reader made the complaint.
    EXPECT_EQ(run.err.find("патч"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("other.json, line 1"), std::string::npos) << run.err;
    EXPECT_EQ(FileBytes(), original_);
}

// A patch cut short is refused as the patch it is, without the hints about a table's encoding.
TEST_F(CliPatchTest, APatchCutShortIsCalledAPatch)
{
    const std::string patch = MakePatchFile(WriteMod("mod.bin", [](auto& c) { WeightOfA(c); }));
    Bytes text = ReadFileBytes(PathFromUtf8(patch));
    text.resize(text.size() / 2);
    WriteFileBytes(PathFromUtf8(patch), text);
    const CliRun run = RunTavoCli({"apply", Db(), patch});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("tavo-cli: Патч «" + patch + "» не читается как JSON", 0), 0u) << run.err;
    EXPECT_EQ(run.err.find("Таблица"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("--encoding"), std::string::npos) << run.err;
    EXPECT_EQ(FileBytes(), original_);
}

#ifndef _WIN32
// A patch within the length limit whose values would fill the memory (each
// "[]," of text a value of its own) is refused at its two millionth value,
// under a memory limit the whole document would not fit in.
TEST_F(CliPatchTest, APatchOfTooManyValuesIsRefusedBeforeTheMemoryRunsOut)
{
    if (!MemoryLimitsApply)
        GTEST_SKIP() << "a sanitizer build cannot start under a memory limit";
    std::string text = "{\"format\": \"tavo-patch\", \"cars\": [";
    for (std::size_t n = 0; n < 9'000'000; ++n)
        text += "[],";
    text += "[]]}";
    ASSERT_LT(text.size(), cli::LargestPatchDocument);
    WriteFileBytes(dir_ / "huge.tavopatch", Bytes(text.begin(), text.end()));
    const CliRun run = RunTavoCliWithMemoryLimit({"apply", Db(), InDir("huge.tavopatch")}, 512 * 1024);
    EXPECT_EQ(run.status, 1) << run.err;
    Error error = cli::CliError(cli::CliProblem::PatchTooLarge);
    error.InFile(InDir("huge.tavopatch")).WithValue("values").Against(static_cast<std::int64_t>(cli::MostPatchValues));
    EXPECT_EQ(run.err, "tavo-cli: " + cli::CliErrorMessage(error) + "\n");
    EXPECT_EQ(FileBytes(), original_);
}

// Memory that runs out anyway (here a table longer than the memory the
// process may have) ends the command with a sentence and status 1, not an abort.
TEST_F(CliPatchTest, RunningOutOfMemoryIsASentenceNotAnAbort)
{
    if (!MemoryLimitsApply)
        GTEST_SKIP() << "a sanitizer build cannot start under a memory limit";
    const auto table = dir_ / "large.json";
    WriteFileBytes(table, Bytes{'['});
    std::filesystem::resize_file(table, std::uintmax_t{600} << 20);  // sparse: no disk is used
    const CliRun run = RunTavoCliWithMemoryLimit({"apply", Db(), PathToUtf8(table)}, 256 * 1024);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err, "tavo-cli: " + cli::CliErrorMessage(cli::CliError(cli::CliProblem::OutOfMemory)) + "\n");
    EXPECT_EQ(FileBytes(), original_);
}
#endif

// A long car name given to a command is cut in its sentence.
TEST_F(CliPatchTest, ALongCarNameIsCutInTheMessage)
{
    const std::string name(5000, 'x');
    const CliRun run = RunTavoCli({"show", Db(), name});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tavo-cli: В файле «" + Db() + "» нет машины с именем «" + std::string(40, 'x') + "…».\n");
}

} // namespace
} // namespace tavo::testing
