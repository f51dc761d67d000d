// SPDX-License-Identifier: GPL-3.0-or-later
// Edits of several cars at once: kept while moving between the cars, marked
// in the car list, written by one Save, stepped back by one history.
#include "tests/ui/editor_fixture.h"

#include "core/record/parameter_table.h"
#include "ui/common/design_widgets.h"
#include "ui/page/parameter_page.h"

#include <QFont>
#include <QTest>

using namespace tavo;
using namespace tavo::testing;

namespace {

const QColor Red(0xFF, 0, 0);

// The row typed into on every car, and the value typed there for car k.
constexpr int Row = 2;
float TypedValue(int k)
{
    return 1000.0f + static_cast<float>(k) * 111.0f;
}
QString TypedText(int k)
{
    return QString::number(static_cast<int>(TypedValue(k)));
}

} // namespace

class ManyCarsTest : public QObject {
    Q_OBJECT

    std::vector<CarSpec> cars_{MakeCar("ALPHA", 1, 4381, 1), MakeCar("BRAVO", 1, 4381, 2),
                               MakeCar("CHARLIE", 2, 4381, 3), MakeCar("DELTA", 1, 4381, 4)};

    // Types a value into row 2 of cars 0, 1 and 2, in that order.
    static void TypeOnThreeCars(EditorFixture& f)
    {
        for (int k = 0; k < 3; ++k) {
            f.ClickRow(k);
            f.TypeInto(Row, TypedText(k));
        }
    }
    // The value box that shows parameter `index` on the page as it is scrolled now.
    static QLineEdit* Box(EditorFixture& f, int index) { return f.nastr(index - f.vscroll()->value()); }
    static bool Marked(EditorFixture& f, int row)
    {
        return f.list()->model()->data(f.list()->model()->index(row, 0), Qt::FontRole).value<QFont>().italic();
    }
    QStringList PageWithTyped(int k) const
    {
        QStringList page = ShownValuesOf(cars_[static_cast<std::size_t>(k)].blocks[0]).mid(0, ui::PageRows);
        page[Row] = TypedText(k);
        return page;
    }
    void Save(EditorFixture& f) const
    {
        QTest::keyClick(f.window.get(), Qt::Key_S, Qt::ControlModifier);
    }

private slots:
    void editsOnThreeCarsStayMarkedWhileMovingBetweenThem()
    {
        EditorFixture f;
        const auto path = f.WriteDatabase("vehicles.bin", cars_);
        f.Open(path);
        const Bytes before = ReadFileBytes(path);
        TypeOnThreeCars(f);
        for (const int k : {1, 3, 0, 2, 1}) {
            f.ClickRow(k);
            QCOMPARE(f.PageTexts(),
                     k == 3 ? ShownValuesOf(cars_[3].blocks[0]).mid(0, ui::PageRows) : PageWithTyped(k));
        }
        for (int k = 0; k < 4; ++k) {
            QCOMPARE(Marked(f, k), k < 3);
            QCOMPARE(f.session->ChangedFieldsOfCar(k), std::size_t(k < 3 ? 1 : 0));
        }
        QVERIFY(f.window->isWindowModified());
        QVERIFY(f.window->windowTitle().endsWith(QStringLiteral(" [*]")));
        auto* status = f.Find<ui::StatusLine>(QStringLiteral("Label3"));
        QVERIFY2(status->note().endsWith(QStringLiteral("изменено параметров: 3 у машин: 3")), qPrintable(status->note()));
        QCOMPARE(f.session->ChangedFieldCount(), std::size_t{3});
        QCOMPARE(f.session->ChangedCarCount(), std::size_t{3});
        QCOMPARE(f.interaction.saveQuestions.size(), std::size_t{0});
        QVERIFY(ReadFileBytes(path) == before);
    }

