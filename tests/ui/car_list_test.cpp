// SPDX-License-Identifier: GPL-3.0-or-later
// The car list: the car selection, the choice of characteristic, the search
// and the two name views.
#include "tests/ui/editor_fixture.h"

#include "core/text/cp1251.h"
#include "ui/common/design_widgets.h"

#include <QTest>

#include <algorithm>
#include <cstring>

using namespace tavo;
using namespace tavo::testing;

namespace {

// Drives the editor window through clicks, typed text and menu actions, and checks what the car
// list, the page of values and the status line show afterwards. A test builds cars in memory,
// writes them as a database into the fixture's folder, opens it, and takes the expected page from
// the same car specifications. Questions and file dialogs are answered from queues in the fixture,
// so an answer has to be queued before the click that asks for it. The helpers here turn UTF-8
// names into the CP1251 bytes the files hold.
std::vector<CarSpec> CarsNamed(const std::vector<std::string>& names)
{
    std::vector<CarSpec> cars;
    // The last argument follows the position, 1 for the first car and 2 for the second, so no two
    // cars are made with the same one.
    for (const std::string& name : names)
        cars.push_back(MakeCar(Utf8ToCp1251(name), 1, 4381, static_cast<std::uint32_t>(cars.size() + 1)));
    return cars;
}

// A CARINDEX.DEF of names given in UTF-8.
Bytes CarIndexDef(const std::vector<std::pair<std::string, std::string>>& records)
{
    // CarIndexDefBytes gets the bytes as they are to stand in the file, so both halves of a record
    // are converted first.
    std::vector<std::pair<std::string, std::string>> raw;
    for (const auto& [system, make] : records)
        raw.emplace_back(Utf8ToCp1251(system), Utf8ToCp1251(make));
    return CarIndexDefBytes(raw);
}

// One step of the search: the text is set and the button pressed once. Calling it again with the
// same text moves on to the next match.
void Search(EditorFixture& f, const QString& text)
{
    // Qt Test types Latin letters only; Cyrillic text is put in directly.
    f.Find<QLineEdit>(QStringLiteral("nayt"))->setText(text);
    f.Click(f.button("Comnayt"));
}

} // namespace

class CarListTest : public QObject {
    Q_OBJECT

private slots:
    void choosingACharacteristicKeepsTheEdits()
    {
        EditorFixture f;
        const std::vector<CarSpec> cars{MakeCar("TWO", 2, 4381, 21)};
        f.Open(f.WriteDatabase("vehicles.bin", cars));
        f.TypeInto(2, QStringLiteral("555"));
        f.Click(f.option(2));
        QCOMPARE(f.PageTexts(), ShownValuesOf(cars[0].blocks[1]).mid(0, ui::PageRows));
        f.TypeInto(4, QStringLiteral("666"));
        f.Click(f.option(1));
        QStringList first = ShownValuesOf(cars[0].blocks[0]).mid(0, ui::PageRows);
        first[2] = QStringLiteral("555");
        QCOMPARE(f.PageTexts(), first);
        f.Click(f.option(2));
        QStringList second = ShownValuesOf(cars[0].blocks[1]).mid(0, ui::PageRows);
        second[4] = QStringLiteral("666");
        QCOMPARE(f.PageTexts(), second);
        QCOMPARE(f.session->ChangedFieldCount(), std::size_t{2});
        QCOMPARE(f.interaction.saveQuestions.size(), std::size_t{0});
    }

    // Selecting another car goes back to option 1 but leaves the scroll bar alone.
    void aCarSelectionChoosesTheFirstCharacteristicAndKeepsTheScroll()
    {
        EditorFixture f;
        const std::vector<CarSpec> cars{MakeCar("TWO", 2, 4381, 1), MakeCar("TWO_B", 2, 4381, 2)};
        f.Open(f.WriteDatabase("vehicles.bin", cars));
        f.Click(f.option(2));
        // The page now starts at value 30, which is why the expected list below is cut from 30 and
        // not from 0.
        f.vscroll()->setValue(30);
        f.ClickRow(1);
        QVERIFY(f.option(1)->isChecked());
        QCOMPARE(f.vscroll()->value(), 30);
        QCOMPARE(f.PageTexts(), ShownValuesOf(cars[1].blocks[0]).mid(30, ui::PageRows));
    }

