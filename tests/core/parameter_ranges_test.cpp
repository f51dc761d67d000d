// SPDX-License-Identifier: GPL-3.0-or-later
// The range of every row over the characteristics of a small built file.
#include "core/database/parameter_ranges.h"

#include "core/io/file_system.h"
#include "core/messages/error_message.h"
#include "core/record/characteristic_record.h"
#include "tests/support/case_name.h"
#include "tests/support/database_builder.h"
#include "tests/support/fault_injection.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace tavo;
using namespace tavo::testing;

namespace {

// Builds a small database file, reads the ranges of its rows back and checks counts, quartiles,
// texts and the standing of single values. The fixture writes the file anew for each of its tests,
// and Put sets the few fields whose results are worked out by hand. Further tests cover a stopped
// reading and a failing file system, and a table of hand-made standings checks the wording without
// any file.
constexpr int Speed = 1;        // a Single
constexpr int FrontDrive = 69;  // a Byte
constexpr int Glass = 74;       // a text

struct Fields {
    float weight;
    float speed;
    std::uint8_t frontDrive;
    const char* glass;  // 16 bytes, NULs included
};

// Overwrites four fields of a block; the others keep what MakeCar gave them.
void Put(Bytes& block, const Fields& f)
{
    PutFloat(block, Parameter(parameter::Weight).offset, f.weight);
    PutFloat(block, Parameter(Speed).offset, f.speed);
    block[Parameter(FrontDrive).offset] = f.frontDrive;
    // Copies the full field length and does not stop at a NUL, so bytes behind one reach the file.
    // The source must therefore be that long; the literals below count their closing NUL as the
    // last byte.
    std::memcpy(block.data() + Parameter(Glass).offset, f.glass, TextFieldLength);
}

// Four characteristics on three cars, a car of another type and a damaged one.
class ParameterRangesTest : public ::testing::Test {
protected:
    ParameterRangesTest()
    {
        // A, B and C give the four characteristics, two of them from B. E, with a block of only
        // 100 bytes, is the damaged car.
        std::vector<CarSpec> cars{MakeCar("A", 1, RecordLength, 1), MakeCar("B", 2, RecordLength, 2),
                                  MakeCar("C", 1, RecordLength, 3), MakeCar("D", 1, RecordLength, 4),
                                  MakeCar("E", 1, 100, 5)};
        const float nan = std::numeric_limits<float>::quiet_NaN();
        Put(cars[0].blocks[0], {1000, 10, 1, "a\0\0\0\0\0\0\0\0\0\0\0\0\0\0"});
        Put(cars[1].blocks[0], {3000, 20, 0, "b\0\0\0\0\0\0\0\0\0\0\0\0\0\0"});
        // The NaN affects only the speed row, and the "zz" behind the NUL must not make this text
        // differ from A's.
        Put(cars[1].blocks[1], {2000, nan, 1, "a\0zz\0\0\0\0\0\0\0\0\0\0\0"});
        Put(cars[2].blocks[0], {4000, 60, 1, "b\0\0\0\0\0\0\0\0\0\0\0\0\0\0"});
        // Such a car counts among the cars, but neither among the characteristics nor as damaged.
        cars[3].typeField = 3;  // no characteristic the program knows
        WriteFileBytes(path_, BuildDatabase(cars));
    }

    ParameterRanges Read(std::stop_token stop = {}) const
    {
        auto ranges = ReadParameterRanges(DefaultFileSystem(), path_, stop);
        // The error is only asked for when the check fails, that is, when there is one.
        EXPECT_TRUE(ranges.ok()) << ErrorMessage(ranges.error());
        return ranges.ok() ? std::move(ranges).value() : ParameterRanges{};
    }

