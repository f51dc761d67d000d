// SPDX-License-Identifier: GPL-3.0-or-later
// The SVG that the painted charts write without an SVG library: escaped,
// UTF-8, well-formed, and holding what the chart shows.
#include "core/engine/engine_report.h"
#include "core/record/parameter_table.h"
#include "tests/support/temp_dir.h"
#include "ui/chart/engine_chart.h"
#include "ui/chart/svg_writer.h"

#include <QTest>
#include <QXmlStreamReader>

#include <map>

using namespace tavo;
using namespace tavo::ui;

// QTest's data tables keep their cells as variants, so the enum is declared to the metatype system
// for the "which" column and its QFETCH. The macro specialises a template at global scope, so it
// stands outside the namespaces and spells the full name.
Q_DECLARE_METATYPE(tavo::ui::EngineChart::Which)

namespace {

// What a document holds: how many elements of each name, and the texts of its <text> elements.
struct Reading {
    QString error;
    QString root;
    std::map<QString, int> elements;
    QStringList texts;
    QStringList points;  // of the polylines
    QStringList clips;   // the clip path each polyline names
};

// Walks the start tags in document order and gathers what the tests compare. The loop also ends at
// a parse error, because atEnd() is true then as well; what was read before it stays in the
// result. Callers therefore check error first.
Reading Read(const QByteArray& svg)
{
    Reading reading;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.name().toString();
        // Only the first start tag finds root empty, so this keeps the outermost element, its
        // namespace first and then its name.
        if (reading.root.isEmpty())
            reading.root = xml.namespaceUri().toString() + u' ' + name;
        ++reading.elements[name];
        if (name == QStringLiteral("polyline")) {
            // A missing attribute reads as an empty string and is still appended, so points and
            // clips keep one entry per polyline under the same index.
            reading.points.append(xml.attributes().value(QStringLiteral("points")).toString());
            reading.clips.append(xml.attributes().value(QStringLiteral("clip-path")).toString());
        }
        // readElementText() moves the reader on to the end tag, and by default a child element
        // inside the text is an error. The document's title is gathered together with the drawn
        // texts.
        if (name == QStringLiteral("text") || name == QStringLiteral("title"))
            reading.texts.append(xml.readElementText());
    }
    if (xml.hasError())
        reading.error = xml.errorString() + QStringLiteral(" at line %1").arg(xml.lineNumber());
    return reading;
}

// A u8 literal has the type char8_t, which QByteArray does not take. The cast leaves the bytes as
// they are, and the copy ends at the terminating null.
QByteArray Utf8(const char8_t* text)
{
    return QByteArray(reinterpret_cast<const char*>(text));
}

// A car with an engine and a three-gear box, as the panel tests have.
ValueTable Engine(const char* bandKw)
{
    // Each row not named below stays "0", so a report depends on these numbers alone.
    ValueTable v;
    v.fill("0");
    // The values are text, as on the page, with a decimal comma in the fractions. Rows 23 to 31
    // make three groups of three, in step with a GearCount of 3. Only the band's power is left to
    // the caller.
    const std::vector<std::pair<int, const char*>> numbers{
        {parameter::Weight, "1000"},  {parameter::Redline, "3700"},     {parameter::MaxRpm, "4200"},
        {parameter::IdleRpm, "600"},  {parameter::PowerAtIdle, "24"},   {parameter::PowerAtRedline, "88"},
        {parameter::PowerBandKw, bandKw}, {parameter::PowerBandRpmLow, "1800"}, {parameter::PowerBandRpmHigh, "3000"},
        {parameter::GearCount, "3"},  {23, "3,5"}, {24, "0,9"}, {25, "0,4"}, {26, "2"}, {27, "0,9"}, {28, "0,4"},
        {29, "1"},                    {30, "0,9"}, {31, "0,4"}};
    for (const auto& [index, text] : numbers)
        v[static_cast<std::size_t>(index)] = text;
    return v;
}

} // namespace

