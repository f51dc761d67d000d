// SPDX-License-Identifier: GPL-3.0-or-later
// The history of the page, on the document alone: what is a step, its name,
// undo and redo, the state last saved, and what ends the history.
#include "tests/ui/document_fixture.h"

#include "core/record/characteristic_record.h"
#include "tests/support/database_builder.h"
#include "tests/support/temp_dir.h"

#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include <chrono>

using namespace tavo;
using namespace tavo::testing;
using Choice = CharacteristicChoice;

namespace {

struct Fixture : DocumentFixture {
    Fixture() : DocumentFixture({MakeCar("A", 2, 4381, 1), MakeCar("B", 1, 4381, 2)}) {}
    std::string Stored(int index) const { return ValuesOf(cars[0].blocks[0])[static_cast<std::size_t>(index)]; }
};

} // namespace

class DocumentHistoryTest : public QObject {
    Q_OBJECT

private slots:
    // Typing is one step once committed, never one per key; it is named by
    // its row and label.
    void typingIsOneStepWhenCommitted()
    {
        Fixture f;
        QSignalSpy rows(&f.session, &ui::CarsDocument::fieldsChanged);
        for (const char* typed : {"1", "12", "123"})
            f.session.SetPendingText(3, typed);
        QCOMPARE(rows.count(), 3);  // every view follows the typing
        QCOMPARE(f.session.Text(3), std::string("123"));
        QVERIFY(f.session.IsModified());
        QVERIFY(!f.session.undoStack().canUndo());
        f.session.CommitPending();
        QCOMPARE(f.session.undoStack().count(), 1);
        QCOMPARE(f.UndoText(), QStringLiteral("4 Красная зона оборотов"));
        QCOMPARE(f.session.values()[3], std::string("123"));

        // Typing in another row commits the first; a commit of the same text is no step.
        f.session.SetPendingText(4, "7000");
        f.session.SetPendingText(5, "900");
        QCOMPARE(f.session.undoStack().count(), 2);
        f.session.CommitPending();
        f.session.SetPendingText(5, "900");
        f.session.CommitPending();
        QCOMPARE(f.session.undoStack().count(), 3);
    }

    void eachKindOfStepIsUndoneAndRedone()
    {
        Fixture f;
        const auto fileBefore = ReadFileBytes(f.path);
        f.session.EditValue(0, "1500");
        f.session.EditValue(1, "150");
        f.session.RevertValue(1);
        QCOMPARE(f.UndoText(), QStringLiteral("вернуть сохранённое значение 2 Скорость"));
        QCOMPARE(f.session.values()[1], f.Stored(1));
        f.session.RevertAll();
        QCOMPARE(f.UndoText(), QStringLiteral("вернуть все сохранённые значения"));
        QVERIFY(!f.session.IsModified());

        f.session.Undo();  // the put back of all
        QCOMPARE(f.session.values()[0], std::string("1500"));
        QCOMPARE(f.RedoText(), QStringLiteral("вернуть все сохранённые значения"));
        f.session.Undo();  // the put back of row 2
        QCOMPARE(f.session.values()[1], std::string("150"));
        f.session.Undo();
        f.session.Undo();
        QVERIFY(!f.session.IsModified());
        QVERIFY(!f.session.undoStack().canUndo());
        f.session.Redo();
        f.session.Redo();
        QCOMPARE(f.session.ChangedRows(), (std::vector<int>{0, 1}));
        QVERIFY(ReadFileBytes(f.path) == fileBefore);  // undo and redo never write
    }

    void takingTheReferenceIsOneStep()
    {
        Fixture f;
        QVERIFY(f.session.CompareWithCar(1, Choice::First).ok());
        std::vector<int> differing;
        for (int i = 0; i < ParameterCount; ++i)
            if (f.session.DiffersFromReference(i))
                differing.push_back(i);
        QVERIFY(differing.size() > 10);
        f.session.TakeReference({differing.front()});
        QVERIFY(f.UndoText().startsWith(QStringLiteral("взять значение сравнения ")));
        f.session.TakeReference(differing);
        QCOMPARE(f.UndoText(), QStringLiteral("взять все значения сравнения"));
        QCOMPARE(f.session.undoStack().count(), 2);
        for (const int i : differing)
            QVERIFY(!f.session.DiffersFromReference(i));
        f.session.Undo();
        f.session.Undo();
        QVERIFY(!f.session.IsModified());
    }

    // Undo after Save brings the value from before back as an edit that the
    // next Save writes; going back to the state saved clears the mark.
    void undoAfterSaveBringsTheOldValueBackAsAnEdit()
    {
        Fixture f;
        f.session.EditValue(0, "1500");
        QVERIFY(f.session.Save().ok());
        QVERIFY(!f.session.IsModified());
        f.session.Undo();
        QCOMPARE(f.session.values()[0], f.Stored(0));
        QCOMPARE(f.session.ChangedRows(), std::vector<int>{0});
        f.session.Redo();
        QVERIFY(!f.session.IsModified());
        f.session.Undo();
        const Result<ui::SaveResult> saved = f.session.Save();
        QVERIFY(saved.ok() && saved->written);
        QVERIFY(ReadFileBytes(f.path) == BuildDatabase(f.cars));
    }

    // Another text of the stored value would write the same bytes: no change,
    // no mark, and Save writes nothing.
    void anotherTextOfTheStoredValueIsNoChange()
    {
        Fixture f;
        const std::string stored = f.Stored(0);
        f.session.EditValue(0, " " + stored + " ");
        QVERIFY(!f.session.Changed(0));
        QVERIFY(!f.session.IsModified());
        std::filesystem::last_write_time(f.path, std::filesystem::last_write_time(f.path) - std::chrono::hours(1));
        const auto time = std::filesystem::last_write_time(f.path);
        const Result<ui::SaveResult> saved = f.session.Save();
        QVERIFY(saved.ok() && !saved->written);
        QCOMPARE(std::filesystem::last_write_time(f.path), time);  // not even rewritten
        f.session.EditValue(0, "abc");
        QVERIFY(f.session.Changed(0));  // a value Save refuses is a change
    }

    // The history belongs to the whole file: only a new index ends it.
    void onlyANewIndexEndsTheHistory()
    {
        Fixture f;
        const auto edited = [&f] {
            f.session.EditValue(0, "1500");
            return f.session.undoStack().canUndo();
        };
        QVERIFY(edited());
        QVERIFY(f.session.Choose(Choice::Second).ok());
        QVERIFY(f.session.undoStack().canUndo());
        QVERIFY(f.session.SelectCar(1).ok());
        QVERIFY(f.session.undoStack().canUndo());
        QVERIFY(f.session.Open(f.path).ok());
        QVERIFY(!f.session.undoStack().canUndo());
        QVERIFY(!f.session.IsModified());
        QVERIFY(f.session.SelectCar(1).ok());
        QVERIFY(edited());
        QVERIFY(f.session.AddSecond().ok());
        QVERIFY(!f.session.undoStack().canUndo());
    }
};

QTEST_GUILESS_MAIN(DocumentHistoryTest)
#include "document_history_test.moc"
