// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/preferences.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>

namespace tavo::ui {
inline namespace common {

namespace {

const QString RecentKey = QStringLiteral("recent/files");
const QString MakeNamesKey = QStringLiteral("view/makeNames");
const QString CarIndexDefKey = QStringLiteral("view/carIndexDef");
const QString BackupKey = QStringLiteral("files/backupBeforeFirstWrite");
const QString ChartShownKey = QStringLiteral("chart/shown");
const QString ChartWidthKey = QStringLiteral("chart/width");
const QString MergeFilesKey = QStringLiteral("merge/files");
const QString LanguageKey = QStringLiteral("view/language");
const QString TableGeometryKey = QStringLiteral("table/geometry");
const QString TableColumnsKey = QStringLiteral("table/columns");

// A folder the program may write into: the portable program's settings go there.
bool Writable(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("tavo-XXXXXX.tmp")));
    return probe.open();
}

} // namespace

std::unique_ptr<Preferences> Preferences::ForProgram()
{
#ifdef Q_OS_WIN
    const QString portableFolder = QCoreApplication::applicationDirPath();
#else
    const QString portableFolder;
#endif
    if (Writable(portableFolder))
        return std::make_unique<Preferences>(QDir(portableFolder).filePath(QStringLiteral("tavo.ini")));
    return std::unique_ptr<Preferences>(
        new Preferences(std::make_unique<QSettings>(QStringLiteral("TAVO"), QStringLiteral("TAVO"))));
}

Preferences::Preferences(const QString& iniFile)
    : Preferences(std::make_unique<QSettings>(iniFile, QSettings::IniFormat))
{
}

Preferences::Preferences(std::unique_ptr<QSettings> settings) : settings_(std::move(settings)) {}

Preferences::~Preferences() = default;

QStringList Preferences::recentFiles() const
{
    return settings_->value(RecentKey).toStringList();
}

void Preferences::AddRecentFile(const QString& path)
{
    QStringList files = recentFiles();
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > MaxRecentFiles)
        files.removeLast();
    settings_->setValue(RecentKey, files);
}

void Preferences::RemoveRecentFile(const QString& path)
{
    QStringList files = recentFiles();
    files.removeAll(path);
    settings_->setValue(RecentKey, files);
}

bool Preferences::makeNamesShown() const
{
    return settings_->value(MakeNamesKey, false).toBool();
}

QString Preferences::carIndexDef() const
{
    return settings_->value(CarIndexDefKey).toString();
}

void Preferences::SetMakeNames(bool shown, const QString& carIndexDef)
{
    settings_->setValue(MakeNamesKey, shown);
    settings_->setValue(CarIndexDefKey, carIndexDef);
}

bool Preferences::backupBeforeFirstWrite() const
{
    return settings_->value(BackupKey, true).toBool();
}

void Preferences::SetBackupBeforeFirstWrite(bool on)
{
    settings_->setValue(BackupKey, on);
}

bool Preferences::chartShown() const
{
    return settings_->value(ChartShownKey, true).toBool();
}

int Preferences::chartWidth() const
{
    return settings_->value(ChartWidthKey, 0).toInt();
}

void Preferences::SetChart(bool shown, int width)
{
    settings_->setValue(ChartShownKey, shown);
    settings_->setValue(ChartWidthKey, width);
}

QStringList Preferences::mergeFiles() const
{
    QStringList files = settings_->value(MergeFilesKey).toStringList();
    files.resize(MergeFileCount);
    return files;
}

void Preferences::SetMergeFiles(const QStringList& files)
{
    settings_->setValue(MergeFilesKey, files);
}

QString Preferences::language() const
{
    return settings_->value(LanguageKey).toString();
}

void Preferences::SetLanguage(const QString& code)
{
    settings_->setValue(LanguageKey, code);
}

QByteArray Preferences::tableGeometry() const
{
    return settings_->value(TableGeometryKey).toByteArray();
}

QList<int> Preferences::tableColumns() const
{
    QList<int> columns;
    for (const QString& width : settings_->value(TableColumnsKey).toStringList())
        columns.append(width.toInt());
    return columns;
}

void Preferences::SetTable(const QByteArray& geometry, const QList<int>& columns)
{
    settings_->setValue(TableGeometryKey, geometry);
    QStringList widths;
    for (const int width : columns)
        widths.append(QString::number(width));
    settings_->setValue(TableColumnsKey, widths);
}

} // namespace common
} // namespace tavo::ui
