// SPDX-License-Identifier: GPL-3.0-or-later
// The table of all cars as a model over the document, without any widget:
// its rows and cells, its marks, edits as steps of the one history, the
// signals of exactly the cells that changed, and the order of a column.
#include "tests/ui/document_fixture.h"

#include "ui/common/window_design.h"
#include "ui/table/cars_table_model.h"
#include "ui/table/cars_table_sort.h"

#include "core/record/characteristic_record.h"
#include "core/text/cp1251.h"
#include "tests/support/database_builder.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include <algorithm>
#include <set>

using namespace tavo;
using namespace tavo::testing;
using Choice = CharacteristicChoice;
using Model = ui::CarsTableModel;

namespace {

constexpr int Speed = 1;  // row 2 «Скорость»

// A car whose every characteristic holds `text` in row `index`.
CarSpec CarWith(const std::string& name, int type, std::uint32_t seed, int index, const std::string& text)
{
    CarSpec car = MakeCar(name, type, 4381, seed);
    for (Bytes& block : car.blocks) {
        CharacteristicRecord record = RecordOf(block);
        StoreCheckedText(record, index, text);
        std::copy(record.bytes.begin(), record.bytes.end(), block.begin());
    }
    return car;
}

// Three cars, the first with two characteristics: four rows.
struct Fixture : DocumentFixture {
    Fixture()
        : DocumentFixture({CarWith("A", 2, 1, Speed, "100"), CarWith("B", 1, 2, Speed, "9"),
                           CarWith("C", 1, 3, Speed, "10")})
    {
    }
    Model model{session};
    QString Shown(int row, int column) const { return model.index(row, column).data().toString(); }
    QModelIndex Cell(std::size_t car, Choice choice, int index) const { return model.IndexOf({car, choice, index}); }
    QString Stored(std::size_t car, std::size_t block, int index) const
    {
        return QString::fromStdString(
            std::string(UpToFirstNul(ValuesOf(cars[car].blocks[block])[static_cast<std::size_t>(index)])));
    }
};

// The cells a dataChanged signal named, one by one.
std::set<std::pair<int, int>> CellsOf(const QSignalSpy& spy)
{
    std::set<std::pair<int, int>> cells;
    for (const QList<QVariant>& signal : spy) {
        const auto from = signal.at(0).value<QModelIndex>();
        const auto to = signal.at(1).value<QModelIndex>();
        for (int row = from.row(); row <= to.row(); ++row)
            for (int column = from.column(); column <= to.column(); ++column)
                cells.insert({row, column});
    }
    return cells;
}

} // namespace

