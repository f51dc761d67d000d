// SPDX-License-Identifier: GPL-3.0-or-later
// The engine and gearbox panel as the user meets it: shown from «Вид», it
// follows the typing before a box is left, undo, the comparison and another
// car, is remembered with its width, and saves its charts.
#include "editor_fixture.h"

#include "core/parameter_table.h"
#include "ui/engine_panel.h"

#include <QImage>
#include <QScreen>
#include <QTest>

using namespace tavo;
using namespace tavo::testing;

namespace {

struct Number {
    int index;
    float value;
};

// A characteristic with an engine and a three-gear box the figures can be read from.
Bytes EngineBlock(std::uint32_t seed, float bandKw)
{
    Bytes block = MakeBlock(4381, seed);
    const std::vector<Number> numbers{
        {parameter::Weight, 1000},       {parameter::Redline, 3700},        {parameter::MaxRpm, 4200},
        {parameter::IdleRpm, 600},       {parameter::PowerAtIdle, 24},      {parameter::PowerAtRedline, 88},
        {parameter::PowerBandKw, bandKw}, {parameter::PowerBandRpmLow, 1800}, {parameter::PowerBandRpmHigh, 3000},
        {parameter::GearCount, 3},       {23, 3.5f}, {24, 0.9f}, {25, 0.4f}, {26, 2}, {27, 0.9f}, {28, 0.4f},
        {29, 1},                         {30, 0.9f}, {31, 0.4f}};
    for (const Number& n : numbers) {
        const ParameterInfo& p = Parameter(n.index);
        if (p.kind == FieldKind::Single)
            PutFloat(block, p.offset, n.value);
        else
            block[p.offset] = static_cast<std::uint8_t>(n.value);
    }
    return block;
}

CarSpec EngineCar(const std::string& name, std::uint32_t seed, float bandKw)
{
    CarSpec car = MakeCar(name, 1, 4381, seed);
    car.blocks = {EngineBlock(seed, bandKw)};
    return car;
}

ui::EnginePanel* Panel(EditorFixture& f)
{
    return f.Find<ui::EnginePanel>(QStringLiteral("EnginePanel"));
}

QString FirstFigure(EditorFixture& f)
{
    const QStringList figures = Panel(f)->FigureTexts();
    return figures.isEmpty() ? QString() : figures.front();
}

} // namespace

class EnginePanelTest : public QObject {
    Q_OBJECT

    std::vector<CarSpec> cars_{EngineCar("A", 1, 99), EngineCar("B", 2, 120)};

private slots:
    // Shown, the panel widens the window at the right of the design and draws
    // the car on the page; hidden, the window is the design again.
    void theViewMenuShowsThePanelBesideTheDesign()
    {
        EditorFixture f;
        f.Open(f.WriteDatabase("vehicles.bin", cars_));
        const int designWidth = f.window->centralWidget()->width();
        QVERIFY(!Panel(f)->isVisible());
        f.Trigger("chart");
        QVERIFY(Panel(f)->isVisible());
        QCOMPARE(f.window->centralWidget()->width(), designWidth + ui::EnginePanel::DefaultWidth);
        QCOMPARE(Panel(f)->x(), designWidth);
        QCOMPARE(FirstFigure(f), QStringLiteral("Наибольшая мощность (оценка): 99 кВт при 1800 об/мин"));
        QCOMPARE(Panel(f)->chart().GearLines(false), 3);
        QCOMPARE(Panel(f)->chart().PowerPoints(true), 0);
        QVERIFY(Panel(f)->WarningText().isEmpty());

        f.ClickRow(1);
        QCOMPARE(FirstFigure(f), QStringLiteral("Наибольшая мощность (оценка): 120 кВт при 1800 об/мин"));
        f.Trigger("chart");
        QVERIFY(!Panel(f)->isVisible());
        QCOMPARE(f.window->centralWidget()->width(), designWidth);
    }

    // What the box holds while it is typed is drawn; undo takes the curve back.
    void theChartFollowsTheTypingAndUndo()
    {
        EditorFixture f;
        f.Open(f.WriteDatabase("vehicles.bin", cars_));
        f.Trigger("chart");
        const int before = Panel(f)->chart().PowerPoints(false);
        f.TypeInto(parameter::PowerBandKw, QStringLiteral("150"));  // the box is not left
        QCOMPARE(FirstFigure(f), QStringLiteral("Наибольшая мощность (оценка): 150 кВт при 1800 об/мин"));
        QVERIFY(Panel(f)->FigureTexts().contains(QStringLiteral("Мощность на тонну (оценка): 150 кВт/т")));
        QCOMPARE(Panel(f)->chart().PowerPoints(false), before);

        QTest::keyClick(f.nastr(parameter::PowerBandKw), Qt::Key_Return);
        f.Trigger("undo");
        QCOMPARE(FirstFigure(f), QStringLiteral("Наибольшая мощность (оценка): 99 кВт при 1800 об/мин"));

        // A text that is no number: the figure cannot be computed and the warning names its row.
        f.TypeInto(parameter::PowerBandKw, QStringLiteral("x"));
        QVERIFY2(Panel(f)->WarningText().contains(QStringLiteral("Строка 9: «x» не читается как число")),
                 qPrintable(Panel(f)->WarningText()));
        f.Trigger("undo");
        QVERIFY2(Panel(f)->WarningText().isEmpty(), qPrintable(Panel(f)->WarningText() + f.nastr(parameter::PowerBandKw)->text()));
    }

