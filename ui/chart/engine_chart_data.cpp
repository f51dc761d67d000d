// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart/engine_chart_data.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace tavo::ui {
inline namespace chart {

namespace {

// The texts of the charts, in one context with the chart's own.
struct ChartText {
    Q_DECLARE_TR_FUNCTIONS(EngineChart)
};

// A typed number may be huge or not finite; the axes stop at this.
constexpr double LargestTop = 1e12;

// The short word for a mark over the power curve; the figures below name them in full.
QString MarkWord(RpmMarkKind kind)
{
    switch (kind) {
    case RpmMarkKind::Idle:
        return ChartText::tr("х. х.");
    // The two ends of the band must read differently at a glance.
    case RpmMarkKind::BandLow:
        return ChartText::tr("полоса…");
    case RpmMarkKind::BandHigh:
        return ChartText::tr("…полоса");
    case RpmMarkKind::Redline:
        return ChartText::tr("красная");
    case RpmMarkKind::MaxRpm:
        return ChartText::tr("макс.");
    }
    return {};
}

// The marks in rpm order, those at one rpm joined into one label.
std::vector<RpmLabel> MarkLabels(std::vector<RpmMark> marks)
{
    std::stable_sort(marks.begin(), marks.end(), [](const RpmMark& a, const RpmMark& b) { return a.rpm < b.rpm; });
    std::vector<RpmLabel> labels;
    double last = -1;
    QString label;
    for (std::size_t k = 0; k < marks.size(); ++k) {
        const QString word = MarkWord(marks[k].kind);
        if (!label.contains(word))
            label += (label.isEmpty() ? QString() : QStringLiteral(", ")) + word;
        const bool lastAtThisRpm = k + 1 == marks.size() || marks[k + 1].rpm != marks[k].rpm;
        if (!lastAtThisRpm || marks[k].rpm <= last || marks[k].rpm <= 0 || !std::isfinite(marks[k].rpm))
            continue;
        labels.push_back({marks[k].rpm, label});
        last = marks[k].rpm;
        label.clear();
    }
    return labels;
}

// The tops of the axes, raised point by point.
struct Tops {
    double rpm = 0, kw = 0, nm = 0, speed = 0;
};

void Raise(double& top, double value)
{
    top = std::max(top, std::min(value, LargestTop));
}

// A point the axes can hold; others are left out of the curve.
void Append(QList<QPointF>& line, double x, double y)
{
    if (std::isfinite(x) && std::isfinite(y))
        line.append(QPointF(x, y));
}

void AddEngine(const EngineReport& report, int r, EngineSeries& engine, Tops& tops)
{
    for (const PowerPoint& p : report.power.points) {
        Append(engine.power[r], p.rpm, p.kw);
        Raise(tops.rpm, p.rpm);
        Raise(tops.kw, p.kw);
    }
    for (const TorquePoint& t : SampleTorque(report.power)) {
        Append(engine.torque[r], t.rpm, t.nm);
        Raise(tops.nm, t.nm);
    }
}

void AddGearbox(const EngineReport& report, int r, GearboxSeries& gearbox, Tops& tops)
{
    for (const SpeedPoint& s : report.gearbox.fullThrottle)
        Append(gearbox.run[r], 100 * s.relativeSpeed, s.rpm);
    const std::size_t gears = std::min<std::size_t>(report.gearbox.gears.size(), ForwardGearCount);
    for (std::size_t g = 0; g < gears; ++g) {
        for (const SpeedPoint& s : report.gearbox.gears[g].line) {
            Append(gearbox.gears[r][g], 100 * s.relativeSpeed, s.rpm);
            Raise(tops.speed, 100 * s.relativeSpeed);
            Raise(tops.rpm, s.rpm);
        }
    }
}

void AddShiftPoints(const EngineReport& page, GearboxSeries& gearbox)
{
    for (const GearLine& gear : page.gearbox.gears) {
        if (gear.shiftUp)
            Append(gearbox.shiftUp, 100 * gear.shiftUp->relativeSpeed, gear.shiftUp->rpm);
        if (gear.shiftDown)
            Append(gearbox.shiftDown, 100 * gear.shiftDown->relativeSpeed, gear.shiftDown->rpm);
    }
}

// A curve's name in the legend, said of the compared car's curve too.
QString Compared(const QString& name, int report)
{
    return report == 0 ? name : ChartText::tr("%1 (сравнение)").arg(name);
}

} // namespace

int AxisSpan::Decimals() const
{
    int decimals = 0;
    for (double step = Step(); decimals < 6 && std::abs(step - std::round(step)) > 1e-9 * std::max(1.0, step);
         step *= 10)
        ++decimals;
    return decimals;
}

QString AxisSpan::Label(int step) const
{
    return QString::number(step * Step(), 'f', Decimals());
}

AxisSpan NiceSpan(double top)
{
    top = std::clamp(std::isfinite(top) ? top : 1.0, 1.0, LargestTop);
    double step = 1;
    while (step * 10 <= top)
        step *= 10;
    while (step > top / 4)
        step /= 2;
    const int steps = static_cast<int>(std::ceil(top * 1.02 / step));
    return {steps * step, steps};
}

ChartSeries PrepareSeries(const EngineReport& page, const EngineReport* reference)
{
    ChartSeries series;
    series.hasReference = reference != nullptr;
    const std::array<const EngineReport*, 2> reports{&page, reference};
    Tops tops;
    for (const int r : {0, 1}) {
        if (reports[r] == nullptr)
            continue;
        AddEngine(*reports[r], r, series.engine, tops);
        AddGearbox(*reports[r], r, series.gearbox, tops);
    }
    AddShiftPoints(page, series.gearbox);
    series.engine.marks = MarkLabels(page.power.marks);
    // Without curves (no car, or nothing that reads as a number) the axes keep the span of a usual car.
    const auto orUsual = [](double top, double usual) { return top > 0 ? top : usual; };
    series.engine.rpm = NiceSpan(orUsual(tops.rpm, 5000));
    series.engine.kw = NiceSpan(orUsual(tops.kw, 100));
    series.engine.nm = NiceSpan(orUsual(tops.nm, 500));
    series.gearbox.speed = NiceSpan(std::max(tops.speed, 100.0));
    series.gearbox.rpm = NiceSpan(orUsual(tops.rpm, 5000));
    return series;
}

bool InLegend(const ChartSeries& series, int report)
{
    return report == 0 || series.hasReference;
}

// The legend's names leave the units to the axes' titles, and that the torque
// is an estimate to the figures below the charts, so that three entries fit
// one row of the narrowest panel.
CurveStyle PowerStyle(int report)
{
    return {Compared(ChartText::tr("мощность"), report), QColor(0xC0, 0x10, 0x10), 2, report != 0};
}

CurveStyle TorqueStyle(int report)
{
    return {Compared(ChartText::tr("момент"), report), QColor(0x10, 0x50, 0xB0), 2, report != 0};
}

CurveStyle GearStyle(int report, int gear)
{
    return {ChartText::tr("%1-я").arg(gear + 1), QColor::fromHsv(gear * 36, 160, report == 0 ? 180 : 140), 1,
            report != 0};
}

CurveStyle RunStyle(int report)
{
    return {Compared(ChartText::tr("разгон"), report), QColor(0x20, 0x20, 0x20), report == 0 ? 3.0 : 2.0,
            report != 0};
}

MarkerStyle ShiftUpStyle()
{
    return {ChartText::tr("вверх"), QColor(0xF6, 0xA6, 0x25), MarkerShape::Triangle, 9};
}

MarkerStyle ShiftDownStyle()
{
    return {ChartText::tr("вниз"), QColor(0x6D, 0x5F, 0xD5), MarkerShape::Square, 7};
}

QString KwTitle()
{
    return ChartText::tr("кВт");
}

QString NmTitle()
{
    return ChartText::tr("Н·м");
}

QString RpmTitle()
{
    return ChartText::tr("об/мин");
}

QString SpeedTitle()
{
    return ChartText::tr("скорость, % от наибольшей (оценка)");
}

} // namespace chart
} // namespace tavo::ui
