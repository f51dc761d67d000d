// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/chart/engine_chart.h"

namespace tavo::ui {
inline namespace chart {

// What makes a widget one of EngineChart's two charts, whichever code draws
// it: its least height, the gearbox chart's tooltip and the context menu that
// asks for the chart to be saved.
void SetUpChartView(EngineChart& chart, QWidget& view, EngineChart::Which which);

// The chart's name, the title of its SVG file.
QString ChartName(EngineChart::Which which);

} // namespace chart
} // namespace tavo::ui