    // The comparison's characteristic is drawn on the same axes, only while there is one.
    void theComparisonIsDrawnBeside()
    {
        EditorFixture f;
        f.Open(f.WriteDatabase("vehicles.bin", cars_));
        f.Trigger("chart");
        f.Answer(f.WriteDatabase("original.bin", {EngineCar("A", 3, 70)}));
        f.Trigger("compareFile");
        QVERIFY(Panel(f)->chart().PowerPoints(true) > 0);
        QCOMPARE(Panel(f)->chart().GearLines(true), 3);
        QCOMPARE(Panel(f)->chart().FullThrottlePoints(true), Panel(f)->chart().FullThrottlePoints(false));
        f.Trigger("endCompare");
        QCOMPARE(Panel(f)->chart().PowerPoints(true), 0);
        QCOMPARE(Panel(f)->chart().GearLines(true), 0);
    }

    // Shown or not, and its width as dragged, are there at the next start.
    void thePanelAndItsWidthAreRemembered()
    {
        EditorFixture f;
        f.Trigger("chart");
        QWidget* grip = f.Find<QWidget>(QStringLiteral("panelGrip"));
        QVERIFY(grip->isVisible());
        const int designWidth = f.window->centralWidget()->width() - ui::EnginePanel::DefaultWidth;
        QTest::mousePress(grip, Qt::LeftButton, {}, QPoint(2, 50));
        QTest::mouseMove(grip, QPoint(62, 50));
        QTest::mouseRelease(grip, Qt::LeftButton, {}, QPoint(62, 50));
        QCOMPARE(f.window->centralWidget()->width(), designWidth + ui::EnginePanel::DefaultWidth + 60);

        f.Restart();
        QVERIFY(f.action("chart")->isChecked());
        QCOMPARE(f.window->centralWidget()->width(), designWidth + ui::EnginePanel::DefaultWidth + 60);
        f.Trigger("chart");
        f.Restart();
        QVERIFY(!f.action("chart")->isChecked());
        QCOMPARE(f.window->centralWidget()->width(), designWidth);
    }

    // The design and the comparison keep their size; the panel gives way where
    // the window would outgrow its screen, down to its smallest width.
    void thePanelGivesWayToTheScreen()
    {
        EditorFixture f;
        f.Open(f.WriteDatabase("vehicles.bin", cars_));
        f.Trigger("chart");
        QWidget* grip = f.Find<QWidget>(QStringLiteral("panelGrip"));
        QTest::mousePress(grip, Qt::LeftButton, {}, QPoint(2, 50));
        QTest::mouseMove(grip, QPoint(2 + ui::EnginePanel::WidestWidth, 50));
        QTest::mouseRelease(grip, Qt::LeftButton, {}, QPoint(2 + ui::EnginePanel::WidestWidth, 50));
        const int screen = f.window->screen()->availableGeometry().width();
        const int frame = f.window->frameGeometry().width() - f.window->geometry().width();
        QCOMPARE(f.window->frameGeometry().width() - frame, screen - frame);
        QCOMPARE(f.window->centralWidget()->width(), screen - frame);

        f.Answer(f.WriteDatabase("original.bin", cars_));
        f.Trigger("compareFile");
        QCOMPARE(f.window->centralWidget()->width(), screen - frame);
        QCOMPARE(Panel(f)->x(), f.window->centralWidget()->width() - Panel(f)->width() - 5);  // the grip at its right
        f.Trigger("endCompare");
        f.Restart();  // the width dragged to is kept for a wider screen
        QCOMPARE(f.preferences->chartWidth(), ui::EnginePanel::WidestWidth);
    }

    void aChartIsSavedAsPngAndSvg()
    {
        EditorFixture f;
        f.Open(f.WriteDatabase("vehicles.bin", cars_));
        f.Trigger("chart");
        ui::EngineChart& chart = Panel(f)->chart();
        f.Answer(f.dir / "engine.png");
        emit chart.saveRequested(ui::EngineChart::Which::Engine, QStringLiteral("png"));
        const QImage png(EditorFixture::Utf8Path(f.dir / "engine.png"));
        QVERIFY(!png.isNull() && png.width() > 100);
        f.Answer(f.dir / "gears.svg");
        emit chart.saveRequested(ui::EngineChart::Which::Gearbox, QStringLiteral("svg"));
        const Bytes svg = ReadFileBytes(f.dir / "gears.svg");
        const std::string text(svg.begin(), svg.end());
        QVERIFY(text.find("<svg") != std::string::npos && text.find("<polyline") != std::string::npos);
        QVERIFY(f.interaction.errors.empty());

        f.Answer(f.dir / "missing" / "engine.svg");  // no such folder
        emit chart.saveRequested(ui::EngineChart::Which::Engine, QStringLiteral("svg"));
        QCOMPARE(f.interaction.errors.size(), std::size_t{1});
        f.interaction.errors.clear();
    }
};

QTEST_MAIN(EnginePanelTest)
#include "engine_panel_test.moc"
