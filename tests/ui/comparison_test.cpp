// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison of the page with another vehicles.bin or another car of the same one.
#include "tests/ui/editor_fixture.h"

#include "core/record/characteristic_record.h"
#include "ui/common/design_widgets.h"
#include "ui/dialogs/car_choice_dialog.h"

#include <QListWidget>

#include <QMenu>
#include <QTest>

using namespace tavo;
using namespace tavo::testing;

namespace {

const QColor Differs(0xFF, 0xC0, 0x80);

QLineEdit* Cell(const EditorFixture& f, int k)
{
    return f.Find<QLineEdit>(QStringLiteral("sravn%1").arg(k));
}

QString Header(const EditorFixture& f)
{
    return f.Find<QLabel>(QStringLiteral("sravnHeader"))->toolTip();  // the whole text
}

QStringList Column(const EditorFixture& f)
{
    QStringList texts;
    for (int k = 0; k < ui::PageRows; ++k)
        texts.append(Cell(f, k)->text());
    return texts;
}

// A copy of a block with other values in the fields of `indices`.
Bytes WithOtherValues(Bytes block, const std::vector<int>& indices)
{
    for (const int i : indices) {
        const ParameterInfo& field = Parameter(i);
        if (field.kind == FieldKind::Single)
            PutFloat(block, field.offset, 7777.0f + static_cast<float>(i));
        else if (field.kind == FieldKind::Byte)
            block[field.offset] = static_cast<std::uint8_t>(block[field.offset] + 1);
        else
            std::copy_n("other.wav\0\0\0\0\0\0", 16, block.begin() + static_cast<std::ptrdiff_t>(field.offset));
    }
    return block;
}

} // namespace

class ComparisonTest : public QObject {
    Q_OBJECT

private slots:
    // The other file has the cars in another order and one car fewer: the
    // reference follows the current car by its system name.
    void aReferenceFileFollowsTheCurrentCarByName()
    {
        EditorFixture f;
        const std::vector<CarSpec> cars{MakeCar("police", 2, 4381, 1), MakeCar("taxi", 1, 4381, 2),
                                        MakeCar("milk", 1, 4381, 3)};
        CarSpec original = cars[0];
        original.name = "POLICE";  // case is ignored
        original.typeField = 1;
        original.blocks = {WithOtherValues(cars[0].blocks[0], {5, 40, 90})};
        const std::vector<CarSpec> others{cars[2], original};
        f.Open(f.WriteDatabase("vehicles.bin", cars));
        const QSize before = f.window->centralWidget()->size();

        f.Answer(f.WriteDatabase("original.bin", others));
        f.Trigger("compareFile");
        QCOMPARE(f.interaction.openDialogs.back().title, QStringLiteral("Открыть файл vehicles.bin для сравнения"));
        QVERIFY(Cell(f, 0)->isVisible());
        QCOMPARE(f.window->centralWidget()->width(), before.width() + 150);
        QCOMPARE(f.Find<QWidget>(QStringLiteral("Frame1"))->x(), 563 + 150);
        QCOMPARE(Header(f), QStringLiteral("Сравнение: original.bin — отличий: 3\nмашина № 2 «POLICE»"));
        QCOMPARE(Column(f), ShownValuesOf(original.blocks[0]).mid(0, ui::PageRows));
        QCOMPARE(Cell(f, 5)->palette().color(QPalette::Base), Differs);
        QVERIFY(Cell(f, 4)->palette().color(QPalette::Base) != Differs);
        QVERIFY(Cell(f, 0)->isReadOnly());
        const QString visible = f.Find<QLabel>(QStringLiteral("sravnHeader"))->text();
        // Two lines: the file, then the count and the car, whose number and name stay where it is cut.
        QCOMPARE(visible.section(u'\n', 0, 0), QStringLiteral("Сравнение: original.bin"));
        QVERIFY2(visible.section(u'\n', 1).startsWith(QStringLiteral("отличий: 3, ")), qPrintable(visible));
        QVERIFY2(visible.section(u'\n', 1).endsWith(QStringLiteral("2 «POLICE»")), qPrintable(visible));

        f.ClickRow(2);
        QVERIFY(Header(f).contains(QStringLiteral("машина № 1 «milk»")));
        QCOMPARE(Column(f), ShownValuesOf(cars[2].blocks[0]).mid(0, ui::PageRows));
        QCOMPARE(Cell(f, 5)->palette().color(QPalette::Base), QColor(0xE0, 0xE0, 0xE0));

        f.ClickRow(1);  // taxi is not in the other file: said in the header itself, not only in its tooltip
        QVERIFY2(Header(f).contains(QStringLiteral("нет машины с именем «taxi»")), qPrintable(Header(f)));
        QVERIFY(f.Find<QLabel>(QStringLiteral("sravnHeader"))->text().contains(QStringLiteral("«taxi»")));
        QCOMPARE(Column(f), QStringList(ui::PageRows, QString()));

        f.ClickRow(0);
        f.Click(f.option(2));  // the other police car has one characteristic only
        QVERIFY2(Header(f).contains(QStringLiteral("только одна характеристика")), qPrintable(Header(f)));

        f.Trigger("endCompare");
        QVERIFY(!Cell(f, 0)->isVisible());
        QCOMPARE(f.window->centralWidget()->size(), before);
        QCOMPARE(f.window->width(), before.width());
    }

