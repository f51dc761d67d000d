// SPDX-License-Identifier: GPL-3.0-or-later
// The session's rules without a window: what each operation leaves loaded, and
// that nothing of one car, characteristic or file survives into another.
#include "tests/ui/document_fixture.h"

#include "core/record/characteristic_record.h"
#include "core/text/cp1251.h"
#include "tests/support/database_builder.h"
#include "tests/support/temp_dir.h"

#include <QTest>

#include <algorithm>
#include <cstring>

using namespace tavo;
using namespace tavo::testing;
using Choice = CharacteristicChoice;

namespace {

using Fixture = DocumentFixture;

} // namespace

class CarsDocumentTest : public QObject {
    Q_OBJECT

private slots:
    void openingSelectsTheFirstCarAndAFailedOpeningKeepsEverything()
    {
        Fixture f;
        const std::vector<CarSpec> cars{MakeCar("A", 2, 4421, 1), MakeCar("B", 1, 4381, 2)};
        const auto path = f.Write("vehicles.bin", cars);
        QVERIFY(f.session.Open(path).ok());
        QCOMPARE(f.session.currentCar(), 0);
        QVERIFY(f.session.choice() == Choice::First);
        QVERIFY(f.session.values() == ValuesOf(cars[0].blocks[0]));
        QCOMPARE(f.session.labels()[0], std::string("Вес"));
        QVERIFY(f.session.OffersSecondCharacteristic() && !f.session.OffersAddingSecond());
        QVERIFY(f.session.Choose(Choice::Second).ok());
        QVERIFY(f.session.values() == ValuesOf(cars[0].blocks[1]));
        QCOMPARE(f.session.shown()->firstBlockSize, 4421);

        Bytes damaged = BuildDatabase({MakeCar("X", 1), MakeCar("Y", 1)});
        damaged.resize(damaged.size() - 100);
        WriteFileBytes(f.dir / "damaged.bin", damaged);
        const Status refused = f.session.Open(f.dir / "damaged.bin");
        QVERIFY(!refused.ok());
        QVERIFY(refused.error().problem == Problem::EntryPastEndOfFile);
        QCOMPARE(*f.session.databasePath(), path);
        QCOMPARE(f.session.carCount(), 2);
        QVERIFY(f.session.choice() == Choice::Second);
        QVERIFY(f.session.values() == ValuesOf(cars[0].blocks[1]));
    }

    // The ValueTable is the current car's or empty: a car that cannot be shown
    // leaves nothing of the one before, and says why.
    void aCarWithoutValuesLeavesNothingOfTheCarBefore()
    {
        Fixture f;
        const auto path =
            f.Write("vehicles.bin", {MakeCar("TWO", 2, 4421, 1), MakeCar("ODD", 0, 4381, 2), MakeCar("SHORT", 1, 900, 3)});
        QVERIFY(f.session.Open(path).ok());
        QVERIFY(f.session.Choose(Choice::Second).ok());

        QVERIFY(f.session.SelectCar(1).ok());  // a type the game does not use is no failure
        QVERIFY(!f.session.HasValues());
        QVERIFY(f.session.values() == ValueTable{});
        QVERIFY(f.session.choice() == Choice::First);
        QVERIFY(!f.session.OffersSecondCharacteristic() && !f.session.OffersAddingSecond());
        QVERIFY(f.session.WhyNoValues()->problem == Problem::UnsupportedCarType);
        QCOMPARE(f.session.WhyNoValues()->value, std::string("0"));
        QVERIFY(!f.session.CanExchange().ok());
        QVERIFY(!f.session.Save().ok());
        QVERIFY(!f.session.IsModified());

        const Status failed = f.session.SelectCar(2);
        QVERIFY(!failed.ok());
        QVERIFY(failed.error().problem == Problem::BlockShorterThanRecord);
        QVERIFY(!f.session.HasValues());
        QVERIFY(f.session.OffersAddingSecond());  // the type byte could still be read
        QVERIFY(f.session.CanExchange().ok());    // export and import check the block themselves
        QVERIFY(f.session.WhyNoValues()->problem == Problem::BlockShorterThanRecord);
    }

    void saveChecksAndWritesOnlyTheChangedValues()
    {
        Fixture f;
        const std::vector<CarSpec> cars{MakeCar("A", 1, 4381, 5)};
        const auto path = f.Write("vehicles.bin", cars);
        QVERIFY(f.session.Open(path).ok());
        f.session.EditValue(3, "1.5");
        f.session.EditValue(60, "abc");
        f.session.EditValue(72, "256");
        const Result<ui::SaveResult> refused = f.session.Save();
        QVERIFY(refused.ok());
        QVERIFY(!refused->written);
        QCOMPARE(refused->refused.size(), std::size_t{2});  // every refused value, in index order
        QCOMPARE(refused->refused[0].key.index, 60);
        QCOMPARE(refused->refused[1].key.index, 72);
        QVERIFY(f.session.Refused(60) && f.session.Refused(72) && !f.session.Refused(3));
        QCOMPARE(f.session.values()[3], std::string("1,5"));  // the points stay replaced
        QVERIFY(ReadFileBytes(path) == BuildDatabase(cars));

        f.session.EditValue(60, ValuesOf(cars[0].blocks[0])[60]);
        f.session.EditValue(72, ValuesOf(cars[0].blocks[0])[72]);
        QVERIFY(!f.session.Refused(60));  // an edit of the row takes its mark away
        const Result<ui::SaveResult> saved = f.session.Save();
        QVERIFY(saved.ok() && saved->written && saved->refused.empty());
        Bytes expected = BuildDatabase(cars);
        PutFloat(expected, BodyOffsetOf(cars, 0) + 40 + Parameter(3).offset, 1.5f);
        QVERIFY(ReadFileBytes(path) == expected);
        QCOMPARE(f.session.values()[3], std::string("1,5"));
        QVERIFY(!f.session.IsModified());
    }

