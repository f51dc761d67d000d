// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/chart/engine_chart.h"

#include <QFrame>

#include <vector>

class QLabel;
class QGridLayout;
class QScrollArea;
class QTimer;

namespace tavo::ui {
inline namespace document {
class CarsDocument;
} // namespace document
inline namespace dialogs {
class UserInteraction;
} // namespace dialogs
} // namespace tavo::ui

namespace tavo::ui {
inline namespace chart {

// The engine and gearbox panel beside the window design: the charts of the
// characteristic on the page as the user types it, the comparison's drawn
// dashed, the figures derived from it (each an estimate, with its formula in
// its tooltip) and what is odd about it. It follows the document's signals
// while it is shown, drawing after the page: a change of car or a typed key
// shows the page at once and the charts when the event loop next runs.
//
// It is as tall as the window's fixed design: the figures keep their lines,
// the warnings take what the charts can spare and scroll beyond it, and the
// two charts share the rest, each no shorter than it can be drawn whole.
class EnginePanel : public QFrame {
    Q_OBJECT
public:
    EnginePanel(CarsDocument& session, UserInteraction& interaction, QWidget* parent);

    // Its widths in pixels: at the first start, and as narrow or wide as the user may drag it.
    static constexpr int DefaultWidth = 480;
    static constexpr int SmallestWidth = 320;
    static constexpr int WidestWidth = 1000;

    EngineChart& chart() const { return *chart_; }
    // The figures and warnings as shown, for the tests.
    QStringList FigureTexts() const;
    QString WarningText() const;
    // Whether the charts still wait for the last change to be drawn.
    bool RefreshPending() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ScheduleRefresh();
    void Refresh();
    void FitWarnings();
    void ShowFigures(const EngineReport& report);
    void SaveChart(EngineChart::Which which, const QString& format);
    QLabel* FigureLabel(std::size_t k);

    CarsDocument& session_;
    UserInteraction& interaction_;
    EngineChart* chart_ = nullptr;
    QGridLayout* figures_ = nullptr;
    std::vector<QLabel*> figureLabels_;
    QLabel* warnings_ = nullptr;
    QScrollArea* warningList_ = nullptr;
    QTimer* refresh_ = nullptr;
    QString lastSaved_;
};

} // namespace chart
} // namespace tavo::ui
