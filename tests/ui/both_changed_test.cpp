// SPDX-License-Identifier: GPL-3.0-or-later
// A field the user edited, of the car on the page or of any other, that
// another program changed in the file too: both ways out («Перечитать файл»,
// «Записать мои изменения») name it with its car and its three values before
// anything is written or kept, and do as the user chose, field by field;
// fields only the other program changed are taken as they are.
#include "tests/ui/editor_fixture.h"

#include "core/record/characteristic_record.h"
#include "tests/support/other_program.h"
#include "ui/dialogs/both_changed_dialog.h"
#include "ui/page/parameter_page.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace tavo;
using namespace tavo::testing;
using Answer = ui::ChangedFileAnswer;

Q_DECLARE_METATYPE(ui::ChangedFileAnswer)

namespace {

const std::vector<CarSpec> Cars{MakeCar("A", 1, 4381, 3), MakeCar("B", 1, 4381, 4), MakeCar("C", 1, 4381, 5)};

std::uint64_t FieldOffset(std::size_t car, int index)
{
    return BodyOffsetOf(Cars, car) + 40 + Parameter(index).offset;
}

// Car 3 on the page, 2300 typed into row 10 and 7 into row 5; then another
// program sets row 10 to 2250 and row 12 to 3,5 in place.
struct BothChanged {
    EditorFixture f;
    std::filesystem::path path = f.WriteDatabase("vehicles.bin", Cars);
    QString read;

    BothChanged()
    {
        f.Open(path);
        f.ClickRow(2);
        read = f.nastr(9)->text();
        f.TypeInto(4, QStringLiteral("7"));
        f.TypeInto(9, QStringLiteral("2300"));
        Bytes other = ReadFileBytes(path);
        PutFloat(other, FieldOffset(2, 9), 2250.0f);
        PutFloat(other, FieldOffset(2, 11), 3.5f);
        OverwriteInPlace(path, 0, other);
        SetTimeOfChangeBack(path);
        f.session->NoticeOutsideChange();
    }
    float InFile(int index) const { return GetFloat(ReadFileBytes(path), FieldOffset(2, index)); }
};

// 2300 typed into row 10 of car A, then car C chosen and 7 typed into its row
// 5; another program sets row 10 of car A to 2250 (or `theirs`) and its row 12
// to 3,5 in place, the time of change put back.
struct OtherCarChanged {
    EditorFixture f;
    std::filesystem::path path = f.WriteDatabase("vehicles.bin", Cars);
    QString read;

    explicit OtherCarChanged(float theirs = 2250.0f)
    {
        f.Open(path);
        read = f.nastr(9)->text();
        f.TypeInto(9, QStringLiteral("2300"));
        f.ClickRow(2);
        f.TypeInto(4, QStringLiteral("7"));
        Bytes other = ReadFileBytes(path);
        PutFloat(other, FieldOffset(0, 9), theirs);
        PutFloat(other, FieldOffset(0, 11), 3.5f);
        OverwriteInPlace(path, 0, other);
        SetTimeOfChangeBack(path);
    }
    float InFile(std::size_t car, int index) const { return GetFloat(ReadFileBytes(path), FieldOffset(car, index)); }
};

} // namespace

class BothChangedTest : public QObject {
    Q_OBJECT

private slots:
    void eachWayOutAsksAndDoesAsChosen_data()
    {
        QTest::addColumn<Answer>("way");
        QTest::addColumn<bool>("keepMine");
        QTest::newRow("read again, mine kept") << Answer::Reread << true;
        QTest::newRow("read again, the file's taken") << Answer::Reread << false;
        QTest::newRow("write mine, mine kept") << Answer::WriteMine << true;
        QTest::newRow("write mine, the file's taken") << Answer::WriteMine << false;
    }

