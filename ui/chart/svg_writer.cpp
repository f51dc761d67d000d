// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart/svg_writer.h"

#include <QTextStream>

#include <algorithm>

namespace tavo::ui {
inline namespace chart {

namespace {

// Pixels to a hundredth, without the zeros at the end: "12.5", not "12.50".
QString Number(double value)
{
    QString text = QString::number(value, 'f', 2);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

QString Colour(const QColor& colour)
{
    return colour.isValid() ? colour.name(QColor::HexRgb) : QStringLiteral("none");
}

// The same ends, joins and dashes as the painter's pen.
QString StrokeAttributes(const Stroke& s)
{
    QString attributes = QStringLiteral(R"(stroke="%1" stroke-width="%2")").arg(Colour(s.colour), Number(s.width));
    if (s.dashed)
        return attributes + QStringLiteral(R"( stroke-dasharray="%1 %2" stroke-linejoin="round")")
                                .arg(Number(4 * s.width), Number(2 * s.width));
    return attributes + QStringLiteral(R"( stroke-linecap="round" stroke-linejoin="round")");
}

QString Point(QPointF p)
{
    return Number(p.x()) + u',' + Number(p.y());
}

QString Rect(const QRectF& r)
{
    return QStringLiteral(R"(x="%1" y="%2" width="%3" height="%4")")
        .arg(Number(r.x()), Number(r.y()), Number(r.width()), Number(r.height()));
}

// Only a curve that leaves the plot area is clipped: some simple SVG
// renderers leave out whatever names a clip path.
bool Leaves(const QRectF& plot, const QList<QPointF>& points)
{
    const QRectF inside = plot.adjusted(-0.5, -0.5, 0.5, 0.5);
    return std::any_of(points.begin(), points.end(), [&](const QPointF& p) { return !inside.contains(p); });
}

struct Writing {
    QTextStream& out;
    const QRectF& plot;

    void operator()(const Segment& s) const
    {
        out << QStringLiteral(R"(<line x1="%1" y1="%2" x2="%3" y2="%4" )")
                   .arg(Number(s.from.x()), Number(s.from.y()), Number(s.to.x()), Number(s.to.y()))
            << StrokeAttributes(s.stroke) << "/>\n";
    }

    void operator()(const Polyline& line) const
    {
        QStringList points;
        for (const QPointF& p : line.points)
            points.append(Point(p));
        out << "<polyline " << (Leaves(plot, line.points) ? "clip-path=\"url(#plot)\" " : "")
            << QStringLiteral(R"(fill="none" points="%1" )").arg(points.join(u' ')) << StrokeAttributes(line.stroke)
            << "/>\n";
    }

    void operator()(const Marker& m) const
    {
        const QString paint = QStringLiteral(R"(fill="%1" stroke="%2")").arg(Colour(m.fill), Colour(m.fill.darker(140)));
        const double h = m.size / 2;
        if (m.shape == MarkerShape::Square) {
            out << "<rect " << Rect(QRectF(m.centre - QPointF(h, h), QSizeF(m.size, m.size))) << ' ' << paint << "/>\n";
            return;
        }
        out << QStringLiteral(R"(<polygon points="%1 %2 %3" )")
                   .arg(Point(m.centre + QPointF(0, -h)), Point(m.centre + QPointF(h, h)), Point(m.centre + QPointF(-h, h)))
            << paint << "/>\n";
    }

    void operator()(const Text& t) const
    {
        static const char* const anchors[] = {"start", "middle", "end"};
        const QString x = Number(t.at.x()), y = Number(t.at.y());
        out << QStringLiteral(R"(<text x="%1" y="%2" fill="%3" text-anchor=")").arg(x, y, Colour(t.colour))
            << anchors[static_cast<int>(t.anchor)] << '"';
        if (t.vertical)
            out << QStringLiteral(R"svg( transform="rotate(-90 %1 %2)")svg").arg(x, y);
        out << '>' << XmlEscaped(t.text) << "</text>\n";
    }

    void operator()(const Box& b) const
    {
        out << "<rect " << Rect(b.rect) << QStringLiteral(R"( fill="%1" stroke="%2"/>)").arg(Colour(b.fill), Colour(b.border))
            << '\n';
    }
};

} // namespace

QString XmlEscaped(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&': escaped += QStringLiteral("&amp;"); break;
        case u'<': escaped += QStringLiteral("&lt;"); break;
        case u'>': escaped += QStringLiteral("&gt;"); break;
        case u'"': escaped += QStringLiteral("&quot;"); break;
        case u'\'': escaped += QStringLiteral("&apos;"); break;
        default:
            if (c.unicode() >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r')
                escaped += c;
        }
    }
    return escaped;
}

QByteArray SvgDocument(const Picture& picture, const QString& title)
{
    QString svg;
    QTextStream out(&svg);
    const QString width = Number(picture.size.width()), height = Number(picture.size.height());
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="%1" height="%2" viewBox="0 0 %1 %2")")
               .arg(width, height)
        << QStringLiteral(R"( font-family="'%1', sans-serif" font-size="%2">)")
               .arg(XmlEscaped(picture.fontFamily), Number(picture.fontPixels))
        << '\n'
        << "<title>" << XmlEscaped(title) << "</title>\n"
        << "<defs><clipPath id=\"plot\"><rect " << Rect(picture.plot) << "/></clipPath></defs>\n";
    for (const Primitive& item : picture.items)
        std::visit(Writing{out, picture.plot}, item);
    out << "</svg>\n";
    out.flush();
    return svg.toUtf8();
}

} // namespace chart
} // namespace tavo::ui