    void clickingTheSelectedCarOrTheCheckedButtonKeepsTheEdits()
    {
        EditorFixture f;
        const std::vector<CarSpec> cars{MakeCar("ONE", 1, 4381, 1), MakeCar("TWO", 2, 4381, 2)};
        f.Open(f.WriteDatabase("vehicles.bin", cars));
        f.ClickRow(1);
        QStringList first = ShownValuesOf(cars[1].blocks[0]).mid(0, ui::PageRows);

        f.TypeInto(2, QStringLiteral("999"));
        f.ClickRow(1);  // the car already selected: a click all the same
        first[2] = QStringLiteral("999");
        QCOMPARE(f.PageTexts(), first);
        QVERIFY(!f.session->pendingRow().has_value() && f.session->IsModified());

        f.TypeInto(3, QStringLiteral("888"));
        f.Click(f.option(1));  // already checked
        first[3] = QStringLiteral("888");
        QCOMPARE(f.PageTexts(), first);
        QCOMPARE(f.session->ChangedFieldCount(), std::size_t{2});
        QCOMPARE(f.interaction.saveQuestions.size(), std::size_t{0});
    }

    // A failed load reports one error, so the number of errors counts the loads. If a click and
    // the change it causes both loaded, the count would rise by two.
    void everyClickLoadsOnceAndReportsAFailureOnce()
    {
        EditorFixture f;
        CarSpec shortSecond = MakeCar("SHORT2", 2, 4381, 1);
        // Only the second characteristic is too short. The first still loads, so opening the file
        // reports nothing and the count starts from zero.
        shortSecond.blocks[1] = MakeBlock(1000, 2);
        f.Open(f.WriteDatabase("vehicles.bin", {shortSecond, MakeCar("SHORT1", 1, 1000, 3)}));
        QCOMPARE(f.interaction.errors.size(), std::size_t{0});

        f.Click(f.option(2));  // the check changes: one Click
        QCOMPARE(f.interaction.errors.size(), std::size_t{1});
        f.Click(f.option(2));  // already checked: one Click as well
        QCOMPARE(f.interaction.errors.size(), std::size_t{2});

        f.ClickRow(1);  // the row changes: one car selection
        QCOMPARE(f.interaction.errors.size(), std::size_t{3});
        f.ClickRow(1);  // the same row: one car selection as well
        QCOMPARE(f.interaction.errors.size(), std::size_t{4});
    }

