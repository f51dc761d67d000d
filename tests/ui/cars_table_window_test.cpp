// SPDX-License-Identifier: GPL-3.0-or-later
// «Таблица всех машин» beside the main window: one window for the document,
// the page's car as its current row both ways, a cell typed and its mark on
// the page, Save and the history from the table, the next difference, and
// what it remembers of its columns.
#include "tests/ui/editor_fixture.h"

#include "ui/table/cars_table_model.h"
#include "ui/table/cars_table_sort.h"
#include "ui/table/cars_table_window.h"
#include "ui/table/frozen_table_view.h"

#include "core/record/characteristic_record.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QUndoStack>

#include <algorithm>

using namespace tavo;
using namespace tavo::testing;
using Choice = CharacteristicChoice;
using Model = ui::CarsTableModel;

namespace {

const QColor Changed(0xFF, 0xEC, 0x99);  // &H0099ECFF&

struct Fixture : EditorFixture {
    Fixture()
    {
        cars = {MakeCar("A", 1, 4381, 3), MakeCar("B", 2, 4381, 4), MakeCar("C", 1, 4381, 5)};
        path = WriteDatabase("vehicles.bin", cars);
        Open(path);
    }
    ui::CarsTableWindow& Table()
    {
        Trigger("table");
        auto* table = window->findChild<ui::CarsTableWindow*>(QStringLiteral("carsTable"));
        [&] { QVERIFY(table != nullptr && QTest::qWaitForWindowExposed(table)); }();
        return *table;
    }
    std::vector<CarSpec> cars;
    std::filesystem::path path;
};

QModelIndex CellOf(ui::CarsTableWindow& table, std::size_t car, Choice choice, int index)
{
    return table.ViewIndexOf({car, choice, index});
}

// Types into the current cell of the table as the user does: the first key opens the editor.
void TypeIntoCell(ui::CarsTableWindow& table, const QString& text, Qt::Key end = Qt::Key_Return)
{
    QTest::keyClick(&table.view(), text.at(0).toLatin1());
    QLineEdit* editor = nullptr;
    for (QLineEdit* open : table.view().viewport()->findChildren<QLineEdit*>())
        editor = open->isVisible() ? open : editor;
    QVERIFY(editor != nullptr);
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, end);
    QCoreApplication::processEvents();  // the delegate commits and closes the editor from the event loop
}

} // namespace

class CarsTableWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Ctrl+T under «Вид» opens one resizable window; asked again, the same one.
    void oneTableWindowOpensFromTheViewMenu()
    {
        Fixture f;
        QCOMPARE(f.action("table")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
        ui::CarsTableWindow& table = f.Table();
        QCOMPARE(table.windowTitle(), QStringLiteral("Таблица всех машин"));
        QVERIFY(table.windowFlags() & Qt::WindowMaximizeButtonHint);
        QVERIFY(table.minimumSize() != table.maximumSize());
        QCOMPARE(table.model().rowCount(), 4);
        ui::CarsTableWindow& again = f.Table();
        QCOMPARE(&again, &table);
        QCOMPARE(f.window->findChildren<ui::CarsTableWindow*>().size(), 1);
        // The fixed columns are a second view over the same rows and selection.
        QTableView& fixed = table.view().fixedView();
        QCOMPARE(fixed.selectionModel(), table.view().selectionModel());
        QVERIFY(!fixed.isColumnHidden(Model::NameColumn));
        QVERIFY(fixed.isColumnHidden(Model::ColumnOf(0)));
    }

    // The page's car is the table's current row, and the other way round.
    void thePagesCarIsTheCurrentRow()
    {
        Fixture f;
        ui::CarsTableWindow& table = f.Table();
        f.ClickRow(2);
        QCOMPARE(table.KeyAt(table.view().currentIndex().siblingAtColumn(Model::ColumnOf(0)))->car, std::size_t{2});
        table.view().setCurrentIndex(CellOf(table, 1, Choice::Second, 4));
        QCOMPARE(f.session->currentCar(), 1);
        QCOMPARE(f.session->choice(), Choice::Second);
        QVERIFY(f.option(2)->isChecked());
        QCOMPARE(f.currentRow(), 1);
    }

    // A value typed into a cell is the page's edit of that car, marked there,
    // undone by Ctrl+Z in the table and written by Ctrl+S in the table.
    void aTypedCellIsThePagesEditAndSavedFromTheTable()
    {
        Fixture f;
        ui::CarsTableWindow& table = f.Table();
        table.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&table));
        table.view().setFocus();
        table.view().setCurrentIndex(CellOf(table, 2, Choice::First, 3));
        TypeIntoCell(table, QStringLiteral("4321"));
        QCOMPARE(f.session->currentCar(), 2);
        QCOMPARE(f.nastr(3)->text(), QStringLiteral("4321"));
        QCOMPARE(f.nastr(3)->palette().color(QPalette::Base), Changed);
        // Escape leaves the next cell as it was.
        table.view().setCurrentIndex(CellOf(table, 2, Choice::First, 4));
        const QString before = table.view().currentIndex().data().toString();
        TypeIntoCell(table, QStringLiteral("999"), Qt::Key_Escape);
        QCOMPARE(table.view().currentIndex().data().toString(), before);
        QCOMPARE(f.session->undoStack().count(), 1);

        table.findChild<QAction*>(QStringLiteral("tableSave"))->trigger();
        QVERIFY(!f.session->IsModified());
        std::vector<CarSpec> expected = f.cars;
        CharacteristicRecord record = RecordOf(expected[2].blocks[0]);
        StoreCheckedText(record, 3, "4321");
        std::copy(record.bytes.begin(), record.bytes.end(), expected[2].blocks[0].begin());
        QCOMPARE(ReadFileBytes(f.path), BuildDatabase(expected));

        table.findChild<QAction*>(QStringLiteral("tableUndo"))->trigger();
        QCOMPARE(f.nastr(3)->text(), QString::fromStdString(ValuesOf(f.cars[2].blocks[0])[3]));
        table.findChild<QAction*>(QStringLiteral("tableSave"))->trigger();
        QCOMPARE(ReadFileBytes(f.path), BuildDatabase(f.cars));
    }

    // F3 goes to the next cell that differs from the comparison.
    void nextDifferenceGoesToADifferingCell()
    {
        Fixture f;
        ui::CarsTableWindow& table = f.Table();
        QAction* next = table.findChild<QAction*>(QStringLiteral("tableNextDifference"));
        QCOMPARE(next->shortcut(), QKeySequence(Qt::Key_F3));
        QVERIFY(f.session->CompareWithCar(0, Choice::First).ok());
        table.view().setCurrentIndex(CellOf(table, 0, Choice::First, 0));
        next->trigger();
        const QModelIndex found = table.view().currentIndex();
        QVERIFY(found.data(Model::DiffersRole).toBool());
        QVERIFY(table.KeyAt(found)->car != 0);  // car A against itself differs in nothing
    }

    // The widths and the hidden columns come back at the next opening, and in the next run.
    void widthsAndHiddenColumnsAreRemembered()
    {
        Fixture f;
        {
            ui::CarsTableWindow& table = f.Table();
            table.view().setColumnHidden(Model::ColumnOf(5), true);
            table.view().setColumnWidth(Model::ColumnOf(6), 211);
            table.close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        f.Restart();
        f.Open(f.path);
        ui::CarsTableWindow& table = f.Table();
        QVERIFY(table.view().isColumnHidden(Model::ColumnOf(5)));
        QCOMPARE(table.view().columnWidth(Model::ColumnOf(6)), 211);
        QVERIFY(!table.view().isColumnHidden(Model::ColumnOf(4)));
    }
};

QTEST_MAIN(CarsTableWindowTest)
#include "cars_table_window_test.moc"
