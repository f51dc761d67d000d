// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QSettings;

namespace tavo::ui {
inline namespace common {

// What the editor remembers between runs (QSettings): the recent databases,
// the make-name view with the CARINDEX.DEF it was read from, the backup before
// the first write, the chart panel, the files of the last merge of mods and
// the language. The program keeps them where the
// platform keeps a program's settings, or, for the portable Windows program,
// in tavo.ini beside it; tests keep them in a file of their own.
class Preferences {
public:
    // The settings of the program: on Windows, where the program is a zip to
    // unpack anywhere, in tavo.ini beside it when its folder may be written;
    // elsewhere, and in a folder it may not write, where the platform keeps them.
    static std::unique_ptr<Preferences> ForProgram();
    // The settings in one INI file.
    explicit Preferences(const QString& iniFile);
    ~Preferences();

    static constexpr int MaxRecentFiles = 8;
    QStringList recentFiles() const;
    // Puts `path` first; the list keeps the last eight.
    void AddRecentFile(const QString& path);
    void RemoveRecentFile(const QString& path);

    // The make-name view: on, and the CARINDEX.DEF it was read from.
    bool makeNamesShown() const;
    QString carIndexDef() const;
    void SetMakeNames(bool shown, const QString& carIndexDef);

    // «Резервная копия перед первой записью»: on unless turned off.
    bool backupBeforeFirstWrite() const;
    void SetBackupBeforeFirstWrite(bool on);

    // The engine and gearbox panel: shown at the first start, and its width.
    bool chartShown() const;
    int chartWidth() const;
    void SetChart(bool shown, int width);

    // «Язык / Language»: "ru" or "en" as chosen in the window, empty where
    // none was; it applies from the next start.
    QString language() const;
    void SetLanguage(const QString& code);

    // «Объединить моды»: the original, mod A, mod B and the file written, as
    // last given (empty where none was).
    static constexpr int MergeFileCount = 4;
    QStringList mergeFiles() const;
    void SetMergeFiles(const QStringList& files);

    // The table of all cars: its window's geometry as Qt saves it, and the
    // width of each column, negative for a hidden one; empty at first.
    QByteArray tableGeometry() const;
    QList<int> tableColumns() const;
    void SetTable(const QByteArray& geometry, const QList<int>& columns);

private:
    explicit Preferences(std::unique_ptr<QSettings> settings);
    std::unique_ptr<QSettings> settings_;
};

} // namespace common
} // namespace tavo::ui
