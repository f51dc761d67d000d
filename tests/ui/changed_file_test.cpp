// SPDX-License-Identifier: GPL-3.0-or-later
// The open file changed by another program, on the document alone: nothing is
// written at offsets or over bytes the document did not read, the change is
// noticed and named, and both ways out (read again, write only my changes)
// keep what the other program wrote.
#include "tests/ui/document_fixture.h"

#include "core/record/characteristic_record.h"
#include "core/text/cp1251.h"
#include "tests/support/database_builder.h"
#include "tests/support/temp_dir.h"

#include <QTest>

using namespace tavo;
using namespace tavo::testing;
using Choice = CharacteristicChoice;

namespace {

struct Fixture : DocumentFixture {
    Fixture()
        : DocumentFixture({MakeCar("roadster", 1, 4381, 1), MakeCar("taxi", 2, 4381, 2), MakeCar("city_sedan", 1, 4381, 3),
                           MakeCar(Utf8ToCp1251("Волга"), 1, 4381, 4)},
                          "v.bin")
    {
    }
};

} // namespace

class ChangedFileTest : public QObject {
    Q_OBJECT

private slots:
    // The file replaced by a copy without its first car: city_sedan's values
    // must not land on Волга, which now lies where city_sedan lay.
    void aReplacedFileIsNeitherWrittenAtOldOffsetsNorLoadedFrom()
    {
        Fixture f;
        QVERIFY(f.session.SelectCar(2).ok());
        f.session.EditValue(0, "2222");
        std::vector<CarSpec> without(f.cars.begin() + 1, f.cars.end());
        f.Replace(without);
        const Bytes replaced = ReadFileBytes(f.path);

        const Result<ui::SaveResult> saved = f.session.Save();
        QVERIFY(!saved.ok());
        QVERIFY(saved.error().problem == Problem::IndexChanged);
        QVERIFY(ReadFileBytes(f.path) == replaced);
        QVERIFY(f.session.outsideChange().has_value());

        // Read again: the same car, now the second, with the edit kept as an edit.
        const Result<ui::RereadResult> reread = f.session.Reread();
        QVERIFY(reread.ok() && reread->carFound);
        QCOMPARE(reread->keptEdits, std::vector<int>{0});
        QCOMPARE(f.session.currentCar(), 1);
        QCOMPARE(f.session.values()[0], std::string("2222"));
        QVERIFY(f.session.IsModified());
        QVERIFY(!f.session.outsideChange().has_value());
        QVERIFY(f.session.Save().ok());
        Bytes expected = replaced;
        PutFloat(expected, f.Field(without, 1, 0), 2222.0f);
        QVERIFY(ReadFileBytes(f.path) == expected);
    }

    // Another program changed a value of the car on the page: Save does not
    // put back the old one; writing only my changes keeps the other program's.
    void aValueChangedByAnotherProgramIsKept()
    {
        Fixture f;
        f.session.EditValue(0, "1111");
        Bytes other = BuildDatabase(f.cars);
        PutFloat(other, f.Field(f.cars, 0, 1), 77.0f);
        WriteFileBytes(f.path, other);
        f.session.NoticeOutsideChange();
        QVERIFY(f.session.outsideChange()->problem == Problem::CharacteristicChanged);

        const Result<ui::SaveResult> saved = f.session.Save();
        QVERIFY(!saved.ok());
        QVERIFY(saved.error().problem == Problem::CharacteristicChanged);
        QVERIFY(ReadFileBytes(f.path) == other);
        QVERIFY(f.session.SaveIntoChangedFile().ok());
        PutFloat(other, f.Field(f.cars, 0, 0), 1111.0f);
        QVERIFY(ReadFileBytes(f.path) == other);
        QVERIFY(!f.session.outsideChange().has_value());  // the status line has nothing more to say of it
        QCOMPARE(f.session.values()[1], std::string("77"));  // the page shows the file as it is now
        QVERIFY(!f.session.IsModified());
    }

