// SPDX-License-Identifier: GPL-3.0-or-later
// merge BASE A B -o OUT: two mods of one original in one file.
#include "cli/common/cli_problem.h"
#include "tests/cli/mods_fixture.h"
#include "tests/support/case_name.h"

#include <nlohmann/json.hpp>

namespace tavo::testing {
namespace {

using Json = nlohmann::json;

// Sets up merges of two mods built from the fixture's database. WriteMods has to run before Merge:
// until then a_ and b_ are empty and the command would get no paths. The output goes to out.bin in
// the test's own folder, so its existence tells whether merge wrote anything.
class CliMergeTest : public CliModsTest {
protected:
    CliRun Merge(const std::vector<std::string>& options = {}) const
    {
        std::vector<std::string> args{"merge", Db(), a_, b_, "-o", Out()};
        args.insert(args.end(), options.begin(), options.end());
        return RunTavoCli(args);
    }

    std::string Out() const { return InDir("out.bin"); }
    bool OutWritten() const { return std::filesystem::exists(dir_ / "out.bin"); }

    // Both edits start from the same original cars, and neither sees the other's changes, as with
    // two mods made independently.
    void WriteMods(const Edit& a, const Edit& b)
    {
        a_ = WriteMod("a.bin", a);
        b_ = WriteMod("b.bin", b);
    }

    // The edits are chosen to clash or not. SetSingle counts car and block from 0 but the row from
    // 1: both weights go to car 1, first characteristic, row 1, with different values, so they
    // conflict. The gear edit goes to row 22 of car 2's second characteristic and conflicts with
    // neither.
    static void WeightOfA(std::vector<CarSpec>& c) { SetSingle(c, 0, 0, 1, 1500.0f); }
    static void WeightOfB(std::vector<CarSpec>& c) { SetSingle(c, 0, 0, 1, 1600.0f); }
    static void GearOfB(std::vector<CarSpec>& c) { SetSingle(c, 1, 1, 22, 2.5f); }
    static void CarOfA(std::vector<CarSpec>& c) { c.push_back(MakeCar("NEW_CAR", 1, RecordLength, 70)); }

