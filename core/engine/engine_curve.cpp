// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/engine/engine_curve.h"

#include "core/base/translation.h"
#include "core/engine/internal/engine_parts.h"
#include "core/record/parameter_table.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tavo {
inline namespace engine {

std::optional<double> TorqueNm(double kw, double rpm)
{
    if (!(rpm > 0))
        return std::nullopt;
    const double nm = NewtonMetresPerKilowattRpm * kw / rpm;
    if (!std::isfinite(nm))
        return std::nullopt;
    return nm;
}

std::vector<TorquePoint> SampleTorque(const PowerCurve& curve, int stepsPerSegment)
{
    std::vector<TorquePoint> torque;
    const int steps = std::max(stepsPerSegment, 1);
    const auto add = [&torque](double kw, double rpm) {
        if (const auto nm = TorqueNm(kw, rpm))
            torque.push_back({rpm, *nm});
    };
    if (!curve.points.empty())
        add(curve.points.front().kw, curve.points.front().rpm);
    for (std::size_t i = 1; i < curve.points.size(); ++i) {
        const PowerPoint& a = curve.points[i - 1];
        const PowerPoint& b = curve.points[i];
        // A step at one rpm is drawn as it is; a segment is sampled along its length.
        const int n = a.rpm == b.rpm ? 1 : steps;
        for (int k = 1; k <= n; ++k) {
            const double t = static_cast<double>(k) / n;
            add(a.kw + (b.kw - a.kw) * t, a.rpm + (b.rpm - a.rpm) * t);
        }
    }
    return torque;
}

} // namespace engine

