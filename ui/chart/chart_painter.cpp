// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart/chart_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace tavo::ui {
inline namespace chart {

namespace {

// Round ends and joins for a whole line; flat ends for dashes, as SVG draws them.
QPen PenOf(const Stroke& stroke)
{
    QPen pen(stroke.colour, stroke.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (stroke.dashed) {
        pen.setDashPattern({4, 2});
        pen.setCapStyle(Qt::FlatCap);
    }
    return pen;
}

struct Drawing {
    QPainter& painter;
    const Picture& picture;

    void operator()(const Segment& s) const
    {
        painter.setPen(PenOf(s.stroke));
        painter.drawLine(s.from, s.to);
    }

    void operator()(const Polyline& line) const
    {
        painter.save();
        painter.setClipRect(picture.plot);
        painter.setPen(PenOf(line.stroke));
        painter.drawPolyline(QPolygonF(line.points));
        painter.restore();
    }

    void operator()(const Marker& m) const
    {
        painter.setPen(QPen(m.fill.darker(140), 1));
        painter.setBrush(m.fill);
        const double h = m.size / 2;
        if (m.shape == MarkerShape::Square)
            painter.drawRect(QRectF(m.centre - QPointF(h, h), QSizeF(m.size, m.size)));
        else
            painter.drawPolygon(QPolygonF({m.centre + QPointF(0, -h), m.centre + QPointF(h, h), m.centre + QPointF(-h, h)}));
    }

    void operator()(const Text& t) const
    {
        painter.save();
        painter.setPen(t.colour);
        painter.translate(t.at);
        if (t.vertical)
            painter.rotate(-90);
        const double width = QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(t.text);
        const double shift = t.anchor == Anchor::Start ? 0 : t.anchor == Anchor::Middle ? -width / 2 : -width;
        painter.drawText(QPointF(shift, 0), t.text);
        painter.restore();
    }

    void operator()(const Box& b) const
    {
        painter.setPen(b.border.isValid() ? QPen(b.border, 1) : QPen(Qt::NoPen));
        painter.setBrush(b.fill.isValid() ? QBrush(b.fill) : QBrush(Qt::NoBrush));
        painter.drawRect(b.rect);
    }
};

} // namespace

QFont PictureFont(const Picture& picture, const QPaintDevice& device)
{
    QFont font(picture.fontFamily);
    font.setPointSizeF(picture.fontPixels * 72 / device.logicalDpiY());
    return font;
}

void Paint(QPainter& painter, const Picture& picture)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(PictureFont(picture, *painter.device()));
    for (const Primitive& item : picture.items)
        std::visit(Drawing{painter, picture}, item);
    painter.restore();
}

} // namespace chart
} // namespace tavo::ui
