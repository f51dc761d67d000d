// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's design and start-up, opening a database, and the About window.
#include "tests/ui/editor_fixture.h"

#include "ui/dialogs/form2.h"

#include "core/text/cp1251.h"
#include "ui/common/application.h"
#include "ui/common/design_widgets.h"
#include "ui/common/window_design.h"
#include "ui/dialogs/user_interaction.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QHelpEvent>
#include <QToolTip>
#include <QWindow>

using namespace tavo;
using namespace tavo::testing;

class WindowTest : public QObject {
    Q_OBJECT

    static QWidget* AboutWindow()
    {
        // Finds About by its object name among the top-level windows. The visibility check passes
        // over one that is closed but not yet deleted. Null means that none is showing.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QStringLiteral("Form2") && top->isVisible())
                return top;
        return nullptr;
    }

private slots:
    // Qt Test calls this once before the first test, so the application is prepared before any
    // window is built.
    void initTestCase() { ui::PrepareApplication(*qApp); }

    void startUpShowsTheEmptyDisabledPage()
    {
        EditorFixture f;
        QCOMPARE(f.window->windowTitle(), QStringLiteral("TAVO 3.0 - редактор характеристик автомашин в Mafia"));
        // The row numbers are there from the start, 1 for row 0 and so on, while labels and values
        // stay empty until a database is open.
        for (int k = 0; k < ui::PageRows; ++k) {
            QCOMPARE(f.nomera(k)->text(), QString::number(k + 1));
            QVERIFY(f.label2(k)->text().isEmpty());
            QVERIFY(f.nastr(k)->text().isEmpty());
            QVERIFY(!f.nomera(k)->isEnabled() && !f.label2(k)->isEnabled() && !f.nastr(k)->isEnabled());
        }
        QVERIFY(!f.vscroll()->isEnabled());
        QVERIFY(!f.button("Command1")->isEnabled());
        // A menu in the menu bar is enabled or disabled through its menuAction, so that is where
        // the state is read.
        QVERIFY(!f.Find<QMenu>(QStringLiteral("xarak"))->menuAction()->isEnabled());
        QVERIFY(!f.Find<QMenu>(QStringLiteral("vid"))->menuAction()->isEnabled());
        QVERIFY(f.action("opp2")->isEnabled() && f.action("avtor")->isEnabled());
        QVERIFY(f.action("sysn")->isChecked() && !f.action("marn")->isChecked());
        QVERIFY(f.option(1)->isChecked());
        // isHidden tells whether the widget itself was hidden, while isVisible would also be false
        // just because a parent is not shown.
        QVERIFY(f.option(2)->isHidden() && f.button("AddXar")->isHidden());
        QCOMPARE(f.listCount(), 0);
        QVERIFY(f.Find<QLabel>(QStringLiteral("Label3"))->text().isEmpty());
    }

    void controlsStandWhereTheDesignPutsThem()
    {
        EditorFixture f;
        QCOMPARE(f.window->centralWidget()->size(), QSize(767, 487));
        QCOMPARE(f.Find<QWidget>(QStringLiteral("Frame2"))->geometry(), QRect(4, 4, 556, 460));
        QCOMPARE(f.Find<QWidget>(QStringLiteral("Frame1"))->geometry(), QRect(563, 4, 201, 460));
        // Row k stands at y = 48 + 24k, so row 16 begins at 432. Checking the last row shows that
        // the step between rows does not drift.
        QCOMPARE(f.nastr(16)->geometry(), QRect(419, 48 + 24 * 16, 113, 19));
        QCOMPARE(f.label2(3)->geometry(), QRect(37, 48 + 24 * 3, 377, 19));
        QCOMPARE(f.nomera(0)->geometry(), QRect(5, 48, 27, 19));
        QCOMPARE(f.vscroll()->geometry(), QRect(536, 48, 17, 401));
        QCOMPARE(f.list()->geometry(), QRect(8, 24, 185, 354));
        QCOMPARE(f.button("Command1")->geometry(), QRect(8, 424, 185, 33));
        QCOMPARE(f.button("Command1")->text(), QStringLiteral("Сохранить"));
        QCOMPARE(f.button("Comnayt")->text(), QStringLiteral("Найти"));
        // COLORREF &H00BBGGRR&: the panels are dark red, not dark blue.
        QCOMPARE(f.Find<QWidget>(QStringLiteral("Frame2"))->palette().color(QPalette::Window), QColor(0x9D, 0, 0));
        QCOMPARE(f.label2(0)->palette().color(QPalette::Window), QColor(0x80, 0, 0));
        // The group is named because the boxes are disabled at this point: a lookup without it
        // would give the disabled grey, not the colour that an open database brings.
        QCOMPARE(f.nastr(0)->palette().color(QPalette::Active, QPalette::Base), QColor(0xE0, 0xE0, 0xE0));
        // Disabled until a database is open, and looking so.
        QCOMPARE(f.nastr(0)->palette().color(QPalette::Disabled, QPalette::Base), QColor(0x90, 0x90, 0x90));
        // Only a difference is asked for here, since the two button colours need not be particular
        // ones for the button to look disabled.
        QVERIFY(f.button("Command1")->palette().color(QPalette::Disabled, QPalette::Button) !=
                f.button("Command1")->palette().color(QPalette::Active, QPalette::Button));
        // The design's hand: a pixmap cursor with its hot spot at the fingertip.
        for (QWidget* row : {static_cast<QWidget*>(f.label2(0)), static_cast<QWidget*>(f.nomera(16))}) {
            QCOMPARE(row->cursor().shape(), Qt::BitmapCursor);
            QCOMPARE(row->cursor().pixmap().size(), QSize(32, 32));
            QCOMPARE(row->cursor().hotSpot(), QPoint(12, 1));
        }
        QCOMPARE(f.Find<QLabel>(QStringLiteral("zzz"))->text(), QStringLiteral(" Настройки автомобиля:"));
        QCOMPARE(f.Find<QMenu>(QStringLiteral("opp"))->title(), QStringLiteral("&Открыть"));
        QCOMPARE(f.action("vbrx")->text(), QStringLiteral("Сох&ранить характеристику машины"));
        QVERIFY(f.action("avtor")->menu() == nullptr);
        QVERIFY(!f.window->windowIcon().isNull());
    }

