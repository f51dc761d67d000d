// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/cli_fixture.h"
#include "tests/support/case_name.h"

#include <nlohmann/json.hpp>

namespace tavo::testing {
namespace {

using Json = nlohmann::json;

// Runs the diff command on two characteristics of one database and checks its text, its JSON and
// its refusals. Two helpers rebuild the expected differences from the fixture's value tables by
// walking the rows in the same way, so no row value is written into the tests, while the headings
// and JSON keys around them are spelled out. A second, parameterized fixture takes its refusals
// from a table: each case supplies the arguments and the facts from which the matching Error is
// built and compared with the run.
class CliDiffCarsTest : public CliTest {
protected:
    // The lines "  ROW LABEL: old → new" of every row in which the two differ.
    static std::string DifferenceLines(const ValueTable& a, const ValueTable& b)
    {
        std::string lines;
        for (int i = 0; i < ParameterCount; ++i) {
            // Both values are cut at the first NUL before they are compared, so bytes left behind
            // a terminator do not count as a difference.
            const std::string before(UpToFirstNul(a[i]));
            const std::string after(UpToFirstNul(b[i]));
            if (before != after)
                lines += "  " + std::to_string(i + 1) + " " + BuiltInLabels()[i] + ": " + before + " → " + after + "\n";
        }
        return lines;
    }

