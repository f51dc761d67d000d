// SPDX-License-Identifier: GPL-3.0-or-later
// The engine and gearbox report of characteristics whose figures are known by hand.
#include "core/engine/engine_report.h"
#include "core/record/parameter_table.h"
#include "core/text/typed_number.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tavo;
using namespace std::string_literals;

namespace {

// Checks the engine report against figures worked out by hand, along with the number reading and
// formatting helpers it goes with. Most tests start from FourGearCar, a table of typed texts that
// gives no warning, change a text or two and run ComputeEngineReport on the result. They then look
// at the parts of the report: the power curve, the figures, the gearbox chart and the warnings. A
// text that cannot be used has to remove the results that depend on it, with a warning, and leave
// the others standing.
std::size_t At(int index)
{
    return static_cast<std::size_t>(index);
}

// The gear and role must have a parameter: the optional is dereferenced without a check.
std::size_t GearRow(int gear, GearRole role)
{
    return At(*GearParameter(gear, role));
}

// Four gears: power (1000, 20), (3000, 100), (4500, 100), (5000, 80), level to 5500.
ValueTable FourGearCar()
{
    ValueTable values;
    // Number fields start as "0" rather than empty, because an empty text would be reported as not
    // a number. Gears 5 to 10 keep these zeros, which AGearCountAboveTenShowsTenGears counts on.
    for (const ParameterInfo& p : Parameters())
        values[At(p.index)] = p.isNumber() ? "0"s : ""s;
    values[parameter::Weight] = "1250";
    values[parameter::Redline] = "5000";
    values[parameter::MaxRpm] = "5500";
    values[parameter::IdleRpm] = "1000";
    values[parameter::PowerAtIdle] = "20";
    values[parameter::PowerAtRedline] = "80";
    values[parameter::PowerBandKw] = "100";
    values[parameter::PowerBandRpmLow] = "3000";
    values[parameter::PowerBandRpmHigh] = "4500";
    values[parameter::GearCount] = "4";
    // Falling ratios, as the report expects. The top gear's ratio of 1 makes the relative speeds
    // of the other gears simply 1 / ratio.
    const char* ratios[] = {"3,5", "2", "1,4", "1"};
    for (int gear = 1; gear <= 4; ++gear) {
        values[GearRow(gear, GearRole::Ratio)] = ratios[gear - 1];
        // The top gear gets a different share, so a test can tell its shift point from those of
        // the lower gears.
        values[GearRow(gear, GearRole::ShiftUp)] = gear < 4 ? "0,9" : "0,95";
        values[GearRow(gear, GearRole::ShiftDown)] = "0,4";
    }
    return values;
}

// An absolute tolerance for rounding in binary arithmetic; it is far below a visible difference in
// rpm, kW or Nm.
constexpr double Near = 1e-9;

// A pair of expected coordinates: rpm and kW for the power curve, relative speed and rpm for the
// full-throttle run.
struct Point {
    double x;
    double y;
};

void ExpectPower(const PowerCurve& curve, const std::vector<Point>& expected)
{
    // The sizes must agree before the loop indexes both lists. A failed ASSERT leaves this helper
    // but not the test that called it.
    ASSERT_EQ(curve.points.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(curve.points[i].rpm, expected[i].x, Near) << i;
        EXPECT_NEAR(curve.points[i].kw, expected[i].y, Near) << i;
    }
}

// Keeps the order of the warnings, so comparing the lists also checks their order.
std::vector<EngineWarningKind> KindsOf(const EngineReport& report)
{
    std::vector<EngineWarningKind> kinds;
    for (const EngineWarning& warning : report.warnings)
        kinds.push_back(warning.kind);
    return kinds;
}

TEST(EngineReport, PowerCurveRunsThroughTheGivenPointsInRpmOrderToMaxRpm)
{
    const EngineReport report = ComputeEngineReport(FourGearCar());
    // Beyond the redline the power stays level, so (5500, 80) repeats the 80 kW of the redline.
    ExpectPower(report.power, {{1000, 20}, {3000, 100}, {4500, 100}, {5000, 80}, {5500, 80}});
    // Points remember the rows their values were typed in. The last one closes the curve at
    // maximum rpm and has no rpm row.
    EXPECT_EQ(report.power.points[1].rpmRow, parameter::PowerBandRpmLow);
    EXPECT_EQ(report.power.points[1].kwRow, parameter::PowerBandKw);
    EXPECT_FALSE(report.power.points.back().rpmRow.has_value());
    ASSERT_EQ(report.power.marks.size(), 5u);
    EXPECT_EQ(report.power.marks[3].kind, RpmMarkKind::Redline);
    EXPECT_EQ(report.power.marks[3].rpm, 5000);
    EXPECT_EQ(report.power.marks[3].row, parameter::Redline);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(report.warnings.empty()) << report.warnings.front().message;
}

TEST(EngineReport, FiguresAreThoseComputedByHand)
{
    const EngineFigures figures = ComputeEngineReport(FourGearCar()).figures;
    EXPECT_EQ(figures.maxPowerKw.value, 100);
    EXPECT_EQ(figures.maxPowerRpm.value, 3000);  // the band's low end: the first rpm that reaches it
    // About 318.3 Nm. Torque is 9549.3 * kW / rpm, so the peak lies at the start of the flat band:
    // at 4500 rpm the same 100 kW give about 212 Nm, and idle gives about 191 Nm.
    EXPECT_NEAR(*figures.maxTorqueNm.value, 9549.3 * 100 / 3000, Near);
    EXPECT_EQ(figures.maxTorqueRpm.value, 3000);
    // 100 kW over 1.25 tonnes, from a weight of 1250.
    EXPECT_NEAR(*figures.kwPerTonne.value, 80, Near);
    for (const Estimate* figure : {&figures.maxPowerKw, &figures.maxTorqueNm, &figures.kwPerTonne})
        EXPECT_FALSE(figure->formula.empty());
    EXPECT_NE(figures.maxTorqueNm.formula.find("9549,3"), std::string_view::npos);
}

TEST(EngineReport, GearsGiveRelativeSpeedsAndTheRpmInTheNextGear)
{
    const GearboxChart gearbox = ComputeEngineReport(FourGearCar()).gearbox;
    EXPECT_EQ(gearbox.gearCount, 4);
    ASSERT_EQ(gearbox.gears.size(), 4u);
    // A gear's speed at maximum rpm relative to the top gear's: the top ratio, here 1, over its
    // own.
    const double speeds[] = {1 / 3.5, 0.5, 1 / 1.4, 1};
    // The rpm after changing up at maximum rpm, not at the shift point: from first to second 5500
    // * 2 / 3.5, about 3143. The top gear has no next gear, hence three values for four gears.
    const double next[] = {5500 * 2 / 3.5, 5500 * 1.4 / 2, 5500 / 1.4};
    for (int g = 0; g < 4; ++g) {
        const GearLine& gear = gearbox.gears[static_cast<std::size_t>(g)];
        EXPECT_EQ(gear.gear, g + 1);
        EXPECT_NEAR(*gear.relativeSpeed.value, speeds[g], Near) << g;
        if (g < 3) {
            EXPECT_NEAR(*gear.nextGearRpm.value, next[g], Near) << g;
        } else {
            EXPECT_FALSE(gear.nextGearRpm.value.has_value());
        }
        // The typed 0,4 is a share of maximum rpm: 2200.
        EXPECT_NEAR(*gear.shiftDownRpm.value, 0.4 * 5500, Near);
        ASSERT_EQ(gear.line.size(), 2u);
        EXPECT_NEAR(gear.line[1].relativeSpeed, speeds[g], Near);
        EXPECT_EQ(gear.line[1].rpm, 5500);
        ASSERT_TRUE(gear.shiftUp.has_value());
        // 4950 rpm in gears 1 to 3 and 5225 in the top gear. The relative speed shrinks by the
        // same share, since speed in one gear is proportional to rpm.
        EXPECT_NEAR(gear.shiftUp->rpm, (g < 3 ? 0.9 : 0.95) * 5500, Near);
        EXPECT_NEAR(gear.shiftUp->relativeSpeed, (g < 3 ? 0.9 : 0.95) * speeds[g], Near);
    }
    EXPECT_EQ(gearbox.gears[0].ratio, 3.5);
}

TEST(EngineReport, FullThrottleRisesToEachShiftPointAndDropsToTheNextGear)
{
    const std::vector<SpeedPoint> run = ComputeEngineReport(FourGearCar()).gearbox.fullThrottle;
    // Two points per gear. The run starts at idle in first gear and rises to 0.9 * 5500 = 4950. At
    // a change the speed stays at 0.9 / 3.5 while the rpm falls to 4950 * 2 / 3.5, about 2829. The
    // last gear runs on to 5500, past its own shift point of 5225, because there is no gear to
    // change to.
    const std::vector<Point> expected{{1000 / 5500.0 / 3.5, 1000}, {0.9 / 3.5, 4950},
                                      {0.9 / 3.5, 4950 * 2 / 3.5}, {0.45, 4950},
                                      {0.45, 4950 * 1.4 / 2},      {0.9 / 1.4, 4950},
                                      {0.9 / 1.4, 4950 / 1.4},     {1, 5500}};
    ASSERT_EQ(run.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(run[i].relativeSpeed, expected[i].x, Near) << i;
        EXPECT_NEAR(run[i].rpm, expected[i].y, Near) << i;
    }
}

TEST(EngineReport, TorqueSamplesFollowThePowerCurve)
{
    const EngineReport report = ComputeEngineReport(FourGearCar());
    const std::vector<TorquePoint> torque = SampleTorque(report.power, 4);
    // The first point, then four samples for each of the curve's four segments: 17.
    ASSERT_EQ(torque.size(), 1u + 4 * 4);
    EXPECT_NEAR(torque.front().nm, 9549.3 * 20 / 1000, Near);
    // Halfway from (1000, 20) to (3000, 100): 60 kW at 2000 rpm.
    EXPECT_NEAR(torque[2].rpm, 2000, Near);
    EXPECT_NEAR(torque[2].nm, 9549.3 * 60 / 2000, Near);
    EXPECT_NEAR(torque.back().nm, 9549.3 * 80 / 5500, Near);
    // At zero rpm the formula would divide by zero, so there is no torque to give.
    EXPECT_FALSE(TorqueNm(10, 0).has_value());
}

TEST(EngineReport, ARedlineAboveMaxRpmEndsTheCurveOnItsSegmentAtMaxRpm)
{
    ValueTable values = FourGearCar();
    values[parameter::Redline] = "6000";
    const EngineReport report = ComputeEngineReport(values);
    // The line from (4500, 100) to the redline point (6000, 80) is cut at 5500. It loses 20 kW
    // over 1500 rpm, so 1000 rpm along it the power is 100 - 13.33, about 86.67. The redline point
    // itself is not drawn.
    ExpectPower(report.power, {{1000, 20}, {3000, 100}, {4500, 100}, {5500, 100 - 20.0 * 1000 / 1500}});
    EXPECT_EQ(KindsOf(report), std::vector{EngineWarningKind::RedlineAboveMaxRpm});
}

TEST(EngineReport, AReversedBandIsDrawnInRpmOrder)
{
    ValueTable values = FourGearCar();
    values[parameter::PowerBandRpmLow] = "4600";
    const EngineReport report = ComputeEngineReport(values);
    ExpectPower(report.power, {{1000, 20}, {4500, 100}, {4600, 100}, {5000, 80}, {5500, 80}});
    // The points are sorted by rpm but keep their own rows: the one at 4500 was typed as the upper
    // limit and still says so.
    EXPECT_EQ(report.power.points[1].rpmRow, parameter::PowerBandRpmHigh);
    EXPECT_EQ(report.figures.maxPowerRpm.value, 4500);
}

struct WarningCase : tavo::testing::NamedCase {
    // Laid over FourGearCar, which gives no warnings, so the warning found comes from these texts.
    std::vector<std::pair<int, const char*>> texts;  // parameter index, text
    EngineWarningKind kind;
    // The rows the warning points to, in the order the report gives them.
    std::vector<int> rows;
    const char* message;
};

class EngineWarningTest : public ::testing::TestWithParam<WarningCase> {};

TEST_P(EngineWarningTest, IsReportedWithItsRowsAndSentence)
{
    const WarningCase& c = GetParam();
    ValueTable values = FourGearCar();
    for (const auto& [index, text] : c.texts)
        values[At(index)] = text;
    const EngineReport report = ComputeEngineReport(values);
    // Exactly one: a fault must not set off a second warning. If it does, the second message is
    // printed to show which.
    ASSERT_EQ(report.warnings.size(), 1u) << (report.warnings.size() > 1 ? report.warnings[1].message : "");
    const EngineWarning& warning = report.warnings.front();
    EXPECT_EQ(warning.kind, c.kind);
    EXPECT_EQ(warning.rows, c.rows);
    EXPECT_EQ(warning.message, c.message);
}

// The expected sentences call these rows 27, 30 and 28, so moving the gears in the parameter table
// means changing the sentences as well.
const int Ratio2 = *GearParameter(2, GearRole::Ratio);
const int Ratio3 = *GearParameter(3, GearRole::Ratio);
const int Up2 = *GearParameter(2, GearRole::ShiftUp);

INSTANTIATE_TEST_SUITE_P(
    Cases, EngineWarningTest,
    ::testing::Values(
        WarningCase{"RatiosDoNotFall", {{Ratio3, "2,5"}}, EngineWarningKind::RatiosDoNotFall, {Ratio2, Ratio3},
                    "Передаточные числа не убывают: у 3-й передачи (строка 30: 2,5) оно не меньше, чем у 2-й "
                    "передачи (строка 27: 2)."},
        WarningCase{"EqualRatios", {{Ratio3, "2"}}, EngineWarningKind::RatiosDoNotFall, {Ratio2, Ratio3},
                    "Передаточные числа не убывают: у 3-й передачи (строка 30: 2) оно не меньше, чем у 2-й "
                    "передачи (строка 27: 2)."},
        WarningCase{"ZeroRatio", {{Ratio2, "0"}}, EngineWarningKind::ZeroRatio, {Ratio2},
                    "Передаточное число 2-й передачи (строка 27) равно нулю; скорость на ней не посчитать."},
        WarningCase{"BandReversed", {{parameter::PowerBandRpmLow, "4600"}}, EngineWarningKind::BandReversed,
                    {parameter::PowerBandRpmLow, parameter::PowerBandRpmHigh},
                    "Нижняя граница оборотов наибольшей мощности (строка 10: 4600) выше верхней (строка 11: 4500)."},
        WarningCase{"RedlineAboveMaxRpm", {{parameter::Redline, "5600"}}, EngineWarningKind::RedlineAboveMaxRpm,
                    {parameter::Redline, parameter::MaxRpm},
                    "Красная зона оборотов (строка 4: 5600) выше maximum rpm (строка 5: 5500); кривая мощности "
                    "кончается на maximum rpm."},
        WarningCase{"ShiftUpAboveMaxRpmAsShare", {{Up2, "1,2"}}, EngineWarningKind::ShiftUpAboveMaxRpm,
                    {Up2, parameter::MaxRpm},
                    "Точка переключения вверх 2-й передачи (строка 28: 1,2) — 120 % от maximum rpm (строка 5): "
                    "двигатель до неё не раскрутится; разгон переключает передачу на maximum rpm."},
        WarningCase{"ShiftUpAboveMaxRpmAsPercent", {{Up2, "104,5"}}, EngineWarningKind::ShiftUpAboveMaxRpm,
                    {Up2, parameter::MaxRpm},
                    "Точка переключения вверх 2-й передачи (строка 28: 104,5) — 104,5 % от maximum rpm (строка 5): "
                    "двигатель до неё не раскрутится; разгон переключает передачу на maximum rpm."},
        WarningCase{"GearCountNotWhole", {{parameter::GearCount, "4,5"}}, EngineWarningKind::GearCountOutOfRange,
                    {parameter::GearCount},
                    "Кол-во передач (строка 20: 4,5) — не целое число от 1 до 10; показаны 4 передачи."},
        WarningCase{"GearCountZero", {{parameter::GearCount, "0"}}, EngineWarningKind::GearCountOutOfRange,
                    {parameter::GearCount},
                    "Кол-во передач (строка 20: 0) — не целое число от 1 до 10; коробка передач не построена."},
        WarningCase{"WeightZero", {{parameter::Weight, "0"}}, EngineWarningKind::WeightNotPositive,
                    {parameter::Weight}, "Вес (строка 1: 0) не больше нуля; кВт на тонну не посчитаны."},
        WarningCase{"BandPowerNotANumber", {{parameter::PowerBandKw, "1OO"}}, EngineWarningKind::NotANumber,
                    {parameter::PowerBandKw},
                    "Строка 9: «1OO» не читается как число; кривая мощности и её показатели не построены."},
        WarningCase{"RatioNotANumber", {{Ratio3, ""}}, EngineWarningKind::NotANumber, {Ratio3},
                    "Строка 30: «» не читается как число; скорость 3-й передачи, обороты после переключений и "
                    "разгон не посчитаны."},
        WarningCase{"GearCountNotANumber", {{parameter::GearCount, "NaN"}}, EngineWarningKind::NotANumber,
                    {parameter::GearCount},
                    "Строка 20: «NaN» не читается как число; коробка передач не построена."}),
    tavo::testing::CaseName{});

TEST(EngineReport, ATextThatIsNotANumberLeavesOutOnlyWhatNeedsIt)
{
    ValueTable values = FourGearCar();
    values[parameter::PowerBandKw] = "сто";
    values[GearRow(3, GearRole::Ratio)] = "1,4x";
    values[GearRow(6, GearRole::Ratio)] = "x";  // beyond the gear count: not needed, no warning
    const EngineReport report = ComputeEngineReport(values);
    EXPECT_TRUE(report.power.points.empty());
    // The marks need rpm values alone, so all five survive the unreadable power.
    EXPECT_EQ(report.power.marks.size(), 5u);
    EXPECT_FALSE(report.figures.maxPowerKw.value.has_value());
    EXPECT_FALSE(report.figures.maxTorqueNm.value.has_value());
    // The weight can be read, but power per tonne needs the power as well.
    EXPECT_FALSE(report.figures.kwPerTonne.value.has_value());
    const GearboxChart& gearbox = report.gearbox;
    ASSERT_EQ(gearbox.gears.size(), 4u);
    EXPECT_FALSE(gearbox.gears[2].ratio.has_value());
    EXPECT_FALSE(gearbox.gears[2].relativeSpeed.value.has_value());
    EXPECT_TRUE(gearbox.gears[2].line.empty());
    // Gear 2 has a good ratio, but the rpm after changing up depends on the ratio of gear 3. Its
    // own speed needs just its own ratio and the top gear's, so it is still there.
    EXPECT_FALSE(gearbox.gears[1].nextGearRpm.value.has_value());
    EXPECT_NEAR(*gearbox.gears[1].relativeSpeed.value, 0.5, Near);
    EXPECT_NEAR(*gearbox.gears[3].relativeSpeed.value, 1, Near);
    // The run passes through the gears in turn and cannot get past one whose ratio is unknown.
    EXPECT_TRUE(gearbox.fullThrottle.empty());
    // One for the power and one for gear 3; the "x" of gear 6 adds none.
    ASSERT_EQ(report.warnings.size(), 2u);
    EXPECT_EQ(report.warnings[0].rows, std::vector{parameter::PowerBandKw});
    EXPECT_EQ(report.warnings[1].rows, std::vector{*GearParameter(3, GearRole::Ratio)});
}

TEST(EngineReport, AZeroRatioLeavesItsGearAndTheRunOut)
{
    ValueTable values = FourGearCar();
    values[GearRow(2, GearRole::Ratio)] = "0";
    const GearboxChart gearbox = ComputeEngineReport(values).gearbox;
    EXPECT_FALSE(gearbox.gears[1].relativeSpeed.value.has_value());
    // Without a usable ratio in gear 2 there is no rpm to land on when changing up from gear 1.
    EXPECT_FALSE(gearbox.gears[0].nextGearRpm.value.has_value());
    EXPECT_TRUE(gearbox.fullThrottle.empty());
}

TEST(EngineReport, AGearCountThatIsNotWholeShowsItsWholePart)
{
    ValueTable values = FourGearCar();
    values[parameter::GearCount] = "3,5";
    const EngineReport report = ComputeEngineReport(values);
    EXPECT_EQ(report.gearbox.gearCount, 3);
    EXPECT_EQ(report.gearbox.gears.size(), 3u);
    // Speeds are relative to the last gear shown, so the ratio of gear 3 takes the place of gear
    // 4's: 1.4 / 3.5 = 0.4.
    EXPECT_NEAR(*report.gearbox.gears[0].relativeSpeed.value, 1.4 / 3.5, Near);  // gear 3 is now the top gear
    EXPECT_EQ(KindsOf(report), std::vector{EngineWarningKind::GearCountOutOfRange});
}

TEST(EngineReport, TypedTextsWithAPointOrSpacesReadAsTheirNumbers)
{
    ValueTable values = FourGearCar();
    values[parameter::PowerBandKw] = " 120.5 ";
    values[parameter::Weight] = "1,25E3";
    const EngineReport report = ComputeEngineReport(values);
    // Compared exactly, which is fine because 120.5 has an exact binary form.
    EXPECT_EQ(report.figures.maxPowerKw.value, 120.5);
    // "1,25E3" is 1250, or 1.25 tonnes: 120.5 / 1.25 = 96.4.
    EXPECT_NEAR(*report.figures.kwPerTonne.value, 120.5 / 1.25, Near);
    EXPECT_TRUE(report.warnings.empty());
}

TEST(EngineReport, AGearCountAboveTenShowsTenGears)
{
    ValueTable values = FourGearCar();
    values[parameter::GearCount] = "12";
    const EngineReport report = ComputeEngineReport(values);
    EXPECT_EQ(report.gearbox.gears.size(), 10u);
    std::vector<EngineWarningKind> expected{EngineWarningKind::GearCountOutOfRange};
    // The warning about the count comes first, then one for each empty gear in order. The zeros
    // are not reported as ratios that fail to fall.
    expected.insert(expected.end(), 6, EngineWarningKind::ZeroRatio);  // gears 5..10 hold zeros
    EXPECT_EQ(KindsOf(report), expected);
    EXPECT_EQ(report.warnings[0].message,
              "Кол-во передач (строка 20: 12) — не целое число от 1 до 10; показаны 10 передач.");
}

struct ShiftCase {
    double written;
    double share;
};

class ShiftPointShareTest : public ::testing::TestWithParam<tavo::testing::NamedRow<ShiftCase>> {};

std::vector<tavo::testing::NamedRow<ShiftCase>> Shifts(std::initializer_list<ShiftCase> rows)
{
    return tavo::testing::NameRows(rows, [](const ShiftCase& c) { return tavo::testing::NumberName(c.written); });
}

TEST_P(ShiftPointShareTest, IsAShareUpTo1Point5AndPercentAbove)
{
    EXPECT_DOUBLE_EQ(ShiftPointShare(GetParam().written), GetParam().share);
}

INSTANTIATE_TEST_SUITE_P(Values, ShiftPointShareTest,
                         ::testing::ValuesIn(Shifts({{0.3, 0.3}, {0.95, 0.95}, {1.2, 1.2},
                                                     {1.5, 1.5}, {1.6, 0.016}, {90, 0.9},
                                                     {0, 0}})));

TEST(EngineReport, TheShiftPointRuleSaysBothReadings)
{
    const std::string rule = ShiftPointRule();
    EXPECT_NE(rule.find("доля maximum rpm"), std::string_view::npos);
    EXPECT_NE(rule.find("1,5"), std::string_view::npos);
    EXPECT_NE(rule.find("проценты"), std::string_view::npos);
}

struct NumberCase {
    const char* text;
    // Empty when the text must be refused.
    std::optional<double> number;
};

class TypedNumberTest : public ::testing::TestWithParam<tavo::testing::NamedRow<NumberCase>> {};

std::vector<tavo::testing::NamedRow<NumberCase>> TypedNumbers(std::initializer_list<NumberCase> rows)
{
    return tavo::testing::NameRows(rows, [](const NumberCase& c) { return tavo::testing::Quoted(c.text); });
}

TEST_P(TypedNumberTest, ReadsTheNumberFormWithACommaOrAPoint)
{
    EXPECT_EQ(ReadTypedNumber(GetParam().text), GetParam().number) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TypedNumberTest,
    ::testing::ValuesIn(TypedNumbers({{"1500", 1500}, {"0,95", 0.95}, {"0.95", 0.95},
                                      {"-2,5E-3", -0.0025}, {",5", 0.5}, {"  7 ", 7},
                                      {"123456789012345", 123456789012345.0}, {"", std::nullopt},
                                      {"abc", std::nullopt}, {"1,2,3", std::nullopt},
                                      {"1e999", std::nullopt}, {"NaN", std::nullopt},
                                      {"Infinity", std::nullopt}, {"1 000", std::nullopt}})));

struct FigureCase {
    double value;
    // The largest number of decimals; zeros at the end are dropped, so fewer may be shown.
    int decimals;
    const char* shown;
};

class FormatFigureTest : public ::testing::TestWithParam<tavo::testing::NamedRow<FigureCase>> {};

std::vector<tavo::testing::NamedRow<FigureCase>> Figures(std::initializer_list<FigureCase> rows)
{
    return tavo::testing::NameRows(rows, [](const FigureCase& c) {
        return tavo::testing::NumberName(c.value) + " to " + std::to_string(c.decimals) + " decimals";
    });
}

TEST_P(FormatFigureTest, WritesADecimalCommaWithoutTrailingZeros)
{
    EXPECT_EQ(FormatFigure(GetParam().value, GetParam().decimals), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Values, FormatFigureTest,
                         ::testing::ValuesIn(Figures({{318.3099, 1, "318,3"}, {3000, 0, "3000"},
                                                      {0.5, 2, "0,5"}, {2.0, 2, "2"},
                                                      {-0.01, 1, "0"}, {-12.25, 1, "-12,2"},
                                                      {3142.857142, 0, "3143"}})));

} // namespace
