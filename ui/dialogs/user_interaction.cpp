// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/user_interaction.h"

#include <QApplication>
#include <QFileInfo>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "ui/common/application.h"
#include "ui/common/wine.h"
#include "ui/dialogs/both_changed_dialog.h"
#include "ui/dialogs/car_choice_dialog.h"

namespace tavo::ui {
inline namespace dialogs {

QString NameFilterOf(const QString& dialogFilter)
{
    const qsizetype bar = dialogFilter.indexOf(u'|');
    if (bar < 0)
        return dialogFilter;
    return dialogFilter.left(bar) + QStringLiteral(" (") + dialogFilter.mid(bar + 1) + u')';
}

namespace {

// The texts of the message boxes' buttons.
struct BoxText {
    Q_DECLARE_TR_FUNCTIONS(UserInteraction)
};

// The folders of the recent files in the dialog's list of places and in its
// history, where it has them (Qt's own dialog), the most recent first.
void OfferRecentFolders(QFileDialog& dialog, const QStringList& recentFiles)
{
    if (recentFiles.isEmpty())
        return;
    QStringList folders;
    for (const QString& file : recentFiles)
        folders.append(QFileInfo(file).absolutePath());
    folders.removeDuplicates();
    dialog.setHistory(folders);
    QList<QUrl> places = dialog.sidebarUrls();
    for (const QString& folder : folders) {
        if (!places.contains(QUrl::fromLocalFile(folder)))
            places.append(QUrl::fromLocalFile(folder));
    }
    dialog.setSidebarUrls(places);
}

std::optional<QString> RunFileDialog(const FileDialogSpec& spec, QFileDialog::AcceptMode mode,
                                     const QStringList& recentFiles = {})
{
    QFileDialog dialog(QApplication::activeWindow(), spec.title);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(spec.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !spec.confirmOverwrite);
    dialog.setNameFilter(NameFilterOf(spec.filter));
    dialog.setDefaultSuffix(spec.defaultSuffix);
    // Wine's own file dialog crashes in its text shaping on a proposed name in
    // Cyrillic («двигатель.svg»); there Qt's dialog is shown, on Windows the system's.
    if (RunsUnderWine())
        dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The folder itself: a whole path given as the file name alone leaves some
    // dialogs (Windows' own) in the folder they last showed.
    if (!spec.directory.isEmpty())
        dialog.setDirectory(spec.directory);
    if (!spec.fileName.isEmpty())
        dialog.selectFile(QFileInfo(spec.fileName).fileName());
    OfferRecentFolders(dialog, recentFiles);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

std::optional<QString> QtUserInteraction::OpenFile(const FileDialogSpec& spec)
{
    return RunFileDialog(spec, QFileDialog::AcceptOpen);
}

std::optional<QString> QtUserInteraction::SaveFile(const FileDialogSpec& spec)
{
    return RunFileDialog(spec, QFileDialog::AcceptSave);
}

std::optional<QString> QtUserInteraction::OpenFileOfferingRecent(const FileDialogSpec& spec,
                                                                 const QStringList& recentFiles)
{
    return RunFileDialog(spec, QFileDialog::AcceptOpen, recentFiles);
}

void QtUserInteraction::Warn(const QString& text)
{
    QMessageBox box(QMessageBox::Warning, ProgramTitle(), text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void QtUserInteraction::ShowError(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, ProgramTitle(), text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void QtUserInteraction::Inform(const QString& text)
{
    QMessageBox box(QMessageBox::Information, ProgramTitle(), text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

SaveAnswer QtUserInteraction::AskToSave(const QString& question)
{
    QMessageBox box(QMessageBox::Question, ProgramTitle(), question, QMessageBox::NoButton,
                    QApplication::activeWindow());
    QPushButton* save = box.addButton(BoxText::tr("Сохранить"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(BoxText::tr("Не сохранять"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(BoxText::tr("Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return SaveAnswer::Save;
    if (box.clickedButton() == discard)
        return SaveAnswer::Discard;
    return SaveAnswer::Cancel;
}

RevertAnswer QtUserInteraction::AskWhichToRevert(const QString& question)
{
    QMessageBox box(QMessageBox::Question, ProgramTitle(), question, QMessageBox::NoButton,
                    QApplication::activeWindow());
    QPushButton* thisCar = box.addButton(BoxText::tr("Эта машина"), QMessageBox::AcceptRole);
    QPushButton* allCars = box.addButton(BoxText::tr("Все машины"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(BoxText::tr("Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(thisCar);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == thisCar)
        return RevertAnswer::ThisCar;
    if (box.clickedButton() == allCars)
        return RevertAnswer::AllCars;
    return RevertAnswer::Cancel;
}

bool QtUserInteraction::Confirm(const QString& question)
{
    QMessageBox box(QMessageBox::Question, ProgramTitle(), question, QMessageBox::NoButton,
                    QApplication::activeWindow());
    QPushButton* yes = box.addButton(BoxText::tr("Да"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(BoxText::tr("Нет"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

ChangedFileAnswer QtUserInteraction::AskAboutChangedFile(const QString& question, bool offerWriting)
{
    QMessageBox box(QMessageBox::Warning, ProgramTitle(), question, QMessageBox::NoButton,
                    QApplication::activeWindow());
    QPushButton* reread = box.addButton(BoxText::tr("Перечитать файл"), QMessageBox::AcceptRole);
    QPushButton* write =
        offerWriting ? box.addButton(BoxText::tr("Записать мои изменения"), QMessageBox::DestructiveRole) : nullptr;
    QPushButton* cancel = box.addButton(BoxText::tr("Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(reread);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == reread)
        return ChangedFileAnswer::Reread;
    if (write != nullptr && box.clickedButton() == write)
        return ChangedFileAnswer::WriteMine;
    return ChangedFileAnswer::Cancel;
}

std::optional<std::vector<bool>> QtUserInteraction::ChooseBothChanged(const QString& question,
                                                                      const std::vector<BothChangedField>& fields)
{
    BothChangedDialog dialog(question, fields, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.keepMine();
}

std::optional<CarChoiceAnswer> QtUserInteraction::ChooseCar(const QString& title, const QString& accept,
                                                            const QStringList& cars,
                                                            const std::vector<bool>& hasSecond, int current)
{
    CarChoiceDialog dialog(title, accept, cars, hasSecond, current, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.answer();
}

void QtUserInteraction::Beep()
{
    QApplication::beep();
}

} // namespace dialogs
} // namespace tavo::ui
