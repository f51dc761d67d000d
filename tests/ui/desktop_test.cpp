// SPDX-License-Identifier: GPL-3.0-or-later
// What a desktop editor does as people expect: files from the command line and
// the file manager, the recent files and the make-name view remembered between
// runs, dialogs in the folder of the open file, and Save as.
#include "tests/ui/editor_fixture.h"

#include "core/text/cp1251.h"
#include "ui/common/design_widgets.h"

#include <QDropEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>

using namespace tavo;
using namespace tavo::testing;

namespace {

// Drops a file from the file manager onto the window's page.
void Drop(EditorFixture& f, const std::filesystem::path& file)
{
    // The events hold only a pointer to this data, so it has to outlive both of them. sendEvent()
    // returns after the window has handled the event, so any answer the drop will need is queued
    // before Drop is called.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(EditorFixture::Utf8Path(file))});
    QWidget* target = f.window.get();
    QDragEnterEvent enter(QPoint(50, 80), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // A desktop delivers a drop only where the enter was accepted, and the same order is kept
    // here. A failed check returns from this helper, not from the test that called it.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(50, 80), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

// The menu is looked up afresh on each call, so the items are those of the present window, also
// after a Restart.
QStringList RecentItems(EditorFixture& f)
{
    QStringList items;
    for (QAction* action : f.Find<QMenu>(QStringLiteral("recent"))->actions())
        items.append(action->text());
    return items;
}

} // namespace

class DesktopTest : public QObject {
    Q_OBJECT

    std::vector<CarSpec> cars_{MakeCar("A", 1, 4381, 1), MakeCar("B", 1, 4381, 2)};

private slots:
    void aFileNamedOrDroppedOpensAndATavcIsImported()
    {
        EditorFixture f;
        const auto first = f.WriteDatabase("first.bin", cars_);
        f.window->OpenFile(EditorFixture::Utf8Path(first));
        QCOMPARE(*f.session->databasePath(), first);

        // A drop over unsaved values asks first, as every open does.
        const auto second = f.WriteDatabase("second.bin", {MakeCar("C", 1, 4381, 3)});
        // The typed value makes the page modified, so the drop has to ask. Cancel keeps both the
        // first file and the edit, which is why the second drop asks again and needs an answer of
        // its own.
        f.TypeInto(1, QStringLiteral("55"));
        f.interaction.saveAnswers.push_back(ui::SaveAnswer::Cancel);
        Drop(f, second);
        QCOMPARE(*f.session->databasePath(), first);
        f.interaction.saveAnswers.push_back(ui::SaveAnswer::Discard);
        Drop(f, second);
        QCOMPARE(*f.session->databasePath(), second);
        QCOMPARE(f.listText(0), QStringLiteral("C"));

        // A .tavc goes into the car shown, after the question of the import.
        const Bytes block = MakeBlock(4381, 9);
        WriteFileBytes(f.dir / "drop.tavc", CharacteristicFileBytes(block));
        // The answer is queued before the drop, which asks while it is being handled.
        f.interaction.confirmAnswers.push_back(true);
        Drop(f, f.dir / "drop.tavc");
        QCOMPARE(f.PageTexts(), ShownValuesOf(block).mid(0, ui::PageRows));
    }

    // What «Открыть с помощью TAVO» of a .tavc does at start: the database (the
    // recent ones offered) and the car are asked for, then the import runs as the menu's.
    void aTavcNamedWithNoDatabaseOpenAsksForTheDatabaseAndTheCar_data()
    {
        QTest::addColumn<int>("car");
        QTest::addColumn<bool>("second");
        QTest::newRow("a car with one") << 0 << false;
        QTest::newRow("the first of two") << 2 << false;
        QTest::newRow("the second of two") << 2 << true;
    }
    void aTavcNamedWithNoDatabaseOpenAsksForTheDatabaseAndTheCar()
    {
        QFETCH(int, car);
        QFETCH(bool, second);
        EditorFixture f;
        const std::vector<CarSpec> cars{MakeCar("A", 1, 4381, 1), MakeCar("B", 1, 4381, 2), MakeCar("C", 2, 4381, 3)};
        const auto older = f.WriteDatabase("older.bin", {MakeCar("Z", 1, 4381, 4)});
        const auto latest = f.WriteDatabase("latest.bin", cars);
        f.Open(older);
        f.Open(latest);
        f.Restart();
        const Bytes block = MakeBlock(4500, 9);
        WriteFileBytes(f.dir / "new.tavc", CharacteristicFileBytes(block));

        f.Answer(latest);
        f.interaction.carAnswers.push_back({car, second});
        f.interaction.confirmAnswers.push_back(true);
        f.window->OpenFile(EditorFixture::Utf8Path(f.dir / "new.tavc"));

        QCOMPARE(f.interaction.recentOffered.size(), std::size_t{1});
        QCOMPARE(f.interaction.recentOffered[0],
                 QStringList({EditorFixture::Utf8Path(latest), EditorFixture::Utf8Path(older)}));
        const ui::FileDialogSpec& dialog = f.interaction.openDialogs.back();
        QCOMPARE(dialog.title, QStringLiteral("В какой файл vehicles.bin загрузить «new.tavc»?"));
        QCOMPARE(dialog.fileName, EditorFixture::Utf8Path(latest));  // the latest one, chosen already
        QVERIFY(dialog.mustExist);
        QCOMPARE(f.interaction.carTitles, std::vector<QString>{QStringLiteral("Загрузить «new.tavc» в машину")});
        QCOMPARE(f.interaction.confirmQuestions.size(), std::size_t{1});  // the menu's question
        QVERIFY(f.interaction.confirmQuestions[0].contains(QString::fromStdString(cars[static_cast<std::size_t>(car)].name)));

        std::vector<CarSpec> expected = cars;
        expected[static_cast<std::size_t>(car)].blocks[second ? 1 : 0] = block;
        QVERIFY(ReadFileBytes(latest) == BuildDatabase(expected));
        QCOMPARE(f.currentRow(), car);
        QCOMPARE(f.option(2)->isChecked(), second);
        QCOMPARE(f.PageTexts(), ShownValuesOf(block).mid(0, ui::PageRows));
        QCOMPARE(f.interaction.beeps, 1);
        QVERIFY(f.interaction.errors.empty());
    }

    // Qt's own dialog lists the folders of the recent files, the latest first, among its places.
    void theOpenDialogOffersTheFoldersOfTheRecentFiles()
    {
        EditorFixture f;
        std::filesystem::create_directories(f.dir / "a");
        std::filesystem::create_directories(f.dir / "b");
        const QString a = EditorFixture::Utf8Path(f.dir / "a");
        const QString b = EditorFixture::Utf8Path(f.dir / "b");
        bool shown = false;
        QStringList history;
        QList<QUrl> places;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (!top->isVisible() || !top->isModal())
                    continue;
                if (auto* dialog = qobject_cast<QFileDialog*>(top); dialog != nullptr && !shown) {
                    shown = true;
                    history = dialog->history();
                    places = dialog->sidebarUrls();
                }
                if (auto* dialog = qobject_cast<QDialog*>(top))
                    dialog->done(QDialog::Rejected);
            }
        });
        closer.start(10);
        const std::optional<QString> chosen = ui::QtUserInteraction().OpenFileOfferingRecent(
            {QStringLiteral("Открыть файл vehicles.bin"), QStringLiteral("*.bin|*.bin"), a + QStringLiteral("/v.bin"),
             a, true, false, {}},
            {a + QStringLiteral("/v.bin"), b + QStringLiteral("/w.bin"), a + QStringLiteral("/x.bin")});
        closer.stop();
        QVERIFY(shown);
        QVERIFY(!chosen);
        QCOMPARE(history, QStringList({a, b}));
        QVERIFY(places.contains(QUrl::fromLocalFile(a)) && places.contains(QUrl::fromLocalFile(b)));
    }

    void aTavcNamedWithNoDatabaseImportsNothingWhenADialogIsCancelled()
    {
        EditorFixture f;
        const auto database = f.WriteDatabase("vehicles.bin", cars_);
        const Bytes before = ReadFileBytes(database);
        WriteFileBytes(f.dir / "new.tavc", CharacteristicFileBytes(MakeBlock(4381, 9)));

        f.Cancel();
        f.window->OpenFile(EditorFixture::Utf8Path(f.dir / "new.tavc"));
        QVERIFY(!f.session->databasePath());
        QVERIFY(f.interaction.carTitles.empty());

        f.Answer(database);  // the car's choice cancelled: the database stays open, unchanged
        f.window->OpenFile(EditorFixture::Utf8Path(f.dir / "new.tavc"));
        QCOMPARE(*f.session->databasePath(), database);
        QCOMPARE(f.interaction.carTitles.size(), std::size_t{1});
        QVERIFY(f.interaction.confirmQuestions.empty());
        QVERIFY(ReadFileBytes(database) == before);
        QCOMPARE(f.interaction.beeps, 0);
    }

    void recentFilesAreRememberedAndOneGoneIsSaidAndRemoved()
    {
        EditorFixture f;
        std::vector<std::filesystem::path> files;
        // All ten files exist before the first is opened. They are then opened from v0 to v9, so
        // v9 is the latest and v0 and v1 fall off a list of eight.
        for (int k = 0; k < 10; ++k)
            files.push_back(f.WriteDatabase("v" + std::to_string(k) + ".bin", cars_));
        for (const auto& file : files)
            f.Open(file);
        // Reading the menu only after a restart shows that the list was stored, not just kept in
        // memory.
        f.Restart();
        QStringList items = RecentItems(f);
        QCOMPARE(items.size(), 8);  // the last eight, the latest first
        QVERIFY(items.front().endsWith(QStringLiteral("v9.bin")));
        QVERIFY(items.back().endsWith(QStringLiteral("v2.bin")));

        // Item 1 is v8, behind v9. Opening it moves it to the front, so the order becomes v8, v9,
        // v7 and so on.
        f.Find<QMenu>(QStringLiteral("recent"))->actions().at(1)->trigger();
        QCOMPARE(*f.session->databasePath(), files[8]);
        QVERIFY(RecentItems(f).front().endsWith(QStringLiteral("v8.bin")));

        // After that move item 1 is v9, the file now deleted. Choosing it gives one notice, leaves
        // v8 open and takes the entry out: eight items become seven.
        std::filesystem::remove(files[9]);
        f.Find<QMenu>(QStringLiteral("recent"))->actions().at(1)->trigger();
        QCOMPARE(f.interaction.notices.size(), std::size_t{1});
        QVERIFY(f.interaction.notices[0].contains(QStringLiteral("v9.bin")));
        QCOMPARE(*f.session->databasePath(), files[8]);
        QCOMPARE(RecentItems(f).size(), 7);
    }

    void theMakeNameViewComesBackWithItsFile()
    {
        EditorFixture f;
        const auto database = f.WriteDatabase("vehicles.bin", cars_);
        const auto def = f.dir / "CARINDEX.DEF";
        // The file maps the system name A to a make name, written in code page 1251. Car B gets no
        // entry.
        WriteFileBytes(def, CarIndexDefBytes({{"A", Utf8ToCp1251("Эмка")}}));
        f.Open(database);
        // The make-name view asks for its file when it is switched on, so the answer is queued
        // before the trigger.
        f.Answer(def);
        f.Trigger("marn");
        QCOMPARE(f.listText(0), QStringLiteral("Эмка"));

        // No answer is queued this time: the view and the path of its file both have to come from
        // what was remembered.
        f.Restart();
        QVERIFY(f.action("marn")->isChecked());
        f.Open(database);
        QCOMPARE(f.listText(0), QStringLiteral("Эмка"));

        // With the file gone, the next start falls back to system names and says in the status
        // line which file it missed. The first car is listed as A again.
        std::filesystem::remove(def);
        f.Restart();
        QVERIFY(f.action("sysn")->isChecked());
        QVERIFY(f.statusNote().contains(QStringLiteral("CARINDEX.DEF")));
        f.Open(database);
        QCOMPARE(f.listText(0), QStringLiteral("A"));
    }

    // The folder itself is given, not only a whole path as the file's name.
    void theDialogsOpenInTheFolderOfTheOpenFile()
    {
        EditorFixture f;
        // The database lies in a subfolder, so a dialog that opened in f.dir itself would fail the
        // test.
        std::filesystem::create_directories(f.dir / "mods");
        const auto database = f.WriteDatabase("mods/vehicles.bin", cars_);
        f.Open(database);
        // A cancelled dialog is still recorded with its folder and name, and the open database
        // stays, so the second dialog has to start from the same folder.
        f.Cancel();
        f.Trigger("opp2");
        const ui::FileDialogSpec& open = f.interaction.openDialogs.back();
        QCOMPARE(open.directory, EditorFixture::Utf8Path(f.dir / "mods"));
        // Only the last part of the name is compared, so the dialog may be given a bare name or a
        // whole path.
        QCOMPARE(QFileInfo(open.fileName).fileName(), QStringLiteral("vehicles.bin"));
        f.Cancel();
        f.Trigger("zagru");
        QCOMPARE(f.interaction.openDialogs.back().directory, EditorFixture::Utf8Path(f.dir / "mods"));
    }

    void saveAsWritesTheEditsIntoANewFileAndGoesOnWithIt()
    {
        EditorFixture f;
        const auto original = f.WriteDatabase("vehicles.bin", cars_);
        f.Open(original);
        f.TypeInto(0, QStringLiteral("1500"));
        const auto copy = f.dir / "copy.bin";
        f.Answer(copy);
        f.Trigger("saveAs");
        const ui::FileDialogSpec& dialog = f.interaction.saveDialogs.back();
        QVERIFY(dialog.confirmOverwrite);
        QCOMPARE(dialog.title, QStringLiteral("Сохранить базу машин как"));
        QVERIFY(f.interaction.errors.empty() && f.interaction.warnings.empty());
        // The edit goes to the copy alone; the file it was opened from keeps every byte.
        QVERIFY(ReadFileBytes(original) == BuildDatabase(cars_));
        Bytes expected = BuildDatabase(cars_);
        // The first characteristic's block starts 40 bytes into the car's body, and the field's
        // own offset is added to that. Whole files are compared, so a change at any other place
        // would show.
        PutFloat(expected, BodyOffsetOf(cars_, 0) + 40 + Parameter(0).offset, 1500.0f);
        QVERIFY(ReadFileBytes(copy) == expected);
        QCOMPARE(*f.session->databasePath(), copy);
        QVERIFY(!f.window->isWindowModified());
        QVERIFY(f.Find<ui::StatusLine>(QStringLiteral("Label3"))->path().endsWith(QStringLiteral("copy.bin")));

        // From then on Save writes the new file.
        f.TypeInto(1, QStringLiteral("150"));
        f.Click(f.button("Command1"));
        // expected still holds the 1500 from before, so the copy has to contain both edits after
        // this save.
        PutFloat(expected, BodyOffsetOf(cars_, 0) + 40 + Parameter(1).offset, 150.0f);
        QVERIFY(ReadFileBytes(copy) == expected);
        QVERIFY(ReadFileBytes(original) == BuildDatabase(cars_));
    }

    // The way out when the open file may not be written: a copy elsewhere.
    void saveAsRefusesWrongValuesAsSaveDoes()
    {
        EditorFixture f;
        f.Open(f.WriteDatabase("vehicles.bin", cars_));
        f.TypeInto(0, QStringLiteral("abc"));
        // The answer is queued whether or not the dialog is reached. What counts is the one
        // warning and that no file appears.
        f.Answer(f.dir / "copy.bin");
        f.Trigger("saveAs");
        QCOMPARE(f.interaction.warnings.size(), std::size_t{1});
        QVERIFY(!std::filesystem::exists(f.dir / "copy.bin"));
    }
};

QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
