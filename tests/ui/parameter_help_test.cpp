// SPDX-License-Identifier: GPL-3.0-or-later
// The help of the rows: the labels' tooltips, «Справка о параметре» by F1 and
// the box's menu, and the mark of a value unusual for the file, whose ranges
// are read in the background after it is opened.
#include "tests/ui/editor_fixture.h"

#include "core/record/parameter_table.h"
#include "ui/common/design_widgets.h"
#include "ui/common/texts.h"

#include <QTest>

using namespace tavo;
using namespace tavo::testing;

namespace {

// 40 cars whose weights are 1000, 1001, …, the last one 9000.
std::vector<CarSpec> WeighedCars()
{
    std::vector<CarSpec> cars;
    for (int k = 0; k < 40; ++k) {
        CarSpec car = MakeCar("car" + std::to_string(k), 1, 4381, static_cast<std::uint32_t>(k + 1));
        PutFloat(car.blocks[0], Parameter(parameter::Weight).offset, k == 39 ? 9000.0f : 1000.0f + static_cast<float>(k));
        cars.push_back(std::move(car));
    }
    return cars;
}

ui::ValueBox* Box(EditorFixture& f, int row)
{
    return qobject_cast<ui::ValueBox*>(f.nastr(row));
}

} // namespace

class ParameterHelpTest : public QObject {
    Q_OBJECT

private slots:
    void eachLabelSaysWhatItsParameterIs()
    {
        EditorFixture f;
        f.Open(f.WriteDatabase("vehicles.bin", WeighedCars()));
        QCOMPARE(f.label2(0)->toolTip(), QStringLiteral("Масса машины.\nЕдиница: кг.\nПоле: число (Single)."));
        f.vscroll()->setValue(10);  // the tooltips follow the rows on the page
        QVERIFY(f.label2(0)->toolTip().startsWith(ui::FromUtf8(std::string(Parameter(10).description))));
    }

    // F1 in a box, and the item of its menu, show the row's help; once the
    // ranges are read it holds the row's range in the file and where the value stands.
    void theHelpOfARowGivesItsRangeInTheFile()
    {
        EditorFixture f;
        f.Open(f.WriteDatabase("vehicles.bin", WeighedCars()));
        QTRY_COMPARE(f.session->rangesState(), ui::RangesReader::State::Read);
        f.Click(f.nastr(0));
        QTest::keyClick(f.nastr(0), Qt::Key_F1);
        QCOMPARE(f.interaction.notices.size(), std::size_t{1});
        const QString help = f.interaction.notices.back();
        QVERIFY2(help.startsWith(QStringLiteral("Справка о параметре № 1 «Вес»\n\nМасса машины.")), qPrintable(help));
        QVERIFY2(help.contains(QStringLiteral("\nВ этом файле: от 1000 до 9000")), qPrintable(help));
        QVERIFY2(help.contains(QStringLiteral("\nЗначение на странице: меньше, чем у 39 из 40 характеристик")),
                 qPrintable(help));

        EditorFixture::TriggerContextItem(f.nastr(4), "parameterHelp");
        QCOMPARE(f.interaction.notices.size(), std::size_t{2});
        QVERIFY(f.interaction.notices.back().startsWith(QStringLiteral("Справка о параметре № 5 «maximum rpm»")));
    }

    // The ranges are read again after every write: the help gives the file's
    // range after a Save, not the one before it.
    void theRangesAreReadAgainAfterASave()
    {
        EditorFixture f;
        f.Open(f.WriteDatabase("vehicles.bin", WeighedCars()));
        QTRY_COMPARE(f.session->rangesState(), ui::RangesReader::State::Read);
        f.TypeInto(0, QStringLiteral("500"));
        f.Click(f.button("Command1"));
        QVERIFY(f.interaction.errors.empty() && f.interaction.warnings.empty());
        QTRY_COMPARE(f.session->rangesState(), ui::RangesReader::State::Read);
        QTest::keyClick(f.nastr(0), Qt::Key_F1);
        QCOMPARE(f.interaction.notices.size(), std::size_t{1});
        QVERIFY2(f.interaction.notices.back().contains(QStringLiteral("\nВ этом файле: от 500 до 9000")),
                 qPrintable(f.interaction.notices.back()));
    }

    // The mark follows the typing: an unusual value gets it before the box is left.
    void anUnusualValueIsMarkedWithWhereItStands()
    {
        EditorFixture f;
        f.Open(f.WriteDatabase("vehicles.bin", WeighedCars()));
        QTRY_COMPARE(f.session->rangesState(), ui::RangesReader::State::Read);
        QVERIFY(!Box(f, 0)->unusual());
        f.ClickRow(39);
        QVERIFY(Box(f, 0)->unusual());
        QCOMPARE(Box(f, 0)->toolTip(),
                 QStringLiteral("Необычное значение для этого файла: больше, чем у 39 из 40 характеристик."));
        f.TypeInto(0, QStringLiteral("1020"));
        QVERIFY(!Box(f, 0)->unusual());
        QVERIFY(Box(f, 0)->toolTip().isEmpty());
        f.TypeInto(0, QStringLiteral("-5"));
        QVERIFY(Box(f, 0)->unusual());
    }
};

QTEST_MAIN(ParameterHelpTest)
#include "parameter_help_test.moc"
