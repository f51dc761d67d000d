// SPDX-License-Identifier: GPL-3.0-or-later
// The parameter page: editing, the commit at the page that was on screen, the
// focus highlight, row clicks and the texts of the value boxes.
#include "tests/ui/editor_fixture.h"

#include "core/record/characteristic_record.h"
#include "core/text/cp1251.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QUndoStack>
#include <QWheelEvent>

#include <cstring>

using namespace tavo;
using namespace tavo::testing;

namespace {

const QColor Focused(Qt::white);
const QColor Normal(0xE0, 0xE0, 0xE0);

// Reads the highlight from the boxes' palettes, so the tests judge what is painted and not what
// the page remembers. Gives the page row, 0 to PageRows - 1, or -1 when no box is white. The scan
// goes on after the first hit, because a second white box must not pass unnoticed.
int HighlightedRow(const EditorFixture& f)
{
    int found = -1;
    for (int k = 0; k < ui::PageRows; ++k) {
        if (f.nastr(k)->palette().color(QPalette::Base) == Focused) {
            if (found != -1)
                return -2;  // more than one row: never right
            found = k;
        }
    }
    return found;
}

} // namespace

class ParameterPageTest : public QObject {
    Q_OBJECT

    std::vector<CarSpec> cars_;

    // Fills `cars_` anew for the calling test and keeps it, since the expected texts and file
    // offsets are worked out from the same specs that were written to disk.
    void OpenTwoCars(EditorFixture& f)
    {
        cars_ = {MakeCar("FIRST", 1, 4381, 11), MakeCar("SECOND", 2, 4381, 12)};
        f.Open(f.WriteDatabase("vehicles.bin", cars_));
    }

private slots:
    void anEditIsCommittedAtThePageThatWasOnScreen()
    {
        EditorFixture f;
        OpenTwoCars(f);
        f.TypeInto(3, QStringLiteral("123,5"));
        QCOMPARE(f.session->Text(3), std::string("123,5"));  // typed, not yet a step
        QCOMPARE(f.session->pendingRow(), std::optional<int>(3));

        // The commit has to use the old top: row 3 at top 0 is index 3, while the new top would
        // put the text at index 4. Afterwards row 2 shows index 1 + 2 = 3, whose number is 4, as
        // numbers count from 1.
        f.vscroll()->setValue(1);  // one row down: the edit moves up with its parameter
        QCOMPARE(f.session->values()[3], std::string("123,5"));
        QCOMPARE(f.nastr(2)->text(), QStringLiteral("123,5"));
        QCOMPARE(f.nomera(2)->text(), QStringLiteral("4"));
        QCOMPARE(f.window->page().shownTop(), std::int16_t{1});

        f.vscroll()->setValue(0);
        QCOMPARE(f.nastr(3)->text(), QStringLiteral("123,5"));
    }

    void anEditInTheBottomRowLandsAtTopPlusSixteen()
    {
        EditorFixture f;
        OpenTwoCars(f);
        // At top 83 the bottom row holds index 83 + 16 = 99, number 100.
        f.vscroll()->setValue(83);
        QCOMPARE(f.nomera(0)->text(), QStringLiteral("84"));
        QCOMPARE(f.nomera(16)->text(), QStringLiteral("100"));
        f.TypeInto(16, QStringLiteral("door.wav"));
        // The key goes straight to the scroll bar, so the box is still being edited when the top
        // becomes 82. Index 99 must get the text; a commit with the new top would hit 82 + 16 =
        // 98, which the last check expects to hold its loaded value.
        QTest::keyClick(f.vscroll(), Qt::Key_Up);
        QCOMPARE(f.vscroll()->value(), 82);
        QCOMPARE(f.session->values()[99], std::string("door.wav"));
        QCOMPARE(f.nomera(16)->text(), QStringLiteral("99"));
        QCOMPARE(f.nastr(16)->text(), ShownValuesOf(cars_[0].blocks[0]).at(98));
    }

