// SPDX-License-Identifier: GPL-3.0-or-later
// The engine and gearbox panel as the user meets it: shown from «Вид», it
// follows the typing before a box is left, undo, the comparison and another
// car (drawn once the page is shown), is remembered with its width, saves its
// charts, and fits the window's fixed height with nothing cut or drawn over.
#include "tests/ui/editor_fixture.h"

#include "core/record/parameter_table.h"
#include "ui/chart/engine_panel.h"

#include <QGuiApplication>
#include <QImage>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <cmath>

using namespace tavo;
using namespace tavo::testing;

namespace {

struct Setting {
    int index;
    float value;
};

// A characteristic with an engine and a three-gear box the figures can be read from.
std::vector<Setting> EngineNumbers(float bandKw)
{
    return {{parameter::Weight, 1000},       {parameter::Redline, 3700},        {parameter::MaxRpm, 4200},
            {parameter::IdleRpm, 600},       {parameter::PowerAtIdle, 24},      {parameter::PowerAtRedline, 88},
            {parameter::PowerBandKw, bandKw}, {parameter::PowerBandRpmLow, 1800}, {parameter::PowerBandRpmHigh, 3000},
            {parameter::GearCount, 3},       {23, 3.5f}, {24, 0.9f}, {25, 0.4f}, {26, 2}, {27, 0.9f}, {28, 0.4f},
            {29, 1},                         {30, 0.9f}, {31, 0.4f}};
}

// Six gears, and five things wrong: no weight, the band and the redline
// reversed, a third gear longer than the second and a fourth of ratio 0.
std::vector<Setting> FiveWarningNumbers()
{
    std::vector<Setting> numbers = EngineNumbers(99);
    const std::vector<Setting> wrong{{parameter::Weight, 0},          {parameter::Redline, 4500},
                                    {parameter::PowerBandRpmLow, 3000}, {parameter::PowerBandRpmHigh, 1800},
                                    {parameter::GearCount, 6},       {29, 2.2f}, {32, 0}, {33, 0.9f}, {34, 0.4f},
                                    {35, 0.8f}, {36, 0.9f}, {37, 0.4f}, {38, 0.6f}, {39, 0.9f}, {40, 0.4f}};
    numbers.insert(numbers.end(), wrong.begin(), wrong.end());  // later numbers win
    return numbers;
}

// Five gears and nothing wrong.
std::vector<Setting> FiveGearNumbers()
{
    std::vector<Setting> numbers = EngineNumbers(99);
    const std::vector<Setting> gears{{parameter::GearCount, 5}, {23, 3.5f}, {26, 2.4f}, {29, 1.6f}, {32, 1.1f},
                                    {33, 0.9f}, {34, 0.4f}, {35, 0.8f}, {36, 0.9f}, {37, 0.4f}};
    numbers.insert(numbers.end(), gears.begin(), gears.end());
    return numbers;
}

Bytes BlockOf(std::uint32_t seed, const std::vector<Setting>& numbers)
{
    Bytes block = MakeBlock(4381, seed);
    for (const Setting& n : numbers) {
        const ParameterInfo& p = Parameter(n.index);
        if (p.kind == FieldKind::Single)
            PutFloat(block, p.offset, n.value);
        else
            block[p.offset] = static_cast<std::uint8_t>(n.value);
    }
    return block;
}

CarSpec CarOf(const std::string& name, std::uint32_t seed, const std::vector<Setting>& numbers)
{
    CarSpec car = MakeCar(name, 1, 4381, seed);
    car.blocks = {BlockOf(seed, numbers)};
    return car;
}

CarSpec EngineCar(const std::string& name, std::uint32_t seed, float bandKw)
{
    return CarOf(name, seed, EngineNumbers(bandKw));
}

ui::EnginePanel* Panel(EditorFixture& f)
{
    return f.Find<ui::EnginePanel>(QStringLiteral("EnginePanel"));
}

// The charts are drawn once the event loop runs after the page.
void WaitForCharts(EditorFixture& f)
{
    QTRY_VERIFY(!Panel(f)->RefreshPending());
    for (int k = 0; k < 3; ++k)  // Qt Charts lays its scenes out in events of their own
        QCoreApplication::processEvents();
}

QString FirstFigure(EditorFixture& f)
{
    WaitForCharts(f);
    const QStringList figures = Panel(f)->FigureTexts();
    return figures.isEmpty() ? QString() : figures.front();
}

// The relative luminance and the contrast of two colours, as the accessibility guidelines define them.
double Luminance(const QColor& c)
{
    const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString Describe(const QRectF& r)
{
    return QStringLiteral("(%1, %2 %3×%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What is cut or drawn over in one chart: a text of `whole` missing or cut
// short to "…", a text outside the chart, two texts
// over each other, a text that says what the dashes are lying over the curves,
// a plot too low to read.
QStringList ChartFaults(const ui::EngineChart::Layout& layout, const QString& chart, const QStringList& whole)
{
    QStringList faults;
    const QRectF bounds = layout.bounds.adjusted(-0.5, -0.5, 0.5, 0.5);
    if (std::none_of(layout.texts.begin(), layout.texts.end(),
                     [](const ui::EngineChart::TextPlace& t) { return t.text == QStringLiteral("об/мин"); }))
        faults.append(chart + QStringLiteral(": «об/мин» is not drawn"));
    for (const QString& name : whole)
        if (std::none_of(layout.texts.begin(), layout.texts.end(),
                         [&name](const ui::EngineChart::TextPlace& t) { return t.text == name; }))
            faults.append(chart + QStringLiteral(": «%1» is not drawn whole").arg(name));
    if (layout.plot.height() < 40 || layout.plot.width() < 100)
        faults.append(chart + QStringLiteral(": the plot is only ") + Describe(layout.plot));
    for (std::size_t i = 0; i < layout.texts.size(); ++i) {
        const ui::EngineChart::TextPlace& t = layout.texts[i];
        if (!bounds.contains(t.rect))
            faults.append(chart + QStringLiteral(": «%1» %2 is cut").arg(t.text, Describe(t.rect)));
        if (t.text.contains(QStringLiteral("сравнение")) && t.rect.intersects(layout.plot))
            faults.append(chart + QStringLiteral(": «%1» lies over the curves").arg(t.text));
        for (std::size_t j = i + 1; j < layout.texts.size(); ++j) {
            const ui::EngineChart::TextPlace& u = layout.texts[j];
            if (t.rect.adjusted(0.5, 0.5, -0.5, -0.5).intersects(u.rect.adjusted(0.5, 0.5, -0.5, -0.5)))
                faults.append(chart + QStringLiteral(": «%1» is drawn over «%2»").arg(t.text, u.text));
        }
    }
    return faults;
}

// What is cut in the panel: a part outside it or over another, a figure's
// line cut, warnings neither shown whole nor scrolled to.
QStringList PanelFaults(ui::EnginePanel& panel)
{
    QStringList faults;
    const QRect inside = panel.rect();
    std::vector<QWidget*> parts{&panel.chart()};
    for (QLabel* label : panel.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        if (label->isVisible())
            parts.push_back(label);
    auto* warnings = panel.findChild<QScrollArea*>(QStringLiteral("engineWarningList"));
    if (warnings->isVisible())
        parts.push_back(warnings);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const QRect r = parts[i]->geometry();
        if (!inside.contains(r))
            faults.append(parts[i]->objectName() + QStringLiteral(" outside the panel ") + Describe(r));
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            if (r.intersects(parts[j]->geometry()))
                faults.append(QStringLiteral("%1 over %2").arg(Describe(r), Describe(parts[j]->geometry())));
        if (auto* label = qobject_cast<QLabel*>(parts[i])) {
            const bool cut = label->wordWrap() ? label->heightForWidth(r.width()) > r.height()
                                               : label->sizeHint().width() > r.width() ||
                                                     label->sizeHint().height() > r.height();
            if (cut)
                faults.append(QStringLiteral("«%1» is cut").arg(label->text()));
        }
    }
    if (warnings->isVisible()) {
        QWidget* text = warnings->widget();
        const bool whole = text->height() <= warnings->viewport()->height();
        const bool scrolls = warnings->verticalScrollBar()->isVisible() &&
                             warnings->verticalScrollBar()->maximum() >= text->height() - warnings->viewport()->height();
        if (text->height() < text->heightForWidth(text->width()) || (!whole && !scrolls))
            faults.append(QStringLiteral("the warnings are cut"));
        if (warnings->viewport()->height() < 2 * text->fontMetrics().lineSpacing())
            faults.append(QStringLiteral("the warnings have no room"));
    }
    for (const ui::EngineChart::Which which : {ui::EngineChart::Which::Engine, ui::EngineChart::Which::Gearbox})
        faults += which == ui::EngineChart::Which::Engine
                      ? ChartFaults(panel.chart().LayoutOf(which), QStringLiteral("engine"),
                                    {QStringLiteral("мощность"), QStringLiteral("момент"), QStringLiteral("кВт"), QStringLiteral("Н·м")})
                      : ChartFaults(panel.chart().LayoutOf(which), QStringLiteral("gearbox"),
                                    {QStringLiteral("разгон"), QStringLiteral("вверх"), QStringLiteral("вниз"), QStringLiteral("об/мин"),
                                     QStringLiteral("скорость, % от наибольшей (оценка)")});
    return faults;
}

QScreen* ScreenOf(int width)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->geometry().width() == width)
            return screen;
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(std::vector<Setting>)

class EnginePanelTest : public QObject {
    Q_OBJECT

    std::vector<CarSpec> cars_{EngineCar("A", 1, 99), EngineCar("B", 2, 120)};

private slots:
    // The figures are smaller than the window's texts in the same face, all its
    // families kept: under Wine the first may be missing.
    void theFiguresKeepTheWindowsFamiliesAtEightPoints()
    {
        const QFont before = QApplication::font();
        QFont face = before;
        face.setFamilies({QStringLiteral("Face Of No System"), QStringLiteral("DejaVu Sans")});
        QApplication::setFont(face);
        EditorFixture f;
        f.Open(f.WriteDatabase("vehicles.bin", cars_));
        f.Trigger("chart");
        const QString first = FirstFigure(f);
        QLabel* figure = nullptr;
        for (QLabel* label : Panel(f)->findChildren<QLabel*>())
            if (label->text() == first)
                figure = label;
        QApplication::setFont(before);
        QVERIFY(figure != nullptr);
        QCOMPARE(figure->font().families(), face.families());
        QCOMPARE(figure->font().pointSize(), 8);
    }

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
        QVERIFY(Panel(f)->RefreshPending());  // the page first
        QCOMPARE(FirstFigure(f), QStringLiteral("Наибольшая мощность (оценка): 99 кВт при 1800 об/мин"));
        QCOMPARE(Panel(f)->chart().GearLines(false), 3);
        QCOMPARE(Panel(f)->chart().PowerPoints(true), 0);
        QVERIFY(Panel(f)->WarningText().isEmpty());

        f.ClickRow(1);
        QVERIFY(Panel(f)->RefreshPending());  // the chosen car's page is shown before its charts are drawn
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
        WaitForCharts(f);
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
        WaitForCharts(f);
        QVERIFY2(Panel(f)->WarningText().contains(QStringLiteral("Строка 9: «x» не читается как число")),
                 qPrintable(Panel(f)->WarningText()));
        f.Trigger("undo");
        WaitForCharts(f);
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
        WaitForCharts(f);
        QVERIFY(Panel(f)->chart().PowerPoints(true) > 0);
        QCOMPARE(Panel(f)->chart().GearLines(true), 3);
        QCOMPARE(Panel(f)->chart().FullThrottlePoints(true), Panel(f)->chart().FullThrottlePoints(false));
        f.Trigger("endCompare");
        WaitForCharts(f);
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

    // The panel is as tall as the window's fixed design. With five warnings
    // and a comparison, or five and six gears, on a screen of 1280 × 720 (the
    // panel then narrowest) or 1600 × 900, every figure, warning, axis, mark
    // and legend is drawn whole and none over another.
    void nothingIsCutOrDrawnOver_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<std::vector<Setting>>("numbers");
        QTest::addColumn<bool>("comparing");
        QTest::addColumn<int>("warnings");
        QTest::addColumn<bool>("narrowest");  // the panel dragged to its least width
        QTest::newRow("1600 × 900, five warnings, comparison") << 1600 << FiveWarningNumbers() << true << 5 << false;
        QTest::newRow("1280 × 720, five warnings, comparison") << 1280 << FiveWarningNumbers() << true << 5 << false;
        QTest::newRow("1280 × 720, five warnings") << 1280 << FiveWarningNumbers() << false << 5 << false;
        QTest::newRow("1280 × 720, five gears, comparison") << 1280 << FiveGearNumbers() << true << 0 << false;
        QTest::newRow("1600 × 900, five gears") << 1600 << FiveGearNumbers() << false << 0 << false;
        QTest::newRow("1600 × 900, five warnings, comparison, narrowest panel")
            << 1600 << FiveWarningNumbers() << true << 5 << true;
    }

    void nothingIsCutOrDrawnOver()
    {
        QFETCH(int, screenWidth);
        QFETCH(std::vector<Setting>, numbers);
        QFETCH(bool, comparing);
        QFETCH(int, warnings);
        QFETCH(bool, narrowest);
        QScreen* screen = ScreenOf(screenWidth);
        QVERIFY2(screen != nullptr, "the test's platform has a screen of each size");
        EditorFixture f;
        f.window->setScreen(screen);
        f.window->move(screen->availableGeometry().topLeft());
        f.Open(f.WriteDatabase("vehicles.bin", {CarOf("A", 1, numbers)}));
        f.Trigger("chart");
        WaitForCharts(f);  // drawn once without the comparison, as the user sees it first
        if (comparing) {
            f.Answer(f.WriteDatabase("a mod with a long name of its own, from somewhere.bin", cars_));
            f.Trigger("compareFile");
        }
        if (narrowest) {
            QWidget* grip = f.Find<QWidget>(QStringLiteral("panelGrip"));
            QTest::mousePress(grip, Qt::LeftButton, {}, QPoint(2, 50));
            QTest::mouseMove(grip, QPoint(2 - ui::EnginePanel::DefaultWidth, 50));
            QTest::mouseRelease(grip, Qt::LeftButton, {}, QPoint(2 - ui::EnginePanel::DefaultWidth, 50));
            QCOMPARE(Panel(f)->width() + grip->width(), ui::EnginePanel::SmallestWidth);
        }
        WaitForCharts(f);
        QVERIFY(Panel(f)->isVisible());
        QVERIFY(f.window->frameGeometry().width() <= screen->availableGeometry().width());
        QCOMPARE(Panel(f)->chart().PowerPoints(true) > 0, comparing);
        const QStringList faults = PanelFaults(*Panel(f));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        const QString shown = Panel(f)->WarningText();
        QCOMPARE(shown.isEmpty() ? 0 : shown.count(u'\n') + 1, warnings);
    }

    // The warnings stand out from the panel's grey as text must.
    void theWarningsAreReadable()
    {
        EditorFixture f;
        f.Trigger("chart");
        auto* warnings = f.Find<QLabel>(QStringLiteral("engineWarnings"));
        const double contrast = Contrast(warnings->palette().color(QPalette::WindowText),
                                         Panel(f)->palette().color(QPalette::Window));
        QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast)));
    }

    void aChartIsSavedAsPngAndSvg()
    {
        EditorFixture f;
        f.Open(f.WriteDatabase("vehicles.bin", cars_));
        f.Trigger("chart");
        WaitForCharts(f);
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
