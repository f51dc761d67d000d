// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/common/language.h"

#include <QIcon>
#include <QString>

class QApplication;

namespace tavo::ui {
inline namespace common {

// The program icon, a speedometer, for both windows.
QIcon ProgramIcon();

// "TAVO 3.0 - редактор характеристик автомашин в Mafia": the main window's
// title, which every message box carries too.
QString ProgramTitle();

// The program's name for message boxes, its icon, the texts of `language`
// with Qt's own (see InstallLanguage), and the Fusion style, which paints every
// control in the colours of the window design on every system.
void PrepareApplication(QApplication& app, Language language = Language::Russian,
                        const QStringList& translationFolders = TranslationFolders());
// The program's name and version, which --version prints; PrepareApplication sets them too.
void NameApplication();

} // namespace common
} // namespace tavo::ui
