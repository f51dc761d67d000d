// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/application.h"
#include "ui/common/language.h"
#include "ui/common/label_folder.h"
#include "ui/common/preferences.h"
#include "ui/document/cars_document.h"
#include "ui/window/form1.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

#ifdef Q_OS_WIN
// A Windows program always has its desktop, and Qt answers a wrong option there
// in a message box (a window program has no console to print to).
constexpr bool AnswersWithoutWindowSystem = false;
#else
constexpr bool AnswersWithoutWindowSystem = true;
#endif

void DescribeOptions(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QStringLiteral("TAVO, the editor of the car characteristics of Mafia's vehicles.bin"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(QCommandLineOption(
        QStringLiteral("lang"),
        QStringLiteral("the language of the window: ru (the default) or en; TAVO_LANG=en|ru does the same, and the "
                       "window's choice in View → Language is remembered for the next start"),
        QStringLiteral("en|ru")));
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("a vehicles.bin to open, or a .tavc to import (into a car of the open file, or of a vehicles.bin it asks for)"),
                                 QStringLiteral("[FILE]"));
}

// The options that the window system takes out of the command line when it
// starts (QGuiApplication, QApplication and the X11 plugin), so the look before
// it does not call them unknown. Each is written -name or --name.
void KnowWindowSystemOptions(QCommandLineParser& parser)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const auto add = [&parser](const char* name, bool takesValue) {
        QCommandLineOption option(QString::fromLatin1(name));
        if (takesValue)
            option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    };
    for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                             "qwindowicon", "qwindowtitle", "session", "geometry", "title", "icon", "display", "name",
                             "visual", "style", "stylesheet", "qmljsdebugger"})
        add(name, true);
    for (const char* name : {"reverse", "testability", "nograb", "dograb", "sync", "widgetcount"})
        add(name, false);
}

// A --lang that names no language, said as Qt's parser says a wrong option;
// empty where it names one or is not given.
QString WrongLanguage(const QCommandLineParser& parser)
{
    const QString code = parser.value(QStringLiteral("lang"));
    if (!parser.isSet(QStringLiteral("lang")) || tavo::ui::LanguageOfCode(code))
        return {};
    return QStringLiteral("Unknown language '%1' for --lang: en or ru.").arg(code);
}

// The language of this run; a TAVO_LANG that names none is said and left aside.
tavo::Language ChosenLanguage(const QCommandLineParser& parser, const tavo::ui::Preferences& preferences)
{
    const QString environment = qEnvironmentVariable("TAVO_LANG");
    if (!environment.isEmpty() && !tavo::ui::LanguageOfCode(environment))
        std::fprintf(stderr, "%s\n",
                     qUtf8Printable(QStringLiteral("TAVO: TAVO_LANG=%1 names no language (en or ru); it is left aside.")
                                        .arg(environment)));
    return tavo::ui::StartLanguage(parser.value(QStringLiteral("lang")), environment, preferences.language());
}

enum class EarlyAnswer { None, AllHelp };

// --help, --version and a wrong option are answered, and the program ended,
// before the window system is started, so that they work where there is no
// display, as in a terminal over ssh. --help-all needs the window system's own
// options, so it is only recognised here.
EarlyAnswer AnswerBeforeWindowSystem(int argc, char* argv[])
{
    // The look works on a copy: QCoreApplication may take options out of the list it is given.
    std::vector<char*> arguments(argv, argv + argc);
    int count = argc;
    QCoreApplication app(count, arguments.data());
    tavo::ui::NameApplication();
    QCommandLineParser parser;
    DescribeOptions(parser);
    KnowWindowSystemOptions(parser);
    const bool understood = parser.parse(QCoreApplication::arguments());
    const QString wrong = understood ? WrongLanguage(parser) : parser.errorText();
    if (!wrong.isEmpty() && AnswersWithoutWindowSystem) {
        // As Qt's parser says it once the window system runs.
        std::fprintf(stderr, "%s\n",
                     qUtf8Printable(QCoreApplication::applicationName() + QStringLiteral(": ") + wrong));
        std::exit(EXIT_FAILURE);
    }
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp();
    if (understood && parser.isSet(QStringLiteral("help-all")) && AnswersWithoutWindowSystem)
        return EarlyAnswer::AllHelp;
    return EarlyAnswer::None;
}

// The help with the window system's options, which only a started window system
// lists: Qt's "minimal" platform starts one without a display and shows no window.
[[noreturn]] void ShowAllHelp(char* program)
{
    char helpAll[] = "--help-all";
    char platform[] = "-platform";
    char minimal[] = "minimal";
    char* arguments[] = {program, helpAll, platform, minimal, nullptr};
    int count = 4;
    QApplication app(count, arguments);
    tavo::ui::NameApplication();
    QCommandLineParser parser;
    DescribeOptions(parser);
    parser.process(app);  // shows the help and ends the program
    std::exit(EXIT_SUCCESS);
}

// Built as part of its build folder, the program keeps text.tavo beside it;
// installed, in the user's configuration folder.
QString BuildFolder()
{
    return QString::fromUtf8(TAVO_BUILD_FOLDER);
}

} // namespace

int main(int argc, char* argv[])
{
    if (AnswerBeforeWindowSystem(argc, argv) == EarlyAnswer::AllHelp)
        ShowAllHelp(argv[0]);
    QApplication app(argc, argv);
    tavo::ui::PrepareApplication(app);
    QCommandLineParser parser;
    DescribeOptions(parser);
    parser.process(app);  // a wrong option is said and ends the program here
    if (const QString wrong = WrongLanguage(parser); !wrong.isEmpty()) {
        QMessageBox::critical(nullptr, QCoreApplication::applicationName(), wrong);
        return EXIT_FAILURE;
    }
    tavo::ui::QtUserInteraction interaction;
    const std::unique_ptr<tavo::ui::Preferences> preferences = tavo::ui::Preferences::ForProgram();
    tavo::ui::InstallLanguage(ChosenLanguage(parser, *preferences), tavo::ui::TranslationFolders(BuildFolder()));
    tavo::ui::CarsDocument session(tavo::DefaultFileSystem(),
                                    tavo::ui::LabelFolder(QCoreApplication::applicationDirPath(), BuildFolder()));
    tavo::ui::Form1 window(session, interaction, *preferences);
    window.show();
    if (!parser.positionalArguments().isEmpty())
        window.OpenFile(parser.positionalArguments().constFirst());
    return app.exec();
}
