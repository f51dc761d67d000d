// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/chart/engine_chart_data.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <variant>
#include <vector>

class QPaintDevice;

// A chart as a list of things to draw, in pixels of the chart from its top
// left corner, so that one layout gives the picture on the screen, in a PNG
// and in an SVG file alike.
namespace tavo::ui {
inline namespace chart {

struct Stroke {
    QColor colour;
    double width = 1;
    bool dashed = false;  // dashes of 4 and gaps of 2 widths
};

struct Segment {
    QPointF from, to;
    Stroke stroke;
};

// A curve, cut off at the edges of the plot area.
struct Polyline {
    QList<QPointF> points;
    Stroke stroke;
};

struct Marker {
    QPointF centre;
    MarkerShape shape = MarkerShape::Square;
    double size = 7;
    QColor fill;
};

enum class Anchor { Start, Middle, End };

// A line of text standing on its baseline at `at`; a vertical one reads upwards.
struct Text {
    QPointF at;
    QString text;
    Anchor anchor = Anchor::Start;
    bool vertical = false;
    QColor colour;
};

struct Box {
    QRectF rect;
    QColor fill;      // invalid: not filled
    QColor border;    // invalid: no border
};

using Primitive = std::variant<Segment, Polyline, Marker, Text, Box>;

struct Picture {
    QSizeF size;
    QRectF plot;  // where the curves may go
    QString fontFamily;
    double fontPixels = 9.5;
    std::vector<Primitive> items;  // drawn in this order
};

// The picture's font as drawn on `device`: the same height in pixels on every device.
QFont PictureFont(const Picture& picture, const QPaintDevice& device);

} // namespace chart
} // namespace tavo::ui
