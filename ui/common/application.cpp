// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/application.h"

#include "core/base/version.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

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

bool LoadQtTranslation(QApplication& app)
{
    // The interface is Russian whatever the system's language, Qt's own dialogs
    // and buttons included: the translation beside the program (the Windows zip
    // carries it), else Qt's own folder of translations (Debian's qt6-translations-l10n).
    auto* translator = new QTranslator(&app);
    const QStringList folders{QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    for (const QString& folder : folders) {
        if (translator->load(QStringLiteral("qtbase_ru"), folder)) {
            QCoreApplication::installTranslator(translator);
            return true;
        }
    }
    delete translator;
    return false;
}

QString ProgramTitle()
{
    return QCoreApplication::translate("Application", "TAVO %1.%2 - редактор характеристик автомашин в Mafia").arg(VersionMajor).arg(VersionMinor);
}

void NameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("TAVO"));
    QCoreApplication::setApplicationVersion(QStringLiteral("%1.%2").arg(VersionMajor).arg(VersionMinor));
}

void PrepareApplication(QApplication& app)
{
    NameApplication();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    LoadQtTranslation(app);
    app.setWindowIcon(ProgramIcon());
}

} // namespace tavo::ui
