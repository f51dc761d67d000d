// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>
#include <vector>

namespace tavo::ui {
inline namespace common {

namespace {

// The translators installed for the present language.
std::vector<std::unique_ptr<QTranslator>>& Installed()
{
    static std::vector<std::unique_ptr<QTranslator>> installed;
    return installed;
}

// `name`.qm from the first of `folders` that holds it.
std::unique_ptr<QTranslator> Loaded(const QString& name, const QStringList& folders)
{
    auto translator = std::make_unique<QTranslator>();
    for (const QString& folder : folders) {
        if (translator->load(name, folder))
            return translator;
    }
    return nullptr;
}

Language& Current()
{
    static Language current = Language::Russian;
    return current;
}

} // namespace

QString LanguageCode(Language language)
{
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("ru");
}

std::optional<Language> LanguageOfCode(const QString& code)
{
    return LanguageNamed(code.trimmed().toLower().toStdString());
}

Language StartLanguage(const QString& option, const QString& environment, const QString& remembered)
{
    for (const QString& code : {option, environment, remembered}) {
        if (const std::optional<Language> language = LanguageOfCode(code); language && !code.isEmpty())
            return *language;
    }
    return Language::Russian;
}

QStringList TranslationFolders(const QString& buildFolder)
{
    const QDir program(QCoreApplication::applicationDirPath());
    QStringList folders{program.filePath(QStringLiteral("translations")),
                        QDir::cleanPath(program.filePath(QStringLiteral("../share/tavo/translations")))};
    if (!buildFolder.isEmpty())
        folders.append(QDir(buildFolder).filePath(QStringLiteral("translations")));
    folders.append(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return folders;
}

QStringList InstallLanguage(Language language, const QStringList& folders)
{
    RemoveLanguage();
    // English has no Qt translation: Qt's own texts are English.
    const QStringList names = language == Language::English
                                  ? QStringList{QStringLiteral("tavo_window_en")}
                                  : QStringList{QStringLiteral("tavo_window_ru"), QStringLiteral("qtbase_ru")};
    QStringList missing;
    for (const QString& name : names) {
        std::unique_ptr<QTranslator> translator = Loaded(name, folders);
        if (!translator) {
            missing.append(name + QStringLiteral(".qm"));
            continue;
        }
        QCoreApplication::installTranslator(translator.get());
        Installed().push_back(std::move(translator));
    }
    SetTranslator(BuiltInTranslator(language));
    Current() = language;
    // Qt's dialogs write dates and sizes as the language does; the values of
    // the file keep their decimal comma, which is the file's text format.
    QLocale::setDefault(language == Language::English ? QLocale(QLocale::English, QLocale::UnitedStates)
                                                      : QLocale(QLocale::Russian, QLocale::Russia));
    return missing;
}

Language InstalledLanguage()
{
    return Current();
}

void RemoveLanguage()
{
    for (const std::unique_ptr<QTranslator>& translator : Installed())
        QCoreApplication::removeTranslator(translator.get());
    Installed().clear();
    SetTranslator({});
    Current() = Language::Russian;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

} // namespace common
} // namespace tavo::ui