    // Edits of several cars: a record of another car changed underneath is
    // refused by Save, and both ways out keep every car's edits.
    void theEditsOfEveryCarSurviveAChangedFile_data()
    {
        QTest::addColumn<bool>("reread");
        QTest::newRow("read again") << true;
        QTest::newRow("write mine") << false;
    }
    void theEditsOfEveryCarSurviveAChangedFile()
    {
        QFETCH(bool, reread);
        Fixture f;
        f.session.EditValue(0, "1111");
        QVERIFY(f.session.SelectCar(2).ok());
        f.session.EditValue(3, "2222");
        QVERIFY(f.session.SelectCar(3).ok());
        Bytes other = BuildDatabase(f.cars);
        PutFloat(other, f.Field(f.cars, 0, 1), 77.0f);  // the first car's record, not its edited field
        WriteFileBytes(f.path, other);

        const Result<ui::SaveResult> saved = f.session.Save();
        QVERIFY(!saved.ok());
        QVERIFY(saved.error().problem == Problem::CharacteristicChanged);
        QVERIFY(ReadFileBytes(f.path) == other);
        QCOMPARE(f.session.ChangedCarCount(), std::size_t{2});

        if (reread) {
            const Result<ui::RereadResult> read = f.session.Reread();
            QVERIFY(read.ok());
            QCOMPARE(read->droppedElsewhere, std::size_t{0});
            QCOMPARE(f.session.ChangedFieldCount(), std::size_t{2});
            QVERIFY(f.session.Save().ok());
        } else {
            QVERIFY(f.session.SaveIntoChangedFile().ok());
        }
        PutFloat(other, f.Field(f.cars, 0, 0), 1111.0f);
        PutFloat(other, f.Field(f.cars, 2, 3), 2222.0f);
        QVERIFY(ReadFileBytes(f.path) == other);
        QVERIFY(!f.session.IsModified());
    }

    // Two windows on one file: the second one's Save keeps the first one's value.
    void twoDocumentsOnOneFileKeepEachOthersValues()
    {
        Fixture f;
        ui::CarsDocument second(DefaultFileSystem(), f.dir.path());
        QVERIFY(second.Open(f.path).ok());
        f.session.EditValue(0, "1111");
        QVERIFY(f.session.Save().ok());
        second.EditValue(4, "5555");
        const Result<ui::SaveResult> refused = second.Save();
        QVERIFY(!refused.ok() && refused.error().kind == ErrorKind::Changed);
        QVERIFY(second.SaveIntoChangedFile().ok());
        Bytes expected = BuildDatabase(f.cars);
        PutFloat(expected, f.Field(f.cars, 0, 0), 1111.0f);
        PutFloat(expected, f.Field(f.cars, 0, 4), 5555.0f);
        QVERIFY(ReadFileBytes(f.path) == expected);
    }

    // A change of another car moves nothing: Save writes the changed field
    // into the file as it is, the other car's change included.
    void aChangeElsewhereIsNamedAndKept()
    {
        Fixture f;
        Bytes other = BuildDatabase(f.cars);
        PutFloat(other, f.Field(f.cars, 3, 2), 3.5f);
        WriteFileBytes(f.path, other);
        f.session.NoticeOutsideChange();
        QVERIFY(f.session.outsideChange()->problem == Problem::FileChangedElsewhere);
        f.session.EditValue(0, "1234");
        QVERIFY(f.session.Save().ok());
        PutFloat(other, f.Field(f.cars, 0, 0), 1234.0f);
        QVERIFY(ReadFileBytes(f.path) == other);
    }

