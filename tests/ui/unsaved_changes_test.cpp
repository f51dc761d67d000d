// SPDX-License-Identifier: GPL-3.0-or-later
// Unsaved values: the marks, reverting, and the question before a command drops them.
#include "tests/ui/editor_fixture.h"

#include "core/record/characteristic_record.h"
#include "ui/common/design_widgets.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QWindow>

using namespace tavo;
using namespace tavo::testing;

namespace {

// Base colours expected of a value box: changed without the focus, changed with it, and unchanged
// without it. A focused box whose value is unchanged is plain white, which the tests write as
// Qt::white.
const QColor Changed(0xFF, 0xEC, 0x99);
const QColor ChangedFocused(0xFF, 0xF8, 0xCC);
const QColor Normal(0xE0, 0xE0, 0xE0);

// Palette lookup without a group uses the widget's current one, so an enabled box gives its
// enabled colour. The colours above hold only once a database is open.
QColor BackOf(QWidget* box)
{
    return box->palette().color(QPalette::Base);
}

// Opens the box's context menu as a right click does and triggers the item.

enum class Command { Open, Import, AddSecond, Close };

} // namespace

// Lets both enums travel in a QVariant, which the test table's columns and QFETCH need. The macro
// specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(ui::SaveAnswer)

class UnsavedChangesTest : public QObject {
    Q_OBJECT

    std::vector<CarSpec> cars_{MakeCar("ONE", 1, 4381, 1), MakeCar("TWO", 2, 4381, 2)};

private slots:
    // Runs one window through a chain of edits and reverts. The steps build on each other: an edit
    // left unreverted would spoil the modified flag and the count checked further down.
    void changedValuesAreMarkedUntilTheyAreReverted()
    {
        EditorFixture f;
        f.Open(f.WriteDatabase("vehicles.bin", cars_));
        const QStringList stored = ShownValuesOf(cars_[0].blocks[0]);
        QVERIFY(!f.window->isWindowModified());

        f.TypeInto(3, QStringLiteral("999"));
        QCOMPARE(BackOf(f.nastr(3)), ChangedFocused);
        QVERIFY(f.window->isWindowModified());
        QVERIFY(f.window->windowHandle()->title().endsWith(QStringLiteral(" *")));
        QCOMPARE(f.statusNote(), QStringLiteral("машина 1 из 2 — изменено параметров: 1"));

        // The mark follows its parameter as the page is scrolled, with the highlight.
        f.vscroll()->setValue(1);
        // Box k shows parameter k plus the scroll position, counted from 0. At position 1,
        // parameter 3 is in box 2, and box 3 shows parameter 4, which is neither changed nor
        // highlighted.
        QCOMPARE(BackOf(f.nastr(2)), ChangedFocused);
        QCOMPARE(BackOf(f.nastr(3)), Normal);
        // Clicking another box takes the highlight from parameter 3 but leaves its mark, so the
        // colour goes from ChangedFocused to Changed and stays so after scrolling back.
        f.Click(f.nastr(8));
        QCOMPARE(BackOf(f.nastr(2)), Changed);
        f.vscroll()->setValue(0);
        QCOMPARE(BackOf(f.nastr(3)), Changed);

        // Escape in the changed box puts the stored value back.
        f.Click(f.nastr(3));
        QTest::keyClick(f.nastr(3), Qt::Key_Escape);
        QCOMPARE(f.nastr(3)->text(), stored.at(3));
        QCOMPARE(BackOf(f.nastr(3)), QColor(Qt::white));
        QVERIFY(!f.window->isWindowModified());
        QCOMPARE(f.window->windowHandle()->title(), QStringLiteral("TAVO 3.0 - редактор характеристик автомашин в Mafia"));
        QCOMPARE(f.statusNote(), QStringLiteral("машина 1 из 2"));

        // The stored text typed again, or with a point for the comma, is no change.
        f.TypeInto(4, stored.at(4));
        // White and not Normal, because the box still has the focus after the typing.
        QCOMPARE(BackOf(f.nastr(4)), QColor(Qt::white));
        QVERIFY(!f.window->isWindowModified());

        f.TypeInto(5, QStringLiteral("1"));
        EditorFixture::TriggerContextItem(f.nastr(5), "revertValue");
        QCOMPARE(f.nastr(5)->text(), stored.at(5));
        QVERIFY(!f.window->isWindowModified());

        f.TypeInto(6, QStringLiteral("2"));
        // At position 70, box 10 holds parameter 80, while the other change, parameter 6, is off
        // the page. The count of 2 thus covers both pages, and revertAll has to restore values
        // that no box shows at the moment. That is why both pages are compared afterwards.
        f.vscroll()->setValue(70);
        f.TypeInto(10, QStringLiteral("x.wav"));
        QCOMPARE(f.statusNote(), QStringLiteral("машина 1 из 2 — изменено параметров: 2"));
        f.Trigger("revertAll");
        QVERIFY(!f.window->isWindowModified());
        QCOMPARE(f.PageTexts(), stored.mid(70, ui::PageRows));
        f.vscroll()->setValue(0);
        QCOMPARE(f.PageTexts(), stored.mid(0, ui::PageRows));

        // Nothing changed, nothing asked: the next car comes without a question.
        f.ClickRow(1);
        QCOMPARE(f.currentRow(), 1);
    }