    void eachWayOutAsksAndDoesAsChosen()
    {
        QFETCH(Answer, way);
        QFETCH(bool, keepMine);
        BothChanged b;
        EditorFixture& f = b.f;
        f.interaction.changedFileAnswers.push_back(way);
        f.interaction.bothChangedAnswers.push_back(std::vector<bool>{keepMine});
        QTest::keyClick(f.nastr(9), Qt::Key_S, Qt::ControlModifier);  // Save from the box typed into
        QCOMPARE(f.interaction.unexpectedQuestions, 0);
        QVERIFY(f.interaction.errors.empty());

        // One field asked about, with its three values; row 5 only the user changed, row 12 only the other program.
        QCOMPARE(f.interaction.bothChangedFields.size(), std::size_t{1});
        const std::vector<ui::BothChangedField>& fields = f.interaction.bothChangedFields.front();
        QCOMPARE(fields.size(), std::size_t{1});
        QCOMPARE(fields[0].field, QStringLiteral("№ 10 «%1»").arg(f.label2(9)->text()));
        QCOMPARE(fields[0].read, b.read);
        QCOMPARE(fields[0].inFile, QStringLiteral("2250"));
        QCOMPARE(fields[0].typed, QStringLiteral("2300"));
        QVERIFY(f.interaction.bothChangedQuestions.front().contains(QStringLiteral("«C»")));

        QCOMPARE(f.nastr(9)->text(), keepMine ? QStringLiteral("2300") : QStringLiteral("2250"));
        QCOMPARE(f.nastr(11)->text(), QStringLiteral("3,5"));
        QCOMPARE(f.nastr(4)->text(), QStringLiteral("7"));
        if (way == Answer::WriteMine) {
            QCOMPARE(b.InFile(9), keepMine ? 2300.0f : 2250.0f);
            QCOMPARE(b.InFile(4), 7.0f);
            QCOMPARE(b.InFile(11), 3.5f);
            QVERIFY(!f.window->isWindowModified());
            // The focus and the highlight are back on the row the user typed into.
            QVERIFY(f.nastr(9)->hasFocus());
            QCOMPARE(f.window->page().focusedParameter(), 9);
        } else {
            QCOMPARE(b.InFile(9), 2250.0f);  // nothing written
            QCOMPARE(b.InFile(4), GetFloat(BuildDatabase(Cars), FieldOffset(2, 4)));
            QCOMPARE(f.session->ChangedRows(), keepMine ? (std::vector<int>{4, 9}) : (std::vector<int>{4}));
        }
    }

    void anotherCarsFieldIsAskedAndDoneAsChosen_data() { eachWayOutAsksAndDoesAsChosen_data(); }

