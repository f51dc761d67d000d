// SPDX-License-Identifier: GPL-3.0-or-later
// The key that names one field of one characteristic of one car.
#include "core/database/field_key.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace tavo {
namespace {

using Choice = CharacteristicChoice;

TEST(FieldKey, OrdersByCarThenCharacteristicThenRow)
{
    const std::vector<FieldKey> inFileOrder = {
        {0, Choice::First, 0},  {0, Choice::First, 99}, {0, Choice::Second, 0},
        {0, Choice::Second, 5}, {1, Choice::First, 0},  {40000, Choice::First, 3},
    };
    std::vector<FieldKey> shuffled(inFileOrder.rbegin(), inFileOrder.rend());
    std::swap(shuffled[1], shuffled[4]);
    std::ranges::sort(shuffled);
    EXPECT_EQ(shuffled, inFileOrder);
    EXPECT_TRUE(std::ranges::adjacent_find(inFileOrder, std::ranges::greater_equal{}) == inFileOrder.end());
}

TEST(FieldKey, EqualKeysNameOneFieldAndHashAlike)
{
    const FieldKey key{7, Choice::Second, 42};
    EXPECT_EQ(key, (FieldKey{7, Choice::Second, 42}));
    EXPECT_NE(key, (FieldKey{7, Choice::First, 42}));
    EXPECT_NE(key, (FieldKey{8, Choice::Second, 42}));
    EXPECT_NE(key, (FieldKey{7, Choice::Second, 41}));
    EXPECT_EQ(std::hash<FieldKey>{}(key), std::hash<FieldKey>{}(FieldKey{7, Choice::Second, 42}));
}

TEST(FieldKey, EveryFieldOfSomeCarsIsItsOwnKeyInAHashSet)
{
    std::unordered_set<FieldKey> keys;
    std::unordered_set<std::size_t> hashes;
    for (std::size_t car = 0; car < 50; ++car)
        for (const Choice choice : {Choice::First, Choice::Second})
            for (int index = 0; index < 100; ++index) {
                keys.insert({car, choice, index});
                hashes.insert(std::hash<FieldKey>{}({car, choice, index}));
            }
    EXPECT_EQ(keys.size(), 50u * 2 * 100);
    // Neighbouring fields never share a hash, so a set of them keeps its buckets apart.
    EXPECT_EQ(hashes.size(), keys.size());
    EXPECT_TRUE(keys.contains({49, Choice::Second, 99}));
    EXPECT_FALSE(keys.contains({50, Choice::First, 0}));
}

} // namespace
} // namespace tavo