    // A file's name too long for the column is shown cut in its middle, its ends and the count kept.
    void aLongFileNameIsShortenedInItsMiddle()
    {
        EditorFixture f;
        const std::vector<CarSpec> cars{MakeCar("police", 1, 4381, 1)};
        f.Open(f.WriteDatabase("vehicles.bin", cars));
        f.Answer(f.WriteDatabase("the mod my friend sent me last summer, fixed.bin", cars));
        f.Trigger("compareFile");
        const QStringList lines = f.Find<QLabel>(QStringLiteral("sravnHeader"))->text().split(u'\n');
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith(QStringLiteral("Сравнение: the")) && lines[0].endsWith(QStringLiteral(".bin")) &&
                     lines[0].contains(QStringLiteral("…")),
                 qPrintable(lines[0]));
        QVERIFY2(lines[1].startsWith(QStringLiteral("отличий: 0, ")), qPrintable(lines[1]));
    }

    void stepsToTheDifferencesAndTakesTheReferenceValues()
    {
        EditorFixture f;
        const std::vector<CarSpec> cars{MakeCar("police", 1, 4381, 1)};
        CarSpec original = cars[0];
        const std::vector<int> differing{5, 40, 72, 90};
        original.blocks = {WithOtherValues(cars[0].blocks[0], differing)};
        const auto path = f.WriteDatabase("vehicles.bin", cars);
        f.Open(path);
        f.Answer(f.WriteDatabase("original.bin", {original}));
        f.Trigger("compareFile");
        QCOMPARE(f.action("nextDifference")->shortcut(), QKeySequence(Qt::Key_F3));
        QCOMPARE(f.action("previousDifference")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F3));

        for (const int index : differing) {
            f.Trigger("nextDifference");
            QCOMPARE(f.window->page().focusedParameter(), index);
            QVERIFY(f.window->page().top() <= index && index < f.window->page().top() + ui::PageRows);
            QVERIFY(f.nastr(index - f.window->page().top())->hasFocus());
        }
        // None further: round again from the first, and the status line says so.
        auto* status = f.Find<ui::StatusLine>(QStringLiteral("Label3"));
        f.Trigger("nextDifference");
        QCOMPARE(f.window->page().focusedParameter(), 5);
        QVERIFY2(status->note().contains(QStringLiteral("отличий дальше нет, снова с начала")), qPrintable(status->note()));
        f.Trigger("previousDifference");
        QCOMPARE(f.window->page().focusedParameter(), 90);
        QVERIFY(status->note().contains(QStringLiteral("снова с конца")));
        f.Trigger("previousDifference");
        QCOMPARE(f.window->page().focusedParameter(), 72);

        // One value, through the box's own context menu, then all the others.
        const int row = 72 - f.window->page().top();
        f.Trigger("takeReference");
        QCOMPARE(f.nastr(row)->text(), ShownValuesOf(original.blocks[0]).at(72));
        QVERIFY(f.window->isWindowModified());
        f.Trigger("takeAllReference");
        QCOMPARE(f.session->ChangedRows(), differing);
        f.Trigger("revertAll");
        QVERIFY(f.session->ChangedRows().empty());
        f.Trigger("takeAllReference");

        f.Click(f.button("Command1"));
        QVERIFY(f.interaction.errors.empty() && f.interaction.warnings.empty());
        Bytes expected = BuildDatabase(cars);
        const std::uint64_t record = BodyOffsetOf(cars, 0) + 40;
        std::copy(original.blocks[0].begin(), original.blocks[0].end(),
                  expected.begin() + static_cast<std::ptrdiff_t>(record));
        QVERIFY(ReadFileBytes(path) == expected);  // the changed fields are the reference's, nothing else moved
        QVERIFY(!f.window->isWindowModified());
        QVERIFY(f.session->ChangedRows().empty());
    }

    // With a file, F3 past the last difference goes on to the next car that
    // differs from its partner there, its second characteristic too.
    void theNextDifferenceGoesOnToTheNextCarThatDiffers()
    {
        EditorFixture f;
        const std::vector<CarSpec> cars{MakeCar("a", 1, 4381, 1), MakeCar("b", 1, 4381, 2), MakeCar("c", 2, 4381, 3)};
        std::vector<CarSpec> original = cars;
        original[0].blocks = {WithOtherValues(cars[0].blocks[0], {7})};
        original[2].blocks[1] = WithOtherValues(cars[2].blocks[1], {30});
        f.Open(f.WriteDatabase("vehicles.bin", cars));
        f.Answer(f.WriteDatabase("original.bin", original));
        f.Trigger("compareFile");
        f.Trigger("nextDifference");
        QCOMPARE(f.window->page().focusedParameter(), 7);
        f.Trigger("nextDifference");  // car b is the same: on to c, whose second characteristic differs
        QCOMPARE(f.currentRow(), 2);
        QVERIFY(f.option(2)->isChecked());
        QCOMPARE(f.window->page().focusedParameter(), 30);
        f.Trigger("nextDifference");  // back to a, from the top of the list
        QCOMPARE(f.currentRow(), 0);
        QCOMPARE(f.window->page().focusedParameter(), 7);
        QVERIFY(f.Find<ui::StatusLine>(QStringLiteral("Label3"))->note().contains(QStringLiteral("снова с начала")));
    }

    // The list of cars to compare with takes a filter: 32 767 cars are too many to scroll.
    void theCarsToCompareWithCanBeFiltered()
    {
        ui::CarChoiceDialog dialog(QStringLiteral("Сравнить с машиной"), QStringLiteral("Сравнить"),
                                   {QStringLiteral("taxi"), QStringLiteral("police"), QStringLiteral("Такси_2")},
                                   {false, true, false}, 0, nullptr);
        auto* filter = dialog.findChild<QLineEdit*>(QStringLiteral("filter"));
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("cars"));
        QVERIFY(filter && list);
        filter->setText(QStringLiteral("POL"));
        QVERIFY(list->item(0)->isHidden() && !list->item(1)->isHidden() && list->item(2)->isHidden());
        QCOMPARE(dialog.answer().row, 1);  // the current car filtered out: the first shown
        filter->setText(QStringLiteral("такси"));
        QCOMPARE(dialog.answer().row, 2);
        filter->setText(QStringLiteral("3."));  // by its number too
        QCOMPARE(dialog.answer().row, 2);
    }

    void anotherCarOfTheSameFileIsAReferenceToo()
    {
        EditorFixture f;
        const std::vector<CarSpec> cars{MakeCar("A", 1, 4381, 1), MakeCar("B", 2, 4381, 2)};
        f.Open(f.WriteDatabase("vehicles.bin", cars));
        f.interaction.carAnswers.push_back({1, true});
        f.Trigger("compareCar");
        QVERIFY(Header(f).contains(QStringLiteral("машина № 2 «B», характеристика 2")));
        QCOMPARE(Column(f), ShownValuesOf(cars[1].blocks[1]).mid(0, ui::PageRows));

        f.ClickRow(1);  // the reference stays the chosen car, whatever the page shows
        QCOMPARE(Column(f), ShownValuesOf(cars[1].blocks[1]).mid(0, ui::PageRows));
        f.Click(f.option(2));
        for (int k = 0; k < ui::PageRows; ++k)
            QVERIFY(Cell(f, k)->palette().color(QPalette::Base) != Differs);

        // A cancelled choice keeps the comparison as it was.
        f.Trigger("compareCar");
        QVERIFY(Header(f).contains(QStringLiteral("«B»")));

        // Another database ends a comparison with one of this database's cars.
        f.Open(f.WriteDatabase("other.bin", cars));
        QVERIFY(!Cell(f, 0)->isVisible());
        QVERIFY(!f.action("endCompare")->isEnabled());
    }
};

QTEST_MAIN(ComparisonTest)
#include "comparison_test.moc"
