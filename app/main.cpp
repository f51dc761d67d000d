// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/application.h"
#include "ui/editor_session.h"
#include "ui/form1.h"
#include "ui/preferences.h"

#include <QApplication>
#include <QCommandLineParser>

namespace {

void DescribeOptions(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QStringLiteral("TAVO, the editor of the car characteristics of Mafia's vehicles.bin"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("a vehicles.bin to open, or a .tavc to import into its first car"),
                                 QStringLiteral("[FILE]"));
}

// --help and --version answer and end the program before the window system is
// started, so that they work where there is no display, as in a terminal over ssh.
void AnswerHelpOrVersion(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    tavo::ui::NameApplication();
    QCommandLineParser parser;
    DescribeOptions(parser);
    // The window system's own options (-platform, -style) are not known here: only these two are looked for.
    (void)parser.parse(QCoreApplication::arguments());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp();
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
}

} // namespace

int main(int argc, char* argv[])
{
    AnswerHelpOrVersion(argc, argv);
    QApplication app(argc, argv);
    tavo::ui::PrepareApplication(app);
    QCommandLineParser parser;
    DescribeOptions(parser);
    parser.process(app);  // a wrong option is said and ends the program here
    tavo::ui::QtUserInteraction interaction;
    const std::unique_ptr<tavo::ui::Preferences> preferences = tavo::ui::Preferences::ForProgram();
    // The label file is looked for beside the program.
    tavo::ui::EditorSession session(tavo::DefaultFileSystem(),
                                    tavo::PathFromUtf8(QCoreApplication::applicationDirPath().toStdString()));
    tavo::ui::Form1 window(session, interaction, *preferences);
    window.show();
    if (!parser.positionalArguments().isEmpty())
        window.OpenFile(parser.positionalArguments().constFirst());
    return app.exec();
}
