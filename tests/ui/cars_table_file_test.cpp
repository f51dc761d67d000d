// SPDX-License-Identifier: GPL-3.0-or-later
// The table of all cars in the document: exported as the file stores it, read
// back as no change, a changed table one step over exactly its fields, and a
// refused table nothing but its reasons; as a workbook and as CSV.
#include "tests/ui/document_fixture.h"
#include "tests/ui/table_file_cars.h"

#include "ui/document/cars_table_file.h"

#include "core/record/parameter_table.h"
#include "tests/support/database_builder.h"

#include <QTest>

#include <algorithm>
#include <set>

using namespace tavo;
using namespace tavo::testing;
using ui::CarsTableImport;
using ui::TableFormat;
using Choice = CharacteristicChoice;

Q_DECLARE_METATYPE(tavo::ui::TableFormat)

namespace {

std::string Extension(TableFormat format)
{
    return format == TableFormat::Csv ? ".csv" : ".xlsx";
}

// The table of a database written from cars of the same names with other
// values: what a user makes of an exported table in a spreadsheet.
std::filesystem::path TableOf(const DocumentFixture& f, const std::vector<CarSpec>& cars, TableFormat format,
                              const std::string& name = "edited")
{
    DocumentFixture other;
    const auto path = f.Write(name + ".bin", cars);
    [&] { QVERIFY(other.session.Open(path).ok()); }();
    const auto table = f.dir / (name + Extension(format));
    const Result<std::size_t> exported = ui::ExportCarsTable(other.session, table, format);
    [&] { QVERIFY2(exported.ok(), exported.ok() ? "" : exported.error().value.c_str()); }();
    return table;
}

void AddFormats()
{
    QTest::addColumn<TableFormat>("format");
    QTest::newRow("workbook") << TableFormat::Workbook;
    QTest::newRow("csv") << TableFormat::Csv;
}

} // namespace

class CarsTableTest : public QObject {
    Q_OBJECT

private slots:
    void anExportedTableReadsBackAsNoStep_data() { AddFormats(); }
    void anExportedTableReadsBackAsNoStep()
    {
        QFETCH(TableFormat, format);
        DocumentFixture f(TableFileCars());
        // An edit not saved is not part of the table, and the table does not undo it.
        f.session.EditValue(0, "1234,5");
        const auto table = f.dir / ("cars" + Extension(format));
        QVERIFY(ui::ExportCarsTable(f.session, table, format).ok());
        QCOMPARE(ui::TableFormatOf(table), format);

        const Result<CarsTableImport> read = ui::ReadCarsTable(f.session, table, false);
        QVERIFY(read.ok());
        QVERIFY(read->refusals.empty());
        QVERIFY(read->texts.empty());
        f.session.EditFields(QStringLiteral("импорт"), read->texts);
        QCOMPARE(f.session.undoStack().count(), 1);
        QCOMPARE(f.session.ChangedFieldCount(), std::size_t{1});
        QCOMPARE(f.session.Text(0), std::string("1234,5"));
    }

    void aChangedTableIsOneStepOverExactlyItsFields_data() { AddFormats(); }
    void aChangedTableIsOneStepOverExactlyItsFields()
    {
        QFETCH(TableFormat, format);
        DocumentFixture f(TableFileCars());
        const Bytes before = ReadFileBytes(f.path);
        std::vector<CarSpec> edited = TableFileCars();
        PutFloat(edited[0].blocks[0], Parameter(0).offset, 1234.5f);
        PutFloat(edited[1].blocks[1], Parameter(5).offset, 0.25f);
        PutText(edited[2].blocks[0], 80, "new.bmp");
        const Result<CarsTableImport> read = ui::ReadCarsTable(f.session, TableOf(f, edited, format), false);
        QVERIFY(read.ok());
        QVERIFY(read->refusals.empty());
        const std::vector<FieldKey> expected{{0, Choice::First, 0}, {1, Choice::Second, 5}, {2, Choice::First, 80}};
        std::vector<FieldKey> keys;
        for (const auto& [key, text] : read->texts)
            keys.push_back(key);
        QVERIFY(keys == expected);
        QCOMPARE(*read->texts[2].second, std::string("new.bmp"));
        QCOMPARE(read->cars, std::size_t{3});

        f.session.EditFields(QStringLiteral("импорт таблицы"), read->texts);
        QCOMPARE(f.session.undoStack().count(), 1);
        QCOMPARE(f.session.ChangedFieldCount(), std::size_t{3});
        QCOMPARE(f.session.ChangedCarCount(), std::size_t{3});
        for (int car = 0; car < 3; ++car)
            QCOMPARE(f.session.ChangedFieldsOfCar(car), std::size_t{1});
        QCOMPARE(f.session.Text(0), std::string("1234,5"));
        QVERIFY(ReadFileBytes(f.path) == before);  // only Save writes

        f.session.Undo();
        QVERIFY(!f.session.IsModified());
        QCOMPARE(f.session.ChangedFieldCount(), std::size_t{0});
        QVERIFY(f.session.values() == ValuesOf(TableFileCars()[f.session.currentCar()].blocks[0]));
    }

