// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tavo::ui {
inline namespace dialogs {

// How a command sets up its file dialog, in the terms of the game-era dialogs:
// `filter` is "description|pattern", e.g. "*.def|carindex.def".
struct FileDialogSpec {
    QString title;
    QString filter;
    QString fileName;               // offered when the dialog opens: the name chosen last time
    QString directory;              // where the dialog opens: the folder of that name, or of the open file
    bool mustExist = false;         // open dialogs: only an existing file can be chosen
    bool confirmOverwrite = false;  // save dialogs: ask before an existing file is replaced
    QString defaultSuffix;          // added to a name typed without an extension
};

// "*.def|carindex.def" -> "*.def (carindex.def)", the form QFileDialog takes.
QString NameFilterOf(const QString& dialogFilter);

// The answer to «… есть несохранённые изменения. Сохранить их?».
enum class SaveAnswer { Save, Discard, Cancel };

// Which edits «Отменить все изменения» puts back, when other cars have some too.
enum class RevertAnswer { ThisCar, AllCars, Cancel };

// The answer when another program changed the open file: «Перечитать файл»,
// «Записать мои изменения» (where offered), «Отмена».
enum class ChangedFileAnswer { Reread, WriteMine, Cancel };

// A car and characteristic chosen to compare with.
struct CarChoiceAnswer {
    int row = 0;
    bool second = false;
};

// A field changed both by the user and, by another program, in the file: its
// car as List1 shows it, its name («№ 10 «…»») and its three values.
struct BothChangedField {
    QString car;
    QString field;
    QString read;    // when the file was read
    QString inFile;  // now in the file
    QString typed;   // the user's
};

// Everything the editor asks of the person in front of it: file dialogs, message
// boxes and the beep. The program shows Qt's own dialogs; tests answer them.
class UserInteraction {
public:
    virtual ~UserInteraction() = default;

    // The chosen path, or nothing when the dialog was cancelled.
    virtual std::optional<QString> OpenFile(const FileDialogSpec& spec) = 0;
    virtual std::optional<QString> SaveFile(const FileDialogSpec& spec) = 0;
    // An open dialog that offers the folders of the files opened last, the most
    // recent first; one that cannot is the plain open dialog.
    virtual std::optional<QString> OpenFileOfferingRecent(const FileDialogSpec& spec, const QStringList& recentFiles)
    {
        static_cast<void>(recentFiles);
        return OpenFile(spec);
    }

    // Save's refusal of a wrong value: an exclamation icon, an OK button.
    virtual void Warn(const QString& text) = 0;
    // A command that failed: the error's message with an OK button.
    virtual void ShowError(const QString& text) = 0;
    // A notice that needs no answer (a backup made, a file gone from the recent list).
    virtual void Inform(const QString& text) = 0;

    // Before a command drops changed values: «Сохранить», «Не сохранять», «Отмена».
    virtual SaveAnswer AskToSave(const QString& question) = 0;
    // A question answered «Да» or «Нет»; true for «Да».
    virtual bool Confirm(const QString& question) = 0;
    // «Эта машина», «Все машины», «Отмена».
    virtual RevertAnswer AskWhichToRevert(const QString& question) = 0;
    // Another program changed the open file; `offerWriting` offers «Записать мои изменения».
    virtual ChangedFileAnswer AskAboutChangedFile(const QString& question, bool offerWriting) = 0;
    // Which value each field keeps, before anything is written or kept: for
    // each field true keeps the user's, false takes the file's; nothing: Cancel.
    virtual std::optional<std::vector<bool>> ChooseBothChanged(const QString& question,
                                                               const std::vector<BothChangedField>& fields) = 0;
    // A car of the list (and its second characteristic, where `hasSecond` says it has one),
    // taken by the button `accept` names: «Сравнить», «Загрузить».
    virtual std::optional<CarChoiceAnswer> ChooseCar(const QString& title, const QString& accept,
                                                     const QStringList& cars, const std::vector<bool>& hasSecond,
                                                     int current) = 0;

    virtual void Beep() = 0;
};

// The real dialogs: QFileDialog, QMessageBox and QApplication::beep, centred on
// the active window. Every message box carries the program's title.
class QtUserInteraction final : public UserInteraction {
public:
    std::optional<QString> OpenFile(const FileDialogSpec& spec) override;
    std::optional<QString> SaveFile(const FileDialogSpec& spec) override;
    std::optional<QString> OpenFileOfferingRecent(const FileDialogSpec& spec, const QStringList& recentFiles) override;
    void Warn(const QString& text) override;
    void ShowError(const QString& text) override;
    void Inform(const QString& text) override;
    SaveAnswer AskToSave(const QString& question) override;
    bool Confirm(const QString& question) override;
    RevertAnswer AskWhichToRevert(const QString& question) override;
    ChangedFileAnswer AskAboutChangedFile(const QString& question, bool offerWriting) override;
    std::optional<std::vector<bool>> ChooseBothChanged(const QString& question,
                                                       const std::vector<BothChangedField>& fields) override;
    std::optional<CarChoiceAnswer> ChooseCar(const QString& title, const QString& accept, const QStringList& cars,
                                             const std::vector<bool>& hasSecond, int current) override;
    void Beep() override;
};

} // namespace dialogs
} // namespace tavo::ui
