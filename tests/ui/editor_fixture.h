// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/ui/scripted_interaction.h"

#include "tests/support/database_builder.h"
#include "tests/support/temp_dir.h"
#include "ui/common/preferences.h"
#include "ui/document/cars_document.h"
#include "ui/window/form1.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QString>

#include <filesystem>
#include <memory>
#include <vector>

namespace tavo::testing {

// A main window on a scripted interaction, with its program folder and the
// user's files in one temporary folder.
class EditorFixture {
public:
    // `labelFile`, when given, is written as text.tavo into the program folder first.
    explicit EditorFixture(const std::optional<Bytes>& labelFile = std::nullopt);
    ~EditorFixture();

    TempDir dir;
    ScriptedInteraction interaction;
    std::unique_ptr<ui::CarsDocument> session;
    // What the window remembers between runs, in a file of the test's own.
    std::unique_ptr<ui::Preferences> preferences;
    std::unique_ptr<ui::Form1> window;

    std::filesystem::path programDirectory() const { return dir / "program"; }
    std::filesystem::path settingsFile() const { return dir / "program" / "tavo.ini"; }
    // The window closed and opened again, as the next run of the program.
    void Restart();
    std::filesystem::path WriteDatabase(const std::string& name, const std::vector<CarSpec>& cars);
    static QString Utf8Path(const std::filesystem::path& path);

    // Chooses the file in the open dialog of "Файл vehicles.bin".
    void Open(const std::filesystem::path& database);
    // The next file dialog chooses `path`; Cancel() makes it cancel.
    void Answer(const std::filesystem::path& path);
    void Cancel();
    void Trigger(const char* action);

    template <class T>
    T* Find(const QString& name) const
    {
        return window->findChild<T*>(name);
    }
    QLineEdit* nastr(int k) const;
    QLabel* label2(int k) const;
    QLabel* nomera(int k) const;
    QScrollBar* vscroll() const;
    QListView* list() const;
    QRadioButton* option(int n) const;
    QPushButton* button(const char* name) const;
    QAction* action(const char* name) const;

    int listCount() const;
    QString listText(int row) const;
    int currentRow() const;
    void ClickRow(int row);
    // Clicks into the value box of the row (from elsewhere, so that it gets the
    // focus anew) and replaces its text by typing.
    void TypeInto(int row, const QString& text);
    // Types `text` into the focused widget, one key press per character.
    static void TypeText(QWidget* widget, const QString& text);
    void Click(QWidget* widget);
    // Opens the box's context menu and triggers its item of this object name.
    static void TriggerContextItem(QLineEdit* box, const char* item);
    QStringList PageTexts() const;
    // What the status line says after the file's name.
    QString statusNote() const;
};

} // namespace tavo::testing

namespace tavo::testing {

// The texts the page shows for a block: its record decoded, each cut at its first NUL.
// The texts of a block's record as the page shows them.
QStringList ShownValuesOf(const Bytes& block);

} // namespace tavo::testing
