// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The warnings of the engine and gearbox report, each with its sentence,
// written in one place. For the core's own sources only.
#ifndef TAVO_CORE_INTERNALS
#error "core/internal headers belong to the core library; use its public headers"
#endif

#include "core/engine/engine_warning.h"

#include <string_view>

namespace tavo::detail {

// `text` is the value as typed; `leftOut` says what could not be computed
// without it ("кривая мощности и её показатели не построены").
EngineWarning NotANumberWarning(int index, std::string_view text, std::string_view leftOut);
EngineWarning GearCountWarning(std::string_view text, int gearsShown);
EngineWarning ZeroRatioWarning(int gear, int ratioIndex);
EngineWarning RatiosDoNotFallWarning(int gear, int previousIndex, std::string_view previous, int index,
                                     std::string_view ratio);
EngineWarning BandReversedWarning(std::string_view low, std::string_view high);
EngineWarning RedlineWarning(std::string_view redline, std::string_view maxRpm);
// `share`: the point as a share of maximum rpm (ShiftPointShare).
EngineWarning ShiftUpWarning(int gear, int index, std::string_view text, double share);
EngineWarning WeightWarning(std::string_view weight);

} // namespace tavo::detail
