// SPDX-License-Identifier: GPL-3.0-or-later
// Export, import and the second characteristic, seen through the window and the files.
#include "tests/ui/editor_fixture.h"

#include <QFileInfo>
#include <QTest>

#include <fstream>

using namespace tavo;
using namespace tavo::testing;

namespace {

} // namespace

class ExchangeTest : public QObject {
    Q_OBJECT

private slots:
    void exportWritesTheShownCharacteristicAsStored()
    {
        EditorFixture f;
        const std::vector<CarSpec> cars{MakeCar("ONE", 1, 4381, 1), MakeCar("TWO", 2, 4500, 2)};
        const auto path = f.WriteDatabase("vehicles.bin", cars);
        f.Open(path);
        const Bytes database = ReadFileBytes(path);
        f.TypeInto(0, QStringLiteral("1"));  // not saved: not part of the export

        std::filesystem::create_directory(f.dir / "exports");
        const auto first = f.dir / "exports" / "first.tavc";
        f.Answer(first);
        f.Trigger("vbrx");
        const ui::FileDialogSpec& dialog = f.interaction.saveDialogs.at(0);
        // The car's name, in the folder of the open file.
        QCOMPARE(dialog.fileName, EditorFixture::Utf8Path(f.dir / "ONE.tavc"));
        QCOMPARE(dialog.title, QStringLiteral("Сохранить характеристику машины..."));
        QCOMPARE(dialog.filter, QStringLiteral("*.tavc|*.tavc"));
        QVERIFY(dialog.confirmOverwrite && !dialog.mustExist);
        QVERIFY(ReadFileBytes(first) == CharacteristicFileBytes(cars[0].blocks[0]));

        f.ClickRow(1);
        f.Click(f.option(2));
        const auto second = f.dir / "second.tavc";
        f.Answer(second);
        f.Trigger("vbrx");
        // The car's name again, in the folder chosen last; "(2)" for the second characteristic.
        QCOMPARE(f.interaction.saveDialogs.at(1).fileName, EditorFixture::Utf8Path(f.dir / "exports" / "TWO (2).tavc"));
        QVERIFY(ReadFileBytes(second) == CharacteristicFileBytes(cars[1].blocks[1]));

        f.Cancel();
        f.Trigger("vbrx");
        f.Answer(f.dir / "no-such-folder" / "x.tavc");
        f.Trigger("vbrx");
        QCOMPARE(f.interaction.errors.size(), std::size_t{1});
        QVERIFY(ReadFileBytes(path) == database);
        QCOMPARE(f.interaction.beeps, 0);
    }

    void theExportProposesTheCarsNameFitForAFile_data()
    {
        QTest::addColumn<QByteArray>("car");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("a plain name") << QByteArray("taxi_01") << QStringLiteral("taxi_01.tavc");
        QTest::newRow("characters no folder takes") << QByteArray("a/b\\c:d*e?f\"g<h>i|j")
                                                    << QStringLiteral("a_b_c_d_e_f_g_h_i_j.tavc");
        QTest::newRow("a dot at the end") << QByteArray("car.") << QStringLiteral("car.tavc");
        QTest::newRow("a device name") << QByteArray("con") << QStringLiteral("con_.tavc");
        QTest::newRow("a device name with a dot") << QByteArray("NUL.x") << QStringLiteral("NUL.x_.tavc");
        QTest::newRow("Cyrillic") << QByteArray("\xC2\xEE\xEB\xE3\xE0") << QStringLiteral("Волга.tavc");
        QTest::newRow("no name") << QByteArray() << QStringLiteral("характеристика.tavc");
    }
    void theExportProposesTheCarsNameFitForAFile()
    {
        QFETCH(QByteArray, car);
        QFETCH(QString, proposed);
        EditorFixture f;
        const auto path = f.WriteDatabase("vehicles.bin", {MakeCar(car.toStdString(), 1, 4381, 1)});
        f.Open(path);
        f.Cancel();
        f.Trigger("vbrx");
        QCOMPARE(QFileInfo(f.interaction.saveDialogs.at(0).fileName).fileName(), proposed);
    }

