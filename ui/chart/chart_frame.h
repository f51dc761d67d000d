// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/chart/chart_picture.h"

#include <optional>
#include <variant>
#include <vector>

// The parts every chart of the panel has: the plot area with its grid, the
// axes with their labels and titles, and the legend beneath.
namespace tavo::ui {
inline namespace chart {

struct LegendEntry {
    QString name;
    std::variant<Stroke, MarkerStyle> sample;
};

struct FrameAxes {
    AxisSpan x;
    QString xTitle;
    bool xTitleAtEnd = false;  // under the right end of the labels, as a unit; else in the middle
    AxisSpan left;
    QString leftTitle;
    std::optional<AxisSpan> right;
    QString rightTitle;
    std::vector<RpmLabel> marks;  // over the plot, each with a line across it
};

// A picture of `size` with all of the above; the curves go on top of it.
Picture Frame(QSizeF size, const FrameAxes& axes, const std::vector<LegendEntry>& legend);

// Where a value of the axes `x` and `y` lies in the picture.
QPointF ToPixels(const Picture& picture, const AxisSpan& x, const AxisSpan& y, QPointF value);

Stroke StrokeOf(const CurveStyle& style);
void AddCurve(Picture& picture, const AxisSpan& x, const AxisSpan& y, const QList<QPointF>& points,
              const CurveStyle& style);
// Markers outside the plot area are left out.
void AddMarkers(Picture& picture, const AxisSpan& x, const AxisSpan& y, const QList<QPointF>& points,
                const MarkerStyle& style);

} // namespace chart
} // namespace tavo::ui
