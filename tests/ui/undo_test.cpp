// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo as the user meets them in the window: the menu «Правка», its
// keys, the names of the steps, the marks and the title, and what Save writes.
#include "tests/ui/editor_fixture.h"

#include "core/record/characteristic_record.h"
#include "ui/page/parameter_page.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

using namespace tavo;
using namespace tavo::testing;

namespace {

const QColor Changed(0xFF, 0xEC, 0x99);  // &H0099ECFF&
const QColor ChangedFocused(0xFF, 0xF8, 0xCC);

QColor BoxColour(EditorFixture& f, int row)
{
    return f.nastr(row)->palette().color(QPalette::Base);
}

} // namespace

class UndoTest : public QObject {
    Q_OBJECT

    std::vector<CarSpec> cars_{MakeCar("A", 1, 4381, 3), MakeCar("B", 1, 4381, 4)};

private slots:
    void theEditMenuComesAfterTheDesignsMenusWithItsKeys()
    {
        EditorFixture f;
        QStringList titles;
        for (QAction* action : f.window->menuBar()->actions())
            titles.append(action->text());
        QCOMPARE(titles, (QStringList{QStringLiteral("&Открыть"), QStringLiteral("&Характеристики"),
                                      QStringLiteral("&Вид"), QStringLiteral("С&равнение"),
                                      QStringLiteral("О &программе..."), QStringLiteral("Пр&авка")}));
        QCOMPARE(f.action("undo")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(f.action("redo")->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
        QVERIFY(!f.action("undo")->isEnabled());
        QCOMPARE(f.action("undo")->text(), QStringLiteral("Отменить"));
    }

    // A typed value is undone by Ctrl+Z in its own box; the step is the whole
    // value, not a key. Redo brings it back, Save writes what the page shows.
    void aTypedValueIsUndoneAndRedoneByItsKeys()
    {
        EditorFixture f;
        const auto path = f.WriteDatabase("vehicles.bin", cars_);
        f.Open(path);
        const QString stored = f.nastr(3)->text();
        f.TypeInto(3, QStringLiteral("7777"));
        QTest::keyClick(f.nastr(3), Qt::Key_Return);
        QCOMPARE(f.action("undo")->text(), QStringLiteral("Отменить: 4 Красная зона оборотов"));
        QVERIFY(f.window->windowTitle().endsWith(QStringLiteral(" [*]")) && f.window->isWindowModified());
        QCOMPARE(BoxColour(f, 3), ChangedFocused);

        QTest::keyClick(f.nastr(3), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.nastr(3)->text(), stored);
        QVERIFY(!f.window->isWindowModified());
        QCOMPARE(f.action("redo")->text(), QStringLiteral("Повторить: 4 Красная зона оборотов"));
        QTest::keyClick(f.nastr(3), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(f.nastr(3)->text(), QStringLiteral("7777"));
        QTest::keyClick(f.nastr(3), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);  // nothing left to redo
        QCOMPARE(f.nastr(3)->text(), QStringLiteral("7777"));

        // Typing, then Ctrl+Z before the box is left: the typing is the step undone.
        f.TypeInto(5, QStringLiteral("12"));
        QTest::keyClick(f.nastr(5), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.nastr(5)->text(), ShownValuesOf(cars_[0].blocks[0]).at(5));

        f.Click(f.button("Command1"));
        QVERIFY(f.interaction.warnings.empty() && f.interaction.errors.empty());
        Bytes expected = BuildDatabase(cars_);
        PutFloat(expected, BodyOffsetOf(cars_, 0) + 40 + Parameter(3).offset, 7777.0f);
        QVERIFY(ReadFileBytes(path) == expected);
        QVERIFY(!f.window->isWindowModified());

        // Undo after Save: the old value is an edit again, which Save writes;
        // the highlight goes to its row.
        f.Trigger("undo");
        QCOMPARE(f.nastr(3)->text(), stored);
        QVERIFY(f.window->isWindowModified());
        QCOMPARE(BoxColour(f, 3), ChangedFocused);
        QCOMPARE(f.window->page().focusedParameter(), 3);
        f.Click(f.button("Command1"));
        QVERIFY(ReadFileBytes(path) == BuildDatabase(cars_));
    }

    void aPutBackValueAndATakeAllAreStepsToo()
    {
        EditorFixture f;
        f.Open(f.WriteDatabase("vehicles.bin", cars_));
        const QStringList page = f.PageTexts();
        f.TypeInto(2, QStringLiteral("42"));
        QTest::keyClick(f.nastr(2), Qt::Key_Return);
        QTest::keyClick(f.nastr(2), Qt::Key_Escape);  // the stored value back: a step
        QCOMPARE(f.nastr(2)->text(), page.at(2));
        QCOMPARE(f.action("undo")->text(), QStringLiteral("Отменить: вернуть сохранённое значение 3 xPTWratio"));
        f.Trigger("undo");
        QCOMPARE(f.nastr(2)->text(), QStringLiteral("42"));

        f.interaction.carAnswers.push_back({1, false});
        f.Trigger("compareCar");
        f.Trigger("takeAllReference");
        QCOMPARE(f.PageTexts(), ShownValuesOf(cars_[1].blocks[0]).mid(0, ui::PageRows));
        QCOMPARE(f.action("undo")->text(), QStringLiteral("Отменить: взять все значения сравнения"));
        f.Trigger("undo");
        QCOMPARE(f.nastr(2)->text(), QStringLiteral("42"));
        QCOMPARE(f.nastr(0)->text(), page.at(0));
        f.Trigger("redo");
        QCOMPARE(f.PageTexts(), ShownValuesOf(cars_[1].blocks[0]).mid(0, ui::PageRows));
    }

    // A step undone off the page: the page goes to it.
    void anUndoneStepOffThePageIsShown()
    {
        EditorFixture f;
        f.Open(f.WriteDatabase("vehicles.bin", cars_));
        f.TypeInto(1, QStringLiteral("55"));
        f.Click(f.list()->viewport());  // leaving the box commits
        f.vscroll()->setValue(60);
        f.Trigger("undo");
        QVERIFY(f.vscroll()->value() <= 1);
        QCOMPARE(f.nastr(1 - f.vscroll()->value())->text(), ShownValuesOf(cars_[0].blocks[0]).at(1));
    }

    // The box's own menu has the document's undo and redo, named as in «Правка»,
    // and Ctrl+Z in the box is the document's too: one history, never two.
    void theBoxsMenuAndKeysUndoTheDocumentsSteps()
    {
        EditorFixture f;
        f.Open(f.WriteDatabase("vehicles.bin", cars_));
        const QString stored = f.nastr(2)->text();
        f.TypeInto(2, QStringLiteral("42"));
        QTest::keyClick(f.nastr(2), Qt::Key_Return);

        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), f.nastr(2)->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(f.nastr(2), &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        // The document's two, and no other undo or redo (the line edit's own say «Отменить действие»).
        QStringList names;
        int undos = 0;
        for (const QAction* action : menu->actions()) {
            names.append(action->objectName());
            const QString text = action->text();
            undos += text.startsWith(QStringLiteral("Отменить")) || text.startsWith(QStringLiteral("Повторить")) ||
                     text.contains(QStringLiteral("Undo")) || text.contains(QStringLiteral("Redo"));
        }
        QCOMPARE(undos, 2);
        QCOMPARE(names.mid(0, 2), (QStringList{QStringLiteral("undoStep"), QStringLiteral("redoStep")}));
        QVERIFY2(names.contains(QStringLiteral("paste")) && names.contains(QStringLiteral("selectAll")),
                 qPrintable(names.join(u',')));
        QCOMPARE(menu->actions().at(0)->text(), f.action("undo")->text());
        QVERIFY(!menu->findChild<QAction*>(QStringLiteral("redoStep"))->isEnabled());
        menu->close();

        EditorFixture::TriggerContextItem(f.nastr(2), "undoStep");
        QCOMPARE(f.nastr(2)->text(), stored);
        QVERIFY(f.action("redo")->isEnabled() && !f.action("undo")->isEnabled());
        EditorFixture::TriggerContextItem(f.nastr(2), "redoStep");
        QCOMPARE(f.nastr(2)->text(), QStringLiteral("42"));

        // The box's own items still edit its text, as typing does: a pasted value is a change of its row.
        EditorFixture::TriggerContextItem(f.nastr(2), "selectAll");
        EditorFixture::TriggerContextItem(f.nastr(2), "copy");
        f.Click(f.nastr(6));
        f.nastr(6)->selectAll();
        EditorFixture::TriggerContextItem(f.nastr(6), "paste");
        QCOMPARE(f.nastr(6)->text(), QStringLiteral("42"));
        QCOMPARE(f.session->Text(6), std::string("42"));
        f.Trigger("undo");

        // With nothing left in the document to undo, Ctrl+Z in the box undoes no key of its own.
        f.Trigger("undo");
        f.TypeInto(2, QStringLiteral("7"));
        QTest::keyClick(f.nastr(2), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.nastr(2)->text(), stored);
        QVERIFY(!f.action("undo")->isEnabled());
        QTest::keyClick(f.nastr(2), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.nastr(2)->text(), stored);
        QTest::keyClick(f.nastr(2), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(f.nastr(2)->text(), QStringLiteral("7"));
    }

    // «Отменить все изменения» and «Вернуть сохранённое значение» make the text
    // being typed a step first: undo brings it back.
    void revertingAllKeepsTheTypedTextForUndo()
    {
        EditorFixture f;
        f.Open(f.WriteDatabase("vehicles.bin", cars_));
        const QStringList page = f.PageTexts();
        f.TypeInto(1, QStringLiteral("55"));
        f.TypeInto(4, QStringLiteral("66"));  // still in the box
        f.Trigger("revertAll");
        QCOMPARE(f.PageTexts(), page);
        QVERIFY(!f.window->isWindowModified());
        f.Trigger("undo");
        QCOMPARE(f.nastr(4)->text(), QStringLiteral("66"));
        QCOMPARE(f.nastr(1)->text(), QStringLiteral("55"));

        // The same for one value put back by the box's menu.
        f.TypeInto(6, QStringLiteral("77"));
        EditorFixture::TriggerContextItem(f.nastr(6), "revertValue");
        QCOMPARE(f.nastr(6)->text(), page.at(6));
        f.Trigger("undo");
        QCOMPARE(f.nastr(6)->text(), QStringLiteral("77"));
    }

    // After undo and redo the focus and the highlight are on the row of the
    // step: where they were when it is theirs, else on its row, scrolled to.
    void undoAndRedoPutTheFocusOnTheStepsRow()
    {
        EditorFixture f;
        f.Open(f.WriteDatabase("vehicles.bin", cars_));
        ui::ParameterPage& page = f.window->page();
        f.TypeInto(1, QStringLiteral("55"));
        QTest::keyClick(f.nastr(1), Qt::Key_Return);
        QTest::keyClick(f.nastr(1), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(f.nastr(1)->hasFocus());
        QCOMPARE(page.focusedParameter(), 1);
        QCOMPARE(BoxColour(f, 1), QColor(Qt::white));

        // From a row far below: the page goes up to the step, the focus with it.
        f.vscroll()->setValue(60);
        f.Click(f.nastr(10));
        QTest::keyClick(f.nastr(10), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(f.nastr(1 - page.top())->text(), QStringLiteral("55"));
        QCOMPARE(page.focusedParameter(), 1);
        QVERIFY(f.nastr(1 - page.top())->hasFocus());
        QCOMPARE(BoxColour(f, 1 - page.top()), ChangedFocused);
    }

    // The history belongs to the car on the page: another car ends it, after the question.
    void anotherCarKeepsTheHistoryAndItsUndoBringsTheCarBack()
    {
        EditorFixture f;
        f.Open(f.WriteDatabase("vehicles.bin", cars_));
        f.TypeInto(1, QStringLiteral("55"));
        f.ClickRow(1);
        QVERIFY(f.action("undo")->isEnabled());
        QVERIFY(f.action("undo")->text().startsWith(QStringLiteral("Отменить: 2")));
        f.action("undo")->trigger();
        QCOMPARE(f.session->currentCar(), 0);
        QCOMPARE(f.currentRow(), 0);
        QCOMPARE(f.PageTexts(), ShownValuesOf(cars_[0].blocks[0]).mid(0, ui::PageRows));
        // The step's row is the page's focused one; the keyboard stays in the list it was used from.
        QCOMPARE(f.window->page().focusedParameter(), 1);
        QCOMPARE(f.interaction.saveQuestions.size(), std::size_t{0});
    }
};

QTEST_MAIN(UndoTest)
#include "undo_test.moc"
