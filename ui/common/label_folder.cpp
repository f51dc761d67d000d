// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/label_folder.h"

#include <QFileInfo>
#include <QStandardPaths>

#include "core/io/file_system.h"

namespace tavo::ui {
inline namespace common {

namespace {

#ifdef Q_OS_WIN
constexpr bool AlwaysBesideTheProgram = true;  // the zip, unpacked where the user wants it
#else
constexpr bool AlwaysBesideTheProgram = false;
#endif

// Both folders as the system resolves them, so a link to the build folder counts as it.
bool IsInside(const QString& folder, const QString& outer)
{
    const QString inner = QFileInfo(folder).canonicalFilePath();
    const QString root = QFileInfo(outer).canonicalFilePath();
    if (inner.isEmpty() || root.isEmpty())
        return false;
    return inner == root || inner.startsWith(root.endsWith(u'/') ? root : root + u'/');
}

std::filesystem::path PathOf(const QString& folder)
{
    return PathFromUtf8(folder.toStdString());
}

} // namespace

std::filesystem::path LabelFolder(const QString& programFolder, const QString& buildFolder)
{
    if (AlwaysBesideTheProgram || (!buildFolder.isEmpty() && IsInside(programFolder, buildFolder)))
        return PathOf(programFolder);
    return PathOf(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/TAVO"));
}

} // namespace common
} // namespace tavo::ui
