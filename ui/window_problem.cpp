// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_problem.h"

namespace tavo::ui {

// Carries window problems through the core's Error as cast numbers, then casts them back to choose
// a sentence.
Error WindowError(WindowProblem problem)
{
    return Error(static_cast<Problem>(problem), ErrorKind::Unsupported);
}

std::string WindowErrorMessage(const Error& error)
{
    // No default: a number matching neither case drops out to ErrorMessage.
    switch (static_cast<WindowProblem>(error.problem)) {
    case WindowProblem::DatabaseEmpty:
        return AboutEntry(error, "в файле нет ни одной машины.");
    case WindowProblem::NoCarSelected:
        return AboutEntry(error, "не выбрана машина.");
    }
    return ErrorMessage(error);
}

std::string WindowErrorReason(const Error& error)
{
    // Strips a copy, so the caller's error keeps its file and car.
    Error bare = error;
    bare.file.clear();
    bare.car.reset();
    return WindowErrorMessage(bare);
}

} // namespace tavo::ui
