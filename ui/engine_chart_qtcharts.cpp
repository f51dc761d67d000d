// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_chart.h"

#include "engine_chart_data.h"
#include "engine_chart_view.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QGraphicsSimpleTextItem>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace tavo::ui {

namespace {

QLineSeries* Line(QChart& chart, const chart::CurveStyle& style)
{
    auto* series = new QLineSeries(&chart);
    series->setName(style.name);
    QPen pen(style.colour);
    pen.setWidthF(style.width);
    pen.setStyle(style.dashed ? Qt::DashLine : Qt::SolidLine);
    series->setPen(pen);
    chart.addSeries(series);
    return series;
}

QScatterSeries* Markers(QChart& chart, const chart::MarkerStyle& style)
{
    auto* series = new QScatterSeries(&chart);
    series->setName(style.name);
    series->setColor(style.colour);
    series->setMarkerShape(style.shape == chart::MarkerShape::Triangle ? QScatterSeries::MarkerShapeTriangle
                                                                      : QScatterSeries::MarkerShapeRectangle);
    series->setMarkerSize(style.size);
    chart.addSeries(series);
    return series;
}

QFont SmallFont(qreal points)
{
    QFont font;
    font.setPointSizeF(points);
    return font;
}

void StyleAxis(QAbstractAxis& axis, const QString& title)
{
    axis.setTitleText(title);
    axis.setTitleFont(SmallFont(7));
    axis.setLabelsFont(SmallFont(7));
    // Qt Charts cuts labels to "…" when it thinks two axes on one side leave no room; they fit.
    axis.setTruncateLabels(false);
}

QValueAxis* Axis(QChart& chart, const QString& title, Qt::Alignment side)
{
    auto* axis = new QValueAxis(&chart);
    StyleAxis(*axis, title);
    chart.addAxis(axis, side);
    return axis;
}

// A chart without a title: its legend names its curves, and the panel is only
// as tall as the window's design.
QChart* Chart()
{
    auto* chart = new QChart();
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->setBackgroundRoundness(0);
    chart->legend()->setFont(SmallFont(7));
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

void Attach(QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y)
{
    series->attachAxis(x);
    series->attachAxis(y);
}

void ShowInLegend(QAbstractSeries* series, bool shown)
{
    for (QLegendMarker* marker : series->chart()->legend()->markers(series))
        marker->setVisible(shown);
}

void Span(QValueAxis& axis, const chart::AxisSpan& span)
{
    axis.setRange(0, span.top);
    axis.setTickCount(span.steps + 1);
    axis.setLabelFormat(QStringLiteral("%.%1f").arg(span.Decimals()));
}

// The unit of the bottom axis, drawn by hand under the right end of its
// labels: Qt Charts cuts a bottom axis' title to "…" when the chart also has a
// top axis, as the engine chart has for its marks.
// A text under the bottom axis' labels, at the right or the left end of the plot.
QGraphicsSimpleTextItem* UnderAxis(QChart& chart, const QString& text, Qt::AlignmentFlag end)
{
    auto* item = new QGraphicsSimpleTextItem(text, &chart);
    item->setFont(SmallFont(7));
    item->setBrush(chart.axes().isEmpty() ? QBrush(Qt::darkGray) : chart.axes().first()->labelsBrush());
    QObject::connect(&chart, &QChart::plotAreaChanged, &chart, [item, end](const QRectF& plot) {
        const QRectF box = item->boundingRect();
        const qreal x = end == Qt::AlignRight ? plot.right() - box.width() : plot.left();
        item->setPos(x, plot.bottom() + box.height() + 2);
    });
    return item;
}

// The unit of the bottom axis, drawn by hand: Qt Charts cuts a bottom axis'
// title to "…" when the chart also has a top axis, as the engine chart has for its marks.
void BottomUnit(QChart& chart, const QString& unit)
{
    UnderAxis(chart, unit, Qt::AlignRight);
}

// What the dashed curves are, said once: the legend of Qt Charts has no room
// for a second entry of every curve. Under the engine chart's axis at its left,
// where nothing else is; inside the gearbox chart at its top left, which its
// lines, rising from the origin, leave free.
QGraphicsSimpleTextItem* ComparisonNote(QChart& chart, bool insidePlot)
{
    const QString text = QStringLiteral("пунктир — сравнение");
    QGraphicsSimpleTextItem* note = UnderAxis(chart, text, Qt::AlignLeft);
    if (insidePlot)
        QObject::connect(&chart, &QChart::plotAreaChanged, &chart,
                         [note](const QRectF& plot) { note->setPos(plot.left() + 4, plot.top() + 2); });
    note->hide();
    return note;
}

QChartView* View(QChart* chart, QWidget* parent)
{
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

} // namespace

struct EngineChart::Charts {
    QChart* engine = nullptr;
    QChartView* engineView = nullptr;
    QValueAxis* rpm = nullptr;
    QValueAxis* kw = nullptr;
    QValueAxis* nm = nullptr;
    QCategoryAxis* marks = nullptr;
    std::array<QLineSeries*, 2> power{};  // the page's, the reference's
    std::array<QLineSeries*, 2> torque{};

    QChart* gearbox = nullptr;
    QChartView* gearboxView = nullptr;
    QValueAxis* speed = nullptr;
    QValueAxis* engineRpm = nullptr;
    std::array<std::array<QLineSeries*, ForwardGearCount>, 2> gears{};
    std::array<QLineSeries*, 2> run{};
    QScatterSeries* shiftUp = nullptr;
    QScatterSeries* shiftDown = nullptr;
    std::array<QGraphicsSimpleTextItem*, 2> comparisonNotes{};  // the engine chart's, the gearbox chart's
    std::vector<chart::RpmLabel> shownMarks;  // joined anew when the chart's width changes
    qreal marksWidth = -1;                    // the plot's width they were joined for

    QChartView* ViewOf(Which which) const { return which == Which::Engine ? engineView : gearboxView; }
    void BuildEngine();
    void BuildGearbox();
    void ShowMarks(const std::vector<chart::RpmLabel>& labels);
};

void EngineChart::Charts::BuildEngine()
{
    engine = Chart();
    rpm = Axis(*engine, QString(), Qt::AlignBottom);
    BottomUnit(*engine, chart::RpmTitle());
    comparisonNotes[0] = ComparisonNote(*engine, false);
    kw = Axis(*engine, chart::KwTitle(), Qt::AlignLeft);
    nm = Axis(*engine, chart::NmTitle(), Qt::AlignRight);
    marks = new QCategoryAxis(engine);
    StyleAxis(*marks, QString());
    marks->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    marks->setGridLineVisible(true);
    engine->addAxis(marks, Qt::AlignTop);
    QObject::connect(engine, &QChart::plotAreaChanged, engine, [this](const QRectF& plot) {
        if (plot.width() == marksWidth)
            return;  // only another width joins the words otherwise
        // Queued: the axis is not changed while the chart lays itself out.
        QMetaObject::invokeMethod(engine, [this] { ShowMarks(std::vector<chart::RpmLabel>(shownMarks)); },
                                  Qt::QueuedConnection);
    });
    for (const int r : {0, 1}) {
        power[r] = Line(*engine, chart::PowerStyle(r));
        torque[r] = Line(*engine, chart::TorqueStyle(r));
        Attach(power[r], rpm, kw);
        Attach(torque[r], rpm, nm);
    }
}

void EngineChart::Charts::BuildGearbox()
{
    gearbox = Chart();
    speed = Axis(*gearbox, chart::SpeedTitle(), Qt::AlignBottom);
    engineRpm = Axis(*gearbox, chart::RpmTitle(), Qt::AlignLeft);
    comparisonNotes[1] = ComparisonNote(*gearbox, true);
    for (const int r : {0, 1}) {
        for (int g = 0; g < ForwardGearCount; ++g) {
            QLineSeries* gear = Line(*gearbox, chart::GearStyle(r, g));
            Attach(gear, speed, engineRpm);
            ShowInLegend(gear, false);
            gears[r][static_cast<std::size_t>(g)] = gear;
        }
        run[r] = Line(*gearbox, chart::RunStyle(r));
        Attach(run[r], speed, engineRpm);
    }
    shiftUp = Markers(*gearbox, chart::ShiftUpStyle());
    shiftDown = Markers(*gearbox, chart::ShiftDownStyle());
    for (QScatterSeries* points : {shiftUp, shiftDown})
        Attach(points, speed, engineRpm);
}

// A grid line and a word at each marked rpm.
void EngineChart::Charts::ShowMarks(const std::vector<chart::RpmLabel>& labels)
{
    for (const QString& label : marks->categoriesLabels())
        marks->remove(label);
    marks->setRange(rpm->min(), rpm->max());
    shownMarks = labels;
    marksWidth = engine->plotArea().width();
    // A word that would run into the one before it at this width is left out,
    // its grid line kept: Qt Charts draws such words over each other. The
    // figures below the charts name every mark anyway. The labels of a
    // category axis must differ: a word left out is a different number of spaces.
    const QFontMetricsF metrics(marks->labelsFont());
    const qreal perRpm = engine->plotArea().width() / std::max<qreal>(rpm->max() - rpm->min(), 1);
    std::vector<chart::RpmLabel> joined;
    const chart::RpmLabel* shown = nullptr;
    for (const chart::RpmLabel& label : labels) {
        joined.push_back(label);
        const bool crowded =
            shown != nullptr && perRpm > 0 &&
            (label.rpm - shown->rpm) * perRpm <
                (metrics.horizontalAdvance(shown->text) + metrics.horizontalAdvance(label.text)) / 2 + 6;
        if (crowded)
            joined.back().text = QString(static_cast<qsizetype>(joined.size()), u' ');
        else
            shown = &label;
    }
    for (const chart::RpmLabel& label : joined)
        marks->append(label.text, label.rpm);
}

EngineChart::EngineChart(QWidget* parent) : QWidget(parent), charts_(std::make_unique<Charts>())
{
    Charts& c = *charts_;
    c.BuildEngine();
    c.BuildGearbox();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    c.engineView = View(c.engine, this);
    c.gearboxView = View(c.gearbox, this);
    for (const Which which : {Which::Engine, Which::Gearbox}) {
        SetUpChartView(*this, *c.ViewOf(which), which);
        layout->addWidget(c.ViewOf(which));
    }
}

EngineChart::~EngineChart() = default;

void EngineChart::Show(const EngineReport& page, const EngineReport* reference)
{
    Charts& c = *charts_;
    const chart::ChartSeries series = chart::PrepareSeries(page, reference);
    for (const int r : {0, 1}) {
        c.power[r]->replace(series.engine.power[r]);
        c.torque[r]->replace(series.engine.torque[r]);
        c.run[r]->replace(series.gearbox.run[r]);
        for (QAbstractSeries* line : std::initializer_list<QAbstractSeries*>{c.power[r], c.torque[r], c.run[r]})
            ShowInLegend(line, r == 0);
        for (std::size_t g = 0; g < ForwardGearCount; ++g)
            c.gears[r][g]->replace(series.gearbox.gears[r][g]);
    }
    for (QGraphicsSimpleTextItem* note : c.comparisonNotes)
        note->setVisible(series.hasReference);
    c.shiftUp->replace(series.gearbox.shiftUp);
    c.shiftDown->replace(series.gearbox.shiftDown);

    Span(*c.rpm, series.engine.rpm);
    Span(*c.kw, series.engine.kw);
    Span(*c.nm, series.engine.nm);
    Span(*c.speed, series.gearbox.speed);
    Span(*c.engineRpm, series.gearbox.rpm);
    c.ShowMarks(series.engine.marks);
}

bool EngineChart::SavePng(Which which, const QString& path) const
{
    return charts_->ViewOf(which)->grab().save(path, "PNG");
}

bool EngineChart::SaveSvg(Which which, const QString& path) const
{
    QChartView* view = charts_->ViewOf(which);
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(view->size());
    svg.setViewBox(QRect(QPoint(0, 0), view->size()));
    svg.setTitle(ChartName(which));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    view->render(&painter);
    return painter.end();
}

int EngineChart::PowerPoints(bool reference) const
{
    return static_cast<int>(charts_->power[reference ? 1 : 0]->count());
}

int EngineChart::GearLines(bool reference) const
{
    const auto& gears = charts_->gears[reference ? 1 : 0];
    return static_cast<int>(std::count_if(gears.begin(), gears.end(), [](const QLineSeries* s) { return s->count() > 0; }));
}

int EngineChart::FullThrottlePoints(bool reference) const
{
    return static_cast<int>(charts_->run[reference ? 1 : 0]->count());
}

} // namespace tavo::ui
