#include "ui/application.h"
#include "ui/editor_session.h"
#include "ui/form1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    tavo::ui::PrepareApplication(app);
    tavo::ui::QtUserInteraction interaction;
    // The label file is looked for beside the program.
    tavo::ui::EditorSession session(tavo::DefaultFileSystem(),
                                    tavo::PathFromUtf8(QCoreApplication::applicationDirPath().toStdString()));
    tavo::ui::Form1 window(session, interaction);
    window.show();
    return app.exec();
}