    // Qt's scroll bar takes no focus: the box keeps it while the page moves on, and
    // what is typed there next belongs to the parameter the box shows now.
    void typingAfterAScrollIsCommittedBySave_data()
    {
        QTest::addColumn<QString>("scroll");
        QTest::newRow("a click on the down arrow") << QStringLiteral("arrow");
        QTest::newRow("the wheel over the scroll bar") << QStringLiteral("wheel");
        QTest::newRow("the Down key on the scroll bar") << QStringLiteral("key");
    }
    // Types into the same box before and after a scroll and expects two parameters in the file:
    // index 16 from the first text, index 16 + top from the second. The focus never leaves the box
    // between them, so the scroll itself has to commit the first text.
    void typingAfterAScrollIsCommittedBySave()
    {
        QFETCH(QString, scroll);
        EditorFixture f;
        OpenTwoCars(f);
        const auto path = f.dir / "vehicles.bin";
        f.TypeInto(16, QStringLiteral("1111"));

        QScrollBar* bar = f.vscroll();
        if (scroll == QStringLiteral("arrow")) {
            // Where the down arrow lies depends on the widget style, so the style is asked for its
            // rectangle, with an option filled from the bar's present state.
            QStyleOptionSlider option;
            option.initFrom(bar);
            option.orientation = bar->orientation();
            option.minimum = bar->minimum();
            option.maximum = bar->maximum();
            option.sliderPosition = bar->sliderPosition();
            option.sliderValue = bar->value();
            option.singleStep = bar->singleStep();
            option.pageStep = bar->pageStep();
            const QRect down = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, bar);
            QTest::mouseClick(bar, Qt::LeftButton, {}, down.center());
        } else if (scroll == QStringLiteral("wheel")) {
            // An angle delta of -120 is one wheel notch downwards, which raises the bar's value.
            // sendEvent delivers it before returning, so the value can be read right after.
            const QPointF at(bar->width() / 2.0, bar->height() / 2.0);
            QWheelEvent wheel(at, bar->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(bar, &wheel);
        } else {
            QTest::keyClick(bar, Qt::Key_Down);
        }
        QVERIFY(bar->value() > 0);
        // The three ways may move the page by different amounts, so the new top is read here and
        // used below to find the second parameter.
        const int top = bar->value();
        QVERIFY(f.nastr(16)->hasFocus());

        // Selects the text the box shows for its new parameter, so that the typing replaces it
        // instead of being added to it.
        QTest::keyClick(f.nastr(16), Qt::Key_A, Qt::ControlModifier);
        EditorFixture::TypeText(f.nastr(16), QStringLiteral("2222"));
        f.Click(f.button("Command1"));

        QVERIFY(f.interaction.warnings.empty() && f.interaction.errors.empty());
        QCOMPARE(f.interaction.beeps, 1);
        const Bytes file = ReadFileBytes(path);
        // For this car with one characteristic the block starts 40 bytes after the body offset;
        // the field's own offset counts from there.
        QCOMPARE(GetFloat(file, BodyOffsetOf(cars_, 0) + 40 + Parameter(16).offset), 1111.0f);
        QCOMPARE(GetFloat(file, BodyOffsetOf(cars_, 0) + 40 + Parameter(16 + top).offset), 2222.0f);
        QCOMPARE(f.nastr(16)->text(), QStringLiteral("2222"));
    }

    // A box holds what the user typed, a text row too: Save refuses a text of
    // more than 16 characters as it refuses a wrong number, never cuts it.
    void aTextRowHoldsWhatIsTypedAndSaveRefusesMoreThanSixteen()
    {
        EditorFixture f;
        OpenTwoCars(f);
        const Bytes before = ReadFileBytes(f.dir / "vehicles.bin");
        f.vscroll()->setValue(70);
        // Top 70 plus row 10 is index 80, number 81. The text has 17 characters, one more than the
        // field takes.
        f.TypeInto(10, QStringLiteral("ABCDEFGHIJKLMNOPQ"));  // parameter 81, a text
        QCOMPARE(f.nastr(10)->text(), QStringLiteral("ABCDEFGHIJKLMNOPQ"));
        f.Click(f.button("Command1"));
        QCOMPARE(f.interaction.warnings.size(), std::size_t{1});
        QVERIFY(f.interaction.warnings[0].contains(QStringLiteral("Текст длиннее 16 знаков")));
        QVERIFY(ReadFileBytes(f.dir / "vehicles.bin") == before);
        // The refused Save moved the page to top 64, where index 80 is in row 16.
        QCOMPARE(f.nastr(16)->text(), QStringLiteral("ABCDEFGHIJKLMNOPQ"));  // 81 in the bottom row now
        QCOMPARE(f.nastr(16)->palette().color(QPalette::Base), QColor(0xFF, 0, 0));
        f.vscroll()->setValue(70);
        f.TypeInto(3, QStringLiteral("12345678901234567"));  // parameter 74, a Byte: any length
        QCOMPARE(f.nastr(3)->text(), QStringLiteral("12345678901234567"));
        // Row 10 held the text at index 80 while the top was 70 and holds index 63 + 10 = 73 now.
        // A length limit left over from the row's earlier kind would cut the 17 digits.
        f.vscroll()->setValue(63);  // the same boxes now show parameters 64 and 74, the texts stay whole
        QCOMPARE(f.nastr(10)->text(), QStringLiteral("12345678901234567"));
        QCOMPARE(f.nastr(17 - 1)->text(), QString::fromStdString(std::string(UpToFirstNul(f.session->values()[79]))));
    }

