// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart/engine_chart_pictures.h"

#include "ui/chart/chart_frame.h"

namespace tavo::ui {
inline namespace chart {

namespace {

LegendEntry Entry(const CurveStyle& style)
{
    return {style.name, StrokeOf(style)};
}

LegendEntry Entry(const MarkerStyle& style)
{
    return {style.name, style};
}

} // namespace

Picture EnginePicture(const ChartSeries& series, QSizeF size)
{
    const EngineSeries& engine = series.engine;
    std::vector<LegendEntry> legend;
    for (const int r : {0, 1}) {
        if (InLegend(series, r)) {
            legend.push_back(Entry(PowerStyle(r)));
            legend.push_back(Entry(TorqueStyle(r)));
        }
    }
    Picture picture = Frame(size, {engine.rpm, RpmTitle(), true, engine.kw, KwTitle(), engine.nm, NmTitle(), engine.marks},
                            legend);
    // The comparison beneath, so that the page's curves stay whole where they meet.
    for (const int r : {1, 0}) {
        AddCurve(picture, engine.rpm, engine.kw, engine.power[r], PowerStyle(r));
        AddCurve(picture, engine.rpm, engine.nm, engine.torque[r], TorqueStyle(r));
    }
    return picture;
}

Picture GearboxPicture(const ChartSeries& series, QSizeF size)
{
    const GearboxSeries& gearbox = series.gearbox;
    std::vector<LegendEntry> legend;
    for (const int r : {0, 1}) {
        if (InLegend(series, r))
            legend.push_back(Entry(RunStyle(r)));
    }
    legend.push_back(Entry(ShiftUpStyle()));
    legend.push_back(Entry(ShiftDownStyle()));
    Picture picture = Frame(size, {gearbox.speed, SpeedTitle(), false, gearbox.rpm, RpmTitle(), std::nullopt, QString(), {}},
                            legend);
    for (const int r : {1, 0}) {
        for (int g = 0; g < ForwardGearCount; ++g)
            AddCurve(picture, gearbox.speed, gearbox.rpm, gearbox.gears[r][static_cast<std::size_t>(g)], GearStyle(r, g));
    }
    for (const int r : {1, 0})
        AddCurve(picture, gearbox.speed, gearbox.rpm, gearbox.run[r], RunStyle(r));
    AddMarkers(picture, gearbox.speed, gearbox.rpm, gearbox.shiftUp, ShiftUpStyle());
    AddMarkers(picture, gearbox.speed, gearbox.rpm, gearbox.shiftDown, ShiftDownStyle());
    return picture;
}

} // namespace chart
} // namespace tavo::ui