    // A path too long for the status line is cut in its middle, where its
    // folders tell least; the whole path is the tooltip. A short one is shown whole.
    void theStatusLineCutsALongPathInItsMiddle()
    {
        // Drives the status line directly, without a database, so that the path can be any text
        // and need not exist on disk.
        EditorFixture f;
        auto* status = f.Find<ui::StatusLine>(QStringLiteral("Label3"));
        const QString start = QStringLiteral("/home/игрок/Игры/Mafia");
        const QString end = QStringLiteral("data/vehicles.bin");
        // Twelve folders of 20 characters add 240 in the middle, far more than the line can hold.
        // The start and the end stay recognisable.
        const QString path = start + QStringLiteral("/очень-длинная-папка").repeated(12) + u'/' + end;
        status->SetPath(path);
        QVERIFY(status->text().contains(u'…'));
        // Just the first and last eight characters are fixed, because how much more fits depends
        // on the font.
        QVERIFY(status->text().startsWith(start.left(8)));
        QVERIFY(status->text().endsWith(end.right(8)));
        // Measured with the label's own font against the room inside its margins, so the check
        // holds at whatever text size the platform uses.
        QVERIFY(status->fontMetrics().horizontalAdvance(status->text()) <= status->contentsRect().width());
        QCOMPARE(status->toolTip(), path);
        // The note is set while the path is cut. It must stay whole at the end, so the path alone
        // gives up room for it.
        status->SetNote(QStringLiteral("изменено параметров: 2"));
        QVERIFY(status->text().endsWith(QStringLiteral(" — изменено параметров: 2")));
        // A new path keeps the note already set. As this one fits, the text is complete and the
        // tooltip left by the long path must be gone.
        status->SetPath(QStringLiteral("C:/Mafia/vehicles.bin"));
        QCOMPARE(status->text(), QStringLiteral("C:/Mafia/vehicles.bin — изменено параметров: 2"));
        QVERIFY(status->toolTip().isEmpty());
    }

    // A note too long to stand beside the path is read whole: the path gives
    // way to its "…" first.
    void theStatusLineKeepsALongNoteWhole()
    {
        EditorFixture f;
        auto* status = f.Find<ui::StatusLine>(QStringLiteral("Label3"));
        const QString note = QStringLiteral("машина 12 из 40 — первый блок характеристики в файле изменился после "
                                            "загрузки: файл изменила другая программа.");
        status->SetPath(QStringLiteral("/home/игрок/Игры/Mafia/очень-длинная-папка/data/vehicles.bin"));
        status->SetNote(note);
        QVERIFY2(status->text().endsWith(u'—' + QStringLiteral(" ") + note) || status->text() == note,
                 qPrintable(status->text()));
        QVERIFY(status->fontMetrics().horizontalAdvance(status->text()) <= status->contentsRect().width());
        QVERIFY(status->toolTip().endsWith(note));
    }