    // Nothing of the car shown before stays on the page when the next one cannot
    // be shown: no values, no Option2 that would lead into the other car.
    void aCarThatShowsNoValuesLeavesAnEmptyPage_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("errors");     // message boxes: a type the game does not use is no failure
        QTest::addColumn<bool>("addXar");    // the car's own type still decides, where it can be read
        QTest::addColumn<QString>("words");  // what the status line says
        QTest::newRow("type 0") << QStringLiteral("type") << 0 << false << QStringLiteral("тип 0");
        QTest::newRow("type byte beyond the file") << QStringLiteral("cut") << 1 << false
                                                   << QStringLiteral("поле типа машины");
        QTest::newRow("block too short") << QStringLiteral("short") << 1 << true << QStringLiteral("короче записи");
        QTest::newRow("an empty database") << QStringLiteral("empty") << 0 << false
                                           << QStringLiteral("нет ни одной машины");
    }
    void aCarThatShowsNoValuesLeavesAnEmptyPage()
    {
        QFETCH(QString, damage);
        QFETCH(int, errors);
        QFETCH(bool, addXar);
        QFETCH(QString, words);
        EditorFixture f;
        const std::uint8_t type = damage == QStringLiteral("type") ? 0 : 1;
        const std::size_t size = damage == QStringLiteral("short") ? 1000 : 4381;
        const std::vector<CarSpec> cars{MakeCar("TWO", 2, 4421, 1), MakeCar("BAD", type, size, 2)};
        Bytes bytes = BuildDatabase(cars);
        if (damage == QStringLiteral("cut")) {
            const std::uint64_t body = BodyOffsetOf(cars, 1);
            PutInt32(bytes, body - 4, 32);  // the entry ends with its name
            bytes.resize(body + 32);
        }
        WriteFileBytes(f.dir / "vehicles.bin", bytes);
        f.Open(f.dir / "vehicles.bin");
        f.Click(f.option(2));
        QVERIFY(f.option(2)->isVisible());
        if (damage == QStringLiteral("empty")) {
            WriteFileBytes(f.dir / "empty.bin", BuildDatabase({}));
            f.Open(f.dir / "empty.bin");
        } else {
            f.ClickRow(1);
        }
        QCOMPARE(f.PageTexts(), QStringList(ui::PageRows, QString()));
        for (int k = 0; k < ui::PageRows; ++k)
            QVERIFY(!f.nastr(k)->isEnabled());
        QVERIFY(!f.option(2)->isVisible());
        QCOMPARE(f.button("AddXar")->isVisible(), addXar);
        QCOMPARE(f.interaction.errors.size(), std::size_t(errors));
        auto* status = f.Find<ui::StatusLine>(QStringLiteral("Label3"));
        QVERIFY2(status->note().contains(words, Qt::CaseInsensitive), qPrintable(status->note()));
        if (damage != QStringLiteral("empty")) {
            // The next car that loads shows its values again.
            f.ClickRow(0);
            QCOMPARE(f.PageTexts(), ShownValuesOf(cars[0].blocks[0]).mid(0, ui::PageRows));
            QVERIFY(f.nastr(3)->isEnabled());
            QCOMPARE(status->note(), QStringLiteral("машина 1 из %1").arg(cars.size()));  // which car, nothing more
        }
    }

    void theHighlightStaysOnTheCurrentCar()
    {
        EditorFixture f;
        f.Open(f.WriteDatabase("vehicles.bin", CarsNamed({"a", "b", "c"})));
        f.ClickRow(1);
        QListView* view = f.list();
        // Returns every selected row, so a lost highlight gives an empty list and a second one
        // gives two entries.
        const auto highlighted = [view] {
            QList<int> rows;
            for (const QModelIndex& index : view->selectionModel()->selectedIndexes())
                rows.append(index.row());
            return rows;
        };
        QCOMPARE(highlighted(), QList<int>{1});

        const QRect last = view->visualRect(view->model()->index(2, 0));
        // Three row heights below the middle of the last car, which is past the end of the list.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, last.center() + QPoint(0, 3 * last.height()));
        QCOMPARE(f.currentRow(), 1);  // the empty space below the cars
        QCOMPARE(highlighted(), QList<int>{1});

        const QPoint row1 = view->visualRect(view->model()->index(1, 0)).center();
        // In Qt's item views Ctrl with a click normally takes the highlight off a selected row;
        // Ctrl with Space does the same from the keyboard. Here both must leave row 1 highlighted.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, row1);
        QCOMPARE(f.currentRow(), 1);
        QCOMPARE(highlighted(), QList<int>{1});

        QTest::keyClick(view, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(highlighted(), QList<int>{1});
        // A plain arrow key still moves the current car, and the highlight has to go with it, from
        // row 1 to row 2.
        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(f.currentRow(), 2);
        QCOMPARE(highlighted(), QList<int>{2});
    }

    // Clicks are counted from 0. In "three rows" the search for "alf" ignores case and finds rows
    // 0 and 2. It begins at the top although row 1 was clicked, so clicks 0 and 1 give 0 and 2,
    // and click 2 wraps to row 0.
    void theSearchStepsThroughTheMatches_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("needle");
        QTest::addColumn<int>("start");        // the row clicked before the search
        QTest::addColumn<QList<int>>("rows");  // the current row after each click
        QTest::addColumn<QList<int>>("wraps"); // the clicks that say the search began again at the top
        // Every click goes to the next match; after the last one it begins again from the top, and says so.
        QTest::newRow("three rows") << QStringList{QStringLiteral("ALFA"), QStringLiteral("beta"),
                                                   QStringLiteral("Alfa2")}
                                    << QStringLiteral("alf") << 1 << QList<int>{0, 2, 0, 2, 0} << QList<int>{2, 4};
        QTest::newRow("only the last row") << QStringList{QStringLiteral("one"), QStringLiteral("two"),
                                                          QStringLiteral("three")}
                                           << QStringLiteral("hre") << 0 << QList<int>{2, 2, 2} << QList<int>{1, 2};
        QTest::newRow("cyrillic letters") << QStringList{QStringLiteral("ГАЗ"), QStringLiteral("Волга")}
                                          << QStringLiteral("ВОЛ") << 0 << QList<int>{1, 1, 1} << QList<int>{1, 2};
        QTest::newRow("a space inside the name") << QStringList{QStringLiteral("alfa"), QStringLiteral("be ta")}
                                                 << QStringLiteral(" t") << 0 << QList<int>{1, 1, 1}
                                                 << QList<int>{1, 2};
        // Both names contain "a" but not "a" followed by a space. A search that trimmed its text
        // would find them; this one must stay on row 1.
        QTest::newRow("no match anywhere") << QStringList{QStringLiteral("alfa"), QStringLiteral("beta")}
                                           << QStringLiteral("a ") << 1 << QList<int>{1, 1} << QList<int>{};
    }
    void theSearchStepsThroughTheMatches()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, needle);
        QFETCH(int, start);
        QFETCH(QList<int>, rows);
        QFETCH(QList<int>, wraps);
        EditorFixture f;
        std::vector<std::string> utf8;
        for (const QString& name : names)
            utf8.push_back(name.toStdString());
        const std::vector<CarSpec> cars = CarsNamed(utf8);
        f.Open(f.WriteDatabase("vehicles.bin", cars));
        f.ClickRow(start);
        auto* status = f.Find<ui::StatusLine>(QStringLiteral("Label3"));
        for (int click = 0; click < rows.size(); ++click) {
            Search(f, needle);
            QCOMPARE(f.currentRow(), rows[click]);
            QCOMPARE(status->note().contains(QStringLiteral("снова с начала")), wraps.contains(click));
            // Rows with a match click often enough to wrap at least once, so an empty list of
            // wraps stands for a search without any match.
            QCOMPARE(status->note().contains(QStringLiteral("не найдено")), wraps.isEmpty());
        }
        // The search must also load the car it stops at, not just move the highlight. Without a
        // match this is the car clicked at the start.
        QCOMPARE(f.PageTexts(),
                 ShownValuesOf(cars[static_cast<std::size_t>(rows.back())].blocks[0]).mid(0, ui::PageRows));
        QVERIFY(f.interaction.errors.empty() && f.interaction.warnings.empty());
    }

    void anEmptySearchTextDoesNothing()
    {
        EditorFixture f;
        f.Open(f.WriteDatabase("vehicles.bin", CarsNamed({"a", "b"})));
        f.ClickRow(1);
        Search(f, QString());
        QCOMPARE(f.currentRow(), 1);
        QCOMPARE(f.window->search().cursor(), 0);
    }

    void aCursorBeyondAShorterListStartsOver()
    {
        EditorFixture f;
        f.Open(f.WriteDatabase("long.bin", CarsNamed({"car0", "car1", "car2", "car3", "car4"})));
        // The four steps stop at rows 0, 1, 2 and 3, which takes the search further than the two
        // rows of the next database reach.
        for (int i = 0; i < 4; ++i)
            Search(f, QStringLiteral("car"));
        QCOMPARE(f.currentRow(), 3);
        f.Open(f.WriteDatabase("short.bin", CarsNamed({"bus", "car9"})));
        Search(f, QStringLiteral("car"));
        QCOMPARE(f.currentRow(), 1);  // the cursor beyond the list: from the top
    }

    // Names are matched without regard to case, so the record FORDTIN00 names the car fordtin00. A
    // car without a record keeps its system name in the list.
    void makeNamesComeFromCarIndexDef()
    {
        EditorFixture f;
        f.Open(f.WriteDatabase("vehicles.bin", CarsNamed({"fordtin00", "unknown", "taxi00"})));
        const auto def = f.dir / "carindex.def";
        WriteFileBytes(def, CarIndexDef({{"FORDTIN00", "Ford T"}, {"Taxi00", "Такси"}}));

        f.Answer(def);
        f.Trigger("marn");
        const ui::FileDialogSpec& dialog = f.interaction.openDialogs.back();
        QCOMPARE(dialog.title, QStringLiteral("Открыть файл CARINDEX.DEF"));
        QCOMPARE(dialog.filter, QStringLiteral("*.def|carindex.def"));
        QVERIFY(dialog.mustExist);
        QCOMPARE(f.listText(0), QStringLiteral("Ford T"));
        QCOMPARE(f.listText(1), QStringLiteral("unknown"));
        QCOMPARE(f.listText(2), QStringLiteral("Такси"));
        QVERIFY(f.action("marn")->isChecked() && !f.action("sysn")->isChecked());
        QCOMPARE(f.currentRow(), 0);

        f.Trigger("sysn");
        QCOMPARE(f.listText(0), QStringLiteral("fordtin00"));
        QVERIFY(!f.action("marn")->isChecked() && f.action("sysn")->isChecked());

        std::filesystem::remove(def);  // the names are kept for the run
        // The opening of the database went through a dialog as well, so the count is compared with
        // this value and not with zero.
        const std::size_t dialogs = f.interaction.openDialogs.size();
        f.Trigger("marn");
        QCOMPARE(f.interaction.openDialogs.size(), dialogs);
        QCOMPARE(f.listText(2), QStringLiteral("Такси"));

        // Another database: the records read once are matched against its own cars.
        f.Open(f.WriteDatabase("more.bin", CarsNamed({"a", "b", "c", "d"})));
        // None of these cars has a record, so the list shows four system names although make names
        // are still chosen.
        QCOMPARE(f.listCount(), 4);
        QCOMPARE(f.listText(0), QStringLiteral("a"));
        QCOMPARE(f.listText(3), QStringLiteral("d"));
        QCOMPARE(f.interaction.openDialogs.size(), dialogs + 1);  // the database only, no CARINDEX.DEF
    }

    // The same cars in another order: each car keeps its own make name, so a
    // search by make name selects that car, and Save writes there.
    void makeNamesFollowTheirCarsIntoAnotherDatabase()
    {
        EditorFixture f;
        std::vector<CarSpec> cars = CarsNamed({"police00", "milk00", "taxi00"});
        f.Open(f.WriteDatabase("a.bin", cars));
        const auto def = f.dir / "carindex.def";
        // The records stand in another order than the cars of either database, so names given out
        // by position would come out wrong.
        WriteFileBytes(def, CarIndexDef({{"taxi00", "Такси"}, {"police00", "Полиция"}, {"milk00", "Молоко"}}));
        f.Answer(def);
        f.Trigger("marn");
        QCOMPARE(f.listText(0), QStringLiteral("Полиция"));

        // Reverses the specifications too, so from here on cars[2] is police00, both in the file
        // and in the expected values.
        std::reverse(cars.begin(), cars.end());
        const auto reversed = f.WriteDatabase("b.bin", cars);
        f.Open(reversed);
        QCOMPARE(f.listText(0), QStringLiteral("Такси"));
        QCOMPARE(f.listText(1), QStringLiteral("Молоко"));
        QCOMPARE(f.listText(2), QStringLiteral("Полиция"));
        Search(f, QStringLiteral("Полиция"));
        QCOMPARE(f.currentRow(), 2);
        QCOMPARE(f.PageTexts(), ShownValuesOf(cars[2].blocks[0]).mid(0, ui::PageRows));

        f.TypeInto(0, QStringLiteral("1500"));
        f.Click(f.button("Command1"));
        // The expected file is built afresh with one float changed, 40 bytes into the body of the
        // third car. Comparing all the bytes shows that Save touched no other car.
        Bytes expected = BuildDatabase(cars);
        PutFloat(expected, BodyOffsetOf(cars, 2) + 40, 1500.0f);
        QVERIFY(ReadFileBytes(reversed) == expected);
    }

    // Cancelling is no error, while a file that cannot be read reports one. Either way the menu
    // check returns to the system names.
    void aCancelledOrFailedFirstUseKeepsTheSystemNames()
    {
        EditorFixture f;
        f.Open(f.WriteDatabase("vehicles.bin", CarsNamed({"fordtin00"})));
        f.Cancel();
        f.Trigger("marn");
        QVERIFY(!f.action("marn")->isChecked() && f.action("sysn")->isChecked());
        QVERIFY(f.interaction.errors.empty());

        f.Answer(f.dir / "missing.def");
        f.Trigger("marn");
        QCOMPARE(f.interaction.errors.size(), std::size_t{1});
        QVERIFY(!f.action("marn")->isChecked() && f.action("sysn")->isChecked());
        QVERIFY(!f.session->makeNamesLoaded());
        QCOMPARE(f.listText(0), QStringLiteral("fordtin00"));

        // The failed attempts left no names loaded, so the action asks for the file again and a
        // good answer now works.
        const auto def = f.dir / "carindex.def";
        WriteFileBytes(def, CarIndexDef({{"fordtin00", "Ford T"}}));
        f.Answer(def);
        f.Trigger("marn");
        QCOMPARE(f.listText(0), QStringLiteral("Ford T"));
    }
};

// Makes a QApplication, which the widgets of the fixture need, and runs the slots of the class.
QTEST_MAIN(CarListTest)
#include "car_list_test.moc"
