// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/dialogs/user_interaction.h"

#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace tavo::testing {

// Answers the editor's dialogs from a script and records what it was shown.
class ScriptedInteraction final : public ui::UserInteraction {
public:
    // Answers for the file dialogs, in the order they open; an empty text cancels.
    std::deque<QString> answers;
    std::vector<ui::FileDialogSpec> openDialogs;
    std::vector<ui::FileDialogSpec> saveDialogs;
    // The recent files an open dialog offered, per dialog that offered them.
    std::vector<QStringList> recentOffered;
    std::vector<QString> warnings;
    std::vector<QString> errors;
    std::vector<QString> notices;
    int beeps = 0;
    // Answers for the question about unsaved values, in order; a question with
    // no answer left is recorded as unexpected and answered «Отмена».
    std::deque<ui::SaveAnswer> saveAnswers;
    std::vector<QString> saveQuestions;
    std::deque<ui::RevertAnswer> revertAnswers;
    std::vector<QString> revertQuestions;
    // Answers for the «Да» / «Нет» questions, in the same way («Нет» when none is left).
    std::deque<bool> confirmAnswers;
    std::vector<QString> confirmQuestions;
    // Answers for the question about a file another program changed, in the
    // same way («Отмена» when none is left); `changedFileWriting` records
    // whether «Записать мои изменения» was offered.
    std::deque<ui::ChangedFileAnswer> changedFileAnswers;
    std::vector<QString> changedFileQuestions;
    std::vector<bool> changedFileWriting;
    // The choices for the fields changed both on the page and in the file, in
    // the same way (Cancel when none is left); the fields asked about are recorded.
    std::deque<std::optional<std::vector<bool>>> bothChangedAnswers;
    std::vector<QString> bothChangedQuestions;
    std::vector<std::vector<ui::BothChangedField>> bothChangedFields;
    // The car chosen to compare with; an empty deque cancels the dialog.
    std::deque<ui::CarChoiceAnswer> carAnswers;
    std::vector<QString> carTitles;
    int unexpectedQuestions = 0;
    // Runs while a warning is on screen, to look at the window behind it.
    std::function<void()> duringWarning;

    std::optional<QString> OpenFile(const ui::FileDialogSpec& spec) override
    {
        openDialogs.push_back(spec);
        return NextAnswer();
    }
    std::optional<QString> SaveFile(const ui::FileDialogSpec& spec) override
    {
        saveDialogs.push_back(spec);
        return NextAnswer();
    }
    std::optional<QString> OpenFileOfferingRecent(const ui::FileDialogSpec& spec,
                                                  const QStringList& recentFiles) override
    {
        recentOffered.push_back(recentFiles);
        return OpenFile(spec);
    }
    void Warn(const QString& text) override
    {
        warnings.push_back(text);
        if (duringWarning)
            duringWarning();
    }
    void ShowError(const QString& text) override { errors.push_back(text); }
    void Inform(const QString& text) override { notices.push_back(text); }
    ui::SaveAnswer AskToSave(const QString& question) override
    {
        saveQuestions.push_back(question);
        if (saveAnswers.empty()) {
            ++unexpectedQuestions;
            return ui::SaveAnswer::Cancel;
        }
        const ui::SaveAnswer answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }
    bool Confirm(const QString& question) override
    {
        confirmQuestions.push_back(question);
        if (confirmAnswers.empty()) {
            ++unexpectedQuestions;
            return false;
        }
        const bool answer = confirmAnswers.front();
        confirmAnswers.pop_front();
        return answer;
    }
    ui::RevertAnswer AskWhichToRevert(const QString& question) override
    {
        revertQuestions.push_back(question);
        if (revertAnswers.empty()) {
            ++unexpectedQuestions;
            return ui::RevertAnswer::Cancel;
        }
        const ui::RevertAnswer answer = revertAnswers.front();
        revertAnswers.pop_front();
        return answer;
    }
    ui::ChangedFileAnswer AskAboutChangedFile(const QString& question, bool offerWriting) override
    {
        changedFileQuestions.push_back(question);
        changedFileWriting.push_back(offerWriting);
        if (changedFileAnswers.empty()) {
            ++unexpectedQuestions;
            return ui::ChangedFileAnswer::Cancel;
        }
        const ui::ChangedFileAnswer answer = changedFileAnswers.front();
        changedFileAnswers.pop_front();
        return answer;
    }
    std::optional<std::vector<bool>> ChooseBothChanged(const QString& question,
                                                       const std::vector<ui::BothChangedField>& fields) override
    {
        bothChangedQuestions.push_back(question);
        bothChangedFields.push_back(fields);
        if (bothChangedAnswers.empty()) {
            ++unexpectedQuestions;
            return std::nullopt;
        }
        std::optional<std::vector<bool>> answer = bothChangedAnswers.front();
        bothChangedAnswers.pop_front();
        return answer;
    }
    std::optional<ui::CarChoiceAnswer> ChooseCar(const QString& title, const QString&, const QStringList&,
                                                 const std::vector<bool>&, int) override
    {
        carTitles.push_back(title);
        if (carAnswers.empty())
            return std::nullopt;
        const ui::CarChoiceAnswer answer = carAnswers.front();
        carAnswers.pop_front();
        return answer;
    }
    void Beep() override { ++beeps; }

private:
    std::optional<QString> NextAnswer()
    {
        if (answers.empty())
            return std::nullopt;
        const QString answer = answers.front();
        answers.pop_front();
        if (answer.isEmpty())
            return std::nullopt;
        return answer;
    }
};

} // namespace tavo::testing