    // Car A's field, changed on both sides while car C is on the page, is
    // asked about with its car; the choice is kept or taken for it, and the
    // page stays on car C.
    void anotherCarsFieldIsAskedAndDoneAsChosen()
    {
        QFETCH(Answer, way);
        QFETCH(bool, keepMine);
        OtherCarChanged o;
        EditorFixture& f = o.f;
        f.interaction.changedFileAnswers.push_back(way);
        f.interaction.bothChangedAnswers.push_back(std::vector<bool>{keepMine});
        QTest::keyClick(f.nastr(4), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(f.interaction.unexpectedQuestions, 0);
        QVERIFY(f.interaction.errors.empty());

        QCOMPARE(f.interaction.bothChangedFields.size(), std::size_t{1});
        const std::vector<ui::BothChangedField>& fields = f.interaction.bothChangedFields.front();
        QCOMPARE(fields.size(), std::size_t{1});
        QCOMPARE(fields[0].car, QStringLiteral("A"));
        QVERIFY(fields[0].field.startsWith(QStringLiteral("№ 10 «")));
        QCOMPARE(fields[0].read, o.read);
        QCOMPARE(fields[0].inFile, QStringLiteral("2250"));
        QCOMPARE(fields[0].typed, QStringLiteral("2300"));
        QVERIFY(f.interaction.bothChangedQuestions.front().contains(QStringLiteral("«A»")));

        QCOMPARE(f.session->currentCar(), 2);
        QCOMPARE(f.nastr(4)->text(), QStringLiteral("7"));
        if (way == Answer::WriteMine) {
            QCOMPARE(o.InFile(0, 9), keepMine ? 2300.0f : 2250.0f);
            QCOMPARE(o.InFile(0, 11), 3.5f);
            QCOMPARE(o.InFile(2, 4), 7.0f);
            QVERIFY(!f.session->IsModified());
        } else {
            QCOMPARE(o.InFile(0, 9), 2250.0f);  // nothing written
            QCOMPARE(f.session->ChangedFieldsOfCar(0), std::size_t{keepMine ? 1u : 0u});
            QCOMPARE(f.session->ChangedRows(), (std::vector<int>{4}));
            f.ClickRow(0);
            QCOMPARE(f.nastr(9)->text(), keepMine ? QStringLiteral("2300") : QStringLiteral("2250"));
            QCOMPARE(f.nastr(11)->text(), QStringLiteral("3,5"));
        }
    }

    // Another car's field set to the user's value by the other program is no
    // conflict: nothing is asked, and writing changes the page's car too.
    void anotherCarsSameValueOnBothSidesIsNotAsked()
    {
        OtherCarChanged o(2300.0f);
        EditorFixture& f = o.f;
        f.interaction.changedFileAnswers.push_back(Answer::WriteMine);
        f.Click(f.button("Command1"));
        QCOMPARE(f.interaction.changedFileQuestions.size(), std::size_t{1});
        QVERIFY(f.interaction.bothChangedFields.empty());
        QCOMPARE(f.interaction.unexpectedQuestions, 0);
        QCOMPARE(o.InFile(0, 9), 2300.0f);
        QCOMPARE(o.InFile(0, 11), 3.5f);
        QCOMPARE(o.InFile(2, 4), 7.0f);
    }

    // An edit of another car kept over a reading of the file lies over its
    // record as read then: another change of that record by another program
    // stops the next Save, which asks again, and nothing is written.
    void anEditKeptOverAReadingIsCheckedAgain()
    {
        OtherCarChanged o;
        EditorFixture& f = o.f;
        f.interaction.changedFileAnswers.push_back(Answer::Reread);
        f.interaction.bothChangedAnswers.push_back(std::vector<bool>{true});
        f.Click(f.button("Command1"));
        QCOMPARE(f.session->ChangedFieldsOfCar(0), std::size_t{1});
        Bytes other = ReadFileBytes(o.path);
        PutFloat(other, FieldOffset(0, 12), 9.5f);
        OverwriteInPlace(o.path, 0, other);
        SetTimeOfChangeBack(o.path);
        const Bytes changed = ReadFileBytes(o.path);
        f.interaction.changedFileAnswers.push_back(Answer::Cancel);
        f.Click(f.button("Command1"));
        QCOMPARE(f.interaction.changedFileQuestions.size(), std::size_t{2});
        QVERIFY(f.interaction.changedFileQuestions.back().contains(QStringLiteral("«A»")));
        QVERIFY(ReadFileBytes(o.path) == changed);
        QCOMPARE(f.session->ChangedFieldsOfCar(0), std::size_t{1});
    }

    // Cancel in the choice writes and keeps nothing new: the edits stay as they were.
    void cancellingTheChoiceChangesNothing()
    {
        BothChanged b;
        EditorFixture& f = b.f;
        const Bytes before = ReadFileBytes(b.path);
        f.interaction.changedFileAnswers.push_back(Answer::WriteMine);
        f.interaction.bothChangedAnswers.push_back(std::nullopt);
        f.Click(f.button("Command1"));
        QVERIFY(ReadFileBytes(b.path) == before);
        QCOMPARE(f.nastr(9)->text(), QStringLiteral("2300"));
        QCOMPARE(f.session->ChangedRows(), (std::vector<int>{4, 9}));
    }

    // A value typed as the other program wrote it is no conflict: nothing is asked.
    void theSameValueOnBothSidesIsNotAsked()
    {
        BothChanged b;
        EditorFixture& f = b.f;
        f.TypeInto(9, QStringLiteral("2250"));
        f.interaction.changedFileAnswers.push_back(Answer::WriteMine);
        f.Click(f.button("Command1"));
        QVERIFY(f.interaction.bothChangedFields.empty());
        QCOMPARE(f.interaction.unexpectedQuestions, 0);
        QCOMPARE(b.InFile(9), 2250.0f);
        QCOMPARE(b.InFile(4), 7.0f);
    }

    // The dialog: every field keeps the user's value until chosen otherwise; a
    // button chooses for all, a field's own button for that field.
    void theDialogChoosesFieldByFieldOrAll()
    {
        const std::vector<ui::BothChangedField> fields{
            {QStringLiteral("A"), QStringLiteral("№ 10 «a»"), QStringLiteral("2000"), QStringLiteral("2250"),
             QStringLiteral("2300")},
            {QStringLiteral("B"), QStringLiteral("№ 11 «b»"), QStringLiteral("4500"), QStringLiteral("4800"),
             QStringLiteral("4900")}};
        ui::BothChangedDialog dialog(QStringLiteral("?"), fields, nullptr);
        // Each row names its car, in the first column.
        auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("fields"));
        QVERIFY(table);
        QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("Машина"));
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("A"));
        QCOMPARE(table->item(1, 0)->text(), QStringLiteral("B"));
        QCOMPARE(dialog.keepMine(), (std::vector<bool>{true, true}));
        dialog.findChild<QRadioButton*>(QStringLiteral("theirs1"))->click();
        QCOMPARE(dialog.keepMine(), (std::vector<bool>{true, false}));
        dialog.findChild<QPushButton*>(QStringLiteral("allTheirs"))->click();
        QCOMPARE(dialog.keepMine(), (std::vector<bool>{false, false}));
        dialog.findChild<QPushButton*>(QStringLiteral("allMine"))->click();
        QCOMPARE(dialog.keepMine(), (std::vector<bool>{true, true}));
    }
};

QTEST_MAIN(BothChangedTest)
#include "both_changed_test.moc"
