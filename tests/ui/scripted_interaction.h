#pragma once

#include "ui/user_interaction.h"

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
    std::vector<QString> warnings;
    std::vector<QString> errors;
    int beeps = 0;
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
    void Warn(const QString& text) override
    {
        warnings.push_back(text);
        if (duringWarning)
            duringWarning();
    }
    void ShowError(const QString& text) override { errors.push_back(text); }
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