    // A write that succeeded says so in the status line, the backup it kept after it.
    void everyWriteIsConfirmedInTheStatusLine()
    {
        EditorFixture f;
        const auto path = f.WriteDatabase("vehicles.bin", {MakeCar("A", 1, 4381, 1), MakeCar("B", 1, 4381, 2)});
        f.Open(path);
        f.TypeInto(1, QStringLiteral("42"));
        f.Click(f.button("Command1"));
        QCOMPARE(f.statusNote(), QStringLiteral("машина 1 из 2 — изменения записаны в файл; прежний файл сохранён как "
                                                "«vehicles.bin.bak»"));
        f.Click(f.button("Command1"));
        QCOMPARE(f.statusNote(), QStringLiteral("машина 1 из 2 — в файле уже эти значения, записывать нечего"));
        // A value typed since, and its undo, leave the word about the last write behind.
        f.TypeInto(1, QStringLiteral("43"));
        QCOMPARE(f.statusNote(), QStringLiteral("машина 1 из 2 — изменено параметров: 1"));
        f.Click(f.button("Command1"));
        f.session->Undo();
        QVERIFY(!f.statusNote().contains(QStringLiteral("записаны")));
        f.session->Undo();
        f.Click(f.button("Command1"));

        f.Answer(f.dir / "a.tavc");
        f.Trigger("vbrx");
        QCOMPARE(f.statusNote(), QStringLiteral("машина 1 из 2 — характеристика сохранена в файл «a.tavc»"));

        f.ClickRow(1);
        QCOMPARE(f.statusNote(), QStringLiteral("машина 2 из 2"));  // the word was about the car before
        f.Answer(f.dir / "a.tavc");
        f.interaction.confirmAnswers.push_back(true);
        f.Trigger("zagru");
        QCOMPARE(f.statusNote(), QStringLiteral("машина 2 из 2 — характеристика загружена из файла «a.tavc»"));

        f.interaction.confirmAnswers.push_back(true);
        f.Click(f.button("AddXar"));
        QCOMPARE(f.statusNote(), QStringLiteral("машина 2 из 2 — машине добавлена вторая характеристика"));
        f.Answer(f.dir / "copy.bin");
        f.Trigger("saveAs");
        QCOMPARE(f.statusNote(), QStringLiteral("машина 2 из 2 — база машин сохранена как «copy.bin»"));
        QVERIFY(f.interaction.errors.empty() && f.interaction.warnings.empty());
    }