    // The fields edited here that another program changed too, with their
    // three values; a field changed on one side only, or to the same value on
    // both, is none. Reading again keeps the edits not given way to the file.
    void theFieldsChangedOnBothSidesAreNamed()
    {
        Fixture f;
        QVERIFY(f.session.SelectCar(2).ok());
        const std::string read = f.session.values()[9];
        f.session.EditValue(9, "2300");  // also changed by the other program
        f.session.EditValue(10, "4900");  // also changed, and taken from the file below
        f.session.EditValue(4, "7");      // only here
        f.session.EditValue(6, "55");     // the same value on both sides
        Bytes other = BuildDatabase(f.cars);
        PutFloat(other, f.Field(f.cars, 2, 9), 2250.0f);
        PutFloat(other, f.Field(f.cars, 2, 10), 4800.0f);
        PutFloat(other, f.Field(f.cars, 2, 6), 55.0f);
        PutFloat(other, f.Field(f.cars, 2, 11), 3.5f);  // only there
        f.Replace(f.cars);
        WriteFileBytes(f.path, other);

        const std::vector<ui::FieldConflict> conflicts = f.session.EditsChangedInFile();
        QCOMPARE(conflicts.size(), std::size_t{2});
        QCOMPARE(conflicts[0].key, f.session.KeyOf(9));
        QCOMPARE(conflicts[0].read, read);
        QCOMPARE(conflicts[0].inFile, std::string("2250"));
        QCOMPARE(conflicts[0].typed, std::string("2300"));
        QCOMPARE(conflicts[1].key, f.session.KeyOf(10));

        const Result<ui::RereadResult> reread = f.session.Reread({f.session.KeyOf(10)});
        QVERIFY(reread.ok() && reread->carFound);
        QCOMPARE(reread->keptEdits, (std::vector<int>{4, 9}));
        QCOMPARE(f.session.values()[9], std::string("2300"));
        QCOMPARE(f.session.values()[10], std::string("4800"));
        QCOMPARE(f.session.values()[11], std::string("3,5"));
        QCOMPARE(f.session.values()[6], std::string("55"));
    }

    // Writing my changes needs the car at its place under its name.
    void myChangesAreNotWrittenWhereTheCarIsNoLonger()
    {
        Fixture f;
        QVERIFY(f.session.SelectCar(2).ok());
        f.session.EditValue(0, "2222");
        f.Replace({f.cars[0], f.cars[1], f.cars[3]});
        const Bytes replaced = ReadFileBytes(f.path);
        const Result<ui::SaveResult> refused = f.session.SaveIntoChangedFile();
        QVERIFY(!refused.ok());
        QVERIFY(refused.error().problem == Problem::CarMoved);
        QVERIFY(ReadFileBytes(f.path) == replaced);
        // Read again, the car is gone: its edits are said to be dropped.
        const Result<ui::RereadResult> reread = f.session.Reread();
        QVERIFY(reread.ok() && !reread->carFound);
        QCOMPARE(reread->droppedEdits, std::vector<int>{0});
        QVERIFY(!f.session.IsModified());
    }

    // A load on a file changed under the index says so, rather than that a car
    // has type 0 or that the file lacks bytes.
    void aLoadAfterAChangeNamesTheChange_data()
    {
        QTest::addColumn<bool>("truncated");
        QTest::newRow("a second characteristic added in front") << false;
        QTest::newRow("the file cut") << true;
    }
    void aLoadAfterAChangeNamesTheChange()
    {
        QFETCH(bool, truncated);
        Fixture f;
        if (truncated) {
            Bytes cut = BuildDatabase(f.cars);
            cut.resize(cut.size() - 3000);
            WriteFileBytes(f.path, cut);
        } else {
            std::vector<CarSpec> grown = f.cars;
            grown[0] = MakeCar("roadster", 2, 4381, 1);
            f.Replace(grown);
        }
        const Status loaded = f.session.SelectCar(3);
        QVERIFY(!loaded.ok());
        QVERIFY(loaded.error().problem == Problem::IndexChanged);
        QVERIFY(f.session.WhyNoValues()->problem == Problem::IndexChanged);
        QVERIFY(!f.session.HasValues());
    }
};

QTEST_GUILESS_MAIN(ChangedFileTest)
#include "changed_file_test.moc"
