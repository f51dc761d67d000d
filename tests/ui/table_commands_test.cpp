// SPDX-License-Identifier: GPL-3.0-or-later
// The window's commands on the table of all cars: the export confirmed in the
// status line, the import as one step with its question and its refusals.
#include "tests/ui/editor_fixture.h"
#include "tests/ui/table_file_cars.h"

#include "ui/common/design_widgets.h"
#include "ui/document/cars_table_file.h"

#include "core/record/parameter_table.h"

#include <QTest>
#include <QUndoStack>

using namespace tavo;
using namespace tavo::testing;

namespace {

// The table a spreadsheet leaves of the file's dump: that of cars of the same
// names with other values, written as the window writes it.
std::filesystem::path TableOf(EditorFixture& f, const std::vector<CarSpec>& cars, const std::string& name)
{
    ui::CarsDocument other(DefaultFileSystem(), f.programDirectory());
    [&] { QVERIFY(other.Open(f.WriteDatabase(name + ".bin", cars)).ok()); }();
    const auto table = f.dir / name;
    [&] { QVERIFY(ui::ExportCarsTable(other, table, ui::TableFormatOf(table)).ok()); }();
    return table;
}

QString Note(const EditorFixture& f)
{
    return f.Find<ui::StatusLine>(QStringLiteral("Label3"))->note();
}

} // namespace

class TableCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void theExportIsTheDumpAndItsImportOneStep()
    {
        EditorFixture f;
        const auto database = f.WriteDatabase("vehicles.bin", TableFileCars());
        f.Open(database);
        const Bytes stored = ReadFileBytes(database);
        f.Answer(f.dir / "cars.xlsx");
        f.Trigger("exportTable");
        QCOMPARE(f.interaction.saveDialogs.back().title, QStringLiteral("Экспорт всех машин в таблицу"));
        QVERIFY(std::filesystem::exists(f.dir / "cars.xlsx"));
        QVERIFY2(Note(f).contains(QStringLiteral("все машины выгружены в таблицу «cars.xlsx»")), qPrintable(Note(f)));

        std::vector<CarSpec> edited = TableFileCars();
        PutFloat(edited[0].blocks[0], Parameter(0).offset, 1500.0f);
        PutFloat(edited[1].blocks[1], Parameter(3).offset, 4100.0f);
        f.Answer(TableOf(f, edited, "edited.xlsx"));
        f.Trigger("importTable");
        QVERIFY(f.interaction.errors.empty());
        QCOMPARE(f.session->undoStack().count(), 1);
        QCOMPARE(f.session->undoStack().undoText(), QStringLiteral("импорт таблицы «edited.xlsx»"));
        QCOMPARE(f.session->ChangedFieldCount(), std::size_t{2});
        QCOMPARE(f.session->ChangedCarCount(), std::size_t{2});
        QVERIFY(f.window->isWindowModified());
        QVERIFY2(Note(f).contains(QStringLiteral("из таблицы «edited.xlsx» взято значений: 2")), qPrintable(Note(f)));
        QVERIFY(ReadFileBytes(database) == stored);
    }

    void aCsvTextASpreadsheetRewroteIsTakenOnlyWhenTheUserSaysSo()
    {
        EditorFixture f;
        std::vector<CarSpec> cars = TableFileCars();
        PutText(cars[2].blocks[0], 75, "007");
        f.Open(f.WriteDatabase("vehicles.bin", cars));
        std::vector<CarSpec> rewritten = cars;
        PutText(rewritten[2].blocks[0], 75, "7");
        const auto table = TableOf(f, rewritten, "cars.csv");

        f.interaction.confirmAnswers = {false};
        f.Answer(table);
        f.Trigger("importTable");
        QCOMPARE(f.interaction.confirmQuestions.size(), std::size_t{1});
        QVERIFY2(f.interaction.confirmQuestions.back().contains(QStringLiteral("«7» вместо «007»")),
                 qPrintable(f.interaction.confirmQuestions.back()));
        QCOMPARE(f.interaction.errors.size(), std::size_t{1});  // «Нет»: the refusal is said
        QCOMPARE(f.session->undoStack().count(), 0);

        f.interaction.confirmAnswers = {true};
        f.Answer(table);
        f.Trigger("importTable");
        QCOMPARE(f.interaction.errors.size(), std::size_t{1});
        QCOMPARE(f.session->undoStack().count(), 1);
        QCOMPARE(f.session->ChangedFieldsOfCar(2), std::size_t{1});
        f.session->Undo();
        QVERIFY(!f.session->IsModified());
    }

    void aRefusedTableIsSaidAndChangesNothing()
    {
        EditorFixture f;
        f.Open(f.WriteDatabase("vehicles.bin", TableFileCars()));
        std::vector<CarSpec> other = TableFileCars();
        other[2].name = "BUS";
        PutFloat(other[0].blocks[0], Parameter(0).offset, 1500.0f);
        f.Answer(TableOf(f, other, "other.csv"));
        f.Trigger("importTable");
        QVERIFY(f.interaction.confirmQuestions.empty());
        QCOMPARE(f.interaction.errors.size(), std::size_t{1});
        const QString& said = f.interaction.errors.front();
        QVERIFY2(said.startsWith(QStringLiteral("Таблица «other.csv» не загружена: отказов 1 — ничего не изменено.")),
                 qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("строка 5, столбец 2 (B)")), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("называется «TRUCK»")), qPrintable(said));
        QCOMPARE(f.session->undoStack().count(), 0);
        QVERIFY(!f.session->IsModified());
    }
};

QTEST_MAIN(TableCommandsTest)
#include "table_commands_test.moc"
