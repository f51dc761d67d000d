// SPDX-License-Identifier: GPL-3.0-or-later
// The edits of many cells of the all-cars table as the document's steps.
#include "ui/table/table_edits.h"

#include "core/names/label_table.h"
#include "tests/ui/document_fixture.h"

#include <QTest>

using namespace tavo;
using namespace tavo::ui;

namespace {

constexpr int Weight = 0;
constexpr int FrontDrive = 69;
constexpr int Glass = 74;
constexpr int FixedColumns = 3;

FieldKey Key(std::size_t car, int index)
{
    return FieldKey{car, CharacteristicChoice::First, index};
}

// A cell of car `car`'s row `index`, shown at view row `car`.
SelectedCell Cell(std::size_t car, int index, std::string text)
{
    SelectedCell cell;
    cell.key = Key(car, index);
    cell.text = std::move(text);
    cell.isNumber = Parameter(index).isNumber();
    cell.place = {static_cast<int>(car), FixedColumns + index};
    cell.car = "car" + std::to_string(car + 1);
    return cell;
}

// Four cars in file order, every parameter in its column after the fixed ones.
PasteTable FourCars()
{
    PasteTable table;
    table.shape = {4, FixedColumns + ParameterCount, FixedColumns};
    table.keyAt = [](GridCell cell) -> std::optional<FieldKey> {
        return Key(static_cast<std::size_t>(cell.row), cell.column - FixedColumns);
    };
    table.columnLabels = {"№", "Имя", "Характеристика"};
    for (const std::string& label : BuiltInLabels())
        table.columnLabels.push_back(label);
    return table;
}

bool SameTexts(const CarsDocument::FieldTexts& a, const CarsDocument::FieldTexts& b)
{
    return a == b;
}

} // namespace

class TableEditsTest : public QObject {
    Q_OBJECT

private slots:
    void changeSelectedWritesNumbersKeepsWhatDoesNotFitAndCountsTexts()
    {
        const std::vector<SelectedCell> cells = {Cell(0, Weight, "1500"), Cell(1, Weight, "abc"),
                                                 Cell(0, FrontDrive, "3"), Cell(2, Glass, "glass.bmp")};
        const TableEdit edit = ChangeSelected(cells, *ReadNumberOperation(NumberChange::Multiply, "1,1"));
        QVERIFY(!edit.name.isEmpty());
        QVERIFY(SameTexts(edit.texts, {{Key(0, Weight), std::string("1650")}}));
        QCOMPARE(edit.kept.size(), std::size_t(2));
        QVERIFY(edit.kept[0].key == Key(1, Weight));
        QVERIFY(edit.kept[0].refusal.fault == ChangeFault::NotANumber);
        QVERIFY(edit.kept[1].key == Key(0, FrontDrive));
        QVERIFY(edit.kept[1].refusal.fault == ChangeFault::NotWhole);
        QCOMPARE(edit.textCells, std::size_t(1));
        const QStringList notices = Notices(edit, BuiltInLabels());
        QCOMPARE(notices.size(), 3);
        QCOMPARE(notices[0], QStringLiteral("Машина «car2», параметр № 1 «Вес»: значение «abc» не число, оно оставлено как было."));
        QVERIFY(notices[1].startsWith(QStringLiteral("Машина «car1», параметр № 70 «Передний привод (0-нет, 1-есть)»: результат 3,3")));
        QCOMPARE(notices[2], QStringLiteral("Ячейки текстовых параметров оставлены как были: 1."));
    }

    void manyCellsKeptAreToldUpToALimitThenCounted()
    {
        std::vector<SelectedCell> cells;
        for (std::size_t car = 0; car < 30; ++car)
            cells.push_back(Cell(car, Weight, "abc"));
        const TableEdit edit = ChangeSelected(cells, *ReadNumberOperation(NumberChange::Add, "1"));
        QCOMPARE(edit.kept.size(), std::size_t(30));
        const QStringList notices = Notices(edit, BuiltInLabels(), 20);
        QCOMPARE(notices.size(), 21);
        QVERIFY(notices[19].startsWith(QStringLiteral("Машина «car20»")));
        QCOMPARE(notices[20], QStringLiteral("Других ячеек, оставленных как были: 10."));
    }

    void setAndRevertCoverEverySelectedCell()
    {
        const std::vector<SelectedCell> cells = {Cell(0, Weight, "1500"), Cell(3, Glass, "glass.bmp")};
        QVERIFY(SameTexts(SetSelected(cells, "7").texts, {{Key(0, Weight), std::string("7")}, {Key(3, Glass), std::string("7")}}));
        QVERIFY(SameTexts(RevertSelected(cells).texts, {{Key(0, Weight), std::nullopt}, {Key(3, Glass), std::nullopt}}));
        QVERIFY(SetSelected(cells, "7").name != RevertSelected(cells).name);
    }

