#include "engine_chart.h"

#include "texts.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QCategoryAxis>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMenu>
#include <QPainter>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace tavo::ui {

namespace {

const QColor PowerColour(0xC0, 0x10, 0x10);
const QColor TorqueColour(0x10, 0x50, 0xB0);
const QColor RunColour(0x20, 0x20, 0x20);

QLineSeries* Line(QChart& chart, const QString& name, QColor colour, qreal width, Qt::PenStyle style)
{
    auto* series = new QLineSeries(&chart);
    series->setName(name);
    QPen pen(colour);
    pen.setWidthF(width);
    pen.setStyle(style);
    series->setPen(pen);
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
    axis->setLabelFormat(QStringLiteral("%.0f"));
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

// The short word for a mark over the power curve; the figures below name them in full.
QString MarkWord(RpmMarkKind kind)
{
    switch (kind) {
    case RpmMarkKind::Idle:
        return QStringLiteral("х. х.");
    // The labels of a category axis must differ from each other.
    case RpmMarkKind::BandLow:
        return QStringLiteral("полоса…");
    case RpmMarkKind::BandHigh:
        return QStringLiteral("…полоса");
    case RpmMarkKind::Redline:
        return QStringLiteral("красная");
    case RpmMarkKind::MaxRpm:
        return QStringLiteral("макс.");
    }
    return {};
}

void Attach(QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y)
{
    series->attachAxis(x);
    series->attachAxis(y);
}

void HideFromLegend(QChart& chart, QAbstractSeries* series)
{
    for (QLegendMarker* marker : chart.legend()->markers(series))
        marker->setVisible(false);
}

// A step of 1, 2 or 5 times a power of ten that divides 0…top into four to eight parts.
qreal NiceStep(qreal top)
{
    qreal step = 1;
    while (step * 10 <= top)
        step *= 10;
    while (step > top / 4)
        step /= 2;
    return step;
}

// The axis from 0 to a whole number of steps above `top`, with a label at each step.
void Span(QValueAxis& axis, qreal top)
{
    top = std::max<qreal>(top, 1);
    const qreal step = NiceStep(top);
    const int steps = static_cast<int>(std::ceil(top * 1.02 / step));
    axis.setRange(0, steps * step);
    axis.setTickCount(steps + 1);
}

// The unit of the bottom axis, drawn by hand under the right end of its
// labels: Qt Charts cuts a bottom axis' title to "…" when the chart also has a
// top axis, as the engine chart has for its marks.
void BottomUnit(QChart& chart, const QString& unit)
{
    auto* text = new QGraphicsSimpleTextItem(unit, &chart);
    text->setFont(SmallFont(7));
    text->setBrush(chart.axes().isEmpty() ? QBrush(Qt::darkGray) : chart.axes().first()->labelsBrush());
    QObject::connect(&chart, &QChart::plotAreaChanged, &chart, [text](const QRectF& plot) {
        const QRectF box = text->boundingRect();
        text->setPos(plot.right() - box.width(), plot.bottom() + box.height() + 2);
    });
}

QChartView* View(QChart* chart, QWidget* parent)
{
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    view->setMinimumHeight(180);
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

    QChartView* ViewOf(Which which) const { return which == Which::Engine ? engineView : gearboxView; }
};

EngineChart::EngineChart(QWidget* parent) : QWidget(parent), charts_(std::make_unique<Charts>())
{
    Charts& c = *charts_;
    c.engine = Chart();
    c.rpm = Axis(*c.engine, QString(), Qt::AlignBottom);
    BottomUnit(*c.engine, QStringLiteral("об/мин"));
    c.kw = Axis(*c.engine, QStringLiteral("кВт"), Qt::AlignLeft);
    c.nm = Axis(*c.engine, QStringLiteral("Н·м"), Qt::AlignRight);
    c.marks = new QCategoryAxis(c.engine);
    StyleAxis(*c.marks, QString());
    c.marks->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    c.marks->setGridLineVisible(true);
    c.engine->addAxis(c.marks, Qt::AlignTop);
    for (const int r : {0, 1}) {
        const Qt::PenStyle style = r == 0 ? Qt::SolidLine : Qt::DashLine;
        const QString suffix = r == 0 ? QString() : QStringLiteral(" (сравнение)");
        c.power[r] = Line(*c.engine, QStringLiteral("мощность, кВт") + suffix, PowerColour, 2, style);
        c.torque[r] = Line(*c.engine, QStringLiteral("момент, Н·м (оценка)") + suffix, TorqueColour, 2, style);
        Attach(c.power[r], c.rpm, c.kw);
        Attach(c.torque[r], c.rpm, c.nm);
    }

    c.gearbox = Chart();
    c.speed = Axis(*c.gearbox, QStringLiteral("скорость, % от наибольшей (оценка)"), Qt::AlignBottom);
    c.engineRpm = Axis(*c.gearbox, QStringLiteral("об/мин"), Qt::AlignLeft);
    for (const int r : {0, 1}) {
        for (int g = 0; g < ForwardGearCount; ++g) {
            const QColor colour = QColor::fromHsv(g * 36, 160, r == 0 ? 180 : 140);
            QLineSeries* gear = Line(*c.gearbox, QStringLiteral("%1-я").arg(g + 1), colour, 1,
                                     r == 0 ? Qt::SolidLine : Qt::DashLine);
            Attach(gear, c.speed, c.engineRpm);
            HideFromLegend(*c.gearbox, gear);
            c.gears[r][static_cast<std::size_t>(g)] = gear;
        }
        c.run[r] = Line(*c.gearbox, r == 0 ? QStringLiteral("разгон") : QStringLiteral("разгон (сравнение)"),
                        RunColour, r == 0 ? 3 : 2, r == 0 ? Qt::SolidLine : Qt::DashLine);
        Attach(c.run[r], c.speed, c.engineRpm);
    }
    c.shiftUp = new QScatterSeries(c.gearbox);
    c.shiftUp->setName(QStringLiteral("вверх"));
    c.shiftUp->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
    c.shiftUp->setMarkerSize(9);
    c.shiftDown = new QScatterSeries(c.gearbox);
    c.shiftDown->setName(QStringLiteral("вниз"));
    c.shiftDown->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    c.shiftDown->setMarkerSize(7);
    for (QScatterSeries* points : {c.shiftUp, c.shiftDown}) {
        c.gearbox->addSeries(points);
        Attach(points, c.speed, c.engineRpm);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    c.engineView = View(c.engine, this);
    c.gearboxView = View(c.gearbox, this);
    c.gearboxView->setToolTip(FromUtf8(std::string(ShiftPointRule())));
    layout->addWidget(c.engineView);
    layout->addWidget(c.gearboxView);
    for (const Which which : {Which::Engine, Which::Gearbox}) {
        QChartView* view = c.ViewOf(which);
        connect(view, &QWidget::customContextMenuRequested, this, [this, view, which](const QPoint& at) {
            QMenu menu(view);
            QAction* png = menu.addAction(QStringLiteral("Сохранить график как PNG…"));
            QAction* svg = menu.addAction(QStringLiteral("Сохранить график как SVG…"));
            png->setObjectName(QStringLiteral("savePng"));
            svg->setObjectName(QStringLiteral("saveSvg"));
            const QAction* chosen = menu.exec(view->mapToGlobal(at));
            if (chosen != nullptr)
                emit saveRequested(which, chosen == png ? QStringLiteral("png") : QStringLiteral("svg"));
        });
    }
}

EngineChart::~EngineChart() = default;

void EngineChart::Show(const EngineReport& page, const EngineReport* reference)
{
    Charts& c = *charts_;
    const std::array<const EngineReport*, 2> reports{&page, reference};
    qreal topRpm = 0, topKw = 0, topNm = 0, topSpeed = 0;
    for (const int r : {0, 1}) {
        const EngineReport* report = reports[static_cast<std::size_t>(r)];
        QList<QPointF> power, torque, run;
        if (report != nullptr) {
            for (const PowerPoint& p : report->power.points) {
                power.append(QPointF(p.rpm, p.kw));
                topRpm = std::max(topRpm, p.rpm);
                topKw = std::max(topKw, p.kw);
            }
            for (const TorquePoint& t : SampleTorque(report->power)) {
                torque.append(QPointF(t.rpm, t.nm));
                topNm = std::max(topNm, t.nm);
            }
            for (const SpeedPoint& s : report->gearbox.fullThrottle)
                run.append(QPointF(100 * s.relativeSpeed, s.rpm));
        }
        c.power[r]->replace(power);
        c.torque[r]->replace(torque);
        c.run[r]->replace(run);
        // The comparison's entries of the legends only while there is one.
        for (QAbstractSeries* series : {static_cast<QAbstractSeries*>(c.power[r]), static_cast<QAbstractSeries*>(c.torque[r]),
                                        static_cast<QAbstractSeries*>(c.run[r])})
            for (QLegendMarker* marker : series->chart()->legend()->markers(series))
                marker->setVisible(r == 0 || report != nullptr);
        for (int g = 0; g < ForwardGearCount; ++g) {
            QList<QPointF> line;
            if (report != nullptr && g < static_cast<int>(report->gearbox.gears.size())) {
                for (const SpeedPoint& s : report->gearbox.gears[static_cast<std::size_t>(g)].line) {
                    line.append(QPointF(100 * s.relativeSpeed, s.rpm));
                    topSpeed = std::max(topSpeed, 100 * s.relativeSpeed);
                    topRpm = std::max(topRpm, s.rpm);
                }
            }
            c.gears[r][static_cast<std::size_t>(g)]->replace(line);
        }
    }
    QList<QPointF> up, down;
    for (const GearLine& gear : page.gearbox.gears) {
        if (gear.shiftUp)
            up.append(QPointF(100 * gear.shiftUp->relativeSpeed, gear.shiftUp->rpm));
        if (gear.shiftDown)
            down.append(QPointF(100 * gear.shiftDown->relativeSpeed, gear.shiftDown->rpm));
    }
    c.shiftUp->replace(up);
    c.shiftDown->replace(down);

    Span(*c.rpm, topRpm);
    Span(*c.kw, topKw);
    Span(*c.nm, topNm);
    Span(*c.speed, std::max<qreal>(topSpeed, 100));
    Span(*c.engineRpm, topRpm);

    // The marks over the power curve: a grid line and a word at each rpm,
    // those at one rpm joined into one label.
    for (const QString& label : c.marks->categoriesLabels())
        c.marks->remove(label);
    c.marks->setRange(c.rpm->min(), c.rpm->max());
    std::vector<RpmMark> marks = page.power.marks;
    std::stable_sort(marks.begin(), marks.end(), [](const RpmMark& a, const RpmMark& b) { return a.rpm < b.rpm; });
    qreal last = -1;
    QString label;
    for (std::size_t k = 0; k < marks.size(); ++k) {
        const QString word = MarkWord(marks[k].kind);
        if (!label.contains(word))
            label += (label.isEmpty() ? QString() : QStringLiteral(", ")) + word;
        const bool lastAtThisRpm = k + 1 == marks.size() || marks[k + 1].rpm != marks[k].rpm;
        if (!lastAtThisRpm || marks[k].rpm <= last || marks[k].rpm <= 0)
            continue;
        c.marks->append(label, marks[k].rpm);
        last = marks[k].rpm;
        label.clear();
    }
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
    svg.setTitle(which == Which::Engine ? QStringLiteral("Двигатель") : QStringLiteral("Коробка передач"));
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
