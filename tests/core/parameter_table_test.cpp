// SPDX-License-Identifier: GPL-3.0-or-later
// What the parameter table says about each row, as the page numbers rows (index + 1).
#include "core/record/parameter_table.h"

#include <gtest/gtest.h>

#include <set>

using namespace tavo;

// Both tests query the parameter table by index, which is one less than the row number used in the
// comments. The first goes from a gear and role to an index and back to the same gear and role.
// The second walks the table and checks that group, text flag and gear agree in every row.
TEST(ParameterTable, GearsFollowTheGearboxRows)
{
    // Forward gear g: ratio in row 24 + 3 (g − 1), then its shift-up and shift-down points.
    for (int gear = 1; gear <= ForwardGearCount; ++gear) {
        // Gear 2 gives row 27, so its ratio has index 26, its shift-up point 27 and its shift-down
        // point 28.
        const int ratioRow = 24 + 3 * (gear - 1);
        EXPECT_EQ(GearParameter(gear, GearRole::Ratio), ratioRow - 1) << gear;
        EXPECT_EQ(GearParameter(gear, GearRole::ShiftUp), ratioRow) << gear;
        EXPECT_EQ(GearParameter(gear, GearRole::ShiftDown), ratioRow + 1) << gear;
        for (const GearRole role : {GearRole::Ratio, GearRole::ShiftUp, GearRole::ShiftDown}) {
            const ParameterInfo& p = Parameter(*GearParameter(gear, role));
            // Stops the test here, because the next lines dereference the optional.
            ASSERT_TRUE(p.gear.has_value()) << p.index;
            EXPECT_EQ(p.gear->gear, gear);
            EXPECT_EQ(p.gear->role, role);
            EXPECT_EQ(p.group, ParameterGroup::Gearbox);
            EXPECT_EQ(p.kind, FieldKind::Single);
        }
    }
    EXPECT_EQ(GearParameter(0, GearRole::Ratio), 20);  // row 21, the reverse gear
    EXPECT_FALSE(GearParameter(11, GearRole::Ratio).has_value());
    // Reverse has a ratio but no shift points, so the lookup comes back empty.
    EXPECT_FALSE(GearParameter(0, GearRole::ShiftDown).has_value());
    EXPECT_EQ(parameter::GearCount, 19);  // row 20, «Кол-во передач»
    EXPECT_FALSE(Parameter(parameter::GearCount).gear.has_value());
}

TEST(ParameterTable, EveryRowHasItsGroupAndOnlyGearboxRowsAGear)
{
    std::set<ParameterGroup> groups;
    for (const ParameterInfo& p : Parameters()) {
        groups.insert(p.group);
        if (p.gear) {
            EXPECT_EQ(p.group, ParameterGroup::Gearbox) << p.index;
        }
        EXPECT_EQ(p.isText(), p.group == ParameterGroup::Textures || p.group == ParameterGroup::Sounds) << p.index;
        EXPECT_FALSE(GroupName(p.group).empty());
        EXPECT_FALSE(p.description.empty());
    }
    // The set drops repeats: this counts the distinct groups that occur in the rows.
    EXPECT_EQ(groups.size(), 8u);
    EXPECT_EQ(Parameter(parameter::Weight).unit, "кг");
    EXPECT_EQ(Parameter(parameter::PowerBandKw).unit, "кВт");
    EXPECT_EQ(Parameter(parameter::MaxRpm).unit, "об/мин");
}