    void importAndTheSecondCharacteristicLoadTheSameCarAgain()
    {
        Fixture f;
        std::vector<CarSpec> cars{MakeCar("A", 1, 4381, 1), MakeCar("B", 2, 4381, 2), MakeCar("C", 1, 4381, 3)};
        const auto path = f.Write("vehicles.bin", cars);
        QVERIFY(f.session.Open(path).ok());
        QVERIFY(f.session.SelectCar(1).ok());
        QVERIFY(f.session.Choose(Choice::Second).ok());
        const Bytes block = MakeBlock(5000, 9);
        WriteFileBytes(f.dir / "new.tavc", CharacteristicFileBytes(block));
        QVERIFY(f.session.Import(f.dir / "new.tavc").ok());
        QCOMPARE(f.session.currentCar(), 1);
        QVERIFY(f.session.choice() == Choice::Second);
        QVERIFY(f.session.values() == ValuesOf(block));
        QCOMPARE(f.session.carIndex().cars[2].bodyOffset,
                 static_cast<std::int64_t>(BodyOffsetOf(cars, 2)) + 5000 - 4381);

        QVERIFY(f.session.SelectCar(2).ok());
        QVERIFY(f.session.AddSecond().ok());
        QCOMPARE(f.session.currentCar(), 2);
        QVERIFY(f.session.choice() == Choice::First);
        QCOMPARE(f.session.shown()->carType, std::uint8_t{2});
        QVERIFY(f.session.OffersSecondCharacteristic());
    }

    // A file that changed under the index is never written at its offsets; read
    // again, a file that no longer scans closes the database rather than keep
    // an index that does not fit it.
    void aFileChangedUnderTheIndexIsRefusedAndReadAgain()
    {
        Fixture f;
        const auto path = f.Write("vehicles.bin", {MakeCar("A", 1, 4381, 1), MakeCar("B", 1, 4381, 2)});
        QVERIFY(f.session.Open(path).ok());
        QVERIFY(f.session.SelectCar(1).ok());
        Bytes grown = ReadFileBytes(path);
        PutInt32(grown, 4, 3);  // three cars announced, two there: the next scan refuses it
        WriteFileBytes(path, grown);
        const Status added = f.session.AddSecond();
        QVERIFY(!added.ok());
        QVERIFY(added.error().problem == Problem::IndexChanged);
        QVERIFY(added.error().kind == ErrorKind::Changed);
        QVERIFY(ReadFileBytes(path) == grown);
        QVERIFY(!f.session.Reread().ok());
        QVERIFY(!f.session.databasePath().has_value());
        QCOMPARE(f.session.carCount(), 0);
        QVERIFY(!f.session.HasValues());
    }

    // The records of CARINDEX.DEF are read once and matched against every index
    // by the same rule, so each car shows its own make name in any database.
    void makeNamesAreMatchedAgainstEveryIndex()
    {
        Fixture f;
        QVERIFY(f.session.Open(f.Write("a.bin", {MakeCar("milk00", 1), MakeCar("taxi00", 1)})).ok());
        WriteFileBytes(f.dir / "carindex.def",
                       CarIndexDefBytes({{"taxi00", Utf8ToCp1251("Такси")}, {"milk00", Utf8ToCp1251("Молоко")},
                                    {"police00", Utf8ToCp1251("Полиция")}}));
        QVERIFY(f.session.LoadMakeNames(f.dir / "carindex.def").ok());
        QVERIFY(f.session.ListTexts(true) == (std::vector<std::string>{"Молоко", "Такси"}));
        std::filesystem::remove(f.dir / "carindex.def");  // read once: not needed again

        QVERIFY(f.session.Open(f.Write("b.bin", {MakeCar("police00", 1), MakeCar("taxi00", 1), MakeCar("x", 1)})).ok());
        QVERIFY(f.session.ListTexts(true) == (std::vector<std::string>{"Полиция", "Такси", "x"}));
        QVERIFY(f.session.ListTexts(false) == (std::vector<std::string>{"police00", "taxi00", "x"}));

        // Every record counts, whatever the number of cars: police00 is named by the third.
        QVERIFY(f.session.Open(f.Write("c.bin", {MakeCar("police00", 1)})).ok());
        QVERIFY(f.session.ListTexts(true) == (std::vector<std::string>{"Полиция"}));
    }
};

QTEST_GUILESS_MAIN(CarsDocumentTest)
#include "cars_document_test.moc"
