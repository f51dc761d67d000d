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

// The texts of the options are the window's, in its language (see CommandLineLanguage).
void DescribeOptions(QCommandLineParser& parser)
{
    parser.setApplicationDescription(
        QCoreApplication::translate("CommandLine", "TAVO, редактор характеристик автомашин игры Mafia (vehicles.bin)"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(QCommandLineOption(
        QStringLiteral("lang"),
        QCoreApplication::translate("CommandLine",
                                    "язык окна: ru (по умолчанию) или en; то же делает TAVO_LANG=en|ru, а выбор "
                                    "в меню «Вид → Язык / Language» запоминается до следующего запуска"),
        QStringLiteral("en|ru")));
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QCoreApplication::translate("CommandLine",
                                    "файл vehicles.bin, который открыть, или файл .tavc, который загрузить (в машину "
                                    "открытого файла или файла vehicles.bin, о котором будет спрошено)"),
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
    return QCoreApplication::translate("CommandLine", "Неизвестный язык «%1» для --lang: en или ru.").arg(code);
}

// The language of this run, from --lang and TAVO_LANG, else `remembered`: the
// options are looked at before their texts are translated into it.
tavo::Language CommandLineLanguage(const QStringList& arguments, const QString& remembered)
{
    QCommandLineParser parser;
    DescribeOptions(parser);
    KnowWindowSystemOptions(parser);
    static_cast<void>(parser.parse(arguments));  // a wrong option is said once the texts are in their language
    return tavo::ui::StartLanguage(parser.value(QStringLiteral("lang")), qEnvironmentVariable("TAVO_LANG"), remembered);
}

// A TAVO_LANG that names no language is said, and left aside.
void SayWrongEnvironment()
{
    const QString environment = qEnvironmentVariable("TAVO_LANG");
    if (!environment.isEmpty() && !tavo::ui::LanguageOfCode(environment))
        std::fprintf(stderr, "%s\n",
                     qUtf8Printable(QCoreApplication::translate(
                                        "CommandLine", "TAVO: TAVO_LANG=%1 не называет язык (en или ru) и не учтён.")
                                        .arg(environment)));
}

// Built as part of its build folder, the program keeps text.tavo beside it;
// installed, in the user's configuration folder.
QString BuildFolder()
{
    return QString::fromUtf8(TAVO_BUILD_FOLDER);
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
    // Without the window's remembered choice: a terminal's answer follows only what it is told.
    tavo::ui::InstallLanguage(CommandLineLanguage(QCoreApplication::arguments(), {}),
                              tavo::ui::TranslationFolders(BuildFolder()));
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
[[noreturn]] void ShowAllHelp(char* program, tavo::Language language)
{
    char helpAll[] = "--help-all";
    char platform[] = "-platform";
    char minimal[] = "minimal";
    char* arguments[] = {program, helpAll, platform, minimal, nullptr};
    int count = 4;
    QApplication app(count, arguments);
    tavo::ui::NameApplication();
    tavo::ui::InstallLanguage(language, tavo::ui::TranslationFolders(BuildFolder()));
    QCommandLineParser parser;
    DescribeOptions(parser);
    parser.process(app);  // shows the help and ends the program
    std::exit(EXIT_SUCCESS);
}

} // namespace

int main(int argc, char* argv[])
{
    if (AnswerBeforeWindowSystem(argc, argv) == EarlyAnswer::AllHelp)
        ShowAllHelp(argv[0], tavo::ui::InstalledLanguage());
    QApplication app(argc, argv);
    const std::unique_ptr<tavo::ui::Preferences> preferences = tavo::ui::Preferences::ForProgram();
    tavo::ui::PrepareApplication(app, CommandLineLanguage(QCoreApplication::arguments(), preferences->language()),
                                 tavo::ui::TranslationFolders(BuildFolder()));
    QCommandLineParser parser;
    DescribeOptions(parser);
    parser.process(app);  // a wrong option is said and ends the program here
    if (const QString wrong = WrongLanguage(parser); !wrong.isEmpty()) {
        QMessageBox::critical(nullptr, QCoreApplication::applicationName(), wrong);
        return EXIT_FAILURE;
    }
    SayWrongEnvironment();
    tavo::ui::QtUserInteraction interaction;
    tavo::ui::CarsDocument session(tavo::DefaultFileSystem(),
                                    tavo::ui::LabelFolder(QCoreApplication::applicationDirPath(), BuildFolder()));
    tavo::ui::Form1 window(session, interaction, *preferences);
    window.show();
    if (!parser.positionalArguments().isEmpty())
        window.OpenFile(parser.positionalArguments().constFirst());
    return app.exec();
}