class CarsTableModelTest : public QObject {
    Q_OBJECT

private slots:
    // The model keeps the rules of every Qt model, through edits, a second
    // characteristic and another file.
    void keepsTheRulesOfQtModels()
    {
        Fixture f;
        QAbstractItemModelTester tester(&f.model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        ui::CarsTableSort sorted;
        sorted.setSourceModel(&f.model);
        QAbstractItemModelTester sortedTester(&sorted, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(f.model.setData(f.Cell(1, Choice::First, Speed), QStringLiteral("55")));
        sorted.sort(Model::ColumnOf(Speed));
        f.session.Undo();
        QVERIFY(f.session.Open(f.Write("other.bin", {MakeCar("D", 1, 4381, 9)})).ok());
        QCOMPARE(f.model.rowCount(), 1);
        sorted.sort(Model::PositionColumn);
    }

    // A row per characteristic of every car: its position, its name as the
    // list shows it and which characteristic; then the 100 values as the page shows them.
    void rowsAreTheCharacteristicsOfEveryCar()
    {
        Fixture f;
        QCOMPARE(f.model.rowCount(), 4);
        QCOMPARE(f.model.columnCount(), Model::FixedColumns + ParameterCount);
        const struct {
            int row;
            const char* position;
            const char* name;
            const char* characteristic;
            std::size_t car;
            std::size_t block;
        } rows[] = {{0, "1", "A", "1", 0, 0}, {1, "1", "A", "2", 0, 1}, {2, "2", "B", "1", 1, 0}, {3, "3", "C", "1", 2, 0}};
        for (const auto& row : rows) {
            QCOMPARE(f.Shown(row.row, Model::PositionColumn), QLatin1String(row.position));
            QCOMPARE(f.Shown(row.row, Model::NameColumn), QLatin1String(row.name));
            QCOMPARE(f.Shown(row.row, Model::CharacteristicColumn), QLatin1String(row.characteristic));
            for (const int index : {0, Speed, 3, 69, 74, 99})
                QCOMPARE(f.Shown(row.row, Model::ColumnOf(index)), f.Stored(row.car, row.block, index));
        }
        QCOMPARE(f.Shown(2, Model::ColumnOf(Speed)), QStringLiteral("9"));
        QVERIFY(!f.model.KeyAt(f.model.index(0, Model::NameColumn)));
        QCOMPARE(*f.model.KeyAt(f.Cell(0, Choice::Second, 7)), (FieldKey{0, Choice::Second, 7}));
        // The header names the parameter under the page's label, its tooltip what it is.
        QVERIFY(f.model.headerData(Model::ColumnOf(3), Qt::Horizontal).toString().startsWith(QStringLiteral("4\nКрасная")));
        QVERIFY(!f.model.headerData(Model::ColumnOf(3), Qt::Horizontal, Qt::ToolTipRole).toString().isEmpty());
        QVERIFY(!(f.model.flags(f.model.index(0, Model::NameColumn)) & Qt::ItemIsEditable));
        QVERIFY(f.model.flags(f.Cell(2, Choice::First, 3)) & Qt::ItemIsEditable);
    }

    // A value typed into a cell is one step of the document's history, of
    // whichever car; it is marked as the page marks it, and undo takes it back.
    void anEditIsOneStepOfTheOneHistory()
    {
        Fixture f;
        const QModelIndex cell = f.Cell(2, Choice::First, 3);
        QSignalSpy changed(&f.model, &QAbstractItemModel::dataChanged);
        QVERIFY(f.model.setData(cell, QStringLiteral("4100.5")));
        QCOMPARE(f.session.undoStack().count(), 1);
        QCOMPARE(CellsOf(changed), (std::set<std::pair<int, int>>{{3, Model::ColumnOf(3)}}));
        QCOMPARE(cell.data().toString(), QStringLiteral("4100.5"));
        QVERIFY(cell.data(Model::ChangedRole).toBool());
        QCOMPARE(cell.data(Qt::BackgroundRole).value<QColor>(), QColor(ui::FromColorref(ui::colours::ValueBoxChanged)));
        QCOMPARE(f.session.ChangedFieldsOfCar(2), std::size_t{1});
        QCOMPARE(f.session.currentCar(), 0);  // the page stays where it was

        // Another text of the stored value is no change.
        const QModelIndex same = f.Cell(1, Choice::First, Speed);
        QVERIFY(f.model.setData(same, QStringLiteral("9,0")));
        QVERIFY(!same.data(Model::ChangedRole).toBool());

        f.session.Undo();
        f.session.Undo();
        QCOMPARE(cell.data().toString(), f.Stored(2, 0, 3));
        QVERIFY(!cell.data(Model::ChangedRole).toBool());
        QVERIFY(!cell.data(Qt::BackgroundRole).isValid());
    }

    // The page and the table are views of one document: what is typed on the
    // page shows in its cell at once, and a cell of the page's car edits the page.
    void thePageAndTheTableShowTheSameFields()
    {
        Fixture f;
        QSignalSpy changed(&f.model, &QAbstractItemModel::dataChanged);
        f.session.SetPendingText(5, "777");
        QCOMPARE(CellsOf(changed), (std::set<std::pair<int, int>>{{0, Model::ColumnOf(5)}}));
        QCOMPARE(f.Shown(0, Model::ColumnOf(5)), QStringLiteral("777"));
        QVERIFY(f.model.index(0, Model::ColumnOf(5)).data(Model::ChangedRole).toBool());
        QVERIFY(f.model.setData(f.Cell(0, Choice::First, 6), QStringLiteral("33")));
        QCOMPARE(f.session.Text(6), std::string("33"));
        QVERIFY(f.session.Changed(6));
        QCOMPARE(f.session.undoStack().count(), 2);  // the typing first, then the cell
    }

    // Many fields of many cars as one step: one undo; the signals name every
    // changed cell and no other.
    void manyCellsAreOneStep()
    {
        Fixture f;
        std::vector<std::pair<FieldKey, std::optional<std::string>>> texts;
        for (const std::size_t car : {0u, 1u, 2u})
            texts.emplace_back(FieldKey{car, Choice::First, 0}, "1234");
        texts.emplace_back(FieldKey{0, Choice::Second, 8}, "50");
        QSignalSpy changed(&f.model, &QAbstractItemModel::dataChanged);
        f.model.SetTexts(QStringLiteral("изменить выделенные"), texts);
        QCOMPARE(f.session.undoStack().count(), 1);
        QCOMPARE(CellsOf(changed), (std::set<std::pair<int, int>>{{0, Model::ColumnOf(0)},
                                                                 {2, Model::ColumnOf(0)},
                                                                 {3, Model::ColumnOf(0)},
                                                                 {1, Model::ColumnOf(8)}}));
        for (const int row : {0, 2, 3})
            QCOMPARE(f.Shown(row, Model::ColumnOf(0)), QStringLiteral("1234"));
        QCOMPARE(f.session.ChangedFieldCount(), std::size_t{4});
        f.session.Undo();
        QCOMPARE(f.session.ChangedFieldCount(), std::size_t{0});
        QCOMPARE(f.Shown(3, Model::ColumnOf(0)), f.Stored(2, 0, 0));
    }

    // A text Save refuses on a car not on the page is red in the table after
    // Save, and the file keeps its bytes; Save of the rest writes them all.
    void aValueSaveRefusesIsRed()
    {
        Fixture f;
        const Bytes before = ReadFileBytes(f.path);
        const QModelIndex wrong = f.Cell(2, Choice::First, Speed);
        QVERIFY(f.model.setData(wrong, QStringLiteral("abc")));
        QVERIFY(f.model.setData(f.Cell(1, Choice::First, 3), QStringLiteral("4000")));
        QSignalSpy changed(&f.model, &QAbstractItemModel::dataChanged);
        const Result<ui::SaveResult> refused = f.session.Save();
        QVERIFY(refused.ok());
        QCOMPARE(refused->refused.size(), std::size_t{1});
        QCOMPARE(ReadFileBytes(f.path), before);
        QVERIFY(wrong.data(Model::RefusedRole).toBool());
        QCOMPARE(wrong.data(Qt::BackgroundRole).value<QColor>(), QColor(ui::FromColorref(ui::colours::ValueBoxWrong)));
        QVERIFY(CellsOf(changed).contains({3, Model::ColumnOf(Speed)}));

        QVERIFY(f.model.setData(wrong, QStringLiteral("120")));
        QVERIFY(!wrong.data(Model::RefusedRole).toBool());
        const Result<ui::SaveResult> saved = f.session.Save();
        QVERIFY(saved.ok() && saved->written);
        QCOMPARE(wrong.data().toString(), QStringLiteral("120"));
        QVERIFY(!wrong.data(Model::ChangedRole).toBool());
        QCOMPARE(f.Shown(2, Model::ColumnOf(3)), QStringLiteral("4000"));
    }

    // The cells that differ from the comparison's values, for every car.
    void cellsDifferingFromTheComparisonAreMarked()
    {
        Fixture f;
        QVERIFY(f.session.CompareWithCar(1, Choice::First).ok());
        // Car B against itself differs in nothing; car C, made from another seed, in its speed.
        QVERIFY(!f.Cell(1, Choice::First, Speed).data(Model::DiffersRole).toBool());
        QVERIFY(f.Cell(2, Choice::First, Speed).data(Model::DiffersRole).toBool());
        QCOMPARE(f.Cell(2, Choice::First, Speed).data(Qt::BackgroundRole).value<QColor>(),
                 QColor(ui::FromColorref(ui::colours::ReferenceDiffers)));
        // The same value typed differs no more.
        QVERIFY(f.model.setData(f.Cell(2, Choice::First, Speed), QStringLiteral("9")));
        QVERIFY(!f.Cell(2, Choice::First, Speed).data(Model::DiffersRole).toBool());
        f.session.EndComparison();
        QVERIFY(!f.Cell(0, Choice::First, Speed).data(Model::DiffersRole).toBool());
    }

    // Every change of any field of any car is told with the keys of its
    // fields: a step over two cars, the refusals of Save, and Save itself.
    void theDocumentNamesTheFieldsOfEveryChange()
    {
        Fixture f;
        QSignalSpy fields(&f.session, &ui::CarsDocument::fieldsChanged);
        const auto keys = [&fields] {
            std::set<FieldKey> told;
            for (const QList<QVariant>& signal : fields)
                for (const FieldKey& key : signal.at(0).value<QList<FieldKey>>())
                    told.insert(key);
            fields.clear();
            return told;
        };
        const FieldKey wrong{2, Choice::First, Speed};
        const FieldKey other{0, Choice::Second, 4};
        f.session.EditFields(QStringLiteral("две машины"), {{wrong, "abc"}, {other, "5000"}});
        QCOMPARE(keys(), (std::set<FieldKey>{wrong, other}));
        QVERIFY(f.session.Save().ok());
        QVERIFY(keys().contains(wrong));  // marked red
        f.session.EditFields(QStringLiteral("исправить"), {{wrong, "77"}});
        QCOMPARE(keys(), (std::set<FieldKey>{wrong}));
        QVERIFY(f.session.Save().ok());
        QCOMPARE(keys(), (std::set<FieldKey>{wrong, other}));  // no longer changed
        QSignalSpy stepped(&f.session, &ui::CarsDocument::historyStepped);
        f.session.Undo();
        QCOMPARE(stepped.count(), 1);
        QCOMPARE(stepped.at(0).at(0).value<QList<FieldKey>>(), QList<FieldKey>{wrong});
    }

    // A column sorts numbers as numbers and texts as texts, again the other
    // way; the position column gives the file's order back.
    void sortsByAColumn()
    {
        Fixture f;
        ui::CarsTableSort sorted;
        sorted.setSourceModel(&f.model);
        const auto positions = [&sorted] {
            QStringList shown;
            for (int row = 0; row < sorted.rowCount(); ++row)
                shown.append(sorted.index(row, Model::PositionColumn).data().toString() + u'/' +
                             sorted.index(row, Model::CharacteristicColumn).data().toString());
            return shown.join(u' ');
        };
        sorted.sort(Model::ColumnOf(Speed), Qt::AscendingOrder);
        QCOMPARE(positions(), QStringLiteral("2/1 3/1 1/1 1/2"));  // 9, 10, 100, 100
        sorted.sort(Model::ColumnOf(Speed), Qt::DescendingOrder);
        QCOMPARE(positions(), QStringLiteral("1/1 1/2 3/1 2/1"));  // equal keys stay in the file's order
        sorted.sort(Model::NameColumn, Qt::DescendingOrder);
        QCOMPARE(positions(), QStringLiteral("3/1 2/1 1/1 1/2"));
        sorted.sort(Model::PositionColumn, Qt::AscendingOrder);
        QCOMPARE(positions(), QStringLiteral("1/1 1/2 2/1 3/1"));
        // Another file sorts by the same column at once.
        sorted.sort(Model::ColumnOf(Speed), Qt::AscendingOrder);
        QVERIFY(f.session.Open(f.Write("other.bin", {CarWith("X", 1, 5, Speed, "50"), CarWith("Y", 1, 6, Speed, "5"),
                                                     CarWith("Z", 1, 7, Speed, "500"), CarWith("W", 1, 8, Speed, "1")}))
                    .ok());
        QCOMPARE(positions(), QStringLiteral("4/1 2/1 1/1 3/1"));
        QVERIFY(f.session.Open(f.path).ok());
        sorted.sort(Model::PositionColumn, Qt::AscendingOrder);
        // An edit sorts by its new value at the next sort.
        QVERIFY(f.model.setData(f.Cell(2, Choice::First, Speed), QStringLiteral("1")));
        sorted.sort(Model::ColumnOf(Speed), Qt::AscendingOrder);
        QCOMPARE(positions().left(3), QStringLiteral("3/1"));
    }
};

QTEST_GUILESS_MAIN(CarsTableModelTest)
#include "cars_table_model_test.moc"