    // Another program's change of the car on the page, in a file deep in its
    // folders: the status line says it whole, without naming the car twice.
    void anotherProgramsChangeIsSaidWholeInTheStatusLine()
    {
        EditorFixture f;
        const std::vector<CarSpec> cars{MakeCar("roadster", 1, 4381, 1), MakeCar("taxi", 1, 4381, 2)};
        std::filesystem::create_directories(f.dir / "Игры" / "Mafia с модами моего друга" / "data");
        const std::filesystem::path path = f.dir / "Игры" / "Mafia с модами моего друга" / "data" / "vehicles.bin";
        Bytes bytes = BuildDatabase(cars);
        WriteFileBytes(path, bytes);
        f.Open(path);
        PutFloat(bytes, BodyOffsetOf(cars, 0) + 40 + Parameter(1).offset, 77.0f);
        WriteFileBytes(path, bytes);
        f.session->NoticeOutsideChange();
        auto* status = f.Find<ui::StatusLine>(QStringLiteral("Label3"));
        const QString reason = QStringLiteral("машина 1 из 2 — Первый блок характеристики в файле изменился после "
                                              "загрузки: файл изменила другая программа.");
        QVERIFY2(status->text().endsWith(reason), qPrintable(status->text().right(60)));
        QVERIFY(!status->text().contains(QStringLiteral("«roadster»")));
        QVERIFY(status->fontMetrics().horizontalAdvance(status->text()) <= status->contentsRect().width());
    }

