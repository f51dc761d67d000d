// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/engine/gearbox.h"

#include "core/base/translation.h"

#include "core/engine/internal/engine_parts.h"
#include "core/engine/internal/engine_warnings.h"
#include "core/record/parameter_table.h"

#include <algorithm>
#include <cmath>

namespace tavo {
inline namespace engine {

double ShiftPointShare(double value)
{
    return value > PercentShiftPointsAbove ? value / 100 : value;
}

std::string ShiftPointRule()
{
    return TAVO_TR("EngineFigure",
                   "Точки переключения (АККП вверх и вниз) читаются как доля maximum rpm: 0,9 — это 90 %; так они "
                   "записаны в характеристиках (обычно от 0,3 до 0,95). Значение больше 1,5 долей быть не может и "
                   "читается как проценты: 90 — это тоже 90 %.");
}

} // namespace engine

namespace detail {

namespace {

constexpr const char* RelativeSpeedFormula =
    TAVO_TR_NOOP("EngineFigure", "Передаточное число высшей передачи / передаточное число этой передачи: скорость на "
                                 "maximum rpm, где 100 % — высшая передача на maximum rpm.");
constexpr const char* NextGearRpmFormula =
    TAVO_TR_NOOP("EngineFigure", "maximum rpm × передаточное число следующей передачи / передаточное число этой "
                                 "передачи: обороты после переключения вверх на maximum rpm.");
constexpr const char* ShiftUpRpmFormula =
    TAVO_TR_NOOP("EngineFigure", "Точка переключения вверх × maximum rpm; точка — доля maximum rpm, значение больше "
                                 "1,5 — проценты.");
constexpr const char* ShiftDownRpmFormula = TAVO_TR_NOOP(
    "EngineFigure", "Точка переключения вниз × maximum rpm; точка — доля maximum rpm, значение больше 1,5 — проценты.");

std::optional<double> Of(const EngineNumbers& numbers, int gear, GearRole role)
{
    return numbers[*GearParameter(gear, role)];
}

// A usable ratio: a finite number other than zero.
std::optional<double> RatioOf(const EngineNumbers& numbers, int gear)
{
    const auto ratio = Of(numbers, gear, GearRole::Ratio);
    if (!ratio || *ratio == 0)
        return std::nullopt;
    return ratio;
}

Estimate ShiftRpm(std::optional<double> point, std::optional<double> maxRpm, const char* formula)
{
    if (!point || !maxRpm)
        return Estimate{std::nullopt, FigureFormula(formula)};
    return EstimateOf(ShiftPointShare(*point) * *maxRpm, FigureFormula(formula));
}

std::optional<SpeedPoint> OnLine(const Estimate& relativeSpeed, std::optional<double> point, const Estimate& rpm)
{
    if (!relativeSpeed.value || !point || !rpm.value)
        return std::nullopt;
    return SpeedPoint{ShiftPointShare(*point) * *relativeSpeed.value, *rpm.value};
}

GearLine LineOf(const EngineNumbers& numbers, int gear, int gearCount)
{
    const auto maxRpm = numbers[parameter::MaxRpm];
    const auto ratio = RatioOf(numbers, gear);
    const auto top = RatioOf(numbers, gearCount);
    GearLine line;
    line.gear = gear;
    line.ratio = Of(numbers, gear, GearRole::Ratio);
    line.relativeSpeed = {std::nullopt, FigureFormula(RelativeSpeedFormula)};
    if (ratio && top)
        line.relativeSpeed = EstimateOf(*top / *ratio, FigureFormula(RelativeSpeedFormula));
    line.nextGearRpm = {std::nullopt, FigureFormula(NextGearRpmFormula)};
    if (gear < gearCount) {
        if (const auto next = RatioOf(numbers, gear + 1); next && ratio && maxRpm)
            line.nextGearRpm = EstimateOf(*maxRpm * *next / *ratio, FigureFormula(NextGearRpmFormula));
    }
    const auto up = Of(numbers, gear, GearRole::ShiftUp);
    const auto down = Of(numbers, gear, GearRole::ShiftDown);
    line.shiftUpRpm = ShiftRpm(up, maxRpm, ShiftUpRpmFormula);
    line.shiftDownRpm = ShiftRpm(down, maxRpm, ShiftDownRpmFormula);
    if (line.relativeSpeed.value && maxRpm)
        line.line = {SpeedPoint{0, 0}, SpeedPoint{*line.relativeSpeed.value, *maxRpm}};
    line.shiftUp = OnLine(line.relativeSpeed, up, line.shiftUpRpm);
    line.shiftDown = OnLine(line.relativeSpeed, down, line.shiftDownRpm);
    return line;
}

bool AllFinite(const std::vector<SpeedPoint>& points)
{
    return std::all_of(points.begin(), points.end(), [](const SpeedPoint& p) {
        return std::isfinite(p.relativeSpeed) && std::isfinite(p.rpm);
    });
}

// Each gear from the rpm it starts at up to its shift-up point (the top gear
// up to maximum rpm); a gear whose point lies below that rpm is left at once.
std::vector<SpeedPoint> FullThrottle(const EngineNumbers& numbers, int gearCount)
{
    const auto idle = numbers[parameter::IdleRpm];
    const auto maxRpm = numbers[parameter::MaxRpm];
    if (gearCount < 1 || !idle || !maxRpm || !(*maxRpm > 0))
        return {};
    std::vector<double> ratios(static_cast<std::size_t>(gearCount) + 1);
    std::vector<double> shifts(static_cast<std::size_t>(gearCount) + 1, *maxRpm);
    for (int gear = 1; gear <= gearCount; ++gear) {
        const auto ratio = RatioOf(numbers, gear);
        const auto up = Of(numbers, gear, GearRole::ShiftUp);
        if (!ratio || (gear < gearCount && !up))
            return {};
        ratios[static_cast<std::size_t>(gear)] = *ratio;
        if (gear < gearCount)
            shifts[static_cast<std::size_t>(gear)] = std::min(ShiftPointShare(*up) * *maxRpm, *maxRpm);
    }
    const double top = ratios.back();
    const auto speed = [&](int gear, double rpm) { return rpm / *maxRpm * top / ratios[static_cast<std::size_t>(gear)]; };
    std::vector<SpeedPoint> run;
    run.reserve(2 * static_cast<std::size_t>(gearCount));
    double rpm = std::clamp(*idle, 0.0, *maxRpm);
    for (int gear = 1; gear <= gearCount; ++gear) {
        const double end = std::max(shifts[static_cast<std::size_t>(gear)], rpm);
        run.push_back({speed(gear, rpm), rpm});
        if (end != rpm)
            run.push_back({speed(gear, end), end});
        if (gear < gearCount)
            rpm = end * ratios[static_cast<std::size_t>(gear) + 1] / ratios[static_cast<std::size_t>(gear)];
    }
    if (!AllFinite(run))
        return {};
    return run;
}

} // namespace

int GearCountOf(const EngineNumbers& numbers)
{
    const auto count = numbers[parameter::GearCount];
    if (!count)
        return 0;
    return static_cast<int>(std::clamp(std::trunc(*count), 0.0, static_cast<double>(ForwardGearCount)));
}

GearboxChart BuildGearbox(const EngineNumbers& numbers, int gearCount)
{
    GearboxChart chart;
    chart.gearCount = gearCount;
    chart.gears.reserve(static_cast<std::size_t>(gearCount));
    for (int gear = 1; gear <= gearCount; ++gear)
        chart.gears.push_back(LineOf(numbers, gear, gearCount));
    chart.fullThrottle = FullThrottle(numbers, gearCount);
    return chart;
}

void CheckGearbox(const EngineNumbers& numbers, int gearCount, std::vector<EngineWarning>& warnings)
{
    if (const auto count = numbers[parameter::GearCount]; count && (*count != gearCount || gearCount < 1))
        warnings.push_back(GearCountWarning(numbers.text(parameter::GearCount), gearCount));
    for (int gear = 1; gear <= gearCount; ++gear) {
        const int index = *GearParameter(gear, GearRole::Ratio);
        const auto ratio = numbers[index];
        if (ratio && *ratio == 0)
            warnings.push_back(ZeroRatioWarning(gear, index));
        if (gear > 1) {
            const int previousIndex = *GearParameter(gear - 1, GearRole::Ratio);
            const auto previous = RatioOf(numbers, gear - 1);
            if (previous && ratio && *ratio != 0 && *ratio >= *previous)
                warnings.push_back(RatiosDoNotFallWarning(gear, previousIndex, numbers.text(previousIndex), index,
                                                          numbers.text(index)));
        }
        // The top gear's shift-up point is never used.
        const int upIndex = *GearParameter(gear, GearRole::ShiftUp);
        if (const auto up = numbers[upIndex]; gear < gearCount && up && ShiftPointShare(*up) > 1)
            warnings.push_back(ShiftUpWarning(gear, upIndex, numbers.text(upIndex), ShiftPointShare(*up)));
    }
}

} // namespace detail

inline namespace engine {

} // namespace engine
} // namespace tavo