    void focusingWithoutTypingWritesTheSameTextsBack()
    {
        EditorFixture f;
        OpenTwoCars(f);
        const ValueTable before = f.session->values();
        f.Click(f.nastr(7));
        // Scrolling commits whatever is pending, so this is where a mere visit would show up as a
        // changed value or an undo step.
        f.vscroll()->setValue(5);
        QVERIFY(!f.session->pendingRow().has_value());
        QVERIFY(f.session->values() == before);
        QVERIFY(!f.session->undoStack().canUndo());  // no step for a visit without typing
    }

    void theHighlightFollowsTheFocusedParameter()
    {
        EditorFixture f;
        OpenTwoCars(f);
        QCOMPARE(HighlightedRow(f), 0);  // parameter 1 before any box had the focus
        f.Click(f.nastr(5));
        QCOMPARE(HighlightedRow(f), 5);
        QCOMPARE(f.label2(5)->palette().color(QPalette::Window), QColor(0xC2, 0x01, 0x06));
        // The highlight belongs to index 5, not to row 5: at top 3 it is in row 5 - 3 = 2, and at
        // top 10 it is above the page, so no box is white.
        f.vscroll()->setValue(3);
        QCOMPARE(HighlightedRow(f), 2);
        f.vscroll()->setValue(10);
        QCOMPARE(HighlightedRow(f), -1);
        QCOMPARE(f.label2(0)->palette().color(QPalette::Window), QColor(0x80, 0, 0));
        // Takes the keyboard focus away from the boxes. The highlight still returns to index 5, so
        // it rests on the remembered parameter and not on the widget that has the focus.
        f.Click(f.list()->viewport());
        f.vscroll()->setValue(0);
        QCOMPARE(HighlightedRow(f), 5);
    }

    void aCarSelectionKeepsTypingAsAnEditAndClearsTheHighlight()
    {
        EditorFixture f;
        OpenTwoCars(f);
        f.TypeInto(4, QStringLiteral("999"));
        f.ClickRow(1);
        QCOMPARE(f.PageTexts(), ShownValuesOf(cars_[1].blocks[0]).mid(0, ui::PageRows));
        QCOMPARE(HighlightedRow(f), -1);
        f.ClickRow(0);
        QStringList typed = ShownValuesOf(cars_[0].blocks[0]).mid(0, ui::PageRows);
        typed[4] = QStringLiteral("999");
        QCOMPARE(f.PageTexts(), typed);
        QCOMPARE(f.interaction.saveQuestions.size(), std::size_t{0});
    }

    void clickingARowsLabelOrNumberFocusesItsValueBox_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("label") << QStringLiteral("Label2_%1");
        QTest::newRow("number") << QStringLiteral("nomera%1");
    }
    void clickingARowsLabelOrNumberFocusesItsValueBox()
    {
        QFETCH(QString, control);
        EditorFixture f;
        QTest::mouseClick(f.Find<QLabel>(control.arg(9)), Qt::LeftButton);
        QVERIFY(!f.nastr(9)->hasFocus());  // no database: the rows are disabled

        OpenTwoCars(f);
        f.vscroll()->setValue(2);
        QTest::mouseClick(f.Find<QLabel>(control.arg(9)), Qt::LeftButton);
        QVERIFY(f.nastr(9)->hasFocus());
        // The focused parameter is kept as a pair, the top at the time of focusing and the row: 2
        // + 9 is index 11.
        QCOMPARE(f.window->page().focusTop(), std::int16_t{2});
        QCOMPARE(f.window->page().focusRow(), std::uint8_t{9});
        QCOMPARE(HighlightedRow(f), 9);
    }

    void valueBoxesShowTextsUpToTheirFirstNul()
    {
        EditorFixture f;
        CarSpec car = MakeCar("TEXTS", 1, 4381, 5);
        // The array's remaining bytes are zero. The "cd" behind the first NUL is there to show
        // that hidden bytes stay in the table though the box shows only "ab".
        const char field[16] = {'a', 'b', '\0', 'c', 'd', '\0'};
        std::memcpy(car.blocks[0].data() + Parameter(75).offset, field, sizeof field);
        f.Open(f.WriteDatabase("vehicles.bin", {car}));
        f.vscroll()->setValue(74);
        QCOMPARE(f.nastr(1)->text(), QStringLiteral("ab"));
        QCOMPARE(std::string(UpToFirstNul(f.session->Text(75))), std::string("ab"));
        QVERIFY(f.session->values()[75].size() == 16);  // the table keeps the whole field
        QVERIFY(!f.nastr(0)->text().contains(QChar(u'\0')));
        QCOMPARE(f.nastr(0)->text().size(), qsizetype(std::strlen(f.session->values()[74].c_str())));
    }
};

QTEST_MAIN(ParameterPageTest)
#include "parameter_page_test.moc"
