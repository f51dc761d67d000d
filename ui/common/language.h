// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/base/translation.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tavo::ui {
inline namespace common {

// "ru" / "en": the codes of --lang, TAVO_LANG and the remembered choice.
QString LanguageCode(Language language);
std::optional<Language> LanguageOfCode(const QString& code);

// The language of this run: the --lang option where it is given, else
// TAVO_LANG where it names one, else the choice the user made in the window,
// else Russian. The system's locale never chooses, so that the program reads
// the same on every system.
Language StartLanguage(const QString& option, const QString& environment, const QString& remembered);

// Where the program finds its .qm files: translations/ beside it (the Windows
// zip), the package's share folder, then `buildFolder` (the build tree, for a
// program run where it was built), then Qt's own folder (Qt's translations).
QStringList TranslationFolders(const QString& buildFolder = {});

// Installs the texts of `language` for the window and the core: for English
// the window's translation and the core's; for Russian the plural forms of
// the window's texts and Qt's own Russian, so that Qt's dialogs and buttons
// read Russian too. Anything installed before is taken away first. Returns the
// .qm files that none of `folders` holds. The application must exist.
QStringList InstallLanguage(Language language, const QStringList& folders);

// The language InstallLanguage installed last; Russian before it ran.
Language InstalledLanguage();

// Takes away what InstallLanguage installed: the source texts, Russian, remain.
void RemoveLanguage();

} // namespace common
} // namespace tavo::ui