    void oneSaveWritesTheEditsOfEveryCar()
    {
        EditorFixture f;
        const auto path = f.WriteDatabase("vehicles.bin", cars_);
        f.Open(path);
        TypeOnThreeCars(f);
        f.ClickRow(3);  // the page shows a car without edits
        Save(f);

        std::vector<CarSpec> expected = cars_;
        for (int k = 0; k < 3; ++k)
            PutFloat(expected[static_cast<std::size_t>(k)].blocks[0], Parameter(Row).offset, TypedValue(k));
        QVERIFY(ReadFileBytes(path) == BuildDatabase(expected));
        QVERIFY(!f.session->IsModified());
        for (int k = 0; k < 4; ++k)
            QVERIFY(!Marked(f, k));
        QCOMPARE(f.interaction.warnings.size(), std::size_t{0});
    }

    void undoStepsBackAcrossTheCarsBringingEachOntoThePage()
    {
        EditorFixture f;
        const auto path = f.WriteDatabase("vehicles.bin", cars_);
        f.Open(path);
        TypeOnThreeCars(f);
        f.ClickRow(3);
        for (const int k : {2, 1, 0}) {
            f.action("undo")->trigger();
            QCOMPARE(f.currentRow(), k);
            QCOMPARE(f.session->currentCar(), k);
            QCOMPARE(f.PageTexts(), ShownValuesOf(cars_[static_cast<std::size_t>(k)].blocks[0]).mid(0, ui::PageRows));
            QCOMPARE(f.window->page().focusedParameter(), Row);
        }
        QVERIFY(!f.session->IsModified());
        // Redo goes forward again, car by car.
        for (const int k : {0, 1, 2}) {
            f.action("redo")->trigger();
            QCOMPARE(f.currentRow(), k);
            QCOMPARE(f.PageTexts(), PageWithTyped(k));
        }
    }

    // A step over several cars, made while one of them is on the page and
    // undone once another is there, leaves no edit behind on any of them.
    void aStepUndoneAfterItsCarLeftThePageLeavesNoEdit()
    {
        EditorFixture f;
        const auto path = f.WriteDatabase("vehicles.bin", cars_);
        f.Open(path);
        f.ClickRow(2);  // the step's last car: undo brings its first onto the page
        ui::CarsDocument::FieldTexts texts;
        for (const std::size_t car : {0u, 1u, 2u})
            texts.emplace_back(FieldKey{car, CharacteristicChoice::First, Row}, TypedText(9).toStdString());
        f.session->EditFields(QStringLiteral("three cars"), std::move(texts));
        QCOMPARE(f.session->ChangedCarCount(), std::size_t{3});
        f.ClickRow(3);
        f.action("undo")->trigger();
        QVERIFY(!f.session->IsModified());
        QCOMPARE(f.session->ChangedFieldCount(), std::size_t{0});
        for (int k = 0; k < 3; ++k)
            QVERIFY(!Marked(f, k));
        f.action("redo")->trigger();
        QCOMPARE(f.session->ChangedCarCount(), std::size_t{3});
    }

    // Fields of cars not on the page, set in one step (as the table does) and
    // saved: undo brings their values as read back as edits, and a Save then
    // writes the file back byte for byte.
    void undoAfterSavingFieldsOfCarsNotOnThePageBringsTheirValuesBack()
    {
        EditorFixture f;
        const auto path = f.WriteDatabase("vehicles.bin", cars_);
        f.Open(path);
        const Bytes original = ReadFileBytes(path);
        const FieldKey key{1, CharacteristicChoice::First, Row};
        const std::optional<std::string> before = f.session->FieldText(key);
        QVERIFY(before.has_value());
        f.session->EditFields(QStringLiteral("table"), {{key, TypedText(7).toStdString()}});
        Save(f);
        QVERIFY(ReadFileBytes(path) != original);
        QCOMPARE(f.session->currentCar(), 0);
        f.action("undo")->trigger();
        QCOMPARE(f.session->FieldText(key), before);
        QCOMPARE(f.session->ChangedFieldCount(), std::size_t{1});
        Save(f);
        QVERIFY(ReadFileBytes(path) == original);
        f.action("redo")->trigger();
        QCOMPARE(f.session->FieldText(key), std::optional<std::string>(TypedText(7).toStdString()));
    }