    void aPointForTheCommaIsNoChange()
    {
        EditorFixture f;
        CarSpec car = MakeCar("ONE", 1, 4381, 1);
        // Stores an exact 1.5, so the box shows "1,5". Typing "1.5" gives a different text for the
        // same number, and that must not count as a change.
        PutFloat(car.blocks[0], Parameter(2).offset, 1.5f);
        f.Open(f.WriteDatabase("vehicles.bin", {car}));
        QCOMPARE(f.nastr(2)->text(), QStringLiteral("1,5"));
        f.TypeInto(2, QStringLiteral("1.5"));
        QVERIFY(!f.window->isWindowModified());
    }

    void theQuestionComesBeforeEveryCommandThatDropsChanges_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<ui::SaveAnswer>("answer");
        QTest::addColumn<bool>("refused");  // the typed value is one Save refuses
        const std::pair<const char*, Command> commands[] = {
            {"open", Command::Open},              {"import", Command::Import},
            {"add second", Command::AddSecond},   {"close", Command::Close}};
        const std::pair<const char*, ui::SaveAnswer> answers[] = {
            {"save", ui::SaveAnswer::Save}, {"don't save", ui::SaveAnswer::Discard}, {"cancel", ui::SaveAnswer::Cancel}};
        for (const auto& [commandName, command] : commands) {
            for (const auto& [answerName, answer] : answers)
                QTest::newRow((std::string(commandName) + ", " + answerName).c_str()) << command << answer << false;
            QTest::newRow((std::string(commandName) + ", save refused").c_str())
                << command << ui::SaveAnswer::Save << true;
        }
    }
    void theQuestionComesBeforeEveryCommandThatDropsChanges()
    {
        QFETCH(Command, command);
        QFETCH(ui::SaveAnswer, answer);
        QFETCH(bool, refused);
        EditorFixture f;
        const auto path = f.WriteDatabase("vehicles.bin", cars_);
        f.Open(path);
        // Adding a characteristic needs a car with one.
        const int car = 0;
        f.ClickRow(car);
        const Bytes before = ReadFileBytes(path);
        f.TypeInto(2, refused ? QStringLiteral("abc") : QStringLiteral("1234"));
        const QStringList page = f.PageTexts();
        const auto other = f.WriteDatabase("other.bin", {MakeCar("OTHER", 1, 4381, 9)});
        const auto tavc = f.dir / "new.tavc";
        WriteFileBytes(tavc, CharacteristicFileBytes(cars_[1].blocks[0]));
        f.interaction.saveAnswers.push_back(answer);

        switch (command) {
        case Command::Open:
            f.Open(other);
            break;
        case Command::Import:
            f.Answer(tavc);
            f.interaction.confirmAnswers.push_back(true);  // «… Файл будет переписан.»
            f.Trigger("zagru");
            break;
        case Command::AddSecond:
            f.interaction.confirmAnswers.push_back(true);  // «Добавить … вторую характеристику?»
            f.Click(f.button("AddXar"));
            break;
        case Command::Close:
            f.window->close();
            break;
        }

        QCOMPARE(f.interaction.saveQuestions.size(), std::size_t{1});
        QCOMPARE(f.interaction.saveQuestions[0],
                 QStringLiteral("В характеристике машины «%1» есть несохранённые изменения. Сохранить их?")
                     .arg(QString::fromStdString(cars_[static_cast<std::size_t>(car)].name)));
        const bool saved = answer == ui::SaveAnswer::Save && !refused;
        const bool goesOn = answer == ui::SaveAnswer::Discard || saved;
        QCOMPARE(f.interaction.warnings.size(), std::size_t(refused ? 1 : 0));

        const std::uint64_t field = BodyOffsetOf(cars_, static_cast<std::size_t>(car)) + 40 + Parameter(2).offset;
        if (saved && command != Command::Import && command != Command::Open) {
            QCOMPARE(GetFloat(ReadFileBytes(path), field), 1234.0f);
        } else if (!goesOn || command == Command::Close) {
            QVERIFY(ReadFileBytes(path) == before);
        }

        if (goesOn) {
            switch (command) {
            case Command::Open:
                QCOMPARE(f.listText(0), QStringLiteral("OTHER"));
                break;
            case Command::Import:
                QCOMPARE(f.PageTexts(), ShownValuesOf(cars_[1].blocks[0]).mid(0, ui::PageRows));
                break;
            case Command::AddSecond:
                QCOMPARE(GetInt32(ReadFileBytes(path), BodyOffsetOf(cars_, 0) + 32) & 0xFF, 2);
                break;
            case Command::Close:
                QVERIFY(!f.window->isVisible());
                break;
            }
            return;
        }
        // Cancelled, or Save refused: everything as it was.
        QVERIFY(f.window->isVisible());
        QCOMPARE(f.currentRow(), car);
        QCOMPARE(f.listText(0), QStringLiteral("ONE"));
        QVERIFY(f.option(1)->isChecked());
        QVERIFY(ReadFileBytes(path) == before);
        if (!refused) {
            QCOMPARE(f.PageTexts(), page);
            QVERIFY(f.window->isWindowModified());
        }
        // The list highlights the car that is shown, nothing else.
        QCOMPARE(f.list()->selectionModel()->selectedIndexes().size(), qsizetype(1));
        QCOMPARE(f.list()->selectionModel()->selectedIndexes().at(0).row(), car);
    }

    // The car selection, import and the second characteristic load cars inside
    // themselves: none of those loads asks.
    void loadsInsideACommandNeverAsk()
    {
        EditorFixture f;
        const auto path = f.WriteDatabase("vehicles.bin", cars_);
        f.Open(path);
        f.TypeInto(2, QStringLiteral("1234"));
        f.interaction.saveAnswers.push_back(ui::SaveAnswer::Save);
        f.interaction.confirmAnswers.push_back(true);  // «Добавить … вторую характеристику?»
        f.Click(f.button("AddXar"));
        // One question for the whole command, although the save and the added characteristic both
        // come before the final page. The value typed earlier must still be there at the end, now
        // as a stored one.
        QCOMPARE(f.interaction.saveQuestions.size(), std::size_t{1});
        QCOMPARE(f.interaction.beeps, 2);  // the save, then the second characteristic
        QVERIFY(f.option(2)->isVisible());
        QCOMPARE(f.nastr(2)->text(), QStringLiteral("1234"));
        QVERIFY(!f.window->isWindowModified());
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the class.
QTEST_MAIN(UnsavedChangesTest)
#include "unsaved_changes_test.moc"