    void aCarNameCutInTheListShowsWholeAsTooltip()
    {
        EditorFixture f;
        const std::string longName = "lincoln_continental_1941"; // 24 of the 25 characters a name may have
        f.Open(f.WriteDatabase("vehicles.bin", {MakeCar("taxi", 1), MakeCar(longName, 1)}));
        QListView* list = f.list();
        // Sends the help event straight to the viewport instead of waiting for the mouse to rest.
        // The event carries the point twice, in viewport and in screen coordinates. An empty
        // result means that no tooltip is up.
        const auto tooltipOver = [list](int row) {
            const QRect rect = list->visualRect(list->model()->index(row, 0));
            QHelpEvent help(QEvent::ToolTip, rect.center(), list->viewport()->mapToGlobal(rect.center()));
            QApplication::sendEvent(list->viewport(), &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        list->resize(80, list->height());  // narrow enough to cut the long name
        // The short name has to be tried first: Qt hides a tooltip with a delay, so one left from
        // the long name could still be up and be taken for this row's.
        QVERIFY(tooltipOver(0).isEmpty());  // a name shown whole needs none
        QCOMPARE(tooltipOver(1), QString::fromStdString(longName));
    }

    void theHandPointerIsWhiteWithABlackOutlineAtBothSizes_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("32 × 32") << 32;
        QTest::newRow("16 × 16") << 16;
    }
    void theHandPointerIsWhiteWithABlackOutlineAtBothSizes()
    {
        QFETCH(int, size);
        // Converted to an image because single pixels cannot be read from a pixmap.
        const QImage hand = ui::HandPointer(size).toImage();
        QCOMPARE(hand.size(), QSize(size, size));
        int white = 0;
        int black = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QColor c = hand.pixelColor(x, y);
                // Half-transparent pixels are smoothed edges. They count as neither white nor
                // black, so blending cannot tip the result.
                if (c.alpha() < 200)
                    continue;
                // A comparison adds 1 when true and 0 when false. The gap between 40 and 230
                // leaves out greys.
                white += c.lightness() > 230;
                black += c.lightness() < 40;
            }
        }
        // At size 32 more than 128 pixels must be white and more than 32 black; at size 16, more
        // than 32 and more than 16. The white area grows with the square of the size, the outline
        // only with its length.
        QVERIFY2(white > size * size / 8, "a white hand");
        QVERIFY2(black > size, "a black outline");
        // The fingertip, where the hot spot (12, 1 of 32) is, is the top of the drawing.
        int top = size;
        // The outer loop stops after the first row with a pixel that is not fully transparent. A
        // blank drawing leaves top at size, which then fails the check.
        for (int y = 0; y < size && top == size; ++y)
            for (int x = 0; x < size; ++x)
                if (hand.pixelColor(x, y).alpha() > 0)
                    top = y;
        QVERIFY(top <= 1);
        // The hot spot's column scaled to the size, a little below the top: point (12, 4) at 32
        // and (6, 2) at 16. The finger must be drawn there, not just somewhere in the top rows.
        QVERIFY(hand.pixelColor(size * 12 / 32, size / 8).alpha() > 0);
    }

    void fileDialogFiltersBecomeQtNameFilters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("nameFilter");
        QTest::newRow("database") << QStringLiteral("*.bin|*.bin") << QStringLiteral("*.bin (*.bin)");
        // The one row whose two halves differ. It shows that the part before the bar becomes the
        // description and the part after it the pattern in brackets.
        QTest::newRow("car index") << QStringLiteral("*.def|carindex.def") << QStringLiteral("*.def (carindex.def)");
        QTest::newRow("characteristic") << QStringLiteral("*.tavc|*.tavc") << QStringLiteral("*.tavc (*.tavc)");
    }
    void fileDialogFiltersBecomeQtNameFilters()
    {
        QFETCH(QString, filter);
        QFETCH(QString, nameFilter);
        QCOMPARE(ui::NameFilterOf(filter), nameFilter);
    }

    // The type is the number of characteristics of the first car. The second car has one in both
    // rows, so the controls checked can only follow the first.
    void openingShowsTheFirstCarOfEitherType_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("one characteristic") << 1;
        QTest::newRow("two characteristics") << 2;
    }
    void openingShowsTheFirstCarOfEitherType()
    {
        QFETCH(int, type);
        EditorFixture f;
        const std::vector<CarSpec> cars{MakeCar("CAR_A", type, 4381, 7), MakeCar("CAR_B", 1, 4381, 8)};
        const auto path = f.WriteDatabase("vehicles.bin", cars);
        f.Open(path);

        // Opening goes through the recorded file dialog, so its settings can be checked
        // afterwards. at() throws if no dialog was asked for, instead of reading past the end.
        const ui::FileDialogSpec& dialog = f.interaction.openDialogs.at(0);
        QCOMPARE(dialog.title, QStringLiteral("Открыть файл vehicles.bin"));
        QCOMPARE(dialog.filter, QStringLiteral("*.bin|*.bin"));
        QVERIFY(dialog.mustExist);

        QCOMPARE(f.listCount(), 2);
        QCOMPARE(f.listText(0), QStringLiteral("CAR_A"));
        QCOMPARE(f.currentRow(), 0);
        QCOMPARE(f.PageTexts(), ShownValuesOf(cars[0].blocks[0]).mid(0, ui::PageRows));
        QCOMPARE(f.label2(0)->text(), QStringLiteral("Вес"));
        // The two controls exclude each other: a car with two characteristics offers the choice of
        // the second, a car with one offers to add it.
        QCOMPARE(f.option(2)->isVisible(), type == 2);
        QCOMPARE(f.button("AddXar")->isVisible(), type == 1);
        QVERIFY(f.option(1)->isChecked());
        // There are 100 parameters and 17 rows, so the last scroll position is 100 - 17 = 83,
        // where the page ends exactly on the last parameter.
        QCOMPARE(f.vscroll()->maximum(), 83);
        QVERIFY(f.vscroll()->isEnabled() && f.button("Command1")->isEnabled() && f.nastr(5)->isEnabled());
        QVERIFY(f.Find<QMenu>(QStringLiteral("xarak"))->menuAction()->isEnabled());
        QCOMPARE(f.Find<QLabel>(QStringLiteral("Label3"))->text(),
                 EditorFixture::Utf8Path(path) + QStringLiteral(" — машина 1 из 2"));
        // Parameter 1 counts as focused before any box had the focus.
        QCOMPARE(f.nastr(0)->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(f.label2(0)->palette().color(QPalette::Window), QColor(0xC2, 0x01, 0x06));
        QVERIFY(f.interaction.errors.empty());
    }

    void openingAFileWhoseFirstCarHasNoKnownTypeStillSetsTheScrollRange_data()
    {
        // Types 1 and 2 are the known ones. The rows take the value just below them, the one just
        // above, and the largest that a byte can hold.
        QTest::addColumn<int>("type");
        QTest::newRow("type 0") << 0;
        QTest::newRow("type 3") << 3;
        QTest::newRow("type 255") << 255;
    }
    // Such a car decodes no record, but the page and its scroll bar are set up
    // as for any file, so that the next car shows all 100 parameters.
    void openingAFileWhoseFirstCarHasNoKnownTypeStillSetsTheScrollRange()
    {
        QFETCH(int, type);
        EditorFixture f;
        const std::vector<CarSpec> cars{MakeCar("ODD", type, 4381, 4), MakeCar("CAR_B", 1, 4381, 5)};
        f.Open(f.WriteDatabase("vehicles.bin", cars));

        QCOMPARE(f.listCount(), 2);
        QCOMPARE(f.currentRow(), 0);
        QCOMPARE(f.vscroll()->minimum(), 0);
        QCOMPARE(f.vscroll()->maximum(), 83);
        QVERIFY(f.vscroll()->isEnabled());
        // Values are blank in all the rows, but the labels are there, because they do not depend
        // on a decoded record.
        QCOMPARE(f.PageTexts(), QStringList(ui::PageRows, QString()));
        QCOMPARE(f.label2(0)->text(), QStringLiteral("Вес"));
        QVERIFY(!f.option(2)->isVisible());
        QVERIFY(f.interaction.errors.empty());

        // Going to the end on the next car proves the range in use: a maximum set too low would
        // hold the bar back, and the page would not show parameters 83 to 99.
        f.ClickRow(1);
        f.vscroll()->setValue(83);
        QCOMPARE(f.vscroll()->value(), 83);
        QCOMPARE(f.PageTexts(), ShownValuesOf(cars[1].blocks[0]).mid(83, ui::PageRows));
    }

    void cancellingTheOpenDialogChangesNothing()
    {
        EditorFixture f;
        // The cancelled answer is queued first, since the dialog is answered while the menu item
        // is being triggered.
        f.Cancel();
        f.Trigger("opp2");
        QCOMPARE(f.listCount(), 0);
        QVERIFY(!f.vscroll()->isEnabled() && !f.nastr(0)->isEnabled());
        QVERIFY(!f.Find<QMenu>(QStringLiteral("vid"))->menuAction()->isEnabled());
        QVERIFY(f.interaction.errors.empty());
    }

    void aDamagedFileIsReportedAndThePreviousDatabaseStays()
    {
        EditorFixture f;
        const std::vector<CarSpec> cars{MakeCar("GOOD", 1, 4381, 3)};
        const auto good = f.WriteDatabase("vehicles.bin", cars);
        f.Open(good);
        f.vscroll()->setValue(20);

        Bytes damaged = BuildDatabase({MakeCar("X", 1), MakeCar("Y", 1)});
        damaged.resize(damaged.size() - 5000);  // the second entry runs past the end
        WriteFileBytes(f.dir / "damaged.bin", damaged);
        f.Open(f.dir / "damaged.bin");

        QCOMPARE(f.interaction.errors.size(), std::size_t{1});
        QVERIFY(!f.interaction.errors[0].isEmpty());
        QCOMPARE(f.listCount(), 1);
        QCOMPARE(f.listText(0), QStringLiteral("GOOD"));
        QCOMPARE(f.vscroll()->value(), 20);
        // The open file stays on the line; the note says which file was not read and why, after the box.
        QCOMPARE(f.Find<ui::StatusLine>(QStringLiteral("Label3"))->path(), EditorFixture::Utf8Path(good));
        const std::size_t afterSizeField = damaged.size() - 8 - 4;  // the header, the first entry's size
        QCOMPARE(f.statusNote(), QStringLiteral("машина 1 из 1 — Файл «%1», машина № 1: запись размером 4421 байт "
                                                "выходит за конец файла (до конца осталось %2 байт). Файл базы машин "
                                                "повреждён.")
                                     .arg(QDir::toNativeSeparators(EditorFixture::Utf8Path(f.dir / "damaged.bin")))
                                     .arg(afterSizeField));
        QCOMPARE(f.PageTexts(), ShownValuesOf(cars[0].blocks[0]).mid(20, ui::PageRows));
        QCOMPARE(*f.session->databasePath(), good);
    }

    // The window is not left silently empty: the line says which file was not read and why.
    void aDamagedFileOpenedFirstIsNamedInTheStatusLineUntilAFileOpens()
    {
        EditorFixture f;
        WriteFileBytes(f.dir / "short.bin", Bytes(5, 0));
        f.Open(f.dir / "short.bin");
        QCOMPARE(f.interaction.errors.size(), std::size_t{1});
        QVERIFY(!f.session->databasePath());
        QCOMPARE(f.Find<ui::StatusLine>(QStringLiteral("Label3"))->path(), QString());
        QCOMPARE(f.statusNote(), QStringLiteral("Файл «%1» слишком короткий для базы машин: в нём 5 байт, а один "
                                                "заголовок занимает 8 байт.")
                                     .arg(QDir::toNativeSeparators(EditorFixture::Utf8Path(f.dir / "short.bin"))));

        f.Open(f.WriteDatabase("vehicles.bin", {MakeCar("GOOD", 1)}));
        QCOMPARE(f.statusNote(), QStringLiteral("машина 1 из 1"));
    }

    void openingAgainShowsTheFirstPageOfTheNewFirstCar()
    {
        EditorFixture f;
        f.Open(f.WriteDatabase("a.bin", {MakeCar("A1", 2, 4381, 1)}));
        // Moves the choice, the scroll position and a value away from their starting state, so
        // that whatever the next opening fails to reset shows up below.
        f.Click(f.option(2));
        QVERIFY(f.option(2)->isChecked());
        f.vscroll()->setValue(40);
        f.TypeInto(2, QStringLiteral("777"));

        const std::vector<CarSpec> cars{MakeCar("B1", 1, 4381, 2)};
        f.interaction.saveAnswers.push_back(ui::SaveAnswer::Discard);  // the question now comes first
        f.Open(f.WriteDatabase("b.bin", cars));
        QVERIFY(f.option(1)->isChecked());
        QCOMPARE(f.vscroll()->value(), 0);
        QCOMPARE(f.nomera(0)->text(), QStringLiteral("1"));
        QCOMPARE(f.PageTexts(), ShownValuesOf(cars[0].blocks[0]).mid(0, ui::PageRows));
        QCOMPARE(f.listText(0), QStringLiteral("B1"));
    }

    void anEmptyDatabaseSelectsNoCarAndSaveSaysWhy()
    {
        EditorFixture f;
        const auto empty = f.dir / "empty.bin";
        WriteFileBytes(empty, BuildDatabase({}));
        f.Open(empty);
        QCOMPARE(f.listCount(), 0);
        // With no cars there is no row to select, and -1 stands for none. The file itself still
        // opens, so Save can be pressed.
        QCOMPARE(f.currentRow(), -1);
        // Kept to show that the refused save wrote nothing: exactly one error is reported and the
        // file is the same afterwards.
        const Bytes before = ReadFileBytes(empty);
        f.Click(f.button("Command1"));
        QCOMPARE(f.interaction.errors.size(), std::size_t{1});
        QCOMPARE(ReadFileBytes(empty), before);
    }

    void customLabelsComeFromTheProgramFolder()
    {
        // The text is a number line followed by label lines that start with ##. It is encoded as
        // CP1251 before it goes into the fixture, and the labels shown have lost the ##.
        const std::string text = Utf8ToCp1251("   001\r\n##Масса\r\n##Быстрота\r\n");
        EditorFixture f(Bytes(text.begin(), text.end()));
        f.Open(f.WriteDatabase("vehicles.bin", {MakeCar("A", 1)}));
        QCOMPARE(f.label2(0)->text(), QStringLiteral("Масса"));
        QCOMPARE(f.label2(1)->text(), QStringLiteral("Быстрота"));
        QVERIFY(f.label2(2)->text().isEmpty());  // never taken from the built-in labels
    }

    void labelsAndThePathAreShownAsTheyAre()
    {
        const std::string text = Utf8ToCp1251("   001\r\n##<b>Масса</b>\r\n");
        EditorFixture f(Bytes(text.begin(), text.end()));
        // The folder name carries tags as well, because the status line shows the path and would
        // drop them if it read its text as rich text.
        const auto folder = f.dir / "<i>mods</i>";
        std::filesystem::create_directories(folder);
        const auto path = folder / "vehicles.bin";
        WriteFileBytes(path, BuildDatabase({MakeCar("A", 1)}));
        f.Open(path);
        QCOMPARE(f.label2(0)->text(), QStringLiteral("<b>Масса</b>"));
        QCOMPARE(f.Find<QLabel>(QStringLiteral("Label3"))->text(),
                 EditorFixture::Utf8Path(path) + QStringLiteral(" — машина 1 из 1"));
        for (QLabel* label : {f.label2(0), f.nomera(0), f.Find<QLabel>(QStringLiteral("Label3"))})
            QCOMPARE(label->textFormat(), Qt::PlainText);  // the tags are shown, not obeyed
    }

    // The title is the program's, as on every message box of the program.
    void saveWarningHasAnExclamationAnOkButtonAndTheProgramsTitle()
    {
        // These are filled in by the timer while the message box is up, because the box is gone by
        // the time Warn returns.
        bool shown = false;
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        // Looks until the warning is up and closes every modal window there is,
        // whatever it is, so that a wrong one cannot keep the test waiting.
        QTimer closer;
        // The lambda refers to local variables of this test. That works because the timer is
        // stopped, and is itself destroyed, before they go out of scope.
        QObject::connect(&closer, &QTimer::timeout, [&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (!top->isVisible() || !top->isModal())
                    continue;
                auto* box = qobject_cast<QMessageBox*>(top);
                // Only the first message box is recorded. Without the check on shown, a later one
                // could overwrite what the test is about.
                if (box != nullptr && !shown) {
                    shown = true;
                    title = box->windowTitle();
                    icon = box->icon();
                    buttons = box->standardButtons();
                }
                if (auto* dialog = qobject_cast<QDialog*>(top))
                    dialog->done(QDialog::Rejected);  // ends its exec() whatever buttons it has
                else
                    top->close();
            }
        });
        // Has to start before Warn, which runs its own event loop and does not return until the
        // box is closed. The timer fires inside that loop.
        closer.start(10);
        ui::QtUserInteraction().Warn(QStringLiteral("Ошибка! Неправильная запись: x"));
        closer.stop();
        QVERIFY(shown);
        QCOMPARE(title, QStringLiteral("TAVO 3.0 - редактор характеристик автомашин в Mafia"));
        QCOMPARE(icon, QMessageBox::Warning);
        QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    void aLabelFileShorterThanFiveBytesIsDeletedAtStartUp()
    {
        // Four bytes, one below the limit, although they begin like a label line. The file is gone
        // once the window exists, and the labels shown later are the built-in ones.
        EditorFixture f(Bytes{'#', '#', '1', '1'});
        QVERIFY(!std::filesystem::exists(f.programDirectory() / "text.tavo"));
        f.Open(f.WriteDatabase("vehicles.bin", {MakeCar("A", 1)}));
        QCOMPARE(f.label2(1)->text(), QStringLiteral("Скорость"));
    }

    void aboutIsModalToTheMainWindowUntilItCloses_data()
    {
        QTest::addColumn<QString>("closing");
        QTest::newRow("OK") << QStringLiteral("ok");
        QTest::newRow("Return") << QStringLiteral("return");
        QTest::newRow("Escape") << QStringLiteral("escape");
        QTest::newRow("closed by the window system") << QStringLiteral("close");  // Alt+F4
    }
    // Whatever fonts the system draws with (Wine's are wider and taller), no
    // line of About is cut and nothing lies over another: the window grows.
    void aboutIsSizedToItsTexts_data()
    {
        QTest::addColumn<double>("scale");  // of the fonts' size
        QTest::newRow("the fonts of the design") << 1.0;
        QTest::newRow("wider fonts") << 1.3;
        QTest::newRow("much wider fonts") << 1.7;
    }

    void aboutIsSizedToItsTexts()
    {
        QFETCH(double, scale);
        EditorFixture f;
        auto* about = new ui::Form2(*f.window);
        for (QLabel* label : about->findChildren<QLabel*>()) {
            QFont font = label->font();
            font.setPointSizeF(font.pointSizeF() * scale);
            label->setFont(font);
        }
        about->FitToTexts();
        QWidget* panel = about->findChild<QWidget*>(QStringLiteral("Shape1"));
        QVERIFY(about->rect().contains(panel->geometry()));
        std::vector<QWidget*> parts;
        for (const char* name : {"Label1", "Label2", "Label5", "Label3", "Label4", "Licence", "Image1", "Command1"})
            parts.push_back(about->findChild<QWidget*>(QLatin1String(name)));
        for (std::size_t i = 0; i < parts.size(); ++i) {
            QVERIFY2(panel->geometry().contains(parts[i]->geometry()), parts[i]->objectName().toUtf8());
            for (std::size_t j = i + 1; j < parts.size(); ++j)
                QVERIFY2(!parts[i]->geometry().intersects(parts[j]->geometry()),
                         qPrintable(parts[i]->objectName() + QStringLiteral(" over ") + parts[j]->objectName()));
            if (auto* label = qobject_cast<QLabel*>(parts[i]); label != nullptr && !label->text().isEmpty()) {
                const bool cut = label->wordWrap() ? label->heightForWidth(label->width()) > label->height()
                                                   : label->sizeHint().width() > label->width() ||
                                                         label->sizeHint().height() > label->height();
                QVERIFY2(!cut, qPrintable(label->text()));
            }
        }
        if (scale > 1.5)
            QVERIFY(about->height() > 195);  // it grew
        delete about;
    }

    void aboutIsModalToTheMainWindowUntilItCloses()
    {
        QFETCH(QString, closing);
        EditorFixture f;
        f.Open(f.WriteDatabase("vehicles.bin", {MakeCar("A", 1), MakeCar("B", 1)}));
        f.ClickRow(1);
        f.TypeInto(3, QStringLiteral("12"));
        const int beeps = f.interaction.beeps;

        f.Trigger("avtor");
        QCOMPARE(f.interaction.beeps, beeps + 1);
        QWidget* about = AboutWindow();
        QVERIFY(about != nullptr);
        QVERIFY(about->windowFlags().testFlag(Qt::FramelessWindowHint));
        // Modal to the main window, which the window manager is told is its parent.
        QCOMPARE(about->windowModality(), Qt::WindowModal);
        QCOMPARE(QApplication::activeModalWidget(), about);
        QCOMPARE(about->windowHandle()->transientParent(), f.window->windowHandle());
        QVERIFY(about->isEnabled());
        QVERIFY(qAbs(about->geometry().center().x() - f.window->geometry().center().x()) <= 1);
        QVERIFY(qAbs(about->geometry().center().y() - f.window->geometry().center().y()) <= 1);
        // The design's, and the version and the licence below it, at the least.
        QVERIFY(about->width() == 281 && about->height() >= 195);
        QCOMPARE(about->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("О программе..."));
        QVERIFY(about->findChild<QLabel*>(QStringLiteral("Licence"))->text().contains(QStringLiteral("GPL-3.0-or-later")));
        QVERIFY(about->findChild<QLabel*>(QStringLiteral("Licence"))->text().startsWith(QStringLiteral("Версия 3.0.")));
        QCOMPARE(about->findChild<QLabel*>(QStringLiteral("Label2"))->text(),
                 QStringLiteral("TAVO - программа для редактирования характеристик автомашин в игре Mafia."));
        for (const char* name : {"Label3", "Label4", "Label5"})
            QVERIFY(!about->findChild<QLabel*>(QLatin1String(name))->text().isEmpty());

        // The main window takes no input, and cannot be closed, while About is open:
        // a click that the window system delivers to it is dropped.
        QListView* list = f.list();
        const QPoint row0 = list->viewport()->mapTo(f.window.get(), list->visualRect(list->model()->index(0, 0)).center());
        QTest::mouseClick(f.window->windowHandle(), Qt::LeftButton, {}, row0);
        QCOMPARE(f.currentRow(), 1);
        QVERIFY(!f.window->close());
        QVERIFY(f.window->isVisible());

        QPointer<QWidget> guard(about);
        if (closing == QStringLiteral("ok"))
            QTest::mouseClick(about->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        else if (closing == QStringLiteral("return"))
            QTest::keyClick(about, Qt::Key_Return);
        else if (closing == QStringLiteral("escape"))
            QTest::keyClick(about, Qt::Key_Escape);
        else
            about->close();
        QTRY_VERIFY(guard.isNull());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QCOMPARE(f.currentRow(), 1);
        QCOMPARE(f.nastr(3)->text(), QStringLiteral("12"));
        QCOMPARE(f.session->Text(3), std::string("12"));  // what was typed is still the page's
        QCOMPARE(f.window->focusWidget(), f.nastr(3));

        // The same click once About is closed does reach the list.
        QTest::mouseClick(f.window->windowHandle(), Qt::LeftButton, {}, row0);
        QCOMPARE(f.currentRow(), 0);
    }

    void aboutGivesTheFocusBackWithoutArmingACommit()
    {
        EditorFixture f;
        f.Open(f.WriteDatabase("vehicles.bin", {MakeCar("A", 1)}));
        f.Click(f.nastr(5));
        // After this, box 5 shows parameter 6 although nobody clicked it again. Getting the focus
        // back from About must not be taken for a new edit of that row.
        f.vscroll()->setValue(1);  // the focus stays in the box

        f.Trigger("avtor");
        QTest::mouseClick(AboutWindow()->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        QTRY_VERIFY(AboutWindow() == nullptr);
        QCOMPARE(f.window->focusWidget(), f.nastr(5));
        // No row may be waiting to be committed and nothing may count as changed, since no key was
        // pressed in the box.
        QVERIFY(!f.session->pendingRow().has_value());
        QVERIFY(!f.session->IsModified());
    }

    // TAVO_SCREENSHOTS=docs renders the window into that folder: with a database
    // open (screenshot.png), after keyboard use with a changed value
    // (screenshot-keyboard.png) and while comparing (screenshot-comparison.png).
    // A relative folder is taken from the source folder, not from where CTest runs.
    void screenshots()
    {
        const QString folder = qEnvironmentVariable("TAVO_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("set TAVO_SCREENSHOTS=folder to render the window");
        // absoluteFilePath leaves an absolute folder as it is and joins a relative one to the
        // source folder.
        const QDir target(QDir(QStringLiteral(TAVO_SOURCE_DIR)).absoluteFilePath(folder));
        // QVERIFY2 returns from the lambda only, so an image that cannot be written marks the test
        // as failed but the remaining ones are still rendered.
        const auto save = [&target](QWidget* window, const char* name) {
            const QString path = target.absoluteFilePath(QLatin1String(name));
            QVERIFY2(window->grab().save(path), qPrintable(QStringLiteral("cannot write ") + path));
        };
        EditorFixture f;
        // The number of cars so far picks the type and also seeds the values: cars 0, 3, 6 and so
        // on get two characteristics, the others one. Row 3, selected below, therefore shows the
        // choice between two.
        std::vector<CarSpec> cars;
        for (const char* name : {"fordtin00", "fordtin01", "fordtruck00", "cad_fleetwood00", "chevroletmaster00",
                                 "lincoln_continental", "hudson_hornet00", "pontiac00", "bugatti00", "taxi00",
                                 "police00", "milk00", "fire00", "ambulance00"})
            cars.push_back(MakeCar(name, cars.size() % 3 == 0 ? 2 : 1, 4381, static_cast<std::uint32_t>(cars.size())));
        f.Open(f.WriteDatabase("vehicles.bin", cars));
        f.ClickRow(3);
        f.vscroll()->setValue(20);
        f.Click(f.nastr(4));
        save(f.window.get(), "screenshot.png");

        // The focused widget is looked up again for each key, because moving down can hand the
        // focus to another box.
        for (int i = 0; i < 9; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        // Selects the whole value, so the text typed next replaces it instead of being added to
        // it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        EditorFixture::TypeText(QApplication::focusWidget(), QStringLiteral("0,95"));
        save(f.window.get(), "screenshot-keyboard.png");

        std::vector<CarSpec> original = cars;
        // The file compared with differs only in the first characteristic of car 3, the one on
        // screen, so the differences found are on the page that is rendered.
        original[3].blocks[0] = MakeBlock(4381, 77);
        f.Answer(f.WriteDatabase("original.bin", original));
        f.Trigger("compareFile");
        f.Trigger("nextDifference");
        save(f.window.get(), "screenshot-comparison.png");
    }
};

// QTEST_MAIN creates the application object before it runs the tests, which is why initTestCase
// can already use qApp.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
