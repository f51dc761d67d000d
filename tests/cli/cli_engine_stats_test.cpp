// SPDX-License-Identifier: GPL-3.0-or-later
// tavo-cli engine and stats on databases built in the tests.
#include "tests/cli/cli_fixture.h"

#include "core/engine/engine_report.h"
#include "core/record/parameter_table.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace tavo::testing {
namespace {

using Json = nlohmann::json;

// Checks the engine and stats commands on databases whose fields are overwritten with chosen
// values. Both fixture constructors patch the car blocks in memory, rebuild the database and write
// it out, so the expected figures can be worked out by hand. They refresh original_ at the same
// time, which lets a test check that a command left the database unchanged. The engine tests
// compare text and JSON with those figures and, for CAR_B, with the result of ComputeEngineReport;
// the stats tests rely on three patched rows.
class CliEngineTest : public CliTest {
protected:
    // Changes the block in cars_ only. The database must be built and written again before a
    // command can see the new value.
    void Set(std::size_t car, std::size_t block, int index, float value)
    {
        PutFloat(cars_.at(car).blocks.at(block), Parameter(index).offset, value);
    }

    // CAR_A gets a four-gear engine whose figures are known by hand:
    // power (1000, 20), (3000, 100), (4500, 100), (5000, 80), level to 5500.
    CliEngineTest()
    {
        const std::pair<int, float> engine[] = {
            {parameter::Weight, 1250},        {parameter::Redline, 5000},       {parameter::MaxRpm, 5500},
            {parameter::IdleRpm, 1000},       {parameter::PowerAtIdle, 20},     {parameter::PowerAtRedline, 80},
            {parameter::PowerBandKw, 100},    {parameter::PowerBandRpmLow, 3000}, {parameter::PowerBandRpmHigh, 4500},
            {parameter::GearCount, 4}};
        for (const auto& [index, value] : engine)
            Set(0, 0, index, value);
        const float ratios[] = {3.5f, 2, 1.4f, 1};
        // Gears are numbered from 1 and the array from 0. The ratios fall towards gear 4, which
        // makes it the fastest gear.
        for (int gear = 1; gear <= 4; ++gear) {
            Set(0, 0, *GearParameter(gear, GearRole::Ratio), ratios[gear - 1]);
            Set(0, 0, *GearParameter(gear, GearRole::ShiftUp), 0.9f);
            Set(0, 0, *GearParameter(gear, GearRole::ShiftDown), 0.4f);
        }
        // original_ has to follow the patched cars, or the later checks for an unchanged database
        // would compare with the bytes from before the patch.
        original_ = BuildDatabase(cars_);
        WriteFileBytes(database_, original_);
    }
};

TEST_F(CliEngineTest, PrintsThePointsFiguresAndGears)
{
    const CliRun run = RunTavoCli({"engine", Db(), "CAR_A"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The figures can be checked by hand. Torque is 9549.3 * kW / rpm, so 100 kW at 3000 rpm gives
    // 318,3. The power of 100 kW is reached at 3000 and at 4500, and the lower speed is reported.
    // 100 kW over 1.25 t is 80 kW per tonne. Gear 1 reaches 1 / 3.5 = 28,6 % of the top gear's
    // speed, and shifting up from it at 5500 rpm lands at 5500 * 2 / 3.5 = 3143.
    EXPECT_EQ(run.out, "car 1 CAR_A, characteristic 1\n"
                       "power curve (estimate):\n"
                       "  rpm\tkW\tN·m\n"
                       "  1000\t20\t191\n"
                       "  3000\t100\t318,3\n"
                       "  4500\t100\t212,2\n"
                       "  5000\t80\t152,8\n"
                       "  5500\t80\t138,9\n"
                       "max power: 100 kW at 3000 rpm\n"
                       "max torque: 318,3 N·m at 3000 rpm\n"
                       "kW per tonne: 80\n"
                       "gears: 4 (relative speed: 100 % = the top gear at max rpm)\n"
                       "  gear\tratio\trelative speed\tnext gear rpm\n"
                       "  1\t3,5\t28,6 %\t3143\n"
                       "  2\t2\t50 %\t3850\n"
                       "  3\t1,4\t71,4 %\t3929\n"
                       "  4\t1\t100 %\t—\n"
                       "no warnings\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(FileBytes(), original_);
}

TEST_F(CliEngineTest, JsonHasTheDocumentedKeysAndNumbers)
{
    const CliRun run = RunTavoCli({"engine", Db(), "1", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Json report = Json::parse(run.out);
    // The keys are collected and sorted so that their order does not matter, while an additional
    // key still fails the comparison.
    std::vector<std::string> keys;
    for (const auto& item : report.items())
        keys.push_back(item.key());
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"characteristic", "gears", "kw_per_tonne", "max_power", "max_torque",
                                              "name", "position", "power", "warnings"}));
    EXPECT_EQ(report["position"], 1);
    EXPECT_EQ(report["name"], "CAR_A");
    EXPECT_EQ(report["characteristic"], 1);
    EXPECT_EQ(report["power"], Json::parse(R"json([{"rpm": 1000, "kw": 20}, {"rpm": 3000, "kw": 100},
        {"rpm": 4500, "kw": 100}, {"rpm": 5000, "kw": 80}, {"rpm": 5500, "kw": 80}])json"));
    EXPECT_EQ(report["max_power"], (Json{{"kw", 100}, {"rpm", 3000}}));
    // JSON carries the figure unrounded, 318.31, where the text prints 318,3.
    EXPECT_NEAR(report["max_torque"]["nm"].get<double>(), 9549.3 * 100 / 3000, 1e-9);
    EXPECT_EQ(report["max_torque"]["rpm"], 3000);
    EXPECT_NEAR(report["kw_per_tonne"].get<double>(), 80, 1e-9);
    ASSERT_EQ(report["gears"].size(), 4u);
    const Json& second = report["gears"][1];
    EXPECT_EQ(second["gear"], 2);
    EXPECT_EQ(second["ratio"], 2);
    // The relative speed is a fraction here: 0.5 stands for the 50 % of the text.
    EXPECT_NEAR(second["relative_speed"].get<double>(), 0.5, 1e-9);
    // The result is 3850. The tolerance requires the ratio to be the decimal 1.4; the float 1.4f
    // widened to double would be off by about 7e-5.
    EXPECT_NEAR(second["next_gear_rpm"].get<double>(), 5500 * 1.4 / 2, 1e-9);
    EXPECT_EQ(report["gears"][3]["relative_speed"], 1);
    // The top gear has no gear to shift up to, so the value is null, where the text prints a dash.
    EXPECT_TRUE(report["gears"][3]["next_gear_rpm"].is_null());
    EXPECT_EQ(report["warnings"], Json::array());
}

// The window shows the figures of the core; the command prints the same numbers.
TEST_F(CliEngineTest, JsonNumbersAreThoseOfTheCoreForAnyCharacteristic)
{
    const CliRun run = RunTavoCli({"engine", Db(), "CAR_B", "--second", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Json json = Json::parse(run.out);
    EXPECT_EQ(json["characteristic"], 2);
    // The expected figures come from the core and not from literals. They are compared without a
    // tolerance, so the command must print enough digits for each number to read back exactly.
    const EngineReport report = ComputeEngineReport(ValuesOf(1, 1));
    ASSERT_EQ(json["power"].size(), report.power.points.size());
    for (std::size_t i = 0; i < report.power.points.size(); ++i) {
        EXPECT_EQ(json["power"][i]["rpm"], report.power.points[i].rpm);
        EXPECT_EQ(json["power"][i]["kw"], report.power.points[i].kw);
    }
    ASSERT_EQ(json["gears"].size(), report.gearbox.gears.size());
    ASSERT_EQ(json["warnings"].size(), report.warnings.size());
    for (std::size_t i = 0; i < report.warnings.size(); ++i)
        EXPECT_EQ(json["warnings"][i]["message"], report.warnings[i].message);
}

TEST_F(CliEngineTest, AFieldThatIsNotANumberGivesNullsAndAWarning)
{
    // Two separate problems go into one run. The NaN removes the power curve and every figure
    // drawn from it, kW per tonne included, but not the gears.
    Set(0, 0, parameter::PowerBandKw, std::numeric_limits<float>::quiet_NaN());
    // A ratio of zero would be a divisor in both the relative speed and the next gear's rpm, so
    // those become null while the ratio itself is still reported as 0.
    Set(0, 0, *GearParameter(1, GearRole::Ratio), 0);
    WriteFileBytes(database_, BuildDatabase(cars_));
    const CliRun run = RunTavoCli({"engine", Db(), "1", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Json report = Json::parse(run.out);
    EXPECT_EQ(report["power"], Json::array());
    // The object keeps its keys with null values, so a reader finds the same shape with or without
    // a curve.
    EXPECT_EQ(report["max_power"], (Json{{"kw", nullptr}, {"rpm", nullptr}}));
    EXPECT_EQ(report["max_torque"], (Json{{"nm", nullptr}, {"rpm", nullptr}}));
    EXPECT_TRUE(report["kw_per_tonne"].is_null());
    EXPECT_EQ(report["gears"][0]["ratio"], 0);
    EXPECT_TRUE(report["gears"][0]["relative_speed"].is_null());
    EXPECT_TRUE(report["gears"][0]["next_gear_rpm"].is_null());
    EXPECT_EQ(report["warnings"],
              Json::parse(R"json([{"kind": "not_a_number", "rows": [9], "message":
                  "Строка 9: «NaN» не читается как число; кривая мощности и её показатели не построены."},
                  {"kind": "zero_ratio", "rows": [24], "message":
                  "Передаточное число 1-й передачи (строка 24) равно нулю; скорость на ней не посчитать."}])json"));

    const CliRun text = RunTavoCli({"engine", Db(), "1"});
    ASSERT_EQ(text.status, 0) << text.err;
    // In the text an empty curve becomes a single dash, and a missing figure loses its unit too.
    EXPECT_NE(text.out.find("power curve (estimate):\n  —\nmax power: — at —\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("\n  1\t0\t—\t—\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("\nwarnings:\n  not_a_number (row 9): Строка 9: «NaN»"), std::string::npos) << text.out;
}

TEST_F(CliEngineTest, TheSecondCharacteristicOfAOneCharacteristicCarIsRefused)
{
    const CliRun run = RunTavoCli({"engine", Db(), "CAR_A", "--second"});
    ExpectRefusal(run, Error(Problem::NoSecondCharacteristic).InFile(Db()).OfCar(CarNumber(1, "CAR_A")));
    EXPECT_EQ(run.out, "");
}

// Four characteristics: CAR_A, both of CAR_B and Жигули.
class CliStatsTest : public CliTest {
protected:
    CliStatsTest()
    {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        // The arrays run in the order of the characteristics: CAR_A, the two of CAR_B, then
        // Жигули. Index 2 is therefore CAR_B's second one, with weight 2000 and a speed that is
        // not a number.
        const float weights[] = {1000, 3000, 2000, 4000};
        const float speeds[] = {10, 20, nan, 60};
        const char* glass[] = {"a", "b", "a", "b"};
        // Counts blocks across all cars and is not reset for each car; the arrays have four
        // entries, so the cars must hold four blocks in all.
        std::size_t k = 0;
        for (CarSpec& car : cars_) {
            for (Bytes& block : car.blocks) {
                PutFloat(block, Parameter(parameter::Weight).offset, weights[k]);
                PutFloat(block, Parameter(1).offset, speeds[k]);
                // The whole field is cleared first, so the single letter is followed by NUL and
                // nothing of the earlier text remains. Index 74 is row 75.
                std::fill_n(block.begin() + static_cast<std::ptrdiff_t>(Parameter(74).offset), TextFieldLength, 0);
                block[Parameter(74).offset] = static_cast<std::uint8_t>(glass[k][0]);
                ++k;
            }
        }
        original_ = BuildDatabase(cars_);
        WriteFileBytes(database_, original_);
    }

    // Returns the line with the given number, counted from 1, without its line feed. The text must
    // have that many lines: past the last one find gives npos, npos + 1 wraps to 0, and the search
    // starts again at the first line.
    static std::string Line(const std::string& text, int row)
    {
        std::size_t start = 0;
        for (int i = 1; i < row; ++i)
            start = text.find('\n', start) + 1;
        return text.substr(start, text.find('\n', start) - start);
    }
};

TEST_F(CliStatsTest, PrintsTheCountMinimumMedianAndMaximumOfEveryRow)
{
    const CliRun run = RunTavoCli({"stats", Db()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 100);
    // With an even count the median is the mean of the two middle values: 1000, 2000, 3000, 4000
    // give 2500.
    EXPECT_EQ(Line(run.out, 1), "1\tВес\t4 values\tmin 1000\tmedian 2500\tmax 4000");
    // The NaN is left out of the count and the median and is reported separately: 10, 20 and 60
    // remain, with 20 in the middle.
    EXPECT_EQ(Line(run.out, 2), "2\tСкорость\t3 values\tmin 10\tmedian 20\tmax 60\t1 not finite");
    EXPECT_EQ(Line(run.out, 75), "75\tСтекло1 (файл текстуры)\t4 texts\t2 distinct");
    EXPECT_EQ(FileBytes(), original_);
}

TEST_F(CliStatsTest, JsonGivesEveryRowWithItsKind)
{
    const CliRun run = RunTavoCli({"stats", Db(), "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Json stats = Json::parse(run.out);
    EXPECT_EQ(stats["database"], Db());
    EXPECT_EQ(stats["cars"], 3);
    EXPECT_EQ(stats["characteristics"], 4);
    EXPECT_EQ(stats["damaged_cars"], 0);
    ASSERT_EQ(stats["rows"].size(), 100u);
    // Row 1 is element 0. not_finite is present even when it is 0, while the text line leaves it
    // out.
    EXPECT_EQ(stats["rows"][0], Json::parse(R"json({"row": 1, "label": "Вес", "kind": "number", "count": 4,
        "not_finite": 0, "min": 1000, "median": 2500, "max": 4000})json"));
    EXPECT_EQ(stats["rows"][1]["median"], 20);
    EXPECT_EQ(stats["rows"][1]["not_finite"], 1);
    // A text row has distinct in place of the minimum, median, maximum and not_finite of a number
    // row.
    EXPECT_EQ(stats["rows"][74], Json::parse(R"json({"row": 75, "label": "Стекло1 (файл текстуры)", "kind": "text",
        "count": 4, "distinct": 2})json"));
}

// The window shows the first characteristic of such a car, so its values count.
TEST_F(CliStatsTest, ACarWithADamagedSecondBlockIsCountedAndItsFirstCharacteristicRead)
{
    // This takes the weight 2000 out of the statistics; CAR_B's first block still supplies 3000.
    cars_[1].blocks[1] = MakeBlock(100, 22);  // shorter than a record
    WriteFileBytes(database_, BuildDatabase(cars_));
    const Json stats = Json::parse(RunTavoCli({"stats", Db(), "--json"}).out);
    EXPECT_EQ(stats["characteristics"], 3);
    EXPECT_EQ(stats["damaged_cars"], 1);
    EXPECT_EQ(stats["rows"][0]["median"], 3000);  // 1000, 3000 and 4000
}

} // namespace
} // namespace tavo::testing
