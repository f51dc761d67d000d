// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chart/engine_chart_view.h"

#include "ui/common/texts.h"

#include <QCoreApplication>
#include <QMenu>

namespace tavo::ui {
inline namespace chart {

void SetUpChartView(EngineChart& chart, QWidget& view, EngineChart::Which which)
{
    view.setContextMenuPolicy(Qt::CustomContextMenu);
    view.setMinimumHeight(EngineChart::LeastHeight);
    if (which == EngineChart::Which::Gearbox)
        view.setToolTip(FromUtf8(ShiftPointRule()));
    QObject::connect(&view, &QWidget::customContextMenuRequested, &chart, [&chart, &view, which](const QPoint& at) {
        QMenu menu(&view);
        QAction* png = menu.addAction(QCoreApplication::translate("EngineChart", "Сохранить график как PNG…"));
        QAction* svg = menu.addAction(QCoreApplication::translate("EngineChart", "Сохранить график как SVG…"));
        png->setObjectName(QStringLiteral("savePng"));
        svg->setObjectName(QStringLiteral("saveSvg"));
        const QAction* chosen = menu.exec(view.mapToGlobal(at));
        if (chosen != nullptr)
            emit chart.saveRequested(which, chosen == png ? QStringLiteral("png") : QStringLiteral("svg"));
    });
}

QString ChartName(EngineChart::Which which)
{
    return which == EngineChart::Which::Engine ? QCoreApplication::translate("EngineChart", "Двигатель")
                                               : QCoreApplication::translate("EngineChart", "Коробка передач");
}

} // namespace chart
} // namespace tavo::ui
