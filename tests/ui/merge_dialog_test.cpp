// SPDX-License-Identifier: GPL-3.0-or-later
// «Сравнение → Объединить моды…»: the files, the table of conflicts with a
// choice per row, the counts, and the merged file written as tavo-cli merge writes it.
#include "tests/ui/editor_fixture.h"

#include "core/record/parameter_table.h"
#include "ui/dialogs/merge_conflicts_model.h"
#include "ui/dialogs/merge_dialog.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QTableView>
#include <QTest>

using namespace tavo;
using namespace tavo::testing;

namespace {

// Merges two small mods of one original through the dialog and compares the written file byte for
// byte. WriteMods builds the databases from these three cars, OpenDialog enters the four paths,
// and FindConflicts fills the table that the buttons and keys then decide row by row. Only when no
// row is left undecided does Merge write the output. The expected file comes from the same cars
// through nested With calls, so a change to the cars here reaches both the input and the
// expectation.
std::vector<CarSpec> BaseCars()
{
    return {MakeCar("police", 1, 4381, 1), MakeCar("taxi", 1, 4381, 2), MakeCar("milk", 1, 4381, 3)};
}

// The cars with parameter `index` of car `car` set to `value`.
std::vector<CarSpec> With(std::vector<CarSpec> cars, std::size_t car, int index, float value)
{
    // The list is taken by value, so the caller's cars stay as they are and calls can be nested,
    // one change each. Only the first characteristic is touched.
    PutFloat(cars[car].blocks[0], Parameter(index).offset, value);
    return cars;
}

// The paths of one merge. The first three exist once WriteMods returns; out is only a name, and a
// test may check that it stays unused.
struct Mods {
    std::filesystem::path base, a, b, out;
};

// A changes police's speed and taxi's redline; B changes police's speed otherwise and milk's max rpm.
Mods WriteMods(EditorFixture& f)
{
    const std::vector<CarSpec> base = BaseCars();
    // Both mods change parameter 1 of car 0, to 150 and to 170, which makes the conflict.
    // Parameter 3 of car 1 and parameter 4 of car 2 are each changed by one mod only and need no
    // decision.
    return {f.WriteDatabase("original.bin", base),
            f.WriteDatabase("a.bin", With(With(base, 0, 1, 150), 1, 3, 4000)),
            f.WriteDatabase("b.bin", With(With(base, 0, 1, 170), 2, 4, 5000)), f.dir / "merged.bin"};
}

// Opens the dialog from the menu action and fills in the paths. Trigger has to return while the
// dialog is still open, or nothing could be entered. Gives null when the window has no child of
// that name.
ui::MergeDialog* OpenDialog(EditorFixture& f, const Mods& mods)
{
    f.Trigger("mergeMods");
    auto* dialog = f.window->findChild<ui::MergeDialog*>(QStringLiteral("MergeDialog"));
    if (dialog == nullptr)
        return nullptr;
    dialog->SetFile(ui::MergeDialog::Original, EditorFixture::Utf8Path(mods.base));
    dialog->SetFile(ui::MergeDialog::ModA, EditorFixture::Utf8Path(mods.a));
    dialog->SetFile(ui::MergeDialog::ModB, EditorFixture::Utf8Path(mods.b));
    dialog->SetFile(ui::MergeDialog::Output, EditorFixture::Utf8Path(mods.out));
    return dialog;
}

// Asks the model and not the table view, so the result does not depend on what is scrolled into
// sight.
QString Cell(ui::MergeDialog* dialog, int row, int column)
{
    return dialog->conflicts().data(dialog->conflicts().index(row, column), Qt::DisplayRole).toString();
}

// Finds a button by its object name, so a change of the visible text does not matter; null when
// there is none.
QPushButton* Button(ui::MergeDialog* dialog, const char* name)
{
    return dialog->findChild<QPushButton*>(QLatin1String(name));
}

} // namespace

