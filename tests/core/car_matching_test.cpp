// SPDX-License-Identifier: GPL-3.0-or-later
// The "same car" rule of the comparison, diff, patches and merge.
#include "core/names/car_matching.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tavo;

namespace {

std::vector<NamedCar> Cars(const std::vector<std::string>& names)
{
    std::vector<NamedCar> cars;
    for (std::size_t k = 0; k < names.size(); ++k)
        cars.push_back({k, names[k]});
    return cars;
}

struct MatchCase : tavo::testing::NamedCase {
    std::vector<std::string> first;
    std::vector<std::string> second;
    std::vector<std::optional<std::size_t>> partner;
};

class CarMatchingTest : public ::testing::TestWithParam<MatchCase> {};

} // namespace

TEST_P(CarMatchingTest, PartnersByPlaceThenByFirstUnmatchedName)
{
    const MatchCase& c = GetParam();
    // The names outlive the views the rule works on.
    const std::vector<NamedCar> first = Cars(c.first);
    const std::vector<NamedCar> second = Cars(c.second);
    const CarMatching matching = MatchCars(first, second);
    EXPECT_EQ(matching.partner, c.partner);
    std::vector<bool> taken(second.size(), false);
    for (std::size_t k = 0; k < c.partner.size(); ++k) {
        if (!c.partner[k]) {
            EXPECT_NE(std::find(matching.onlyInFirst.begin(), matching.onlyInFirst.end(), k), matching.onlyInFirst.end());
            continue;
        }
        EXPECT_FALSE(taken[*c.partner[k]]) << "matched twice";
        taken[*c.partner[k]] = true;
    }
    for (std::size_t j = 0; j < second.size(); ++j)
        EXPECT_EQ(!taken[j], std::find(matching.onlyInSecond.begin(), matching.onlyInSecond.end(), j) !=
                                 matching.onlyInSecond.end())
            << j;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CarMatchingTest,
    ::testing::Values(
        MatchCase{"SamePlaces", {"a", "b", "c"}, {"A", "b", "c"}, {0, 1, 2}},
        // The first car was cut out: every other car is found by its name one place earlier.
        MatchCase{"OneCutOut", {"x", "a", "b"}, {"a", "b"}, {std::nullopt, 0, 1}},
        // A car that keeps its place keeps its partner although an earlier car of that name moved.
        MatchCase{"RepeatedNameKeepsItsPlace", {"taxi", "bus", "taxi"}, {"bus", "taxi", "taxi"}, {1, 0, 2}},
        // Repeated names moved: the first unmatched of that name, in file order.
        MatchCase{"RepeatedNamesMoved", {"v", "v", "w"}, {"w", "x", "v", "v"}, {2, 3, 0}},
        MatchCase{"MoreInFirst", {"v", "v", "v"}, {"q", "v"}, {std::nullopt, 1, std::nullopt}},
        MatchCase{"CaseIgnored", {"Волга", "ЗИС"}, {"зис", "ВОЛГА"}, {1, 0}},
        MatchCase{"Empty", {}, {"a"}, {}}), tavo::testing::CaseName{});

TEST(CarMatching, SparseListsUseTheirPositions)
{
    // A patch names only the cars it changes; car 5 of its file is matched by place first.
    const std::vector<NamedCar> patch{{5, "taxi"}};
    // The names outlive the cars, which only view them.
    const std::vector<std::string> names{"taxi", "a", "b", "c", "d", "taxi"};
    const std::vector<NamedCar> database = Cars(names);
    EXPECT_EQ(MatchCars(patch, database).partner, (std::vector<std::optional<std::size_t>>{5}));
}
