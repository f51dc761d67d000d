// SPDX-License-Identifier: GPL-3.0-or-later
// The window by keyboard: moving through the 100 parameters, Return on the
// buttons, the shortcuts, and the wheel over the page.
#include "tests/ui/editor_fixture.h"

#include "core/messages/error_message.h"
#include "core/record/characteristic_record.h"
#include "core/text/cp1251.h"
#include "ui/common/application.h"
#include "ui/common/texts.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QTest>
#include <QWheelEvent>

using namespace tavo;
using namespace tavo::testing;

namespace {

// Sends keys and wheel events to the editor window and checks where the focus goes, which part of
// the 100 parameters the page shows and what ends up in the file. The page has 17 boxes, nastr(0)
// to nastr(16), that are reused while it scrolls, so a box stands for the parameter at top plus
// row. This helper is called again before a key is sent, because the key before may have moved the
// focus. It gives null when the focus is on something other than a line edit.
QLineEdit* FocusedBox(const EditorFixture&)
{
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

// Gives the row of the focused box, or -1 when the focus is outside the rows. Added to the top, -1
// gives a wrong parameter, so the comparison in the caller fails.
int FocusedRow(const EditorFixture& f)
{
    for (int k = 0; k < ui::PageRows; ++k)
        if (f.nastr(k)->hasFocus())
            return k;
    return -1;
}

} // namespace

// Qt Test runs all the slots on one object, so cars_ is built once and a test that changed it
// would change it for those after it. ONE has a single characteristic, so AddXar is tried on row
// 0.
class KeyboardTest : public QObject {
    Q_OBJECT

    std::vector<CarSpec> cars_{MakeCar("ONE", 1, 4381, 1), MakeCar("TWO", 2, 4381, 2)};

private slots:
    // Qt Test calls this once before the first test. qtsOwnDialogsSpeakRussian makes no editor
    // window of its own and leans on this preparation.
    void initTestCase() { ui::PrepareApplication(*qApp); }

    // Down from the first box to the 100th parameter, typing into every fifth:
    // each text lands on its own parameter.
    void downReachesTheLastParameterAndEveryCommitLands()
    {
        EditorFixture f;
        const auto path = f.WriteDatabase("vehicles.bin", cars_);
        f.Open(path);
        f.Click(f.nastr(0));
        for (int index = 0; index < ParameterCount; ++index) {
            QCOMPARE(f.window->page().focusedParameter(), index);
            // The sum must hold however the page scrolls: with the top at 4, row 16 is parameter
            // 20.
            QCOMPARE(f.window->page().top() + FocusedRow(f), index);
            // Twenty edits, 0 to 95, spread over the whole table. Their boxes are soon needed for
            // other parameters, so a text that is not committed on leaving would be lost or land
            // elsewhere.
            if (index % 5 == 0) {
                // Selects the old text, so that typing replaces it and does not add to it.
                QTest::keyClick(FocusedBox(f), Qt::Key_A, Qt::ControlModifier);
                // Each text carries its own index, 1005 for a number at 5 or k5 for a text there,
                // so a value on the wrong parameter is recognised.
                EditorFixture::TypeText(FocusedBox(f), Parameter(index).isNumber() ? QString::number(1000 + index)
                                                                                     : QStringLiteral("k%1").arg(index));
            }
            QTest::keyClick(FocusedBox(f), Qt::Key_Down);
        }
        QCOMPARE(f.window->page().top(), ui::LastPageTop);
        QCOMPARE(FocusedRow(f), ui::PageRows - 1);  // Down in the last row stays there

        QTest::keyClick(FocusedBox(f), Qt::Key_S, Qt::ControlModifier);  // Ctrl+S saves
        QVERIFY(f.interaction.warnings.empty() && f.interaction.errors.empty());
        CharacteristicRecord stored;
        const Bytes file = ReadFileBytes(path);
        // Reads the record straight from the file, so the check does not depend on what the window
        // shows.
        std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(BodyOffsetOf(cars_, 0) + 40), RecordLength,
                    stored.bytes.begin());
        const ValueTable values = DecodeRecord(stored);
        const QStringList before = ShownValuesOf(cars_[0].blocks[0]);
        for (int index = 0; index < ParameterCount; ++index) {
            // Parameters that were not typed into must still have the value from the original
            // block, which catches a commit that spills onto a neighbour.
            const QString expected = index % 5 != 0 ? before.at(index)
                                     : Parameter(index).isNumber() ? QString::number(1000 + index)
                                                                     : QStringLiteral("k%1").arg(index);
            QCOMPARE(QString::fromStdString(std::string(UpToFirstNul(values[index]))), expected);
        }
        QVERIFY(!f.window->isWindowModified());

