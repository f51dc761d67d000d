// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/chart/chart_picture.h"

// The two charts of the engine and gearbox panel laid out for a size.
namespace tavo::ui {
inline namespace chart {

Picture EnginePicture(const ChartSeries& series, QSizeF size);
Picture GearboxPicture(const ChartSeries& series, QSizeF size);

} // namespace chart
} // namespace tavo::ui
