#pragma once

#include <QString>

#include <optional>

namespace tavo::ui {

// How a command sets up its file dialog, in the terms of the game-era dialogs:
// `filter` is "description|pattern", e.g. "*.def|carindex.def".
struct FileDialogSpec {
    QString title;
    QString filter;
    QString fileName;               // offered when the dialog opens: the name chosen last time
    bool mustExist = false;         // open dialogs: only an existing file can be chosen
    bool confirmOverwrite = false;  // save dialogs: ask before an existing file is replaced
};

// "*.def|carindex.def" -> "*.def (carindex.def)", the form QFileDialog takes.
QString NameFilterOf(const QString& dialogFilter);

// Everything the editor asks of the person in front of it: file dialogs, message
// boxes and the beep. The program shows Qt's own dialogs; tests answer them.
class UserInteraction {
public:
    virtual ~UserInteraction() = default;

    // The chosen path, or nothing when the dialog was cancelled.
    virtual std::optional<QString> OpenFile(const FileDialogSpec& spec) = 0;
    virtual std::optional<QString> SaveFile(const FileDialogSpec& spec) = 0;

    // Save's refusal of a wrong value: an exclamation icon, an OK button, a blank title.
    virtual void Warn(const QString& text) = 0;
    // A command that failed: the error's message with an OK button under the
    // program's name.
    virtual void ShowError(const QString& text) = 0;

    virtual void Beep() = 0;
};

// The real dialogs: QFileDialog, QMessageBox and QApplication::beep, centred on
// the active window.
class QtUserInteraction final : public UserInteraction {
public:
    std::optional<QString> OpenFile(const FileDialogSpec& spec) override;
    std::optional<QString> SaveFile(const FileDialogSpec& spec) override;
    void Warn(const QString& text) override;
    void ShowError(const QString& text) override;
    void Beep() override;
};

} // namespace tavo::ui