namespace detail {

namespace {

using namespace parameter;

constexpr const char* MaxPowerFormula = TAVO_TR_NOOP(
    "EngineFigure", "Наибольшая мощность в точках кривой, кВт: строки 7, 9 и 8 на оборотах строк 6, 10 и 11, 4.");
constexpr const char* MaxPowerRpmFormula =
    TAVO_TR_NOOP("EngineFigure", "Наименьшие обороты, на которых кривая мощности достигает наибольшей мощности.");
constexpr const char* MaxTorqueFormula = TAVO_TR_NOOP(
    "EngineFigure", "Наибольший момент в точках кривой с оборотами больше 0: 9549,3 × кВт / (об/мин), Н·м.");
constexpr const char* MaxTorqueRpmFormula =
    TAVO_TR_NOOP("EngineFigure", "Наименьшие обороты, на которых достигается наибольший момент.");
constexpr const char* KwPerTonneFormula = TAVO_TR_NOOP("EngineFigure", "Наибольшая мощность, кВт / (Вес, кг / 1000).");

struct Source {
    int rpm;
    int kw;
};
// The points the characteristic gives, in the order they are listed.
constexpr std::array<Source, 4> CurveSources{
    {{IdleRpm, PowerAtIdle}, {PowerBandRpmLow, PowerBandKw}, {PowerBandRpmHigh, PowerBandKw}, {Redline, PowerAtRedline}}};

struct MarkSource {
    RpmMarkKind kind;
    int row;
    const char* name;
};
constexpr std::array<MarkSource, 5> MarkSources{
    {{RpmMarkKind::Idle, IdleRpm, TAVO_TR_NOOP("EngineFigure", "холостой ход")},
     {RpmMarkKind::BandLow, PowerBandRpmLow, TAVO_TR_NOOP("EngineFigure", "начало полосы мощности")},
     {RpmMarkKind::BandHigh, PowerBandRpmHigh, TAVO_TR_NOOP("EngineFigure", "конец полосы мощности")},
     {RpmMarkKind::Redline, Redline, TAVO_TR_NOOP("EngineFigure", "красная зона")},
     {RpmMarkKind::MaxRpm, MaxRpm, TAVO_TR_NOOP("EngineFigure", "maximum rpm")}}};

std::vector<RpmMark> MarksOf(const EngineNumbers& numbers)
{
    std::vector<RpmMark> marks;
    for (const MarkSource& source : MarkSources)
        if (const auto rpm = numbers[source.row])
            marks.push_back({source.kind, *rpm, source.row, Translated("EngineFigure", source.name)});
    return marks;
}

// The given points in rpm order, cut at maximum rpm, then the end at maximum rpm:
// on the segment that crosses it, else level with the last point.
std::vector<PowerPoint> EndAtMaxRpm(std::array<PowerPoint, 4> given, double maxRpm)
{
    std::stable_sort(given.begin(), given.end(), [](const PowerPoint& a, const PowerPoint& b) { return a.rpm < b.rpm; });
    std::vector<PowerPoint> points;
    points.reserve(given.size() + 1);
    for (const PowerPoint& point : given) {
        if (point.rpm <= maxRpm) {
            points.push_back(point);
            continue;
        }
        if (!points.empty() && points.back().rpm == maxRpm)
            return points;
        double kw = point.kw;
        if (!points.empty()) {
            const PowerPoint& last = points.back();
            kw = last.kw + (point.kw - last.kw) * (maxRpm - last.rpm) / (point.rpm - last.rpm);
        }
        points.push_back({maxRpm, kw, std::nullopt, std::nullopt});
        return points;
    }
    if (points.back().rpm < maxRpm)
        points.push_back({maxRpm, points.back().kw, std::nullopt, std::nullopt});
    return points;
}

} // namespace

PowerCurve BuildPowerCurve(const EngineNumbers& numbers)
{
    PowerCurve curve;
    curve.marks = MarksOf(numbers);
    const auto maxRpm = numbers[MaxRpm];
    std::array<PowerPoint, 4> given{};
    for (std::size_t i = 0; i < CurveSources.size(); ++i) {
        const auto rpm = numbers[CurveSources[i].rpm];
        const auto kw = numbers[CurveSources[i].kw];
        if (!rpm || !kw || !maxRpm)
            return curve;
        given[i] = {*rpm, *kw, CurveSources[i].rpm, CurveSources[i].kw};
    }
    curve.points = EndAtMaxRpm(given, *maxRpm);
    return curve;
}

EngineFigures FiguresOf(const PowerCurve& curve, const EngineNumbers& numbers)
{
    EngineFigures figures{{std::nullopt, FigureFormula(MaxPowerFormula)},
                          {std::nullopt, FigureFormula(MaxPowerRpmFormula)},
                          {std::nullopt, FigureFormula(MaxTorqueFormula)},
                          {std::nullopt, FigureFormula(MaxTorqueRpmFormula)},
                          {std::nullopt, FigureFormula(KwPerTonneFormula)}};
    const PowerPoint* strongest = nullptr;
    std::optional<double> torque;
    double torqueRpm = 0;
    for (const PowerPoint& point : curve.points) {
        if (strongest == nullptr || point.kw > strongest->kw)
            strongest = &point;
        const auto nm = TorqueNm(point.kw, point.rpm);
        if (nm && (!torque || *nm > *torque)) {
            torque = nm;
            torqueRpm = point.rpm;
        }
    }
    if (strongest != nullptr) {
        figures.maxPowerKw = EstimateOf(strongest->kw, FigureFormula(MaxPowerFormula));
        figures.maxPowerRpm = EstimateOf(strongest->rpm, FigureFormula(MaxPowerRpmFormula));
        if (const auto weight = numbers[Weight]; weight && *weight > 0)
            figures.kwPerTonne = EstimateOf(strongest->kw / (*weight / 1000), FigureFormula(KwPerTonneFormula));
    }
    if (torque) {
        figures.maxTorqueNm = EstimateOf(*torque, FigureFormula(MaxTorqueFormula));
        figures.maxTorqueRpm = EstimateOf(torqueRpm, FigureFormula(MaxTorqueRpmFormula));
    }
    return figures;
}

} // namespace detail

inline namespace engine {

} // namespace engine
} // namespace tavo
