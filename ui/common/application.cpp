// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/application.h"

#include "core/base/version.h"
#include "ui/common/wine.h"

#include <QApplication>
#include <QStyleFactory>

// The icon is compiled into this static library; its registration has to be
// asked for by name, from the global namespace.
static void InitialiseResources()
{
    Q_INIT_RESOURCE(tavo);
}

namespace tavo::ui {
inline namespace common {

QIcon ProgramIcon()
{
    static const bool initialised = (InitialiseResources(), true);
    static_cast<void>(initialised);
    return QIcon(QStringLiteral(":/tavo/tavo.png"));
}

QString ProgramTitle()
{
    return QCoreApplication::translate("Application", "TAVO %1.%2 - редактор характеристик автомашин в Mafia")
        .arg(VersionMajor)
        .arg(VersionMinor);
}

void NameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("TAVO"));
    QCoreApplication::setApplicationVersion(QStringLiteral("%1.%2").arg(VersionMajor).arg(VersionMinor));
}

void PrepareApplication(QApplication& app, Language language, const QStringList& translationFolders)
{
    NameApplication();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    UseSansSerifUnderWine();
    InstallLanguage(language, translationFolders);
    app.setWindowIcon(ProgramIcon());
}

} // namespace common
} // namespace tavo::ui