    void pasteOfACalcBlockGivesItsFieldsAsTyped()
    {
        const std::vector<GridCell> selection = {{1, FixedColumns + Weight}};
        const TableEdit edit = Paste("1200\t150,5\r\n1.5\tabc\r\n", selection, selection[0], FourCars());
        QVERIFY(!edit.refusedPaste);
        QVERIFY(SameTexts(edit.texts, {{Key(1, 0), std::string("1200")},
                                       {Key(1, 1), std::string("150,5")},
                                       {Key(2, 0), std::string("1.5")},
                                       {Key(2, 1), std::string("abc")}}));
    }

    void pasteOfOneValueFillsTheSelection()
    {
        const std::vector<GridCell> selection = {{0, FixedColumns + Weight}, {1, FixedColumns + Weight}, {2, FixedColumns + Weight}};
        const TableEdit edit = Paste("900\n", selection, selection[0], FourCars());
        QCOMPARE(edit.texts.size(), std::size_t(3));
        QVERIFY(edit.texts[2] == (CarsDocument::FieldTexts::value_type{Key(2, Weight), std::string("900")}));
    }

    void aPasteThatDoesNotFitIsRefusedWholeWithASentence()
    {
        const std::vector<GridCell> below = {{3, FixedColumns}};
        const TableEdit past = Paste("1\n2\n", below, below[0], FourCars());
        QVERIFY(past.texts.empty());
        QVERIFY(past.refusedPaste && past.refusedPaste->fault == PasteFault::BeyondLastRow);
        QVERIFY(Notices(past, BuiltInLabels()).at(0).startsWith(QStringLiteral("Вставка не помещается в таблицу")));

        const std::vector<GridCell> name = {{0, 1}};
        const TableEdit fixed = Paste("x\n", name, name[0], FourCars());
        QVERIFY(fixed.texts.empty());
        QVERIFY(fixed.refusedPaste && fixed.refusedPaste->columnLabel == "Имя");
        QVERIFY(Notices(fixed, BuiltInLabels()).at(0).contains(QStringLiteral("«Имя»")));
    }

    void aCellTheTableHasNoFieldForIsLeftOut()
    {
        PasteTable table = FourCars();
        table.keyAt = [](GridCell cell) -> std::optional<FieldKey> {
            if (cell.row == 1)
                return std::nullopt;
            return Key(static_cast<std::size_t>(cell.row), cell.column - FixedColumns);
        };
        const std::vector<GridCell> selection = {{0, FixedColumns}};
        const TableEdit edit = Paste("1\n2\n3\n", selection, selection[0], table);
        QVERIFY(SameTexts(edit.texts, {{Key(0, 0), std::string("1")}, {Key(2, 0), std::string("3")}}));
    }

    // The edit as the window makes it: one step of the document, undone at
    // once, and what Save writes.
    void aPasteIsOneStepOfTheDocumentAndSaveWritesIt()
    {
        testing::DocumentFixture f({testing::MakeCar("A", 1, 4381, 1), testing::MakeCar("B", 1, 4381, 2),
                                    testing::MakeCar("C", 1, 4381, 3)});
        PasteTable table = FourCars();
        table.shape.rows = 3;
        const std::vector<GridCell> selection = {{1, FixedColumns}};
        TableEdit edit = Paste("1200\t150,5\r\n1300\t160\r\n", selection, selection[0], table);
        f.session.EditFields(edit.name, std::move(edit.texts));
        QCOMPARE(f.session.ChangedFieldCount(), std::size_t(4));
        QCOMPARE(f.session.ChangedCarCount(), std::size_t(2));
        QCOMPARE(f.UndoText(), QStringLiteral("Вставка"));
        f.session.Undo();
        QCOMPARE(f.session.ChangedFieldCount(), std::size_t(0));
        f.session.Redo();
        QCOMPARE(f.session.ChangedFieldCount(), std::size_t(4));
        QVERIFY(f.session.Save().ok());
        QVERIFY(f.session.SelectCar(2).ok());
        QCOMPARE(f.session.StoredText(0), std::string("1300"));
        QCOMPARE(f.session.StoredText(1), std::string("160"));
        QVERIFY(f.session.SelectCar(1).ok());
        QCOMPARE(f.session.StoredText(1), std::string("150,5"));
    }

    void copyWritesTheSelectionWithTheDecimalCommaAndTheHeaderOfWholeColumns()
    {
        const std::vector<SelectedCell> cells = {Cell(0, Weight, "1.5"), Cell(0, Glass, std::string("a\tb\0\0", 5)),
                                                 Cell(1, Weight, "1600"), Cell(1, Glass, "")};
        QCOMPARE(Copy(cells), QStringLiteral("1,5\t\"a\tb\"\n1600\t\n"));
        QCOMPARE(Copy(cells, FourCars().columnLabels, "\r\n"),
                 QStringLiteral("Вес\tСтекло1 (файл текстуры)\r\n1,5\t\"a\tb\"\r\n1600\t\r\n"));
    }
};

QTEST_GUILESS_MAIN(TableEditsTest)
#include "table_edits_test.moc"
