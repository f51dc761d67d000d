// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/engine/engine_estimate.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavo {
inline namespace engine {

// The forward gears as the chart draws them: engine rpm over relative road
// speed, where 1 (100 %) is the top gear at maximum rpm. Road speed in a gear
// is proportional to rpm / ratio, so gear g at rpm n runs at
// (n / maximum rpm) × (top gear's ratio / ratio of g).

// Shift points are written as a share of maximum rpm (0,3…0,95, as the game's
// files hold them); a value above 1,5 cannot be a share and is read as percent.
inline constexpr double PercentShiftPointsAbove = 1.5;
double ShiftPointShare(double value);

// The rule above in the chosen language, for the chart's axis tooltip.
std::string ShiftPointRule();

struct SpeedPoint {
    double relativeSpeed = 0;  // 1 = the top gear at maximum rpm
    double rpm = 0;
};

struct GearLine {
    int gear = 0;  // 1..10
    std::optional<double> ratio;
    Estimate relativeSpeed;  // at maximum rpm: top gear's ratio / this gear's ratio (1 for the top gear)
    Estimate nextGearRpm;    // maximum rpm × next gear's ratio / this gear's ratio; none for the top gear
    Estimate shiftUpRpm;     // ShiftPointShare(shift-up point) × maximum rpm
    Estimate shiftDownRpm;   // the same for the shift-down point
    // The gear's line from (0, 0) to its relative speed at maximum rpm, and
    // where its shift points lie on it; empty where they cannot be computed.
    std::vector<SpeedPoint> line;
    std::optional<SpeedPoint> shiftUp;
    std::optional<SpeedPoint> shiftDown;
};

struct GearboxChart {
    // Кол-во передач when it is a whole number 1..10; else the whole part
    // within 0..10, with a warning.
    int gearCount = 0;
    std::vector<GearLine> gears;  // gears 1..gearCount
    // Full throttle from idling rpm in the first gear up through the gears:
    // each gear rises to its shift-up point (the top gear to maximum rpm), then
    // the rpm drops to where the next gear takes the same speed. Empty when a
    // text it needs is not a number or a ratio is zero.
    std::vector<SpeedPoint> fullThrottle;
};

} // namespace engine
} // namespace tavo
