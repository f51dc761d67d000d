// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart/engine_chart.h"

#include "ui/chart/engine_chart_data.h"
#include "ui/chart/engine_chart_view.h"

#include <QCategoryAxis>
#include <QCoreApplication>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QTextDocument>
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
inline namespace chart {

namespace {

// A curve; one kept out of the legend gets no name: Qt Charts shortens the
// legend's names to "…" for the width the hidden entries' names would take.
QLineSeries* Line(QChart& chart, const chart::CurveStyle& style, bool inLegend = true)
{
    auto* series = new QLineSeries(&chart);
    if (inLegend)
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
    chart->legend()->setContentsMargins(0, 0, 0, 0);
    return chart;
}

void Attach(QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y)
{
    series->attachAxis(x);
    series->attachAxis(y);
}

// The name is given again: Qt Charts keeps a name it shortened to "…" while
// more entries were shown, even once there is room for the whole of it.
void ShowInLegend(QAbstractSeries* series, bool shown)
{
    for (QLegendMarker* marker : series->chart()->legend()->markers(series)) {
        marker->setVisible(shown);
        marker->setLabel(series->name());
    }
}

void Span(QValueAxis& axis, const chart::AxisSpan& span)
{
    axis.setRange(0, span.top);
    axis.setTickCount(span.steps + 1);
    axis.setLabelFormat(QStringLiteral("%.%1f").arg(span.Decimals()));
}

// An axis of the right side, labelled from its first step: its 0 would stand
// where the bottom axis' last label is, and the left axis' 0 says it at that height.
void SpanFromFirstStep(QCategoryAxis& axis, const chart::AxisSpan& span)
{
    for (const QString& label : axis.categoriesLabels())
        axis.remove(label);
    axis.setRange(0, span.top);
    for (int k = 1; k <= span.steps; ++k)
        axis.append(span.Label(k), k * span.Step());
}

// The unit of the bottom axis, drawn by hand inside the plot at its bottom
// right, which the curves leave free: Qt Charts cuts a bottom axis' title to
// "…" when the chart also has a top axis, as the engine chart has for its
// marks, and a text under the axis' labels would run into the legend.
void BottomUnit(QChart& chart, const QString& unit)
{
    auto* item = new QGraphicsSimpleTextItem(unit, &chart);
    item->setFont(SmallFont(7));
    item->setBrush(chart.axes().isEmpty() ? QBrush(Qt::darkGray) : chart.axes().first()->labelsBrush());
    QObject::connect(&chart, &QChart::plotAreaChanged, &chart, [item](const QRectF& plot) {
        const QRectF box = item->boundingRect();
        item->setPos(plot.right() - box.width() - 3, plot.bottom() - box.height() - 1);
    });
}

// What the dashed curves are, said once as an entry of the legend: a curve
// without points. The legend has no room for a second entry of every curve,
// and a note inside the plot would lie over the curves. (Qt Charts' entry
// that draws a curve's own pen is wider than it says, and runs out of a
// narrow legend.)
QLineSeries* ComparisonKey(QChart& chart)
{
    const QString key = QCoreApplication::translate("EngineChart", "пунктир — сравнение");
    return Line(chart, {key, QColor(0x60, 0x60, 0x60), 1.5, true});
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
    QCategoryAxis* nm = nullptr;  // labelled from its first step on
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
    std::array<QLineSeries*, 2> comparisonKeys{};  // the engine chart's, the gearbox chart's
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
    kw = Axis(*engine, chart::KwTitle(), Qt::AlignLeft);
    nm = new QCategoryAxis(engine);
    StyleAxis(*nm, chart::NmTitle());
    nm->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    nm->setGridLineVisible(false);
    engine->addAxis(nm, Qt::AlignRight);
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
        power[r] = Line(*engine, chart::PowerStyle(r), r == 0);
        torque[r] = Line(*engine, chart::TorqueStyle(r), r == 0);
        Attach(power[r], rpm, kw);
        Attach(torque[r], rpm, nm);
    }
    comparisonKeys[0] = ComparisonKey(*engine);
}

void EngineChart::Charts::BuildGearbox()
{
    gearbox = Chart();
    speed = Axis(*gearbox, chart::SpeedTitle(), Qt::AlignBottom);
    engineRpm = Axis(*gearbox, chart::RpmTitle(), Qt::AlignLeft);
    for (const int r : {0, 1}) {
        for (int g = 0; g < ForwardGearCount; ++g) {
            QLineSeries* gear = Line(*gearbox, chart::GearStyle(r, g), false);
            Attach(gear, speed, engineRpm);
            ShowInLegend(gear, false);
            gears[r][static_cast<std::size_t>(g)] = gear;
        }
        run[r] = Line(*gearbox, chart::RunStyle(r), r == 0);
        Attach(run[r], speed, engineRpm);
    }
    shiftUp = Markers(*gearbox, chart::ShiftUpStyle());
    shiftDown = Markers(*gearbox, chart::ShiftDownStyle());
    for (QScatterSeries* points : {shiftUp, shiftDown})
        Attach(points, speed, engineRpm);
    comparisonKeys[1] = ComparisonKey(*gearbox);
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
    for (QLineSeries* key : c.comparisonKeys)
        ShowInLegend(key, series.hasReference);
    // Qt Charts does not lay a legend out again when its entries are shown or
    // hidden: it would keep the place of fewer entries and run out of the chart.
    for (QChart* chart : {c.engine, c.gearbox})
        chart->legend()->layout()->invalidate();
    c.shiftUp->replace(series.gearbox.shiftUp);
    c.shiftDown->replace(series.gearbox.shiftDown);

    Span(*c.rpm, series.engine.rpm);
    Span(*c.kw, series.engine.kw);
    SpanFromFirstStep(*c.nm, series.engine.nm);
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

namespace {

// Every text Qt Charts draws is an item of the chart's scene: the axes' labels
// and titles, the legend's names, and the texts drawn by hand.
void CollectTexts(const QGraphicsItem& item, std::vector<EngineChart::TextPlace>& texts)
{
    for (const QGraphicsItem* child : item.childItems()) {
        if (!child->isVisible())
            continue;
        if (const auto* rich = dynamic_cast<const QGraphicsTextItem*>(child)) {
            const qreal margin = rich->document()->documentMargin();
            if (!rich->toPlainText().trimmed().isEmpty())
                texts.push_back({rich->toPlainText(), rich->sceneBoundingRect().adjusted(margin, margin, -margin, -margin)});
        } else if (const auto* simple = dynamic_cast<const QGraphicsSimpleTextItem*>(child)) {
            if (!simple->text().trimmed().isEmpty())
                texts.push_back({simple->text(), simple->sceneBoundingRect()});
        }
        CollectTexts(*child, texts);
    }
}

} // namespace

EngineChart::Layout EngineChart::LayoutOf(Which which) const
{
    const QChartView* view = charts_->ViewOf(which);
    const QChart* chart = view->chart();
    Layout layout{QRectF(QPointF(0, 0), QSizeF(view->viewport()->size())), chart->plotArea(), {}};
    CollectTexts(*chart, layout.texts);
    return layout;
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

} // namespace chart
} // namespace tavo::ui
