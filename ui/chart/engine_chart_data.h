// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/engine/engine_report.h"
#include "core/record/parameter_table.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>

#include <array>
#include <vector>

// What the engine and gearbox charts show, whichever code draws them: the
// points of every curve, the axes, the marks, the colours and the names in
// the legends. Both implementations of EngineChart draw from this alone, so
// they cannot come to show different things.
namespace tavo::ui {
inline namespace chart {

// An axis from 0 to `top` in `steps` equal steps, a label at each.
struct AxisSpan {
    double top = 1;
    int steps = 1;

    double Step() const { return top / steps; }
    // Enough decimals that two labels never read the same.
    int Decimals() const;
    QString Label(int step) const;
};

// 0…a whole number of steps just above `top` (2 % headroom), the step 1, 2,5 or 5 × 10ⁿ
// and at least four of them.
AxisSpan NiceSpan(double top);

// How a curve is drawn and what the legend calls it.
struct CurveStyle {
    QString name;
    QColor colour;
    double width = 1;
    bool dashed = false;
};

enum class MarkerShape { Triangle, Square };

struct MarkerStyle {
    QString name;
    QColor colour;
    MarkerShape shape = MarkerShape::Square;
    double size = 7;  // pixels across
};

// Index 0 is the page's characteristic, 1 the comparison's (empty without one).
using PerReport = std::array<QList<QPointF>, 2>;

// The word over the power curve at one rpm; marks at the same rpm share one.
struct RpmLabel {
    double rpm = 0;
    QString text;
};

struct EngineSeries {
    PerReport power;   // (rpm, kW)
    PerReport torque;  // (rpm, N·m)
    std::vector<RpmLabel> marks;
    AxisSpan rpm, kw, nm;
};

struct GearboxSeries {
    std::array<std::array<QList<QPointF>, ForwardGearCount>, 2> gears;  // (speed %, rpm)
    PerReport run;
    QList<QPointF> shiftUp, shiftDown;  // the page's only
    AxisSpan speed, rpm;
};

struct ChartSeries {
    bool hasReference = false;
    EngineSeries engine;
    GearboxSeries gearbox;
};

ChartSeries PrepareSeries(const EngineReport& page, const EngineReport* reference);

// The legend's entries of a report appear only while it is there.
bool InLegend(const ChartSeries& series, int report);

CurveStyle PowerStyle(int report);
CurveStyle TorqueStyle(int report);
// The gears are not in the legend: the figures below the charts name them.
CurveStyle GearStyle(int report, int gear);
CurveStyle RunStyle(int report);
MarkerStyle ShiftUpStyle();
MarkerStyle ShiftDownStyle();

QString KwTitle();
QString NmTitle();
QString RpmTitle();
QString SpeedTitle();

} // namespace chart
} // namespace tavo::ui
