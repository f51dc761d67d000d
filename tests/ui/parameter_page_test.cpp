// The parameter page: editing, the commit at the page that was on screen, the
// focus highlight, row clicks and the texts of the value boxes.
#include "editor_fixture.h"

#include "core/characteristic_record.h"

#include <QTest>

#include <cstring>

using namespace tavo;
using namespace tavo::testing;

namespace {

const QColor Focused(Qt::white);
const QColor Normal(0xE0, 0xE0, 0xE0);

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
        QCOMPARE(f.session->pageEdits[3], std::string("123,5"));

        f.vscroll()->setValue(1);  // one row down: the edit moves up with its parameter
        QCOMPARE(f.session->values[3], std::string("123,5"));
        QCOMPARE(f.nastr(2)->text(), QStringLiteral("123,5"));
        QCOMPARE(f.nomera(2)->text(), QStringLiteral("4"));
        QCOMPARE(f.session->shownTop, std::int16_t{1});

        f.vscroll()->setValue(0);
        QCOMPARE(f.nastr(3)->text(), QStringLiteral("123,5"));
    }

    void anEditInTheBottomRowLandsAtTopPlusSixteen()
    {
        EditorFixture f;
        OpenTwoCars(f);
        f.vscroll()->setValue(83);
        QCOMPARE(f.nomera(0)->text(), QStringLiteral("84"));
        QCOMPARE(f.nomera(16)->text(), QStringLiteral("100"));
        f.TypeInto(16, QStringLiteral("door.wav"));
        QTest::keyClick(f.vscroll(), Qt::Key_Up);
        QCOMPARE(f.vscroll()->value(), 82);
        QCOMPARE(f.session->values[99], std::string("door.wav"));
        QCOMPARE(f.nomera(16)->text(), QStringLiteral("99"));
        QCOMPARE(f.nastr(16)->text(), ShownValuesOf(cars_[0].blocks[0]).at(98));
    }

    void focusingWithoutTypingWritesTheSameTextsBack()
    {
        EditorFixture f;
        OpenTwoCars(f);
        const ValueTable before = f.session->values;
        f.Click(f.nastr(7));
        QVERIFY(f.session->editPending);
        f.vscroll()->setValue(5);
        QVERIFY(!f.session->editPending);
        QVERIFY(f.session->values == before);
    }

    void theHighlightFollowsTheFocusedParameter()
    {
        EditorFixture f;
        OpenTwoCars(f);
        QCOMPARE(HighlightedRow(f), 0);  // parameter 1 before any box had the focus
        f.Click(f.nastr(5));
        QCOMPARE(HighlightedRow(f), 5);
        QCOMPARE(f.label2(5)->palette().color(QPalette::Window), QColor(0xC2, 0x01, 0x06));
        f.vscroll()->setValue(3);
        QCOMPARE(HighlightedRow(f), 2);
        f.vscroll()->setValue(10);
        QCOMPARE(HighlightedRow(f), -1);
        QCOMPARE(f.label2(0)->palette().color(QPalette::Window), QColor(0x80, 0, 0));
        f.Click(f.list()->viewport());
        f.vscroll()->setValue(0);
        QCOMPARE(HighlightedRow(f), 5);
    }

    void aCarSelectionDiscardsTypingAndClearsTheHighlight()
    {
        EditorFixture f;
        OpenTwoCars(f);
        f.TypeInto(4, QStringLiteral("999"));
        f.ClickRow(1);
        QCOMPARE(f.PageTexts(), ShownValuesOf(cars_[1].blocks[0]).mid(0, ui::PageRows));
        QCOMPARE(HighlightedRow(f), -1);
        f.ClickRow(0);
        QCOMPARE(f.PageTexts(), ShownValuesOf(cars_[0].blocks[0]).mid(0, ui::PageRows));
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
        QVERIFY(!f.session->editPending);

        OpenTwoCars(f);
        f.vscroll()->setValue(2);
        QTest::mouseClick(f.Find<QLabel>(control.arg(9)), Qt::LeftButton);
        QVERIFY(f.nastr(9)->hasFocus());
        QVERIFY(f.session->editPending);
        QCOMPARE(f.session->focusTop, std::int16_t{2});
        QCOMPARE(f.session->focusRow, std::uint8_t{9});
        QCOMPARE(HighlightedRow(f), 9);
    }

    void valueBoxesShowTextsUpToTheirFirstNul()
    {
        EditorFixture f;
        CarSpec car = MakeCar("TEXTS", 1, 4381, 5);
        const char field[16] = {'a', 'b', '\0', 'c', 'd', '\0'};
        std::memcpy(car.blocks[0].data() + FieldOf(75).offset, field, sizeof field);
        f.Open(f.WriteDatabase("vehicles.bin", {car}));
        f.vscroll()->setValue(74);
        QCOMPARE(f.nastr(1)->text(), QStringLiteral("ab"));
        QCOMPARE(f.session->pageEdits[1], std::string("ab"));
        QVERIFY(f.session->values[75].size() == 16);  // the table keeps the whole field
        QVERIFY(!f.nastr(0)->text().contains(QChar(u'\0')));
        QCOMPARE(f.nastr(0)->text().size(), qsizetype(std::strlen(f.session->values[74].c_str())));
    }
};

QTEST_MAIN(ParameterPageTest)
#include "parameter_page_test.moc"