class MergeDialogTest : public QObject {
    Q_OBJECT

private slots:
    // The conflict is listed with its three versions, a merge with it
    // undecided writes nothing, and the choice of B is written with A's and
    // B's own changes.
    void aConflictIsDecidedPerRowAndTheMergeWritten()
    {
        EditorFixture f;
        const Mods mods = WriteMods(f);
        ui::MergeDialog* dialog = OpenDialog(f, mods);
        QVERIFY(dialog != nullptr && dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Объединить моды"));
        QTest::mouseClick(Button(dialog, "findConflicts"), Qt::LeftButton);
        // The mods make four changes between them, but only the one to police was made by both.
        QCOMPARE(dialog->conflicts().rowCount(), 1);
        // Column 3, the original value, is left out because it comes from MakeCar and is compared
        // on its own below.
        const QStringList row{Cell(dialog, 0, 0), Cell(dialog, 0, 1), Cell(dialog, 0, 2), Cell(dialog, 0, 4),
                              Cell(dialog, 0, 5), Cell(dialog, 0, 6)};
        // The table counts from 1: car 0 is shown as 1 and parameter 1 as 2.
        QCOMPARE(row, (QStringList{QStringLiteral("1 police"), QStringLiteral("1"), QStringLiteral("2 Скорость"),
                                   QStringLiteral("150"), QStringLiteral("170"), QStringLiteral("не решено")}));
        QCOMPARE(Cell(dialog, 0, 3), ShownValuesOf(BaseCars()[0].blocks[0]).at(1));
        // The one field from A alone is taxi's. The conflict is not counted here.
        QVERIFY2(dialog->CountsText().contains(QStringLiteral("Из A: полей 1")), qPrintable(dialog->CountsText()));

        QTest::mouseClick(Button(dialog, "merge"), Qt::LeftButton);
        QCOMPARE(f.interaction.warnings.size(), std::size_t{1});
        QVERIFY(f.interaction.warnings.back().startsWith(QStringLiteral("Не решено конфликтов: 1.")));
        QVERIFY(!std::filesystem::exists(mods.out));
        // Emptied so that the check after the second merge sees only new warnings.
        f.interaction.warnings.clear();

        // The take buttons work on the selected row, so it has to be selected first.
        dialog->findChild<QTableView*>(QStringLiteral("conflicts"))->selectRow(0);
        QTest::mouseClick(Button(dialog, "takeB"), Qt::LeftButton);
        QCOMPARE(Cell(dialog, 0, 6), QStringLiteral("B"));
        // The keyboard's way: a letter in the table, Latin or Cyrillic.
        auto* table = dialog->findChild<QTableView*>(QStringLiteral("conflicts"));
        // Made by hand because keyClicks is meant for Latin text. The code is that of the capital
        // letter and the text is the small one, as when typed without Shift.
        QKeyEvent cyrillicO(QEvent::KeyPress, 0x41e, Qt::NoModifier, QStringLiteral("о"));  // Qt's key of О
        QApplication::sendEvent(table, &cyrillicO);
        QCOMPARE(Cell(dialog, 0, 6), QStringLiteral("оригинал"));
        // Back to B, since the file below is expected to hold B's 170.
        QTest::keyClicks(table, QStringLiteral("b"));
        QCOMPARE(Cell(dialog, 0, 6), QStringLiteral("B"));
        QTest::mouseClick(Button(dialog, "merge"), Qt::LeftButton);
        QVERIFY(f.interaction.errors.empty() && f.interaction.warnings.empty());
        // 170 is the choice made in the table, 4000 comes from A alone and 5000 from B alone.
        QVERIFY(ReadFileBytes(mods.out) == BuildDatabase(With(With(With(BaseCars(), 0, 1, 170), 1, 3, 4000), 2, 4, 5000)));
        QVERIFY2(f.interaction.notices.back().startsWith(QStringLiteral("Моды объединены в файл «merged.bin».")),
                 qPrintable(f.interaction.notices.back()));
        QVERIFY(!dialog->isVisible());
    }

    // An existing output is replaced only when the user agrees.
    void anExistingOutputIsReplacedOnlyWhenTheUserAgrees()
    {
        EditorFixture f;
        const Mods mods = WriteMods(f);
        // Three bytes that are no database: only that the file exists matters, and they are easy
        // to recognise afterwards.
        WriteFileBytes(mods.out, Bytes{1, 2, 3});
        ui::MergeDialog* dialog = OpenDialog(f, mods);
        QVERIFY(dialog->FindConflicts());
        QTest::mouseClick(Button(dialog, "allA"), Qt::LeftButton);
        f.interaction.confirmAnswers.push_back(false);
        // After No the dialog keeps its files and decisions, so the second call needs no new
        // search.
        QVERIFY(!dialog->Merge());
        QCOMPARE(f.interaction.confirmQuestions.back(),
                 QStringLiteral("Файл «merged.bin» уже есть. Заменить его объединёнными модами?"));
        QVERIFY(ReadFileBytes(mods.out) == (Bytes{1, 2, 3}));
        f.interaction.confirmAnswers.push_back(true);
        QVERIFY(dialog->Merge());
        // The choice of A settles only the conflict, at 150. B's own change to 5000 is still
        // merged in.
        QVERIFY(ReadFileBytes(mods.out) == BuildDatabase(With(With(With(BaseCars(), 0, 1, 150), 1, 3, 4000), 2, 4, 5000)));
    }

    // The counts say where each item comes from as the choices in the table stand.
    void theCountsFollowTheChoices()
    {
        EditorFixture f;
        ui::MergeDialog* dialog = OpenDialog(f, WriteMods(f));
        QVERIFY(dialog->FindConflicts());
        const auto counts = [dialog] { return dialog->CountsText().split(u'\n'); };
        QCOMPARE(counts().mid(0, 2), (QStringList{QStringLiteral("Из A: полей 1, вторых характеристик 0, машин 0."),
                                                  QStringLiteral("Из B: полей 1, вторых характеристик 0, машин 0.")}));
        QCOMPARE(counts().back(), QStringLiteral("Конфликтов: 1, не решено: 1."));
        auto* table = dialog->findChild<QTableView*>(QStringLiteral("conflicts"));
        table->selectRow(0);
        QTest::mouseClick(Button(dialog, "takeB"), Qt::LeftButton);
        QCOMPARE(counts().mid(0, 2), (QStringList{QStringLiteral("Из A: полей 1, вторых характеристик 0, машин 0."),
                                                  QStringLiteral("Из B: полей 2, вторых характеристик 0, машин 0.")}));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("mergeCounts"))->text(), dialog->CountsText());
        QCOMPARE(counts().back(), QStringLiteral("Конфликтов: 1, не решено: 0."));
        table->selectRow(0);
        QTest::mouseClick(Button(dialog, "takeBase"), Qt::LeftButton);
        QCOMPARE(counts().mid(0, 2), (QStringList{QStringLiteral("Из A: полей 1, вторых характеристик 0, машин 0."),
                                                  QStringLiteral("Из B: полей 1, вторых характеристик 0, машин 0.")}));
        QTest::mouseClick(Button(dialog, "allA"), Qt::LeftButton);
        QCOMPARE(counts().at(0), QStringLiteral("Из A: полей 2, вторых характеристик 0, машин 0."));
        // A run with the choice made gives the same counts.
        QVERIFY(dialog->FindConflicts());
        QCOMPARE(counts().at(0), QStringLiteral("Из A: полей 2, вторых характеристик 0, машин 0."));
    }

    // The four files are there the next time, also after the next start; the
    // open database is offered as the original while none is remembered.
    void theFilesAreRememberedAndTheOpenFileOffered()
    {
        EditorFixture f;
        const Mods mods = WriteMods(f);
        f.Open(mods.base);
        f.Trigger("mergeMods");
        auto* first = f.window->findChild<ui::MergeDialog*>(QStringLiteral("MergeDialog"));
        QCOMPARE(first->findChild<QLineEdit*>(QStringLiteral("original"))->text(),
                 QDir::toNativeSeparators(EditorFixture::Utf8Path(mods.base)));
        QVERIFY(first->findChild<QLineEdit*>(QStringLiteral("modA"))->text().isEmpty());
        first->SetFile(ui::MergeDialog::ModA, EditorFixture::Utf8Path(mods.a));
        first->SetFile(ui::MergeDialog::ModB, EditorFixture::Utf8Path(mods.b));
        first->SetFile(ui::MergeDialog::Output, EditorFixture::Utf8Path(mods.out));
        QVERIFY(first->FindConflicts());
        first->close();
        delete first;

        f.Restart();
        f.Open(f.WriteDatabase("another.bin", BaseCars()));
        f.Trigger("mergeMods");
        auto* again = f.window->findChild<ui::MergeDialog*>(QStringLiteral("MergeDialog"));
        QVERIFY(again != nullptr);
        QStringList shown;
        for (const char* name : {"original", "modA", "modB", "output"})
            shown.append(again->findChild<QLineEdit*>(QLatin1String(name))->text());
        QCOMPARE(shown, (QStringList{QDir::toNativeSeparators(EditorFixture::Utf8Path(mods.base)),
                                     EditorFixture::Utf8Path(mods.a), EditorFixture::Utf8Path(mods.b),
                                     EditorFixture::Utf8Path(mods.out)}));
    }

    // What keeps the merge from running is said, and no file is written.
    void aMergeThatCannotRunSaysWhy()
    {
        EditorFixture f;
        Mods mods = WriteMods(f);
        ui::MergeDialog* dialog = OpenDialog(f, mods);
        dialog->SetFile(ui::MergeDialog::ModB, QString());
        QVERIFY(!dialog->FindConflicts());
        QCOMPARE(f.interaction.errors.back(), QStringLiteral("Укажите файл: «Мод B»."));
        dialog->SetFile(ui::MergeDialog::ModB, EditorFixture::Utf8Path(f.dir / "missing.bin"));
        QVERIFY(!dialog->FindConflicts());
        QVERIFY2(f.interaction.errors.back().contains(QStringLiteral("missing.bin")), qPrintable(f.interaction.errors.back()));
        dialog->SetFile(ui::MergeDialog::ModB, EditorFixture::Utf8Path(mods.b));
        dialog->SetFile(ui::MergeDialog::Output, EditorFixture::Utf8Path(mods.a));  // an input
        QVERIFY(dialog->FindConflicts());
        QTest::mouseClick(Button(dialog, "allB"), Qt::LeftButton);
        QVERIFY(!dialog->Merge());
        // Refused before any question whether to replace the file.
        QVERIFY(f.interaction.confirmQuestions.empty());
        QCOMPARE(f.interaction.errors.size(), std::size_t{3});
        QVERIFY2(f.interaction.errors.back().contains(QStringLiteral("один из объединяемых файлов")),
                 qPrintable(f.interaction.errors.back()));
        QVERIFY(ReadFileBytes(mods.a) == BuildDatabase(With(With(BaseCars(), 0, 1, 150), 1, 3, 4000)));
        f.interaction.errors.clear();

        f.Answer(mods.out);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("outputBrowse")), Qt::LeftButton);
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("output"))->text(), EditorFixture::Utf8Path(mods.out));
    }

    // A changes police's values, B gives police a second characteristic: one
    // conflict over the whole car. «Взять оригинал» writes the original's
    // police, «Взять B» B's police as it is, never A's values with B's block.
    void aConflictOverACarsSecondCharacteristicTakesAWholeCar()
    {
        EditorFixture f;
        const std::vector<CarSpec> base = BaseCars();
        std::vector<CarSpec> withSecond = base;
        withSecond[0].typeField = 2;
        withSecond[0].blocks.push_back(MakeBlock(4381, 9));
        const Mods mods{f.WriteDatabase("original.bin", base), f.WriteDatabase("a.bin", With(base, 0, 1, 150)),
                        f.WriteDatabase("b.bin", withSecond), f.dir / "merged.bin"};
        ui::MergeDialog* dialog = OpenDialog(f, mods);
        QVERIFY(dialog != nullptr && dialog->FindConflicts());
        QCOMPARE(dialog->conflicts().rowCount(), 1);
        auto* table = dialog->findChild<QTableView*>(QStringLiteral("conflicts"));
        table->selectRow(0);
        QTest::mouseClick(Button(dialog, "takeBase"), Qt::LeftButton);
        QVERIFY(dialog->Merge());
        QVERIFY(ReadFileBytes(mods.out) == BuildDatabase(base));

        QVERIFY(OpenDialog(f, mods) == dialog && dialog->FindConflicts());
        table->selectRow(0);
        QTest::mouseClick(Button(dialog, "takeB"), Qt::LeftButton);
        f.interaction.confirmAnswers.push_back(true);  // the merged file of the first run is replaced
        QVERIFY(dialog->Merge());
        QVERIFY(ReadFileBytes(mods.out) == BuildDatabase(withSecond));
    }
};

// Builds the QApplication that the dialog's widgets need before the first test runs.
QTEST_MAIN(MergeDialogTest)
#include "merge_dialog_test.moc"