    // Must be declared before path_, which is built from it; both exist by the time the
    // constructor's body writes the file.
    TempDir dir_;
    std::filesystem::path path_ = dir_ / "vehicles.bin";
};

void ExpectQuartiles(const RowRange& row, const Quartiles& expected)
{
    // Ends only this helper on failure, not the calling test, but keeps the lines below from
    // reading missing numbers.
    ASSERT_TRUE(row.numbers.has_value());
    EXPECT_DOUBLE_EQ(row.numbers->minimum, expected.minimum);
    EXPECT_DOUBLE_EQ(row.numbers->lower, expected.lower);
    EXPECT_DOUBLE_EQ(row.numbers->median, expected.median);
    EXPECT_DOUBLE_EQ(row.numbers->upper, expected.upper);
    EXPECT_DOUBLE_EQ(row.numbers->maximum, expected.maximum);
}

TEST_F(ParameterRangesTest, CountsTheCharacteristicsAndPassesOverADamagedCar)
{
    const ParameterRanges ranges = Read();
    EXPECT_EQ(ranges.cars, 5u);
    EXPECT_EQ(ranges.characteristics, 4u);
    EXPECT_EQ(ranges.damagedCars, 1u);
    EXPECT_TRUE(ranges.complete);
    // Each row takes one value from each characteristic, finite or not, so the two counts always
    // add up to four.
    for (const RowRange& row : ranges.rows)
        EXPECT_EQ(row.count + row.notFinite, 4u);
}

TEST_F(ParameterRangesTest, AnEvenCountHasTheMeanOfTheMiddleValuesAsItsMedian)
{
    const ParameterRanges ranges = Read();
    const RowRange& weight = ranges.rows[parameter::Weight];
    EXPECT_EQ(weight.count, 4u);
    // With four values the quartiles are at positions 0.75, 1.5 and 2.25: 1000 + 0.75 * 1000 =
    // 1750, then 2500 and 3250.
    ExpectQuartiles(weight, {1000, 1750, 2500, 3250, 4000});
    // The file holds them in the order 1000, 3000, 2000, 4000.
    EXPECT_EQ(weight.sorted, (std::vector<float>{1000, 2000, 3000, 4000}));
}

TEST_F(ParameterRangesTest, AnOddCountHasItsMiddleValueAndLeavesNaNOut)
{
    const ParameterRanges ranges = Read();
    const RowRange& speed = ranges.rows[Speed];
    EXPECT_EQ(speed.count, 3u);
    EXPECT_EQ(speed.notFinite, 1u);
    // The values left are 10, 20 and 60. Positions 0.5 and 1.5 lie halfway between neighbours and
    // give 15 and 40; the median is the middle value itself.
    ExpectQuartiles(speed, {10, 15, 20, 40, 60});
}

TEST_F(ParameterRangesTest, ByteRowsAreNumbersAndTextRowsCountTheirDistinctTexts)
{
    const ParameterRanges ranges = Read();
    // The bytes 1, 0, 1, 1 sort to 0, 1, 1, 1, so position 0.75 gives 0.75: a byte row can have
    // fractional quartiles.
    ExpectQuartiles(ranges.rows[FrontDrive], {0, 0.75, 1, 1, 1});
    const RowRange& glass = ranges.rows[Glass];
    EXPECT_EQ(glass.count, 4u);
    EXPECT_EQ(glass.distinct, 2u);  // "a", "b": what follows a NUL is not shown
    EXPECT_FALSE(glass.numbers.has_value());
    // A text row has no numbers to compare with, so there is no standing for any value.
    EXPECT_FALSE(StandingOf(glass, 1).has_value());
}

TEST_F(ParameterRangesTest, TheHelpTextGivesTheRangeAndTheMedian)
{
    const ParameterRanges ranges = Read();
    EXPECT_EQ(RangeText(ranges.rows[parameter::Weight], FieldKind::Single),
              "от 1000 до 4000, медиана 2500 (у 4 характеристик)");
    EXPECT_EQ(RangeText(ranges.rows[Glass], FieldKind::Text16), "разных текстов: 2 (из 4)");
    EXPECT_EQ(RangeText(RowRange{}, FieldKind::Single), "чисел нет");
}

TEST_F(ParameterRangesTest, AStandingSaysHowManyValuesLieBelowAndAbove)
{
    const ParameterRanges ranges = Read();
    const RowRange& weight = ranges.rows[parameter::Weight];
    const Standing top = *StandingOf(weight, 4000);
    EXPECT_EQ(top.below, 3u);
    EXPECT_EQ(top.equal, 1u);
    EXPECT_EQ(top.above, 0u);
    EXPECT_FALSE(top.unusual);
    EXPECT_EQ(StandingText(top), "больше, чем у 3 из 4 характеристик");
    // 1500 is not in the file: one value lies below it and three above, and the larger side is the
    // one named.
    EXPECT_EQ(StandingText(*StandingOf(weight, 1500)), "меньше, чем у 3 из 4 характеристик");
    // The fences lie 1,5 interquartile ranges (1500) beyond the quartiles: −500 and 5500.
    EXPECT_FALSE(StandingOf(weight, 5500)->unusual);
    // The distance is 1.5 * 1500 = 2250, from 1750 down to -500 and from 3250 up to 5500. A value
    // exactly on a fence is still usual.
    EXPECT_TRUE(StandingOf(weight, 5501)->unusual);
    EXPECT_TRUE(StandingOf(weight, -501)->unusual);
}

TEST_F(ParameterRangesTest, AStopRequestedEndsTheReadingIncomplete)
{
    std::stop_source stop;
    // Requested before the reading starts, so the result does not depend on timing. A stop is no
    // error: Read still expects success, and only the complete flag tells that the ranges are
    // partial.
    stop.request_stop();
    const ParameterRanges ranges = Read(stop.get_token());
    EXPECT_FALSE(ranges.complete);
    EXPECT_EQ(ranges.characteristics, 0u);
}

TEST_F(ParameterRangesTest, AFileThatCannotBeReadIsAnError)
{
    FaultInjectingFileSystem counting(DefaultFileSystem());
    // A full run without faults first counts the operations, which tells the second run where to
    // start failing.
    ASSERT_TRUE(ReadParameterRanges(counting, path_).ok());
    // The last operation is the close; the one before it the last read of a record.
    FaultInjectingFileSystem failing(DefaultFileSystem(), counting.OperationCount() - 1,
                                     FaultInjectingFileSystem::Mode::FromThenOn);
    const auto ranges = ReadParameterRanges(failing, path_);
    ASSERT_FALSE(ranges.ok());
    EXPECT_EQ(ranges.error().kind, ErrorKind::Io);
}

struct StandingCase {
    // In the order below, equal, above, unusual.
    Standing standing;
    const char* text;
};

class StandingTextTest : public ::testing::TestWithParam<tavo::testing::NamedRow<StandingCase>> {};

std::vector<tavo::testing::NamedRow<StandingCase>> Standings(std::initializer_list<StandingCase> rows)
{
    return tavo::testing::NameRows(rows, [](const StandingCase& c) { return tavo::testing::Quoted(c.text); });
}

TEST_P(StandingTextTest, NamesTheLargerSideAndAgreesWithItsNumber)
{
    EXPECT_EQ(StandingText(GetParam().standing), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StandingTextTest,
    ::testing::ValuesIn(Standings({{{39, 1, 0, false}, "больше, чем у 39 из 40 характеристик"},
                                   {{0, 1, 20, false}, "меньше, чем у 20 из 21 характеристики"},
                                   {{10, 1, 0, false}, "больше, чем у 10 из 11 характеристик"},
                                   {{5, 1, 5, false}, "больше, чем у 5 из 11 характеристик"},
                                   {{0, 0, 101, false}, "меньше, чем у 101 из 101 характеристики"},
                                   {{0, 5, 0, false}, "как у всех характеристик файла"},
                                   {{0, 1, 0, false}, "как у единственной характеристики файла"}})));

} // namespace