        // Up back to the top, scrolling at the top edge.
        for (int index = LastParameterIndex; index > 0; --index)
            QTest::keyClick(FocusedBox(f), Qt::Key_Up);
        // The 99 presses lead from parameter 99 exactly to 0, with no press to spare.
        QCOMPARE(f.window->page().top(), 0);
        QCOMPARE(FocusedRow(f), 0);
    }

    void pageKeysAndControlHomeAndEnd()
    {
        EditorFixture f;
        f.Open(f.WriteDatabase("vehicles.bin", cars_));
        f.Click(f.nastr(3));
        QTest::keyClick(f.nastr(3), Qt::Key_PageDown);
        // A whole page down: the top goes from 0 to 17 and the focus stays in row 3, so the
        // parameter goes from 3 to 20.
        QCOMPARE(f.window->page().top(), 17);
        QCOMPARE(f.window->page().focusedParameter(), 20);
        QVERIFY(f.nastr(3)->hasFocus());
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(FocusedBox(f), Qt::Key_PageDown);
        // Five more steps of 17 would bring the top to 102. It stops at 83, where the last 17 of
        // the 100 parameters fill the page.
        QCOMPARE(f.window->page().top(), ui::LastPageTop);
        QCOMPARE(f.window->page().focusedParameter(), LastParameterIndex);  // at the end: the last row
        QTest::keyClick(FocusedBox(f), Qt::Key_PageUp);
        // Counted back from where the page stopped: 83 less 17 is 66, not the 68 it passed on the
        // way down.
        QCOMPARE(f.window->page().top(), ui::LastPageTop - ui::PageRows);
        QTest::keyClick(FocusedBox(f), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(f.window->page().top(), 0);
        QCOMPARE(f.window->page().focusedParameter(), 0);
        QVERIFY(f.nastr(0)->hasFocus());
        QTest::keyClick(FocusedBox(f), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(f.window->page().top(), ui::LastPageTop);
        QCOMPARE(f.window->page().focusedParameter(), LastParameterIndex);
        QVERIFY(f.nastr(16)->hasFocus());
        // The highlight follows the keys, and the label with it.
        QCOMPARE(f.label2(16)->palette().color(QPalette::Window), QColor(0xC2, 0x01, 0x06));
    }

    // Tab has to scroll the page under the focus and may leave it only after the last parameter.
    // Shift+Tab takes the same way back.
    void tabGoesThroughEveryParameterThenToTheCarList()
    {
        EditorFixture f;
        f.Open(f.WriteDatabase("vehicles.bin", cars_));
        f.Click(f.nastr(0));
        for (int index = 1; index < ParameterCount; ++index) {
            QTest::keyClick(FocusedBox(f), Qt::Key_Tab);
            QCOMPARE(f.window->page().focusedParameter(), index);
        }
        QTest::keyClick(FocusedBox(f), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.list()));
        QTest::keyClick(f.list(), Qt::Key_Tab, Qt::ShiftModifier);
        // The page has stayed at its end while the list had the focus, so row 16 is parameter 99
        // and the loop goes on from 98.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.nastr(16)));
        for (int index = LastParameterIndex - 1; index >= 0; --index) {
            QTest::keyClick(FocusedBox(f), Qt::Key_Tab, Qt::ShiftModifier);
            QCOMPARE(f.window->page().focusedParameter(), index);
        }
        QCOMPARE(f.window->page().top(), 0);
    }

    void theWheelOverTheRowsScrollsThePage()
    {
        EditorFixture f;
        f.Open(f.WriteDatabase("vehicles.bin", cars_));
        // The wheel must work over every kind of widget in a row. The casts give the list one
        // element type, which the loop needs.
        for (QWidget* over : {static_cast<QWidget*>(f.label2(5)), static_cast<QWidget*>(f.nomera(2)),
                              static_cast<QWidget*>(f.nastr(9))}) {
            const int top = f.vscroll()->value();
            const QPointF at(3, 3);
            // In Qt's units -120 is one notch of an ordinary wheel, turned towards the user. The
            // position is given both within the widget and on the screen.
            QWheelEvent wheel(at, over->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(over, &wheel);
            // Compared with the value just before this event, since the three turns add up.
            QVERIFY2(f.vscroll()->value() > top, qPrintable(over->objectName()));
        }
    }

    void returnPressesTheFocusedButton()
    {
        EditorFixture f;
        const auto path = f.WriteDatabase("vehicles.bin", cars_);
        f.Open(path);
        f.TypeInto(2, QStringLiteral("1234"));
        QPushButton* save = f.button("Command1");
        save->setFocus(Qt::TabFocusReason);
        QTest::keyClick(save, Qt::Key_Return);
        QCOMPARE(f.interaction.beeps, 1);
        // Reads the stored float at the place of parameter 2 in the first car. 1234 has an exact
        // float value, so no rounding gets in the way.
        QCOMPARE(GetFloat(ReadFileBytes(path), BodyOffsetOf(cars_, 0) + 40 + Parameter(2).offset), 1234.0f);

        auto* nayt = f.Find<QLineEdit>(QStringLiteral("nayt"));
        // In small letters on purpose: the search finds TWO whatever the case.
        nayt->setText(QStringLiteral("two"));
        QTest::keyClick(nayt, Qt::Key_Return);  // Return in the search box searches
        QCOMPARE(f.currentRow(), 1);
        f.ClickRow(0);
        QPushButton* find = f.button("Comnayt");
        find->setFocus(Qt::TabFocusReason);
        // Qt has separate codes for Return and for Enter on the number pad, so both have to be
        // tried.
        QTest::keyClick(find, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(f.currentRow(), 1);  // past the last match: from the top again, to the only one

        f.ClickRow(0);
        QPushButton* addXar = f.button("AddXar");
        addXar->setFocus(Qt::TabFocusReason);
        // No is enough here: that the question came up proves that Return pressed the button.
        f.interaction.confirmAnswers.push_back(false);
        QTest::keyClick(addXar, Qt::Key_Return);
        QCOMPARE(f.interaction.confirmQuestions.size(), std::size_t{1});
    }

    void controlFPutsTheFocusIntoTheSearch()
    {
        EditorFixture f;
        f.Open(f.WriteDatabase("vehicles.bin", cars_));
        f.Click(f.nastr(4));
        QTest::keyClick(f.nastr(4), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.Find<QLineEdit>(QStringLiteral("nayt"))));
    }

    // The interface is Russian whatever the system's language: Qt's own dialogs too.
    void qtsOwnDialogsSpeakRussian()
    {
        QFileDialog dialog(nullptr, QStringLiteral("Открыть файл vehicles.bin"));
        // A native dialog would have no QDialogButtonBox to look into, and its texts would not
        // come from Qt.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        QVERIFY(buttons != nullptr);
        // The ampersand marks the shortcut letter and is not part of the visible word.
        QCOMPARE(buttons->button(QDialogButtonBox::Open)->text().remove(u'&'), QStringLiteral("Открыть"));
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("Отмена"));
    }

    void addingASecondCharacteristicIsAskedFirst_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Да") << true;
        QTest::newRow("Нет") << false;
    }
    void addingASecondCharacteristicIsAskedFirst()
    {
        QFETCH(bool, yes);
        EditorFixture f;
        const auto path = f.WriteDatabase("vehicles.bin", cars_);
        f.Open(path);
        const Bytes before = ReadFileBytes(path);
        QCOMPARE(f.button("AddXar")->toolTip(), QStringLiteral("Добавить вторую характеристику — копию первой"));
        f.interaction.confirmAnswers.push_back(yes);
        f.Click(f.button("AddXar"));
        QCOMPARE(f.interaction.confirmQuestions.at(0),
                 QStringLiteral("Добавить машине «ONE» вторую характеристику? Файл будет переписан."));
        // One line for both answers: after Yes the bytes must differ, after No they must be the
        // same.
        QCOMPARE(ReadFileBytes(path) == before, !yes);
        QCOMPARE(f.option(2)->isVisible(), yes);
    }

