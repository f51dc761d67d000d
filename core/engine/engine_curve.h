// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavo {
inline namespace engine {

// The engine's power over its rpm as a characteristic describes it: straight
// segments through (idling rpm, Max Power at idling RPM), (PowerBandRPMlo,
// PowerBandKwMax), (PowerBandRPMhi, PowerBandKwMax) and (Красная зона
// оборотов, Min Power at redline RPM) in rpm order, then level up to maximum
// rpm. The curve ends at maximum rpm: a point beyond it is cut off and the
// segment that crosses it ends there.

struct PowerPoint {
    double rpm = 0;
    double kw = 0;
    // The parameters (indices 0..99) the point's rpm and power come from; none
    // for the end at maximum rpm where it is computed.
    std::optional<int> rpmRow;
    std::optional<int> kwRow;
};

enum class RpmMarkKind { Idle, BandLow, BandHigh, Redline, MaxRpm };

// A place on the rpm axis the chart marks.
struct RpmMark {
    RpmMarkKind kind = RpmMarkKind::Idle;
    double rpm = 0;
    int row = 0;            // the parameter it comes from
    std::string name;       // in the chosen language: "холостой ход", "красная зона", …
};

struct PowerCurve {
    // In rpm order, the last one at maximum rpm; empty when a text the curve
    // needs is not a number.
    std::vector<PowerPoint> points;
    // The marks whose rpm reads as a number, in the order of RpmMarkKind.
    std::vector<RpmMark> marks;
};

// N·m from kW and rpm: 9549,3 × kW / rpm, none for rpm 0 or below.
inline constexpr double NewtonMetresPerKilowattRpm = 9549.3;
std::optional<double> TorqueNm(double kw, double rpm);

struct TorquePoint {
    double rpm = 0;
    double nm = 0;
};

// The torque along the power curve for the chart's second axis: on each
// segment `stepsPerSegment` + 1 points, since torque is not straight where
// power is. Points at 0 rpm and below are left out.
std::vector<TorquePoint> SampleTorque(const PowerCurve& curve, int stepsPerSegment = 16);

} // namespace engine
} // namespace tavo
