// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/engine/engine_report.h"

#include "core/base/translation.h"
#include "core/engine/internal/engine_numbers.h"
#include "core/engine/internal/engine_parts.h"
#include "core/engine/internal/engine_warnings.h"
#include "core/record/parameter_table.h"
#include "core/text/typed_number.h"

#include <array>

namespace tavo {
inline namespace engine {

} // namespace engine

namespace detail {

EngineNumbers ReadEngineNumbers(const ValueTable& texts)
{
    EngineNumbers numbers{texts};
    for (const ParameterInfo& p : Parameters())
        if (p.isNumber())
            numbers.values[static_cast<std::size_t>(p.index)] = ReadTypedNumber(texts[static_cast<std::size_t>(p.index)]);
    return numbers;
}

namespace {

using namespace parameter;

// A row the report needs, and what is not computed where its text is no number.
struct Use {
    int row;
    const char* leftOut;
};

// The clauses are translated where a warning is made.
constexpr const char* Curve = TAVO_TR_NOOP("EngineWarning", "кривая мощности и её показатели не построены");
constexpr std::array<Use, 10> EngineUses{{
    {Weight, TAVO_TR_NOOP("EngineWarning", "кВт на тонну не посчитаны")},
    {Redline, Curve},
    {MaxRpm, TAVO_TR_NOOP("EngineWarning",
                          "кривая мощности, её показатели, обороты переключений и разгон не построены")},
    {IdleRpm, TAVO_TR_NOOP("EngineWarning", "кривая мощности, её показатели и разгон не построены")},
    {PowerAtIdle, Curve},
    {PowerAtRedline, Curve},
    {PowerBandKw, Curve},
    {PowerBandRpmLow, Curve},
    {PowerBandRpmHigh, Curve},
    {GearCount, TAVO_TR_NOOP("EngineWarning", "коробка передач не построена")},
}};

std::string GearLeftOut(const ParameterInfo& p, int gearCount)
{
    const std::string gear = std::to_string(p.gear->gear);
    const bool top = p.gear->gear == gearCount;
    switch (p.gear->role) {
    case GearRole::Ratio:
        return top ? TAVO_TR("EngineWarning", "скорости всех передач и разгон не посчитаны")
                   : Filled(TAVO_TR("EngineWarning",
                                    "скорость %1-й передачи, обороты после переключений и разгон не посчитаны"),
                            {gear});
    case GearRole::ShiftUp:
        return top ? Filled(TAVO_TR("EngineWarning", "точка переключения вверх %1-й передачи не построена"), {gear})
                   : Filled(TAVO_TR("EngineWarning", "точка переключения вверх %1-й передачи и разгон не построены"),
                            {gear});
    case GearRole::ShiftDown:
        return Filled(TAVO_TR("EngineWarning", "точка переключения вниз %1-й передачи не построена"), {gear});
    }
    return {};
}

// One warning for each row the report needs whose text is not a number, in row order.
void CheckNumbers(const EngineNumbers& numbers, int gearCount, std::vector<EngineWarning>& warnings)
{
    for (const ParameterInfo& p : Parameters()) {
        if (numbers[p.index] || !p.isNumber())
            continue;
        if (p.gear) {
            if (p.gear->gear >= 1 && p.gear->gear <= gearCount)
                warnings.push_back(NotANumberWarning(p.index, numbers.text(p.index), GearLeftOut(p, gearCount)));
            continue;
        }
        for (const Use& use : EngineUses)
            if (use.row == p.index)
                warnings.push_back(NotANumberWarning(p.index, numbers.text(p.index), Translated("EngineWarning", use.leftOut)));
    }
}

void CheckEngine(const EngineNumbers& numbers, std::vector<EngineWarning>& warnings)
{
    if (const auto weight = numbers[Weight]; weight && !(*weight > 0))
        warnings.push_back(WeightWarning(numbers.text(Weight)));
    const auto low = numbers[PowerBandRpmLow];
    const auto high = numbers[PowerBandRpmHigh];
    if (low && high && *low > *high)
        warnings.push_back(BandReversedWarning(numbers.text(PowerBandRpmLow), numbers.text(PowerBandRpmHigh)));
    const auto redline = numbers[Redline];
    const auto maxRpm = numbers[MaxRpm];
    if (redline && maxRpm && *redline > *maxRpm)
        warnings.push_back(RedlineWarning(numbers.text(Redline), numbers.text(MaxRpm)));
}

} // namespace

} // namespace detail

inline namespace engine {

EngineReport ComputeEngineReport(const ValueTable& values)
{
    using namespace detail;
    const EngineNumbers numbers = ReadEngineNumbers(values);
    const int gearCount = GearCountOf(numbers);
    EngineReport report;
    report.power = BuildPowerCurve(numbers);
    report.figures = FiguresOf(report.power, numbers);
    report.gearbox = BuildGearbox(numbers, gearCount);
    CheckNumbers(numbers, gearCount, report.warnings);
    CheckEngine(numbers, report.warnings);
    CheckGearbox(numbers, gearCount, report.warnings);
    return report;
}

} // namespace engine
} // namespace tavo
