// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/engine/engine_report.h"

#include <QString>
#include <QWidget>

#include <QRectF>

#include <memory>
#include <optional>
#include <vector>

namespace tavo::ui {
inline namespace chart {

// The two charts of the engine and gearbox panel, drawn from the core's
// report: power and torque over engine rpm with the marks of idle, the power
// band, the redline and maximum rpm; and engine rpm over relative road speed
// for each gear with its shift points and the full-throttle run through the
// gears. The comparison's report, where there is one, is drawn dashed on the
// same axes. The build picks one of two source files for it: Qt Charts draws
// the charts in engine_chart_qtcharts.cpp, TAVO's own painting code in
// engine_chart_painted.cpp (for a Qt without Qt Charts, as in the Windows
// zip); both draw what engine_chart_data.h prepares.
class EngineChart : public QWidget {
    Q_OBJECT
public:
    enum class Which { Engine, Gearbox };

    // The least height of each chart: its axes, marks and legend drawn whole.
    static constexpr int LeastHeight = 150;

    explicit EngineChart(QWidget* parent);
    ~EngineChart() override;

    void Show(const EngineReport& page, const EngineReport* reference);

    // Writes one chart as it is drawn: a PNG or an SVG file. False when the
    // file could not be written.
    bool SavePng(Which which, const QString& path) const;
    bool SaveSvg(Which which, const QString& path) const;

    // The number of points each curve was drawn with, for the tests.
    int PowerPoints(bool reference) const;
    int GearLines(bool reference) const;
    int FullThrottlePoints(bool reference) const;

    // Where one chart's texts are drawn, in its widget's pixels, and its plot
    // area, for the tests of the layout.
    struct TextPlace {
        QString text;
        QRectF rect;
    };
    struct Layout {
        QRectF bounds;
        QRectF plot;
        std::vector<TextPlace> texts;
    };
    Layout LayoutOf(Which which) const;

signals:
    // The context menu of a chart: save it in a file of this format ("png", "svg").
    void saveRequested(Which which, const QString& format);

private:
    struct Charts;
    std::unique_ptr<Charts> charts_;
};

} // namespace chart
} // namespace tavo::ui
