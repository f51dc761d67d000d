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
#include "core/record/parameter_table.h"

#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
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

QString GearboxTitle()
{
    const std::string name = GroupName(ParameterGroup::Gearbox);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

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
    // The header is as tall as its tallest label wrapped in its column, so that
    // no line of it is cut, and follows the widths it is given.
    void theHeaderShowsEveryLineOfItsLabels()
    {
        Fixture f;
        ui::FrozenTableView& view = f.Table().view();
        QHeaderView& header = *view.horizontalHeader();
        const int column = Model::ColumnOf(13);
        const QString label = view.model()->headerData(column, Qt::Horizontal).toString();
        const auto wrapped = [&] {
            return header.fontMetrics()
                .boundingRect(QRect(0, 0, header.sectionSize(column), 1 << 16),
                              static_cast<int>(header.defaultAlignment()), label)
                .height();
        };
        const int wide = header.height();
        QVERIFY(wide > wrapped());

        view.setColumnWidth(column, header.fontMetrics().horizontalAdvance(QStringLiteral("0000")));
        QVERIFY(wrapped() > 4 * header.fontMetrics().lineSpacing());
        QVERIFY(header.height() > wrapped());
        QCOMPARE(view.fixedView().horizontalHeader()->height(), header.height());

        view.setColumnHidden(column, true);  // the tallest label gone, the header shrinks back
        QCOMPARE(header.height(), wide);

        // A name of one long word breaks where its words meet, never cut at the column's edges.
        const int oneWord = Model::ColumnOf(8);  // PowerBandKwMax
        view.setColumnWidth(oneWord, header.fontMetrics().horizontalAdvance(QStringLiteral("PowerBand")) + 8);
        const QString name = view.model()->headerData(oneWord, Qt::Horizontal).toString();
        QVERIFY(name.contains(QStringLiteral("Kw")));
        const QRect drawn = header.fontMetrics().boundingRect(QRect(0, 0, header.sectionSize(oneWord), 1 << 16),
                                                              static_cast<int>(header.defaultAlignment()), name);
        QVERIFY(drawn.width() <= header.sectionSize(oneWord));
    }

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

    // A cell reached by the keyboard is scrolled out from under the fixed columns.
    void aCellIsNeverHiddenUnderTheFixedColumns()
    {
        Fixture f;
        ui::CarsTableWindow& table = f.Table();
        table.resize(700, 400);
        QCoreApplication::processEvents();
        ui::FrozenTableView& view = table.view();
        view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
        view.setCurrentIndex(CellOf(table, 0, Choice::First, 5));
        int fixedWidth = 0;
        for (int column = 0; column < Model::FixedColumns; ++column)
            fixedWidth += view.columnWidth(column);
        QVERIFY(view.visualRect(view.currentIndex()).left() >= fixedWidth);
        QCOMPARE(view.fixedView().width(), fixedWidth);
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
        // Shift+F3 goes back; from the first differing cell, round to the last one.
        QAction* previous = table.findChild<QAction*>(QStringLiteral("tablePreviousDifference"));
        QCOMPARE(previous->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F3));
        next->trigger();
        const QModelIndex second = table.view().currentIndex();
        QVERIFY(second != found);
        previous->trigger();
        QCOMPARE(table.view().currentIndex(), found);
        previous->trigger();
        QVERIFY(table.view().currentIndex().data(Model::DiffersRole).toBool());
        QVERIFY(table.view().currentIndex().row() > found.row() ||
                table.view().currentIndex().column() > found.column());
        QVERIFY(table.statusMessage().contains(QStringLiteral("с конца таблицы")));
    }

    // The filter box keeps the rows it accepts, and says why when it keeps none or cannot be read.
    void theFilterBoxKeepsTheRowsItAccepts()
    {
        Fixture f;
        ui::CarsTableWindow& table = f.Table();
        const auto filter = [&table](const QString& text) {
            table.filterBox().setText(text);
            table.ApplyFilter();
            return table.sorted().rowCount();
        };
        QCOMPARE(filter(QStringLiteral("b")), 2);  // car B's two characteristics
        QCOMPARE(filter(QStringLiteral("Хар. = 2")), 1);
        QCOMPARE(filter(QStringLiteral("#1 > 0 и c")), 1);
        QCOMPARE(filter(QStringLiteral("zzz")), 0);
        QVERIFY(table.statusMessage().contains(QStringLiteral("zzz")));
        QCOMPARE(filter(QStringLiteral("Нетакого > 5")), 0);  // the last filter stays
        QVERIFY(table.statusMessage().startsWith(QStringLiteral("Фильтр не читается")));
        QCOMPARE(filter(QString()), 4);
        QVERIFY(table.statusMessage().isEmpty());
    }

    // Several cells selected, a value typed and Ctrl+Return sets all of them as
    // one step; «Вернуть сохранённые значения» puts them back as one step.
    void ctrlReturnSetsEverySelectedCell()
    {
        Fixture f;
        ui::CarsTableWindow& table = f.Table();
        table.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&table));
        table.view().setFocus();
        const QModelIndex first = CellOf(table, 0, Choice::First, 0);
        table.view().setCurrentIndex(first);
        table.view().selectionModel()->select(QItemSelection(first, CellOf(table, 2, Choice::First, 0)),
                                              QItemSelectionModel::Select);
        QTest::keyClick(&table.view(), '1');
        QLineEdit* editor = nullptr;
        for (QLineEdit* open : table.view().viewport()->findChildren<QLineEdit*>())
            editor = open->isVisible() ? open : editor;
        QVERIFY(editor != nullptr);
        QTest::keyClicks(editor, QStringLiteral("500"));
        QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QCOMPARE(f.session->undoStack().count(), 1);
        for (const std::size_t car : {0u, 1u, 2u})
            QCOMPARE(CellOf(table, car, Choice::First, 0).data().toString(), QStringLiteral("1500"));
        QCOMPARE(CellOf(table, 1, Choice::Second, 0).data().toString(), QStringLiteral("1500"));
        QCOMPARE(f.session->ChangedFieldCount(), std::size_t{4});
        // Every car edited is marked in the car list.
        for (const int row : {0, 1, 2})
            QVERIFY(f.list()->model()->index(row, 0).data(Qt::FontRole).value<QFont>().italic());
        table.findChild<QAction*>(QStringLiteral("tableRevert"))->trigger();
        QCOMPARE(f.session->undoStack().count(), 2);
        QCOMPARE(f.session->ChangedFieldCount(), std::size_t{0});
    }

    // Ctrl+C and Ctrl+V with a spreadsheet: tab-separated lines with decimal
    // commas; a block pasted at the current cell is one step, and a block that
    // does not fit is refused with a sentence.
    void copyAndPasteAreTabSeparated()
    {
        Fixture f;
        ui::CarsTableWindow& table = f.Table();
        const QModelIndex from = CellOf(table, 0, Choice::First, 1);
        table.view().setCurrentIndex(from);
        table.view().selectionModel()->select(QItemSelection(from, CellOf(table, 1, Choice::First, 2)),
                                              QItemSelectionModel::ClearAndSelect);
        table.CopySelection();
        const QString copied = QGuiApplication::clipboard()->text();
        QCOMPARE(copied.count(u'\t'), 2);
        QCOMPARE(copied.split(u'\n', Qt::SkipEmptyParts).size(), 2);

        QGuiApplication::clipboard()->setText(QStringLiteral("1,5\t2\n3\tabc\n"));
        const QModelIndex at = CellOf(table, 1, Choice::Second, 5);
        table.view().setCurrentIndex(at);
        table.PasteClipboard();
        QCOMPARE(f.session->undoStack().count(), 1);
        QCOMPARE(CellOf(table, 1, Choice::Second, 5).data().toString(), QStringLiteral("1,5"));
        QCOMPARE(CellOf(table, 2, Choice::First, 6).data().toString(), QStringLiteral("abc"));  // pasted, refused by Save
        f.session->Undo();
        QCOMPARE(f.session->ChangedFieldCount(), std::size_t{0});

        // Three rows do not fit below the last row.
        QGuiApplication::clipboard()->setText(QStringLiteral("1\n2\n3\n"));
        table.view().setCurrentIndex(CellOf(table, 2, Choice::First, 5));
        table.PasteClipboard();
        QCOMPARE(f.session->ChangedFieldCount(), std::size_t{0});
        QVERIFY(!table.statusMessage().isEmpty());
    }

    // A block pasted across a hidden column goes into the columns shown, as a
    // copy takes only those: nothing lands where the user cannot see it.
    void aPasteStepsOverHiddenColumns()
    {
        Fixture f;
        ui::CarsTableWindow& table = f.Table();
        const QString hiddenBefore = CellOf(table, 0, Choice::First, 6).data().toString();
        table.view().setColumnHidden(Model::ColumnOf(6), true);
        QGuiApplication::clipboard()->setText(QStringLiteral("11\t22\n"));
        table.view().setCurrentIndex(CellOf(table, 0, Choice::First, 5));
        table.PasteClipboard();
        QCOMPARE(CellOf(table, 0, Choice::First, 5).data().toString(), QStringLiteral("11"));
        QCOMPARE(CellOf(table, 0, Choice::First, 7).data().toString(), QStringLiteral("22"));
        QCOMPARE(CellOf(table, 0, Choice::First, 6).data().toString(), hiddenBefore);
        QCOMPARE(f.session->ChangedFieldCount(), std::size_t{2});

        // Selected cells in a hidden column take nothing either.
        f.session->Undo();
        table.view().selectionModel()->select(
            QItemSelection(CellOf(table, 0, Choice::First, 5), CellOf(table, 1, Choice::First, 7)),
            QItemSelectionModel::ClearAndSelect);
        QGuiApplication::clipboard()->setText(QStringLiteral("9\n"));
        table.PasteClipboard();
        QCOMPARE(f.session->ChangedFieldCount(), std::size_t{4});
        QVERIFY(CellOf(table, 1, Choice::First, 6).data().toString() != QStringLiteral("9"));
    }

    // «Столбцы» hides and shows a group of the parameter table at once, or one column.
    void columnsAreShownAndHiddenByGroup()
    {
        Fixture f;
        ui::CarsTableWindow& table = f.Table();
        QMenu* columns = table.findChild<QMenu*>(QStringLiteral("tableColumns"));
        QVERIFY(columns != nullptr);
        emit columns->aboutToShow();
        QMenu* gearbox = nullptr;
        for (QAction* action : columns->actions())
            if (action->menu() != nullptr && action->text() == GearboxTitle())
                gearbox = action->menu();
        QVERIFY(gearbox != nullptr);
        gearbox->actions().at(0)->trigger();  // «Весь раздел», off
        for (const ParameterInfo& parameter : Parameters())
            QCOMPARE(table.view().isColumnHidden(Model::ColumnOf(parameter.index)),
                     parameter.group == ParameterGroup::Gearbox);
        emit columns->aboutToShow();
        for (QAction* action : columns->actions())
            if (action->menu() != nullptr && action->text() == GearboxTitle())
                action->menu()->actions().at(2)->trigger();  // its first parameter, on again
        const int firstGear = std::find_if(Parameters().begin(), Parameters().end(), [](const ParameterInfo& p) {
                                  return p.group == ParameterGroup::Gearbox;
                              })->index;
        QVERIFY(!table.view().isColumnHidden(Model::ColumnOf(firstGear)));
    }

    // The widths and the hidden columns come back at the next opening, and in the next run.
    void widthsAndHiddenColumnsAreRemembered()
    {
        Fixture f;
        {
            ui::CarsTableWindow& table = f.Table();
            table.view().setColumnWidth(Model::ColumnOf(5), 123);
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
        table.view().setColumnHidden(Model::ColumnOf(5), false);
        QCOMPARE(table.view().columnWidth(Model::ColumnOf(5)), 123);
    }
};

QTEST_MAIN(CarsTableWindowTest)
#include "cars_table_window_test.moc"