    void theExportNamesAFileTypedWithoutItsExtension()
    {
        EditorFixture f;
        f.Open(f.WriteDatabase("vehicles.bin", cars_));
        // Cancelling is enough, as only the request made to the dialog is checked and no file is
        // needed.
        f.Cancel();
        f.Trigger("vbrx");
        QCOMPARE(f.interaction.saveDialogs.at(0).defaultSuffix, QStringLiteral("tavc"));
    }

    // A message box breaks its lines between words: the paths in a message are
    // joined so that no break falls inside them.
    void pathsInMessagesStayWhole()
    {
        Error error(Problem::FileOperationFailed);
        // The path has a space and Cyrillic letters, so both kinds of break, at a space and
        // between characters, are covered.
        error.InFile("/home/игрок/Мои игры/Mafia/vehicles.bin").Because(2, "файл не найден");
        error.operation = FileOperation::Open;
        const QString text = ui::MessageText(error);
        QString plain = text;
        // Takes out the word joiners and turns the no-break spaces back into plain ones. What
        // remains must be the core's message, letter for letter.
        plain.remove(QChar(0x2060));
        plain.replace(QChar(0x00A0), u' ');
        QCOMPARE(plain, QString::fromStdString(ErrorMessage(error)));
        const qsizetype start = text.indexOf(u'«') + 1;
        const qsizetype end = text.indexOf(u'»');
        // Looks at the pairs of neighbours between the quotation marks. One of the two must be a
        // word joiner, so no two characters of the path touch without one.
        for (qsizetype i = start; i + 1 < end; ++i)
            QVERIFY2(text.at(i) == QChar(0x2060) || text.at(i + 1) == QChar(0x2060), qPrintable(text.mid(i, 2)));
        QVERIFY(!text.mid(start, end - start).contains(u' '));
    }
};

// Builds the QApplication that initTestCase reaches through qApp.
QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
