// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavo {
inline namespace engine {

// What is odd about a characteristic's engine or gearbox. A warning never
// refuses anything: the charts and figures show what can be computed.
enum class EngineWarningKind {
    NotANumber,           // a text the figures need does not read as a finite number
    GearCountOutOfRange,  // Кол-во передач is not a whole number 1..10
    ZeroRatio,            // a gear within the gear count has the ratio 0
    RatiosDoNotFall,      // a gear's ratio is not below the ratio of the gear before it
    BandReversed,         // PowerBandRPMlo above PowerBandRPMhi
    RedlineAboveMaxRpm,   // Красная зона оборотов above maximum rpm
    ShiftUpAboveMaxRpm,   // a shift-up point that reads as more than maximum rpm
    WeightNotPositive,    // Вес 0 or below: no kW per tonne
};

struct EngineWarning {
    EngineWarningKind kind = EngineWarningKind::NotANumber;
    std::vector<int> rows;  // the parameters concerned, indices 0..99 (the page shows index + 1)
    std::string message;    // Russian, naming the rows as the page numbers them
};

// The kind's name for scripts: "not_a_number", "ratios_do_not_fall", …
std::string_view EngineWarningName(EngineWarningKind kind);

} // namespace engine
} // namespace tavo