    void importReplacesTheShownCharacteristic_data()
    {
        // type is the number of characteristics TARGET has, characteristic the one that is shown
        // and replaced, counted from 1. There is no row for type 1 with characteristic 2, as such
        // a car has no second block.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("characteristic");
        QTest::newRow("one characteristic") << 1 << 1;
        QTest::newRow("two, the first") << 2 << 1;
        QTest::newRow("two, the second") << 2 << 2;
    }
    // Replaces one block of the middle car with a longer one and checks that the rest of the file,
    // the selected car, the chosen option and the scroll position all stay as they were.
    void importReplacesTheShownCharacteristic()
    {
        QFETCH(int, type);
        QFETCH(int, characteristic);
        EditorFixture f;
        // TARGET stands between two cars so that a write at the wrong place damages a neighbour
        // and shows in the comparison. The imported block is 5000 bytes against the 4421 given
        // here, so AFTER has to move in the file.
        std::vector<CarSpec> cars{MakeCar("BEFORE", 2, 4381, 1), MakeCar("TARGET", type, 4421, 2),
                                  MakeCar("AFTER", 1, 4381, 3)};
        const auto path = f.WriteDatabase("vehicles.bin", cars);
        f.Open(path);
        f.ClickRow(1);
        if (characteristic == 2)
            f.Click(f.option(2));
        // Away from the top, so that the later checks from value 10 on also prove that the import
        // keeps the scroll position.
        f.vscroll()->setValue(10);
        f.TypeInto(1, QStringLiteral("42"));  // dropped by the import

        const Bytes block = MakeBlock(5000, 77);
        const auto tavc = f.dir / "new.tavc";
        WriteFileBytes(tavc, CharacteristicFileBytes(block));
        f.Answer(tavc);
        f.interaction.saveAnswers.push_back(ui::SaveAnswer::Discard);  // the question now comes first
        f.interaction.confirmAnswers.push_back(true);  // «… Файл будет переписан.»
        f.Trigger("zagru");

        // Opening the database is recorded in the same list as the import's dialog, so the
        // import's is the last entry and not the first.
        const ui::FileDialogSpec& dialog = f.interaction.openDialogs.back();
        QCOMPARE(dialog.title, QStringLiteral("Загрузить файл характеристики машины"));
        QCOMPARE(dialog.filter, QStringLiteral("*.tavc|*.tavc"));
        QVERIFY(dialog.mustExist);
        QVERIFY(f.interaction.errors.empty());

        // Only this block changes in the expected database. For type 2 the comparison therefore
        // also covers the characteristic that was not shown, along with both neighbours.
        cars[1].blocks[static_cast<std::size_t>(characteristic - 1)] = block;
        QVERIFY(ReadFileBytes(path) == BuildDatabase(cars));
        QCOMPARE(f.currentRow(), 1);
        QCOMPARE(f.interaction.beeps, 1);
        QCOMPARE(f.option(2)->isChecked(), characteristic == 2);
        QCOMPARE(f.option(2)->isVisible(), type == 2);
        QCOMPARE(f.PageTexts(), ShownValuesOf(block).mid(10, ui::PageRows));

        // Every later car is found at its new place.
        f.ClickRow(2);
        // The page still starts at value 10: the scroll position survives the change of car as
        // well.
        QCOMPARE(f.PageTexts(), ShownValuesOf(cars[2].blocks[0]).mid(10, ui::PageRows));
    }

    // Export and import read the whole block themselves: for a block too short to
    // load they say what is wrong with it in the file, whatever the last load read.
    void exportAndImportOfABlockTooShortToLoadSayWhy_data()
    {
        // shortBlock is the number, from 1, of the block that is cut to 1000 bytes. With type 2
        // the other block stays loadable.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("shortBlock");
        QTest::newRow("one characteristic") << 1 << 1;
        QTest::newRow("two, the first short") << 2 << 1;
        QTest::newRow("two, the second short") << 2 << 2;
    }
    void exportAndImportOfABlockTooShortToLoadSayWhy()
    {
        QFETCH(int, type);
        QFETCH(int, shortBlock);
        EditorFixture f;
        CarSpec target = MakeCar("SHORT", type, 4381, 2);
        target.blocks[static_cast<std::size_t>(shortBlock - 1)] = MakeBlock(1000, 3);
        // The car before has the other type: the commands must go by the short car's own.
        const std::vector<CarSpec> cars{MakeCar("GOOD", type == 1 ? 2 : 1, 4381, 1), target};
        const auto path = f.WriteDatabase("vehicles.bin", cars);
        f.Open(path);
        f.ClickRow(1);
        if (shortBlock == 2)
            f.Click(f.option(2));
        // One error in all three cases. With shortBlock 1 the click on the row fails to load; with
        // shortBlock 2 the row loads and the click on option 2 fails.
        QCOMPARE(f.interaction.errors.size(), std::size_t{1});
        // Option2 leads to the second block only once the first was loaded.
        QCOMPARE(f.option(2)->isVisible(), shortBlock == 2);
        // AddXar goes by the type of the car, so it is offered for a car with one characteristic
        // even when that block could not be loaded.
        QCOMPARE(f.button("AddXar")->isVisible(), type == 1);
        const Bytes before = ReadFileBytes(path);

        const auto out = f.dir / "out.tavc";
        f.Answer(out);
        f.Trigger("vbrx");
        // The file name is still asked for, and the length is reported after that. The refused
        // export must not leave an empty file behind either.
        QCOMPARE(f.interaction.saveDialogs.size(), std::size_t{1});
        QCOMPARE(f.interaction.errors.size(), std::size_t{2});
        QVERIFY(f.interaction.errors.back().contains(QStringLiteral("(1000 байт) короче записи")));
        QVERIFY(!std::filesystem::exists(out));

        const auto tavc = f.dir / "new.tavc";
        // The file to import is a good one of 4500 bytes, so the error can only be about the 1000
        // bytes already in the database.
        WriteFileBytes(tavc, CharacteristicFileBytes(MakeBlock(4500, 8)));
        f.Answer(tavc);
        f.interaction.confirmAnswers.push_back(true);  // «… Файл будет переписан.»
        f.Trigger("zagru");
        QCOMPARE(f.interaction.openDialogs.size(), std::size_t{2});
        QCOMPARE(f.interaction.errors.size(), std::size_t{3});
        QVERIFY(f.interaction.errors.back().contains(QStringLiteral("(1000 байт) короче записи")));
        QVERIFY(ReadFileBytes(path) == before);
        QCOMPARE(f.currentRow(), 1);
        QCOMPARE(f.option(2)->isChecked(), shortBlock == 2);
        QCOMPARE(f.interaction.beeps, 0);
    }

