// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart/chart_frame.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace tavo::ui {
inline namespace chart {

namespace {

const QColor TextColour(0x40, 0x40, 0x40);
const QColor GridColour(0xE4, 0xE4, 0xE4);
const QColor MarkColour(0xC4, 0xC4, 0xC4);
const QColor BorderColour(0xA8, 0xA8, 0xA8);

constexpr double Padding = 6;      // between the picture's edge and what it holds
constexpr double Gap = 4;          // between a label and what it names
constexpr double SampleWidth = 18; // of a curve's piece in the legend
constexpr double EntrySpacing = 12;

// The middle of the pixel a line of one pixel passes through, so that it is drawn sharp.
double Crisp(double at)
{
    return std::floor(at) + 0.5;
}

// The font's measures as the layout needs them, taken on an image: the font has
// the same height in pixels on every device.
struct Measure {
    QFontMetricsF metrics;
    double line;

    Measure(const QFont& font, QPaintDevice* device) : metrics(font, device), line(metrics.height()) {}
    double Width(const QString& text) const { return metrics.horizontalAdvance(text); }
    // The baseline that centres a line of text on `y`.
    double CentredBaseline(double y) const { return y + (metrics.ascent() - metrics.descent()) / 2; }
};

Measure LayoutMeasure(const Picture& picture)
{
    static QImage device(1, 1, QImage::Format_ARGB32);
    return Measure(PictureFont(picture, device), &device);
}

double WidestLabel(const Measure& m, const AxisSpan& span)
{
    double widest = 0;
    for (int k = 0; k <= span.steps; ++k)
        widest = std::max(widest, m.Width(span.Label(k)));
    return widest;
}

double EntryWidth(const Measure& m, const LegendEntry& entry)
{
    return SampleWidth + Gap + m.Width(entry.name);
}

// The legend's entries row by row, as many in a row as its width holds.
std::vector<std::vector<const LegendEntry*>> LegendRows(const Measure& m, const std::vector<LegendEntry>& legend,
                                                        double width)
{
    std::vector<std::vector<const LegendEntry*>> rows;
    double used = 0;
    for (const LegendEntry& entry : legend) {
        const double w = EntryWidth(m, entry);
        if (rows.empty() || (used > 0 && used + EntrySpacing + w > width)) {
            rows.emplace_back();
            used = 0;
        }
        used += (used > 0 ? EntrySpacing : 0) + w;
        rows.back().push_back(&entry);
    }
    return rows;
}

QRectF PlotArea(const Measure& m, QSizeF size, const FrameAxes& axes, std::size_t legendRows)
{
    const double legend = legendRows == 0 ? 0 : legendRows * m.line + 2 * Gap;
    const double bottom = size.height() - Padding - legend - 2 * m.line - Gap - 2;
    const double top = Padding + (axes.marks.empty() ? m.line / 2 : m.line + 2);
    const double left = Padding + (axes.leftTitle.isEmpty() ? 0 : m.line + 2) + WidestLabel(m, axes.left) + Gap;
    const double right = axes.right ? size.width() - Padding - m.line - 2 - WidestLabel(m, *axes.right) - Gap
                                    : size.width() - Padding - m.Width(axes.x.Label(axes.x.steps)) / 2;
    return QRectF(QPointF(Crisp(left), Crisp(top)), QPointF(Crisp(std::max(right, left + 1)), Crisp(std::max(bottom, top + 1))));
}

void AddGrid(Picture& p, const FrameAxes& axes)
{
    const QRectF& plot = p.plot;
    for (int k = 1; k < axes.x.steps; ++k) {
        const double x = Crisp(plot.left() + plot.width() * k / axes.x.steps);
        p.items.push_back(Segment{{x, plot.top()}, {x, plot.bottom()}, {GridColour}});
    }
    for (int k = 1; k < axes.left.steps; ++k) {
        const double y = Crisp(plot.bottom() - plot.height() * k / axes.left.steps);
        p.items.push_back(Segment{{plot.left(), y}, {plot.right(), y}, {GridColour}});
    }
}

// The marks' lines and their words, each word centred over its line but
// pushed right of the one before where they would touch, and left out where
// even that does not make room for it.
void AddMarks(Picture& p, const Measure& m, const FrameAxes& axes)
{
    double freeFrom = 0;
    for (const RpmLabel& mark : axes.marks) {
        if (mark.rpm > axes.x.top)
            continue;
        const double x = Crisp(ToPixels(p, axes.x, axes.left, {mark.rpm, 0}).x());
        p.items.push_back(Segment{{x, p.plot.top()}, {x, p.plot.bottom()}, {MarkColour}});
        const double width = m.Width(mark.text);
        // Over the plot only: beyond its ends the value axes' top labels stand.
        const double centre = std::min(std::max({x, freeFrom + width / 2, p.plot.left() - Gap / 2 + width / 2}),
                                       p.plot.right() + Gap / 2 - width / 2);
        // No room left between the word before and the edge: the line stays
        // without its word, which the figures below the charts name anyway.
        if (centre - width / 2 < freeFrom)
            continue;
        p.items.push_back(Text{{centre, p.plot.top() - 3 - m.metrics.descent()}, mark.text, Anchor::Middle, false,
                               TextColour});
        freeFrom = centre + width / 2 + Gap;
    }
}

// Every how many steps a label is drawn so that labels `need` pixels long
// stay apart on steps `spacing` pixels long; the grid keeps every step.
int LabelEvery(double need, double spacing)
{
    int every = 1;
    while (every < 1000 && every * spacing < need)
        ++every;
    return every;
}

void AddValueLabels(Picture& p, const Measure& m, const FrameAxes& axes)
{
    const QRectF& plot = p.plot;
    const int xEvery = LabelEvery(WidestLabel(m, axes.x) + Gap, plot.width() / axes.x.steps);
    for (int k = 0; k <= axes.x.steps; k += xEvery) {
        const double x = plot.left() + plot.width() * k / axes.x.steps;
        p.items.push_back(Text{{x, plot.bottom() + Gap + m.metrics.ascent()}, axes.x.Label(k), Anchor::Middle, false,
                               TextColour});
    }
    // The right axis starts at its first step: its 0 would stand where the
    // bottom axis' last label is, and the left axis' 0 says it at that height.
    const auto side = [&](const AxisSpan& span, double x, Anchor anchor) {
        const int every = LabelEvery(m.line + Gap, plot.height() / span.steps);
        for (int k = anchor == Anchor::Start ? every : 0; k <= span.steps; k += every) {
            const double y = m.CentredBaseline(plot.bottom() - plot.height() * k / span.steps);
            p.items.push_back(Text{{x, y}, span.Label(k), anchor, false, TextColour});
        }
    };
    side(axes.left, plot.left() - Gap, Anchor::End);
    if (axes.right)
        side(*axes.right, plot.right() + Gap, Anchor::Start);
}

void AddTitles(Picture& p, const Measure& m, const FrameAxes& axes)
{
    const QRectF& plot = p.plot;
    const double xBaseline = plot.bottom() + Gap + 2 + m.line + m.metrics.ascent();
    p.items.push_back(Text{{axes.xTitleAtEnd ? plot.right() : plot.center().x(), xBaseline}, axes.xTitle,
                           axes.xTitleAtEnd ? Anchor::End : Anchor::Middle, false, TextColour});
    // Read upwards, a vertical text's ascent lies to the left of its baseline.
    p.items.push_back(Text{{Padding + m.metrics.ascent(), plot.center().y()}, axes.leftTitle, Anchor::Middle, true,
                           TextColour});
    if (axes.right)
        p.items.push_back(Text{{p.size.width() - Padding - m.metrics.descent(), plot.center().y()}, axes.rightTitle,
                               Anchor::Middle, true, TextColour});
}

void AddSample(Picture& p, const LegendEntry& entry, QPointF left)
{
    const QPointF centre = left + QPointF(SampleWidth / 2, 0);
    if (const auto* stroke = std::get_if<Stroke>(&entry.sample))
        p.items.push_back(Segment{left, left + QPointF(SampleWidth, 0), *stroke});
    else if (const auto* marker = std::get_if<MarkerStyle>(&entry.sample))
        p.items.push_back(Marker{centre, marker->shape, marker->size, marker->colour});
}

void AddLegend(Picture& p, const Measure& m, const std::vector<std::vector<const LegendEntry*>>& rows)
{
    double y = p.size.height() - Padding - rows.size() * m.line + m.line / 2;
    for (const auto& row : rows) {
        double width = 0;
        for (const LegendEntry* entry : row)
            width += (width > 0 ? EntrySpacing : 0) + EntryWidth(m, *entry);
        double x = (p.size.width() - width) / 2;
        for (const LegendEntry* entry : row) {
            AddSample(p, *entry, {x, y});
            p.items.push_back(Text{{x + SampleWidth + Gap, m.CentredBaseline(y)}, entry->name, Anchor::Start, false,
                                   TextColour});
            x += EntryWidth(m, *entry) + EntrySpacing;
        }
        y += m.line;
    }
}

} // namespace

Picture Frame(QSizeF size, const FrameAxes& axes, const std::vector<LegendEntry>& legend)
{
    Picture p;
    p.size = size;
    // The family the system resolved the window's font to, a name that an SVG viewer may know.
    p.fontFamily = QFontInfo(QFont()).family();
    const Measure m = LayoutMeasure(p);
    const auto rows = LegendRows(m, legend, size.width() - 2 * Padding);
    p.plot = PlotArea(m, size, axes, rows.size());
    p.items.push_back(Box{QRectF(QPointF(0, 0), size), Qt::white, QColor()});
    AddGrid(p, axes);
    AddMarks(p, m, axes);
    p.items.push_back(Box{p.plot, QColor(), BorderColour});
    AddValueLabels(p, m, axes);
    AddTitles(p, m, axes);
    AddLegend(p, m, rows);
    return p;
}

QPointF ToPixels(const Picture& picture, const AxisSpan& x, const AxisSpan& y, QPointF value)
{
    const QRectF& plot = picture.plot;
    return {plot.left() + plot.width() * value.x() / x.top, plot.bottom() - plot.height() * value.y() / y.top};
}

Stroke StrokeOf(const CurveStyle& style)
{
    return {style.colour, style.width, style.dashed};
}

void AddCurve(Picture& picture, const AxisSpan& x, const AxisSpan& y, const QList<QPointF>& points,
              const CurveStyle& style)
{
    if (points.size() < 2)
        return;
    Polyline line{{}, StrokeOf(style)};
    for (const QPointF& point : points)
        line.points.append(ToPixels(picture, x, y, point));
    picture.items.push_back(std::move(line));
}

void AddMarkers(Picture& picture, const AxisSpan& x, const AxisSpan& y, const QList<QPointF>& points,
                const MarkerStyle& style)
{
    const QRectF inside = picture.plot.adjusted(-0.5, -0.5, 0.5, 0.5);
    for (const QPointF& point : points) {
        const QPointF at = ToPixels(picture, x, y, point);
        if (inside.contains(at))
            picture.items.push_back(Marker{at, style.shape, style.size, style.colour});
    }
}

} // namespace chart
} // namespace tavo::ui
