// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The steps of ComputeEngineReport. For the core's own sources only.
#ifndef TAVO_CORE_INTERNALS
#error "core/internal headers belong to the core library; use its public headers"
#endif

#include "core/engine/engine_report.h"
#include "core/engine/internal/engine_numbers.h"

#include <vector>

namespace tavo::detail {

PowerCurve BuildPowerCurve(const EngineNumbers& numbers);
EngineFigures FiguresOf(const PowerCurve& curve, const EngineNumbers& numbers);

// The gears drawn: Кол-во передач as a whole number within 0..10.
int GearCountOf(const EngineNumbers& numbers);
GearboxChart BuildGearbox(const EngineNumbers& numbers, int gearCount);
void CheckGearbox(const EngineNumbers& numbers, int gearCount, std::vector<EngineWarning>& warnings);

} // namespace tavo::detail