    // Car 0 has a block too short to load, and rebuilding the list after the import selects it for
    // a moment. That passing selection must not add a second error for something the user did not
    // ask to see.
    void aCarPassedOnTheWayIsNotReportedByAnImport()
    {
        EditorFixture f;
        std::vector<CarSpec> cars{MakeCar("SHORT", 1, 1000, 1), MakeCar("TARGET", 1, 4381, 2)};
        const auto path = f.WriteDatabase("vehicles.bin", cars);
        f.Open(path);
        QCOMPARE(f.interaction.errors.size(), std::size_t{1});  // the car on the page cannot be loaded
        f.ClickRow(1);

        const Bytes block = MakeBlock(4400, 9);
        const auto tavc = f.dir / "new.tavc";
        WriteFileBytes(tavc, CharacteristicFileBytes(block));
        f.Answer(tavc);
        f.interaction.confirmAnswers.push_back(true);  // «… Файл будет переписан.»
        f.Trigger("zagru");  // the rebuilt list selects the short car 0 before car 1 again

        // Still only the error from opening the file.
        QCOMPARE(f.interaction.errors.size(), std::size_t{1});
        cars[1].blocks[0] = block;
        QVERIFY(ReadFileBytes(path) == BuildDatabase(cars));
        QCOMPARE(f.currentRow(), 1);
        QCOMPARE(f.PageTexts(), ShownValuesOf(block).mid(0, ui::PageRows));
        QCOMPARE(f.interaction.beeps, 1);
    }

    // Here the database is in order and the file to import is cut short. Nothing may change, not
    // even the pending edit.
    void aRefusedImportChangesNeitherTheFileNorTheWindow()
    {
        EditorFixture f;
        const std::vector<CarSpec> cars{MakeCar("A", 1, 4381, 1), MakeCar("B", 1, 4381, 2)};
        const auto path = f.WriteDatabase("vehicles.bin", cars);
        f.Open(path);
        f.ClickRow(1);
        f.TypeInto(2, QStringLiteral("42"));
        const Bytes before = ReadFileBytes(path);

        Bytes damaged = CharacteristicFileBytes(MakeBlock(4381, 5));
        // 3000 bytes is less than the 4381 of the block alone, so the content cannot be complete.
        damaged.resize(3000);
        const auto tavc = f.dir / "short.tavc";
        WriteFileBytes(tavc, damaged);
        f.Answer(tavc);
        f.interaction.saveAnswers.push_back(ui::SaveAnswer::Discard);  // the question now comes first
        f.interaction.confirmAnswers.push_back(true);  // «… Файл будет переписан.»
        f.Trigger("zagru");

        QCOMPARE(f.interaction.errors.size(), std::size_t{1});
        QVERIFY(ReadFileBytes(path) == before);
        QCOMPARE(f.currentRow(), 1);
        // Discard was the answer, yet the edit is still shown: it may be dropped only once the
        // import has gone through.
        QCOMPARE(f.nastr(2)->text(), QStringLiteral("42"));
        QCOMPARE(f.interaction.beeps, 0);

        f.Cancel();
        f.Trigger("zagru");
        // The count stays at 1, as cancelling the file dialog is not an error.
        QCOMPARE(f.interaction.errors.size(), std::size_t{1});
    }