class ChartSvgTest : public QObject {
    Q_OBJECT

private slots:
    void escapesWhatXmlGivesMeaningTo_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("Russian stays as it is") << QStringLiteral("момент, Н·м (оценка)") << QStringLiteral("момент, Н·м (оценка)");
        QTest::newRow("markup") << QStringLiteral("<a & b>") << QStringLiteral("&lt;a &amp; b&gt;");
        QTest::newRow("quotes") << QStringLiteral("\"полоса\" 'x'") << QStringLiteral("&quot;полоса&quot; &apos;x&apos;");
        // An ampersand is escaped even where it already begins an entity: five characters go in,
        // nine come out, and an XML reader gives the first five back.
        QTest::newRow("an entity is escaped again") << QStringLiteral("&amp;") << QStringLiteral("&amp;amp;");
        // Below U+0020, XML 1.0 allows only tab, line feed and carriage return, even as
        // references. So U+0001 and U+001F are dropped while the tab stays: five characters become
        // three.
        QTest::newRow("control characters XML cannot hold")
            << QString(QStringLiteral("a") + QChar(0x01) + QChar(0x1F) + u'\t' + u'b') << QStringLiteral("a\tb");
    }

    void escapesWhatXmlGivesMeaningTo()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(chart::XmlEscaped(text), escaped);
    }

    // Every kind of primitive, with texts that need escaping, reads back as it
    // was written; only the curve that leaves the plot area is clipped.
    void aPictureIsAWellFormedDocument()
    {
        chart::Picture picture;
        picture.size = QSizeF(200, 100);
        // The plot spans x from 20 to 190 and y from 10 to 80. The first curve touches these
        // limits at both ends and still counts as inside; the second goes out to x 250 and y 5.
        picture.plot = QRectF(20, 10, 170, 70);
        // No check below reads the font name back, but a bare angle bracket in an attribute would
        // make the document ill-formed, and reading.error would show it.
        picture.fontFamily = QStringLiteral("Sans <&>");
        const QString torque = QStringLiteral("момент <Н·м> & \"оценка\"");
        picture.items = {chart::Box{QRectF(0, 0, 200, 100), Qt::white, QColor()},
                         chart::Segment{{20, 10}, {20, 80}, {Qt::gray, 1, false}},
                         chart::Polyline{{{20, 80}, {100.25, 40.5}, {190, 10}}, {Qt::red, 2, true}},
                         chart::Polyline{{{20, 80}, {250, 5}}, {Qt::blue, 1, false}},  // leaves the plot
                         chart::Marker{{50, 50}, chart::MarkerShape::Triangle, 9, Qt::yellow},
                         chart::Marker{{60, 50}, chart::MarkerShape::Square, 7, Qt::blue},
                         chart::Text{{100, 95}, torque, chart::Anchor::Middle, false, Qt::black},
                         chart::Text{{8, 45}, QStringLiteral("кВт"), chart::Anchor::Middle, true, Qt::black}};
        const QByteArray svg = chart::SvgDocument(picture, QStringLiteral("Двигатель & коробка"));

        const Reading reading = Read(svg);
        QVERIFY2(reading.error.isEmpty(), qPrintable(reading.error));
        QCOMPARE(reading.root, QStringLiteral("http://www.w3.org/2000/svg svg"));
        // The title comes first, then the texts in the order of the items. The reader has undone
        // the escaping, so equality here means that nothing was lost or escaped twice.
        QCOMPARE(reading.texts, QStringList({QStringLiteral("Двигатель & коробка"), torque, QStringLiteral("кВт")}));
        // Whole coordinates are written without a fraction, and 100.25 keeps both its digits. The
        // point outside the plot is written unchanged: clipping is left to whatever shows the
        // picture.
        QCOMPARE(reading.points, QStringList({QStringLiteral("20,80 100.25,40.5 190,10"), QStringLiteral("20,80 250,5")}));
        // An empty entry stands for a polyline that names no clip path.
        QCOMPARE(reading.clips, QStringList({QString(), QStringLiteral("url(#plot)")}));
        // The triangle is the one polygon, as the square marker is written as a rect. at() throws
        // for a name that never occurred instead of adding a zero.
        QCOMPARE(reading.elements.at(QStringLiteral("polygon")), 1);
        QCOMPARE(reading.elements.at(QStringLiteral("line")), 1);
        QCOMPARE(reading.elements.at(QStringLiteral("rect")), 3);  // the background, the square, the clip
        QVERIFY(svg.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        // The reader decodes whatever encoding it meets, so the raw bytes are searched as well:
        // the Cyrillic letters have to stand there as UTF-8, not as numeric references.
        QVERIFY(svg.contains(Utf8(u8"момент &lt;Н·м&gt; &amp; &quot;оценка&quot;")));
    }

    // A chart as the panel draws it, saved: well-formed, and with its curves and words.
    void aDrawnChartIsSavedAsAWellFormedSvg_data()
    {
        QTest::addColumn<EngineChart::Which>("which");
        QTest::addColumn<int>("polylines");
        QTest::addColumn<QStringList>("words");
        // Power and torque, each the page's and the comparison's.
        QTest::newRow("engine") << EngineChart::Which::Engine << 4
                                << QStringList{QStringLiteral("кВт"), QStringLiteral("Н·м"), QStringLiteral("об/мин"),
                                               QStringLiteral("х. х."), QStringLiteral("полоса…"),
                                               QStringLiteral("…полоса"), QStringLiteral("красная"),
                                               QStringLiteral("макс."), QStringLiteral("мощность"),
                                               QStringLiteral("момент (сравнение)")};
        // Three gears and the run, each twice.
        QTest::newRow("gearbox") << EngineChart::Which::Gearbox << 8
                                 << QStringList{QStringLiteral("об/мин"),
                                                QStringLiteral("скорость, % от наибольшей (оценка)"),
                                                QStringLiteral("разгон"), QStringLiteral("разгон (сравнение)"),
                                                QStringLiteral("вверх"), QStringLiteral("вниз")};
    }

    void aDrawnChartIsSavedAsAWellFormedSvg()
    {
        QFETCH(EngineChart::Which, which);
        QFETCH(int, polylines);
        QFETCH(QStringList, words);
        EngineChart chart(nullptr);
        chart.resize(470, 500);
        chart.show();  // its two charts laid out at that size
        const EngineReport page = ComputeEngineReport(Engine("99"));
        const EngineReport reference = ComputeEngineReport(Engine("70"));
        chart.Show(page, &reference);
        testing::TempDir dir;
        const QString path = QString::fromStdU16String((dir / "chart.svg").u16string());
        QVERIFY(chart.SaveSvg(which, path));

        const testing::Bytes bytes = testing::ReadFileBytes(dir / "chart.svg");
        const Reading reading = Read(QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
        QVERIFY2(reading.error.isEmpty(), qPrintable(reading.error));
        QCOMPARE(reading.elements.at(QStringLiteral("polyline")), polylines);
        for (const QString& word : words)
            QVERIFY2(reading.texts.contains(word), qPrintable(word + QStringLiteral(" in ") + reading.texts.join(u'|')));
    }

    void aChartIsNotSavedIntoAFolderThatIsNot()
    {
        EngineChart chart(nullptr);
        // With no reference the chart holds the page's curves alone. It has something to draw, so
        // the folder is the reason the save fails.
        chart.Show(ComputeEngineReport(Engine("99")), nullptr);
        testing::TempDir dir;
        QVERIFY(!chart.SaveSvg(EngineChart::Which::Engine,
                               QString::fromStdU16String((dir / "missing" / "chart.svg").u16string())));
        // The failed save leaves no file behind in the folder that does exist.
        QVERIFY(dir.FileNames().empty());
    }
};

// Fonts and painting need an application object, which this main creates before the tests run. The
// moc output is included after it because the class is declared in a .cpp file.
QTEST_MAIN(ChartSvgTest)
#include "chart_svg_test.moc"
