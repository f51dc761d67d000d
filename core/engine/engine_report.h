// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/engine/engine_curve.h"
#include "core/engine/engine_estimate.h"
#include "core/engine/engine_warning.h"
#include "core/engine/gearbox.h"
#include "core/record/characteristic_record.h"

#include <vector>

namespace tavo {
inline namespace engine {

// What the numbers of a characteristic do: the power curve, the gearbox, the
// figures derived from them and what is odd about them. Computed from the
// texts as the page holds them (typed or stored), in microseconds, so that the
// window recomputes it on every keystroke.

struct EngineFigures {
    Estimate maxPowerKw;    // the largest power of the curve's points
    Estimate maxPowerRpm;   // the lowest rpm at which the curve reaches it
    Estimate maxTorqueNm;   // the largest 9549,3 × kW / rpm of the points above 0 rpm
    Estimate maxTorqueRpm;  // the lowest rpm at which it is reached
    Estimate kwPerTonne;    // maximum power / (Вес in kg / 1000)
};

struct EngineReport {
    PowerCurve power;
    EngineFigures figures;
    GearboxChart gearbox;
    // Texts that do not read as numbers (in row order) first, then the checks
    // of the engine and the gearbox.
    std::vector<EngineWarning> warnings;
};

// Never fails: whatever cannot be computed is left empty and a warning says why.
EngineReport ComputeEngineReport(const ValueTable& values);

} // namespace engine
} // namespace tavo