    // The import rewrites the file: it asks first, as the «2» button does.
    void importAsksBeforeItRewritesTheFile()
    {
        EditorFixture f;
        const std::vector<CarSpec> cars{MakeCar("A", 1, 4381, 1)};
        const auto path = f.WriteDatabase("vehicles.bin", cars);
        f.Open(path);
        const auto tavc = f.dir / "new.tavc";
        WriteFileBytes(tavc, CharacteristicFileBytes(MakeBlock(4500, 8)));
        f.Answer(tavc);
        // The answer is No, so the good file chosen above must not reach the database.
        f.interaction.confirmAnswers.push_back(false);
        f.Trigger("zagru");
        QCOMPARE(f.interaction.confirmQuestions.size(), std::size_t{1});
        QCOMPARE(f.interaction.confirmQuestions[0],
                 QStringLiteral("Загрузить в машину «A» характеристику из файла «new.tavc»? Файл будет переписан."));
        QVERIFY(ReadFileBytes(path) == BuildDatabase(cars));
        QCOMPARE(f.interaction.beeps, 0);
    }

    // The car in the middle grows by a copy of its block, so C moves in the file and is read again
    // at the end to show that it is found there.
    void addingASecondCharacteristicCopiesTheFirst()
    {
        EditorFixture f;
        std::vector<CarSpec> cars{MakeCar("A", 1, 4381, 1), MakeCar("B", 1, 4421, 2), MakeCar("C", 2, 4381, 3)};
        const auto path = f.WriteDatabase("vehicles.bin", cars);
        f.Open(path);
        f.ClickRow(1);
        QVERIFY(f.button("AddXar")->isVisible() && !f.option(2)->isVisible());
        f.TypeInto(0, QStringLiteral("1"));  // dropped

        f.interaction.saveAnswers.push_back(ui::SaveAnswer::Discard);  // the question now comes first
        f.interaction.confirmAnswers.push_back(true);  // «Добавить … вторую характеристику?»
        f.Click(f.button("AddXar"));
        QVERIFY(f.interaction.errors.empty());
        // The type and the list of blocks have to change together: type 2 goes with two blocks,
        // the second equal to the first.
        cars[1].typeField = 2;
        cars[1].blocks.push_back(cars[1].blocks[0]);
        QVERIFY(ReadFileBytes(path) == BuildDatabase(cars));
        QCOMPARE(f.currentRow(), 1);
        QCOMPARE(f.interaction.beeps, 1);
        QVERIFY(!f.button("AddXar")->isVisible() && f.option(2)->isVisible());
        // The first characteristic stays selected. As the second is a copy, switching to it must
        // show the same values.
        QVERIFY(f.option(1)->isChecked());
        const QStringList first = ShownValuesOf(cars[1].blocks[0]).mid(0, ui::PageRows);
        QCOMPARE(f.PageTexts(), first);
        f.Click(f.option(2));
        QCOMPARE(f.PageTexts(), first);
        f.ClickRow(2);
        QCOMPARE(f.PageTexts(), ShownValuesOf(cars[2].blocks[0]).mid(0, ui::PageRows));
    }

    void aDatabaseThatWentAwayIsReportedAndTheWindowStays()
    {
        EditorFixture f;
        const auto path = f.WriteDatabase("vehicles.bin", {MakeCar("A", 1, 4381, 1), MakeCar("B", 1, 4381, 2)});
        f.Open(path);
        f.ClickRow(1);
        const QStringList page = f.PageTexts();
        QTRY_VERIFY(f.session->KeepsReadContent());
        std::filesystem::remove(path);

        f.interaction.confirmAnswers.push_back(true);  // «Добавить … вторую характеристику?»

        f.Click(f.button("AddXar"));
        QCOMPARE(f.interaction.errors.size(), std::size_t{1});
        // Save offers to write the file again; «Нет» leaves it gone.
        f.interaction.confirmAnswers.push_back(false);
        f.Click(f.button("Command1"));
        QCOMPARE(f.interaction.errors.size(), std::size_t{1});
        QVERIFY(f.interaction.confirmQuestions.back().startsWith(
            QStringLiteral("Файла «%1» больше нет: его удалили или переместили.").arg(EditorFixture::Utf8Path(path))));
        QCOMPARE(f.interaction.unexpectedQuestions, 0);
        QVERIFY(!std::filesystem::exists(path));
        QCOMPARE(f.currentRow(), 1);
        QCOMPARE(f.listCount(), 2);
        QCOMPARE(f.PageTexts(), page);
        QVERIFY(f.button("AddXar")->isVisible());
        QCOMPARE(f.interaction.beeps, 0);
    }

