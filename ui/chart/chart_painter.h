// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/chart/chart_picture.h"

class QPainter;

namespace tavo::ui {
inline namespace chart {

// Draws the picture with its top left corner at the painter's origin.
void Paint(QPainter& painter, const Picture& picture);

} // namespace chart
} // namespace tavo::ui
