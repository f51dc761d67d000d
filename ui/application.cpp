#include "application.h"

#include <QApplication>
#include <QStyleFactory>

// The icon is compiled into this static library; its registration has to be
// asked for by name, from the global namespace.
static void InitialiseResources()
{
    Q_INIT_RESOURCE(tavo);
}

namespace tavo::ui {

QIcon ProgramIcon()
{
    static const bool initialised = (InitialiseResources(), true);
    static_cast<void>(initialised);
    return QIcon(QStringLiteral(":/tavo/tavo.png"));
}

void PrepareApplication(QApplication& app)
{
    QApplication::setApplicationName(QStringLiteral("TAVO"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setWindowIcon(ProgramIcon());
}

} // namespace tavo::ui