    // The open file deleted under unsaved edits: the status line names it, the
    // export and Save as work from the content as read, and Save writes it again
    // under its name when the user wants it.
    void aFileGoneUnderEditsIsStillExportedSavedAsAndWrittenAgain()
    {
        EditorFixture f;
        const std::vector<CarSpec> cars{MakeCar("A", 1, 4381, 1), MakeCar("B", 2, 4381, 2)};
        const auto path = f.WriteDatabase("vehicles.bin", cars);
        f.Open(path);
        f.ClickRow(1);
        f.TypeInto(1, QStringLiteral("1111"));
        QTest::keyClick(f.nastr(1), Qt::Key_Return);
        // Another program changes another field of the car first; then the file goes.
        Bytes expected = BuildDatabase(cars);
        PutFloat(expected, BodyOffsetOf(cars, 1) + 40 + Parameter(5).offset, 5.5f);
        WriteFileBytes(path, expected);
        f.session->NoticeOutsideChange();
        // The content is kept as the background reading of the file finds it.
        QTRY_VERIFY(f.session->KeepsReadContent());
        std::filesystem::remove(path);
        f.session->NoticeOutsideChange();  // what the watcher runs
        QVERIFY2(f.statusNote().contains(
                     QStringLiteral("Файла «%1» больше нет: его удалили или переместили.").arg(EditorFixture::Utf8Path(path))),
                 qPrintable(f.statusNote()));

        f.Answer(f.dir / "B.tavc");
        f.Trigger("vbrx");
        QVERIFY(f.interaction.errors.empty());
        Bytes block = cars[1].blocks[0];
        PutFloat(block, Parameter(5).offset, 5.5f);
        QVERIFY(ReadFileBytes(f.dir / "B.tavc") == CharacteristicFileBytes(block));

        PutFloat(expected, BodyOffsetOf(cars, 1) + 40 + Parameter(1).offset, 1111.0f);
        f.interaction.confirmAnswers.push_back(true);
        f.Click(f.button("Command1"));
        QVERIFY(f.interaction.errors.empty());
        QCOMPARE(f.interaction.unexpectedQuestions, 0);
        QVERIFY(ReadFileBytes(path) == expected);
        QVERIFY(!f.window->isWindowModified());
        QVERIFY2(!f.statusNote().contains(QStringLiteral("больше нет")), qPrintable(f.statusNote()));

        // Gone again: Save as writes the content as read with the page's changes into another file.
        f.TypeInto(2, QStringLiteral("2,5"));
        QTRY_VERIFY(f.session->KeepsReadContent());
        std::filesystem::remove(path);
        f.Answer(f.dir / "copy.bin");
        f.Trigger("saveAs");
        QVERIFY(f.interaction.errors.empty());
        PutFloat(expected, BodyOffsetOf(cars, 1) + 40 + Parameter(2).offset, 2.5f);
        QVERIFY(ReadFileBytes(f.dir / "copy.bin") == expected);
        QVERIFY(!std::filesystem::exists(path));
    }

