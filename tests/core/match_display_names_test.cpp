// SPDX-License-Identifier: GPL-3.0-or-later
// The grouped matching of make names against the rule it implements: every
// record in file order against every item's current text, ignoring case.
#include "core/names/display_names.h"
#include "core/text/cp1251.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace tavo {
namespace {

std::vector<std::string> RecordByRecord(std::vector<std::string> items, const std::vector<CarIndexDefRecord>& records)
{
    for (const CarIndexDefRecord& record : records)
        for (std::string& text : items)
            if (EqualsIgnoringCase(text, record.systemName))
                text = record.makeName;
    return items;
}

// Few names in several spellings, so that random lists are full of matches,
// renamings of renamed items, duplicates and names that differ only in case.
const std::vector<std::string> Names = {
    "taxi", "TAXI", "Taxi", "bus", "BUS", "жук", "ЖУК", "Жук", "ёж", "ЁЖ", "", "a", "A", "\xff\xfe", "car_b", "CAR_B",
};

TEST(MatchDisplayNames, AgreesWithRecordByRecordMatchingOnRandomLists)
{
    std::mt19937 random(42);
    const auto name = [&] { return Names[random() % Names.size()]; };
    for (int round = 0; round < 20000; ++round) {
        std::vector<std::string> items(random() % 8);
        for (std::string& item : items)
            item = name();
        std::vector<CarIndexDefRecord> records(random() % 8);
        for (CarIndexDefRecord& record : records)
            record = {name(), name()};
        ASSERT_EQ(MatchDisplayNames(items, records), RecordByRecord(items, records)) << "round " << round;
    }
}

TEST(MatchDisplayNames, LongChainOfRenamings)
{
    // Record k renames "name k" to "NAME k+1": every item goes down the whole chain.
    std::vector<CarIndexDefRecord> records;
    for (int k = 0; k < 1000; ++k)
        records.push_back({"name " + std::to_string(k), "NAME " + std::to_string(k + 1)});
    const std::vector<std::string> items = {"Name 0", "name 500", "name 1000", "other"};
    EXPECT_EQ(MatchDisplayNames(items, records),
              (std::vector<std::string>{"NAME 1000", "NAME 1000", "name 1000", "other"}));
}

struct KeyCase : tavo::testing::NamedCase {
    std::string a;
    std::string b;
};

class LowerCaseKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(LowerCaseKeyTest, EqualExactlyWhenTheTextsAreEqualIgnoringCase)
{
    const KeyCase& c = GetParam();
    EXPECT_EQ(LowerCaseKey(c.a) == LowerCaseKey(c.b), EqualsIgnoringCase(c.a, c.b)) << c.a << " / " << c.b;
}

INSTANTIATE_TEST_SUITE_P(Cases, LowerCaseKeyTest,
                         ::testing::Values(KeyCase{"Latin", "FalCon", "fALcON"},
                                           KeyCase{"CyrillicWithYo", "ЖУК ЁЖ", "жук ёж"},
                                           KeyCase{"Ghe", "Ґанок", "ґанок"}, KeyCase{"Prefix", "car", "car_"},
                                           KeyCase{"BothEmpty", "", ""}, KeyCase{"EmptyAndSpace", "", " "},
                                           KeyCase{"DifferentMalformedBytes", "\xff", "\xfe"},
                                           KeyCase{"SameMalformedByte", "\xff", "\xff"},
                                           KeyCase{"Same", "taxi", "taxi"}), tavo::testing::CaseName{});

} // namespace
} // namespace tavo
