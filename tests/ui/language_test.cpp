// SPDX-License-Identifier: GPL-3.0-or-later
// The window in English beside Russian: what the installed translation changes,
// the choice in «Вид → Язык / Language», and how a run chooses its language.
#include "tests/ui/editor_fixture.h"

#include "ui/common/application.h"
#include "ui/common/language.h"

#include <QApplication>
#include <QMenuBar>
#include <QTest>

using namespace tavo;
using namespace tavo::testing;

namespace {

// The .qm files the build writes, where the program run from the build tree finds them.
const QStringList BuildTranslations{QStringLiteral(TAVO_QM_FOLDER)};

QStringList MenuTitles(const ui::Form1& window)
{
    QStringList titles;
    for (const QAction* action : window.menuBar()->actions())
        titles.append(action->text());
    return titles;
}

QWidget* AboutWindow()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QStringLiteral("Form2") && top->isVisible())
            return top;
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(tavo::Language)

class LanguageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::PrepareApplication(*qApp); }
    void cleanup() { ui::RemoveLanguage(); }

    void theWindowReadsTheInstalledLanguage_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("menus");
        QTest::addColumn<QString>("about");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("unsaved");
        QTest::newRow("English installed")
            << true
            << QStringList{QStringLiteral("&Open"), QStringLiteral("&Characteristics"), QStringLiteral("&View"),
                           QStringLiteral("Com&parison"), QStringLiteral("&About..."), QStringLiteral("&Edit")}
            << QStringLiteral("TAVO - a program for editing the car characteristics of the game Mafia.")
            << QStringLiteral("car 1 of 2") << QStringLiteral("car 1 of 2 — 1 parameter changed");
        QTest::newRow("none: the Russian of the sources")
            << false
            << QStringList{QStringLiteral("&Открыть"), QStringLiteral("&Характеристики"), QStringLiteral("&Вид"),
                           QStringLiteral("С&равнение"), QStringLiteral("О &программе..."), QStringLiteral("Пр&авка")}
            << QStringLiteral("TAVO - программа для редактирования характеристик автомашин в игре Mafia.")
            << QStringLiteral("машина 1 из 2") << QStringLiteral("машина 1 из 2 — изменено параметров: 1");
    }

    void theWindowReadsTheInstalledLanguage()
    {
        QFETCH(bool, english);
        QFETCH(QStringList, menus);
        QFETCH(QString, about);
        QFETCH(QString, status);
        QFETCH(QString, unsaved);
        if (english)
            QCOMPARE(ui::InstallLanguage(Language::English, BuildTranslations), QStringList());
        EditorFixture f;
        QCOMPARE(MenuTitles(*f.window), menus);

        f.Open(f.WriteDatabase("vehicles.bin", {MakeCar("roadster", 1), MakeCar("taxi", 1)}));
        QCOMPARE(f.statusNote(), status);
        f.TypeInto(0, QStringLiteral("1234"));
        f.Click(f.nastr(1));
        QCOMPARE(f.statusNote(), unsaved);

        f.Trigger("avtor");
        QWidget* shown = AboutWindow();
        QVERIFY(shown != nullptr);
        QCOMPARE(shown->findChild<QLabel*>(QStringLiteral("Label2"))->text(), about);
        shown->close();
    }

    // The core's sentences in the window follow the window's language.
    void theCoreSpeaksTheLanguageOfTheWindow_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("foreign");
        QTest::newRow("English installed") << true << QStringLiteral("type 0") << QStringLiteral("тип");
        QTest::newRow("none") << false << QStringLiteral("тип 0") << QStringLiteral("type");
    }

    void theCoreSpeaksTheLanguageOfTheWindow()
    {
        QFETCH(bool, english);
        QFETCH(QString, words);
        QFETCH(QString, foreign);
        if (english)
            ui::InstallLanguage(Language::English, BuildTranslations);
        EditorFixture f;
        f.Open(f.WriteDatabase("vehicles.bin", {MakeCar("roadster", 1), MakeCar("odd", 0)}));
        f.ClickRow(1);
        QVERIFY2(f.statusNote().contains(words) && !f.statusNote().contains(foreign), qPrintable(f.statusNote()));
    }

    void theRussianTranslationKeepsTheWindowRussian()
    {
        // Its plural forms and Qt's own Russian change no text of the window.
        ui::InstallLanguage(Language::Russian, BuildTranslations + ui::TranslationFolders());
        QCOMPARE(ui::InstalledLanguage(), Language::Russian);
        EditorFixture f;
        QCOMPARE(MenuTitles(*f.window).constFirst(), QStringLiteral("&Открыть"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
    }

    void theChoiceInTheMenuIsRememberedAndSaidInBothLanguages()
    {
        EditorFixture f;
        QVERIFY(f.action("language_ru")->isChecked() && !f.action("language_en")->isChecked());
        f.Trigger("language_en");
        QCOMPARE(f.preferences->language(), QStringLiteral("en"));
        QCOMPARE(f.interaction.notices.size(), std::size_t{1});
        QVERIFY(f.interaction.notices.back().contains(QStringLiteral("при следующем запуске")));
        QVERIFY(f.interaction.notices.back().contains(QStringLiteral("at the next start")));

        // Back to the language running: nothing changes at the next start, so nothing is said.
        f.Trigger("language_ru");
        QCOMPARE(f.preferences->language(), QStringLiteral("ru"));
        QCOMPARE(f.interaction.notices.size(), std::size_t{1});

        f.preferences->SetLanguage(QStringLiteral("en"));
        f.Restart();
        QVERIFY(f.action("language_en")->isChecked() && !f.action("language_ru")->isChecked());
    }

    void aRunChoosesItsLanguage_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<Language>("chosen");
        QTest::newRow("nothing chosen") << QString() << QString() << QString() << Language::Russian;
        QTest::newRow("the remembered choice") << QString() << QString() << QStringLiteral("en") << Language::English;
        QTest::newRow("TAVO_LANG over it") << QString() << QStringLiteral("ru") << QStringLiteral("en")
                                           << Language::Russian;
        QTest::newRow("--lang over both") << QStringLiteral("en") << QStringLiteral("ru") << QStringLiteral("ru")
                                          << Language::English;
        QTest::newRow("a TAVO_LANG that names none") << QString() << QStringLiteral("de") << QStringLiteral("en")
                                                     << Language::English;
        QTest::newRow("written in capitals") << QStringLiteral("EN") << QString() << QString() << Language::English;
    }

    void aRunChoosesItsLanguage()
    {
        QFETCH(QString, option);
        QFETCH(QString, environment);
        QFETCH(QString, remembered);
        QFETCH(Language, chosen);
        QCOMPARE(ui::StartLanguage(option, environment, remembered), chosen);
    }
};

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