    // The content kept is the open file, not a copy of its bytes: after the
    // file is moved away and its new name taken by another file, Save as
    // still writes the cars as read, with the page's change.
    void aFileMovedAwayAndReplacedIsSavedAsFromTheOpenFileKept()
    {
        EditorFixture f;
        const std::vector<CarSpec> cars{MakeCar("A", 1, 4381, 1), MakeCar("B", 2, 4381, 2)};
        const auto path = f.WriteDatabase("vehicles.bin", cars);
        f.Open(path);
        f.ClickRow(1);
        f.TypeInto(1, QStringLiteral("1111"));
        QTest::keyClick(f.nastr(1), Qt::Key_Return);
        QTRY_VERIFY(f.session->KeepsReadContent());
        QCOMPARE(f.session->keptContent()->bytesHeld(), std::size_t{0});

        std::filesystem::rename(path, f.dir / "moved.bin");
        const auto other = f.WriteDatabase("other.bin", {MakeCar("OTHER", 1, 4381, 7)});
        std::filesystem::rename(other, f.dir / "moved.bin");
        f.session->NoticeOutsideChange();
        f.Answer(f.dir / "copy.bin");
        f.Trigger("saveAs");
        QVERIFY(f.interaction.errors.empty());
        Bytes expected = BuildDatabase(cars);
        PutFloat(expected, BodyOffsetOf(cars, 1) + 40 + Parameter(1).offset, 1111.0f);
        QVERIFY(ReadFileBytes(f.dir / "copy.bin") == expected);
    }

    // An open file kept shows what another program writes into it in place,
    // which bytes in memory did not: a file moved away and written there is
    // no longer what was read, and Save as writes nothing from it. The error
    // names the file read and asks nothing: it has no name to be read again by.
    void aFileMovedAwayAndWrittenInPlaceIsNotSavedAsFromWhatItNoLongerHolds_data()
    {
        QTest::addColumn<bool>("nameWritten");
        QTest::addColumn<QString>("says");
        QTest::newRow("a value of a car not on the page") << false << QStringLiteral("изменила другая программа, пока он читался");
        QTest::newRow("the name of a car: another index") << true << QStringLiteral("машины в нём лежат уже не там");
    }

    void aFileMovedAwayAndWrittenInPlaceIsNotSavedAsFromWhatItNoLongerHolds()
    {
        QFETCH(bool, nameWritten);
        QFETCH(QString, says);
        EditorFixture f;
        const std::vector<CarSpec> cars{MakeCar("A", 1, 4381, 1), MakeCar("B", 1, 4381, 2)};
        const auto path = f.WriteDatabase("vehicles.bin", cars);
        f.Open(path);
        f.ClickRow(1);
        f.TypeInto(1, QStringLiteral("1111"));
        QTest::keyClick(f.nastr(1), Qt::Key_Return);
        QTRY_VERIFY(f.session->KeepsReadContent());

        const auto moved = f.dir / "moved.bin";
        std::filesystem::rename(path, moved);
        Bytes changed = BuildDatabase(cars);
        if (nameWritten)
            changed[BodyOffsetOf(cars, 0)] = 'Z';
        else
            PutFloat(changed, BodyOffsetOf(cars, 0) + 40 + Parameter(5).offset, 5.5f);
        {
            std::fstream file(moved, std::ios::in | std::ios::out | std::ios::binary);
            file.write(reinterpret_cast<const char*>(changed.data()), static_cast<std::streamsize>(changed.size()));
            QVERIFY(file.good());
        }
        f.session->NoticeOutsideChange();
        f.Answer(f.dir / "copy.bin");
        f.Trigger("saveAs");
        QCOMPARE(f.interaction.errors.size(), std::size_t{1});
        QCOMPARE(f.interaction.unexpectedQuestions, 0);
        QCOMPARE(f.interaction.changedFileQuestions.size(), std::size_t{0});
        // As the window breaks a path: anywhere.
        const QString error = QString(f.interaction.errors[0]).remove(QChar(0x2060));
        QVERIFY2(error.startsWith(QStringLiteral("Файл «%1»").arg(EditorFixture::Utf8Path(path))) && error.contains(says),
                 qPrintable(error));
        QVERIFY(!std::filesystem::exists(f.dir / "copy.bin"));
        QVERIFY(ReadFileBytes(moved) == changed);
        QVERIFY(f.window->isWindowModified());
    }
};

// Supplies main() and runs the private slots as tests, with a _data slot filling the rows for the
// test of the same name. The .moc include is needed because the Q_OBJECT class is defined in a
// .cpp file.
QTEST_MAIN(ExchangeTest)
#include "exchange_test.moc"
