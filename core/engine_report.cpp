// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_report.h"

#include "internal/engine_numbers.h"
#include "internal/engine_parts.h"
#include "internal/engine_warnings.h"
#include "parameter_table.h"
#include "typed_number.h"

#include <array>

namespace tavo {

namespace detail {

// Computes the whole report for one table of texts: the number rows are parsed once, and the
// curve, figures, gearbox and checks all work from that result. FiguresOf needs the finished power
// curve, and the gear count has to be known before the gearbox is built and checked. CheckNumbers
// runs before CheckEngine and CheckGearbox, because warnings about unreadable rows come first in
// the report.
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

struct Use {
    int row;
    std::string_view leftOut;
};

constexpr std::string_view Curve = "кривая мощности и её показатели не построены";
// CheckNumbers warns about a row outside the gears only if it is listed here, so a further row the
// figures come to depend on needs an entry.
constexpr std::array<Use, 10> EngineUses{{
    {Weight, "кВт на тонну не посчитаны"},
    {Redline, Curve},
    {MaxRpm, "кривая мощности, её показатели, обороты переключений и разгон не построены"},
    {IdleRpm, "кривая мощности, её показатели и разгон не построены"},
    {PowerAtIdle, Curve},
    {PowerAtRedline, Curve},
    {PowerBandKw, Curve},
    {PowerBandRpmLow, Curve},
    {PowerBandRpmHigh, Curve},
    {GearCount, "коробка передач не построена"},
}};

// Needs a parameter with `gear` set. The top gear has its own wording because its ratio costs the
// speeds of all gears, while another gear's ratio costs only that gear's speed, besides the rpm
// after shifts and the acceleration.
std::string GearLeftOut(const ParameterInfo& p, int gearCount)
{
    const int gear = p.gear->gear;
    const bool top = gear == gearCount;
    switch (p.gear->role) {
    case GearRole::Ratio:
        return top ? "скорости всех передач и разгон не посчитаны"
                   : "скорость " + GearOf(gear) + ", обороты после переключений и разгон не посчитаны";
    case GearRole::ShiftUp:
        return "точка переключения вверх " + GearOf(gear) + (top ? " не построена" : " и разгон не построены");
    case GearRole::ShiftDown:
        return "точка переключения вниз " + GearOf(gear) + " не построена";
    }
    return {};
}

// One warning for each row the report needs whose text is not a number, in row order.
void CheckNumbers(const EngineNumbers& numbers, int gearCount, std::vector<EngineWarning>& warnings)
{
    for (const ParameterInfo& p : Parameters()) {
        // Rows that are not meant to be numbers are passed over, whatever their text.
        if (numbers[p.index] || !p.isNumber())
            continue;
        if (p.gear) {
            // Only gears within the count are reported: with 5 gears, an unreadable ratio of the
            // sixth gives no warning, and with a count of 0 no gear row does.
            if (p.gear->gear >= 1 && p.gear->gear <= gearCount)
                warnings.push_back(NotANumberWarning(p.index, numbers.text(p.index), GearLeftOut(p, gearCount)));
            continue;
        }
        for (const Use& use : EngineUses)
            if (use.row == p.index)
                warnings.push_back(NotANumberWarning(p.index, numbers.text(p.index), use.leftOut));
    }
}

void CheckEngine(const EngineNumbers& numbers, std::vector<EngineWarning>& warnings)
{
    // The opposite of the test in FiguresOf, so the weights reported are those it refuses. A
    // weight that is not a number is already reported by CheckNumbers, as are the rows compared
    // below.
    if (const auto weight = numbers[Weight]; weight && !(*weight > 0))
        warnings.push_back(WeightWarning(numbers.text(Weight)));
    const auto low = numbers[PowerBandRpmLow];
    const auto high = numbers[PowerBandRpmHigh];
    // Equal bounds are accepted. Reversed ones still give a curve, since EndAtMaxRpm sorts the
    // points.
    if (low && high && *low > *high)
        warnings.push_back(BandReversedWarning(numbers.text(PowerBandRpmLow), numbers.text(PowerBandRpmHigh)));
    const auto redline = numbers[Redline];
    const auto maxRpm = numbers[MaxRpm];
    if (redline && maxRpm && *redline > *maxRpm)
        warnings.push_back(RedlineWarning(numbers.text(Redline), numbers.text(MaxRpm)));
}

} // namespace

} // namespace detail

EngineReport ComputeEngineReport(const ValueTable& values)
{
    using namespace detail;
    const EngineNumbers numbers = ReadEngineNumbers(values);
    // One count serves the gearbox and the checks, so they agree on which gears exist.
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

} // namespace tavo