    void aTableOfAnotherFileIsRefusedAndChangesNothing_data() { AddFormats(); }
    void aTableOfAnotherFileIsRefusedAndChangesNothing()
    {
        QFETCH(TableFormat, format);
        DocumentFixture f(TableFileCars());
        std::vector<CarSpec> other = TableFileCars();
        other[1].name = "WAGON";
        PutFloat(other[0].blocks[0], Parameter(0).offset, 999.0f);
        const Result<CarsTableImport> read = ui::ReadCarsTable(f.session, TableOf(f, other, format, "other"), false);
        QVERIFY(read.ok());
        QVERIFY(!read->refusals.empty());
        QVERIFY(!read->onlySpreadsheetRewrites);
        QVERIFY(read->texts.empty());
        const QString said =
            ui::TableRefusalText(*read, read->refusals.front(), f.session.carIndex(), f.session.labels());
        QVERIFY2(said.contains(QStringLiteral("называется «COUPE»")), qPrintable(said));
        QVERIFY2(said.contains(format == TableFormat::Csv ? QStringLiteral("строка 3, столбец 2 (B)")
                                                          : QStringLiteral("ячейка B3")),
                 qPrintable(said));
        QCOMPARE(f.session.undoStack().count(), 0);
        QVERIFY(!f.session.IsModified());
    }

    void aValueTheTableRefusesIsNamedByItsCellAndCar()
    {
        DocumentFixture f(TableFileCars());
        std::vector<CarSpec> edited = TableFileCars();
        PutText(edited[2].blocks[0], 80, "changed.bmp");
        const auto table = TableOf(f, edited, TableFormat::Csv);
        // A seventeen-character text is more than the field holds.
        Bytes text = ReadFileBytes(table);
        const std::string from = "changed.bmp", to = "much-too-long.bmp";
        const auto at = std::search(text.begin(), text.end(), from.begin(), from.end());
        QVERIFY(at != text.end());
        const auto offset = at - text.begin();
        text.erase(at, at + static_cast<std::ptrdiff_t>(from.size()));
        text.insert(text.begin() + offset, to.begin(), to.end());
        WriteFileBytes(table, text);

        const Result<CarsTableImport> read = ui::ReadCarsTable(f.session, table, false);
        QVERIFY(read.ok());
        QCOMPARE(read->refusals.size(), std::size_t{1});
        const QString said =
            ui::TableRefusalText(*read, read->refusals.front(), f.session.carIndex(), f.session.labels());
        QVERIFY2(said.startsWith(QStringLiteral("строка 5, столбец 84 (CF): машина № 3 «TRUCK», характеристика 1, "
                                                "параметр № 81")),
                 qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("«much-too-long.bmp»")), qPrintable(said));
    }

    // The CSV guard: a text a spreadsheet rewrote is refused, and taken only when given as it is.
    void aCsvTextASpreadsheetRewroteIsTakenOnlyAsGiven()
    {
        std::vector<CarSpec> cars = TableFileCars();
        PutText(cars[1].blocks[0], 75, "007");
        DocumentFixture f(cars);
        std::vector<CarSpec> rewritten = cars;
        PutText(rewritten[1].blocks[0], 75, "7");
        const auto table = TableOf(f, rewritten, TableFormat::Csv);

        const Result<CarsTableImport> guarded = ui::ReadCarsTable(f.session, table, false);
        QVERIFY(guarded.ok());
        QCOMPARE(guarded->refusals.size(), std::size_t{1});
        QVERIFY(guarded->onlySpreadsheetRewrites);
        QVERIFY(guarded->texts.empty());
        const QString said =
            ui::TableRefusalText(*guarded, guarded->refusals.front(), f.session.carIndex(), f.session.labels());
        QVERIFY2(said.contains(QStringLiteral("«7» вместо «007»")), qPrintable(said));

        const Result<CarsTableImport> given = ui::ReadCarsTable(f.session, table, true);
        QVERIFY(given.ok());
        QVERIFY(given->refusals.empty());
        QCOMPARE(given->texts.size(), std::size_t{1});
        QVERIFY((given->texts.front().first == FieldKey{1, Choice::First, 75}));
        QCOMPARE(*given->texts.front().second, std::string("7"));
    }

    void theDatabaseItselfIsNoTable()
    {
        DocumentFixture f(TableFileCars());
        const Bytes before = ReadFileBytes(f.path);
        for (const TableFormat format : {TableFormat::Csv, TableFormat::Workbook})
            QVERIFY(!ui::ExportCarsTable(f.session, f.path, format).ok());
        QVERIFY(ReadFileBytes(f.path) == before);
    }
};

QTEST_MAIN(CarsTableTest)
#include "cars_table_file_test.moc"