    void saveAfterUndoingEverythingWritesTheFileBackByteForByte()
    {
        EditorFixture f;
        const auto path = f.WriteDatabase("vehicles.bin", cars_);
        f.Open(path);
        const Bytes original = ReadFileBytes(path);
        TypeOnThreeCars(f);
        Save(f);
        QVERIFY(ReadFileBytes(path) != original);
        for (int step = 0; step < 3; ++step)
            f.action("undo")->trigger();
        QCOMPARE(f.session->ChangedCarCount(), std::size_t{3});
        Save(f);
        QVERIFY(ReadFileBytes(path) == original);
        QVERIFY(!f.session->IsModified());
    }

    void aRefusedValueOnAnotherCarIsShownOnItsPageAndNothingIsWritten()
    {
        EditorFixture f;
        const auto path = f.WriteDatabase("vehicles.bin", cars_);
        f.Open(path);
        const Bytes before = ReadFileBytes(path);
        f.ClickRow(1);
        f.TypeInto(Row, QStringLiteral("abc"));
        f.ClickRow(0);
        f.TypeInto(Row, QStringLiteral("1234"));
        f.ClickRow(2);
        f.TypeInto(3, QStringLiteral("x"));
        f.ClickRow(3);
        Save(f);

        QVERIFY(ReadFileBytes(path) == before);
        QCOMPARE(f.interaction.warnings.size(), std::size_t{1});
        // Each refusal names its car and its parameter, in the file's order.
        const QString& warning = f.interaction.warnings[0];
        QVERIFY2(warning.startsWith(QStringLiteral("Машина № 2 «BRAVO»")), qPrintable(warning));
        QVERIFY2(warning.contains(QStringLiteral("параметр № 3")), qPrintable(warning));
        QVERIFY2(warning.contains(QStringLiteral("машина № 3 «CHARLIE»")) ||
                     warning.contains(QStringLiteral("Машина № 3 «CHARLIE»")),
                 qPrintable(warning));
        // The first refused car comes onto the page with its value in red.
        QCOMPARE(f.currentRow(), 1);
        QCOMPARE(Box(f, Row)->text(), QStringLiteral("abc"));
        QCOMPARE(Box(f, Row)->palette().color(QPalette::Base), Red);
        // The accepted edit of the first car is still an edit, the refused one of the third still red there.
        QCOMPARE(f.session->ChangedFieldCount(), std::size_t{3});
        f.ClickRow(2);
        QCOMPARE(Box(f, 3)->palette().color(QPalette::Base), Red);
        f.ClickRow(0);
        QCOMPARE(Box(f, Row)->text(), QStringLiteral("1234"));
        QVERIFY(Box(f, Row)->palette().color(QPalette::Base) != Red);
    }

    void revertAllOffersTheCarOnThePageOrEveryCar()
    {
        EditorFixture f;
        const auto path = f.WriteDatabase("vehicles.bin", cars_);
        f.Open(path);
        TypeOnThreeCars(f);
        f.interaction.revertAnswers.push_back(ui::RevertAnswer::ThisCar);
        f.Trigger("revertAll");
        QCOMPARE(f.interaction.revertQuestions.size(), std::size_t{1});
        QCOMPARE(f.session->ChangedCarCount(), std::size_t{2});
        QVERIFY(!Marked(f, 2) && Marked(f, 0) && Marked(f, 1));
        f.interaction.revertAnswers.push_back(ui::RevertAnswer::AllCars);
        f.Trigger("revertAll");
        QVERIFY(!f.session->IsModified());
        // One step puts every car's edits back again.
        f.action("undo")->trigger();
        QCOMPARE(f.session->ChangedCarCount(), std::size_t{2});
    }

    void closingAsksOnceNamingHowManyCarsAreChanged()
    {
        EditorFixture f;
        f.Open(f.WriteDatabase("vehicles.bin", cars_));
        TypeOnThreeCars(f);
        f.interaction.saveAnswers.push_back(ui::SaveAnswer::Discard);
        f.window->close();
        QCOMPARE(f.interaction.saveQuestions,
                 std::vector<QString>{
                     QStringLiteral("Несохранённые изменения есть у машин: 3 (изменено параметров: 3). Сохранить их?")});
    }
};

QTEST_MAIN(ManyCarsTest)
#include "many_cars_test.moc"
