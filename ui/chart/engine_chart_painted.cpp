// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart/engine_chart.h"

#include "ui/chart/chart_painter.h"
#include "ui/chart/engine_chart_pictures.h"
#include "ui/chart/engine_chart_view.h"
#include "ui/chart/svg_writer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QSaveFile>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace tavo::ui {
inline namespace chart {

namespace {

using Layout = chart::Picture (*)(const chart::ChartSeries&, QSizeF);

// One chart, laid out anew for its size whenever it is drawn.
class ChartCanvas : public QWidget {
public:
    ChartCanvas(const chart::ChartSeries& series, Layout layout, QWidget* parent)
        : QWidget(parent), series_(series), layout_(layout)
    {
    }

    chart::Picture Picture() const { return layout_(series_, QSizeF(size())); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        chart::Paint(painter, Picture());
    }

private:
    const chart::ChartSeries& series_;
    Layout layout_;
};

} // namespace

struct EngineChart::Charts {
    chart::ChartSeries series;
    std::array<ChartCanvas*, 2> canvases{};  // the engine's, the gearbox'

    ChartCanvas* CanvasOf(Which which) const { return canvases[which == Which::Engine ? 0 : 1]; }
};

EngineChart::EngineChart(QWidget* parent) : QWidget(parent), charts_(std::make_unique<Charts>())
{
    Charts& c = *charts_;
    c.series = chart::PrepareSeries(EngineReport{}, nullptr);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    c.canvases = {new ChartCanvas(c.series, chart::EnginePicture, this),
                  new ChartCanvas(c.series, chart::GearboxPicture, this)};
    for (const Which which : {Which::Engine, Which::Gearbox}) {
        SetUpChartView(*this, *c.CanvasOf(which), which);
        layout->addWidget(c.CanvasOf(which));
    }
}

EngineChart::~EngineChart() = default;

void EngineChart::Show(const EngineReport& page, const EngineReport* reference)
{
    charts_->series = chart::PrepareSeries(page, reference);
    for (ChartCanvas* canvas : charts_->canvases)
        canvas->update();
}

bool EngineChart::SavePng(Which which, const QString& path) const
{
    return charts_->CanvasOf(which)->grab().save(path, "PNG");
}

bool EngineChart::SaveSvg(Which which, const QString& path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(chart::SvgDocument(charts_->CanvasOf(which)->Picture(), ChartName(which)));
    return file.commit();
}

namespace {

// The rectangle a text of the picture covers, turned with it when it reads upwards.
QRectF TextRect(const chart::Text& t, const QFontMetricsF& metrics)
{
    const double width = metrics.horizontalAdvance(t.text);
    const double shift = t.anchor == chart::Anchor::Start ? 0 : t.anchor == chart::Anchor::Middle ? -width / 2 : -width;
    if (t.vertical)
        return QRectF(QPointF(t.at.x() - metrics.ascent(), t.at.y() - shift - width),
                      QPointF(t.at.x() + metrics.descent(), t.at.y() - shift));
    return QRectF(t.at.x() + shift, t.at.y() - metrics.ascent(), width, metrics.ascent() + metrics.descent());
}

} // namespace

EngineChart::Layout EngineChart::LayoutOf(Which which) const
{
    const ChartCanvas& canvas = *charts_->CanvasOf(which);
    const chart::Picture picture = canvas.Picture();
    const QFontMetricsF metrics(chart::PictureFont(picture, canvas), &canvas);
    Layout layout{QRectF(QPointF(0, 0), picture.size), picture.plot, {}};
    for (const chart::Primitive& item : picture.items)
        if (const auto* text = std::get_if<chart::Text>(&item))
            layout.texts.push_back({text->text, TextRect(*text, metrics)});
    return layout;
}

int EngineChart::PowerPoints(bool reference) const
{
    return static_cast<int>(charts_->series.engine.power[reference ? 1 : 0].size());
}

int EngineChart::GearLines(bool reference) const
{
    const auto& gears = charts_->series.gearbox.gears[reference ? 1 : 0];
    return static_cast<int>(std::count_if(gears.begin(), gears.end(), [](const QList<QPointF>& g) { return !g.isEmpty(); }));
}

int EngineChart::FullThrottlePoints(bool reference) const
{
    return static_cast<int>(charts_->series.gearbox.run[reference ? 1 : 0].size());
}

} // namespace chart
} // namespace tavo::ui