    std::string a_;
    std::string b_;
};

TEST_F(CliMergeTest, TakesEachModsChangesAndSaysFromWhere)
{
    WriteMods(
        [](auto& c) {
            WeightOfA(c);
            CarOfA(c);
        },
        [](auto& c) { GearOfB(c); });
    const CliRun run = Merge();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "fields: 1 from A, 1 from B, 0 from both\n"
                       "second characteristics: 0 from A, 0 from B, 0 from both\n"
                       "cars: 1 from A, 0 from B, 0 from both\n"
                       "conflicts decided by --prefer: 0\n"
                       "written: " + Out() + "\n");
    // The expected file comes from making all three edits on one copy of the original, so the
    // merge is compared byte for byte and not just by its counts.
    EXPECT_EQ(ReadFileBytes(dir_ / "out.bin"), ModBytes([](auto& c) {
                  WeightOfA(c);
                  CarOfA(c);
                  GearOfB(c);
              }));
    EXPECT_EQ(FileBytes(), original_);
}

TEST_F(CliMergeTest, ADryRunWritesNothing)
{
    // Both mods make the same change to the same field. Equal values are no conflict, so the field
    // counts once as "from both" and the command succeeds without --prefer.
    WriteMods([](auto& c) { WeightOfA(c); }, [](auto& c) { WeightOfA(c); });
    const CliRun run = Merge({"--dry-run"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("fields: 0 from A, 0 from B, 1 from both\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("dry run: nothing written\n"), std::string::npos) << run.out;
    EXPECT_FALSE(OutWritten());
}

TEST_F(CliMergeTest, ListsEveryConflictOnStderrAndWritesNothing)
{
    WriteMods(
        [](auto& c) {
            WeightOfA(c);
            SetSingle(c, 1, 1, 22, 3.0f);
        },
        [](auto& c) {
            WeightOfB(c);
            GearOfB(c);
        });
    const CliRun run = Merge();
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // Two fields differ, so the closing sentence carries the count 2. Standard error holds one
    // line for each conflict before it, with the base value, then A's and B's; reporting must not
    // stop at the first.
    const Error refused = cli::CliError(cli::CliProblem::MergeConflicts).InFile(Out()).Sized(2);
    EXPECT_EQ(run.err, "car 1 CAR_A [1] 1 " + Label(1) + ": " + Shown(0, 0, 1) + " → 1500 | 1600\n" +
                           "car 2 CAR_B [2] 22 " + Label(22) + ": " + Shown(1, 1, 22) + " → 3 | 2,5\n" +
                           "tavo-cli: " + cli::CliErrorMessage(refused) + "\n");
    EXPECT_FALSE(OutWritten());
}

struct PreferCase : tavo::testing::NamedCase {
    const char* side;
    float weight;
};

class CliMergePreferTest : public CliMergeTest, public ::testing::WithParamInterface<PreferCase> {};

TEST_P(CliMergePreferTest, DecidesEveryConflictForTheModItNames)
{
    WriteMods([](auto& c) { WeightOfA(c); },
              [](auto& c) {
                  WeightOfB(c);
                  GearOfB(c);
              });
    const CliRun run = Merge({"--prefer", GetParam().side});
    EXPECT_EQ(run.status, 0) << run.err;
    // The option takes a lower-case letter, but the report names the mod by a capital one.
    const std::string taken = std::string(GetParam().side) == "a" ? "A" : "B";
    EXPECT_EQ(run.out.substr(0, run.out.find('\n') + 1),
              "car 1 CAR_A [1] 1 " + Label(1) + ": " + Shown(0, 0, 1) + " → 1500 | 1600: " + taken + " taken\n");
    EXPECT_NE(run.out.find("conflicts decided by --prefer: 1\n"), std::string::npos) << run.out;
    // The gear change conflicts with nothing, so it is kept even when A is preferred: --prefer
    // settles conflicts and does not drop the other mod's changes. GetParam is static, which is
    // why the lambda can call it without a capture.
    EXPECT_EQ(ReadFileBytes(dir_ / "out.bin"), ModBytes([](auto& c) {
                  SetSingle(c, 0, 0, 1, GetParam().weight);
                  GearOfB(c);
              }));
}

INSTANTIATE_TEST_SUITE_P(Sides, CliMergePreferTest,
                         ::testing::Values(PreferCase{"A", "a", 1500.0f}, PreferCase{"B", "b", 1600.0f}),
                         tavo::testing::CaseName{});

TEST_F(CliMergeTest, JsonGivesTheCountsAndTheConflicts)
{
    // A field of car 3 in conflict, and car 1 as a whole: A changed its
    // values, B gave it a second characteristic.
    WriteMods(
        [](auto& c) {
            WeightOfA(c);
            SetSingle(c, 2, 0, 1, 1500.0f);
        },
        [](auto& c) {
            SetSingle(c, 2, 0, 1, 1600.0f);
            c[0].typeField = 2;
            c[0].blocks.push_back(MakeBlock(RecordLength, 5));
        });
    const CliRun run = Merge({"--json"});
    EXPECT_EQ(run.status, 1);
    const Json document = Json::parse(run.out);
    EXPECT_EQ(document["base"], Db());
    EXPECT_EQ(document["out"], Out());
    EXPECT_EQ(document["written"], false);
    EXPECT_EQ(document["counts"]["decided"], 0);
    ASSERT_EQ(document["conflicts"].size(), 2u);
    EXPECT_EQ(document["conflicts"][0]["b"], "1600");
    EXPECT_EQ(document["conflicts"][1], (Json{{"kind", "second_characteristic"},
                                              {"position", 1},
                                              {"name", "CAR_A"},
                                              {"characteristic", 2},
                                              {"row", nullptr},
                                              {"label", nullptr},
                                              {"base", "none"},
                                              {"a", "values changed"},
                                              {"b", "added"},
                                              {"taken", nullptr}}));
    EXPECT_FALSE(OutWritten());
}

TEST_F(CliMergeTest, RefusesToWriteOverOneOfTheThree)
{
    WriteMods([](auto& c) { WeightOfA(c); }, [](auto& c) { GearOfB(c); });
    // The mod's bytes are saved before the command runs, so the last check can show that the
    // refusal left the file as it was.
    const Bytes a = ReadFileBytes(PathFromUtf8(a_));
    const CliRun run = RunTavoCli({"merge", Db(), a_, b_, "-o", a_});
    Error error(Problem::OutputIsInput);
    error.InFile(a_);
    error.otherFile = a_;
    ExpectRefusal(run, error);
    EXPECT_EQ(ReadFileBytes(PathFromUtf8(a_)), a);
}

// The patch of mod A applied to mod B gives what the merge of the two writes.
TEST_F(CliMergeTest, AgreesWithThePatchOfAAppliedToB)
{
    WriteMods(
        [](auto& c) {
            WeightOfA(c);
            CarOfA(c);
            // Index 2 is still the third car here, since CarOfA adds its car at the end. The new
            // block is given the same length as that car's first one, RecordLength + 40.
            c[2].typeField = 2;
            c[2].blocks.push_back(MakeBlock(RecordLength + 40, 6));
        },
        [](auto& c) {
            // The gear edit must come before the insertion: it addresses CAR_B by index 1, which
            // belongs to TRUCK afterwards. The insertion also moves CAR_B to position 3 and the
            // third car to 4, so A's patch must find its cars in a file where positions have
            // changed.
            GearOfB(c);
            c.insert(c.begin() + 1, MakeCar("TRUCK", 2, RecordLength, 7));
        });
    // The merge has to run first, because apply below changes mod B's file in place and a later
    // merge would read the patched file instead.
    ASSERT_EQ(Merge().status, 0);
    const CliRun diff = RunTavoCli({"diff", Db(), a_, "--patch"});
    ASSERT_EQ(diff.status, 0) << diff.err;
    WriteFileBytes(dir_ / "a.tavopatch", Bytes(diff.out.begin(), diff.out.end()));
    const CliRun apply = RunTavoCli({"apply", b_, InDir("a.tavopatch")});
    ASSERT_EQ(apply.status, 0) << apply.err;
    EXPECT_EQ(ReadFileBytes(PathFromUtf8(b_)), ReadFileBytes(dir_ / "out.bin"));
}

} // namespace
} // namespace tavo::testing