    // first and second are characteristic numbers counted from 1, while ValuesOf takes a block
    // index from 0: ValuesOf(2, 0) against ValuesOf(1, 1) goes with the numbers 1 and 2.
    static Json DifferenceJson(const ValueTable& a, const ValueTable& b, int first, int second)
    {
        // Starts as an empty array because a default Json is null, which does not equal [] when no
        // row differs.
        Json differences = Json::array();
        for (int i = 0; i < ParameterCount; ++i) {
            const std::string before(UpToFirstNul(a[i]));
            const std::string after(UpToFirstNul(b[i]));
            if (before != after)
                differences.push_back(Json{{"characteristic", first},
                                           {"characteristic_second", second},
                                           {"row", i + 1},
                                           {"label", BuiltInLabels()[i]},
                                           {"old", before},
                                           {"new", after}});
        }
        return differences;
    }
};

TEST_F(CliDiffCarsTest, TwoCarsOfOneFileAreComparedRowByRow)
{
    // One car is given by name and the other by its position from 1, so position 3 is index 2 in
    // ValuesOf.
    const CliRun run = RunTavoCli({"diff", Db(), "CAR_A", "3"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string lines = DifferenceLines(ValuesOf(0, 0), ValuesOf(2, 0));
    // Equal tables would give an empty string, and the comparison below would then check nothing
    // but the heading.
    ASSERT_NE(lines, "");
    EXPECT_EQ(run.out, "car 1 CAR_A, characteristic 1 → car 3 Жигули, characteristic 1:\n" + lines);
}

TEST_F(CliDiffCarsTest, TheFlagsChooseTheSecondCharacteristicOfEitherCar)
{
    // The same car stands on both sides; --second2 alone moves the right side to characteristic 2.
    const CliRun own = RunTavoCli({"diff", Db(), "2", "2", "--second2"});
    ASSERT_EQ(own.status, 0) << own.err;
    EXPECT_EQ(own.out, "car 2 CAR_B, characteristic 1 → car 2 CAR_B, characteristic 2:\n" +
                           DifferenceLines(ValuesOf(1, 0), ValuesOf(1, 1)));

    // The lower-case name still finds CAR_B, and the heading shows the stored spelling. --second1
    // moves the left side only.
    const CliRun other = RunTavoCli({"diff", Db(), "car_b", "1", "--second1"});
    ASSERT_EQ(other.status, 0) << other.err;
    EXPECT_EQ(other.out, "car 2 CAR_B, characteristic 2 → car 1 CAR_A, characteristic 1:\n" +
                             DifferenceLines(ValuesOf(1, 1), ValuesOf(0, 0)));
}

TEST_F(CliDiffCarsTest, ACharacteristicComparedWithItselfHasNoDifferences)
{
    const CliRun run = RunTavoCli({"diff", Db(), "CAR_B", "2", "--second1", "--second2"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "no differences\n");

    // With no flags characteristic 1 is compared with itself. The car keeps an entry with an empty
    // list, whereas the text form prints one sentence.
    const Json report = Json::parse(RunTavoCli({"diff", Db(), "CAR_B", "2", "--json"}).out);
    ASSERT_EQ(report["cars"].size(), 1u);
    EXPECT_EQ(report["cars"][0]["position_first"], 2);
    EXPECT_EQ(report["cars"][0]["position_second"], 2);
    EXPECT_EQ(report["cars"][0]["differences"], Json::array());
}

// The document of the comparison of two files, with the database on both sides.
TEST_F(CliDiffCarsTest, JsonHasTheKeysOfTheComparisonOfTwoFiles)
{
    const CliRun run = RunTavoCli({"diff", Db(), "3", "CAR_B", "--second2", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Parsed documents are compared, so key order and spacing do not matter, but a missing or
    // additional key fails the test.
    const Json expected{{"first", Db()},
                        {"second", Db()},
                        {"cars", Json::array({Json{{"name", "Жигули"},
                                                   {"name_second", "CAR_B"},
                                                   {"position_first", 3},
                                                   {"position_second", 2},
                                                   {"differences", DifferenceJson(ValuesOf(2, 0), ValuesOf(1, 1), 1, 2)},
                                                   {"characteristics_only_in_first", Json::array()},
                                                   {"characteristics_only_in_second", Json::array()}}})},
                        {"only_in_first", Json::array()},
                        {"only_in_second", Json::array()}};
    EXPECT_EQ(Json::parse(run.out), expected);
}

struct CarRefusal : tavo::testing::NamedCase {
    std::vector<std::string> args;  // after DB
    // The refusal's facts: its problem, the car (number from 1 and name, or none), the value.
    Problem problem;
    // Zero means that the error names no car, as when the lookup itself fails; carName is then not
    // used.
    std::size_t car;
    std::string carName;
    // The argument that the error quotes, as it was typed: a flag, a name or a position.
    std::string value;
    // Zero leaves the limit out of the expected error. Position 4 in a database of three cars
    // expects the limit 3.
    std::int64_t limit = 0;
};

class CliDiffCarsRefusalTest : public CliTest, public ::testing::WithParamInterface<CarRefusal> {};

TEST_P(CliDiffCarsRefusalTest, ExitsOneNamingTheCarAndPrintsNothing)
{
    const CarRefusal& c = GetParam();
    // The database path is known only once the fixture exists, so the table holds just the
    // arguments that follow it.
    std::vector<std::string> args{"diff", Db()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun run = RunTavoCli(args);
    EXPECT_EQ(run.out, "");
    Error expected(c.problem);
    expected.InFile(Db()).WithValue(c.value);
    if (c.car != 0)
        expected.OfCar(CarNumber(c.car, c.carName));
    if (c.limit != 0)
        expected.Against(c.limit);
    ExpectRefusal(run, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cars, CliDiffCarsRefusalTest,
    ::testing::Values(CarRefusal{"FirstCarHasOneCharacteristic", {"CAR_A", "2", "--second1"},
                                 Problem::NoSecondCharacteristic, 1, "CAR_A", "--second1"},
                      CarRefusal{"SecondCarHasOneCharacteristic", {"2", "3", "--second2"},
                                 Problem::NoSecondCharacteristic, 3, "Жигули", "--second2"},
                      CarRefusal{"NoSuchCar", {"CAR_A", "Волга"}, Problem::NoCarNamed, 0, "", "Волга"},
                      CarRefusal{"NoSuchPosition", {"4", "1"}, Problem::NoCarAtPosition, 0, "", "4", 3}),
    tavo::testing::CaseName{});

} // namespace
} // namespace tavo::testing
