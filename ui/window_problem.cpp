// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_problem.h"

namespace tavo::ui {

Error WindowError(WindowProblem problem)
{
    return Error(static_cast<Problem>(problem), problem == WindowProblem::DatabaseGone ? ErrorKind::Io
                                                                                       : ErrorKind::Unsupported);
}

std::string WindowErrorMessage(const Error& error)
{
    switch (static_cast<WindowProblem>(error.problem)) {
    case WindowProblem::DatabaseEmpty:
        return AboutEntry(error, "в файле нет ни одной машины.");
    case WindowProblem::NoCarSelected:
        return AboutEntry(error, "не выбрана машина.");
    case WindowProblem::DatabaseGone:
        // Named by the value: the status line, which shows the path, leaves out the file of its errors.
        return "Файла «" + error.value + "» больше нет: его удалили или переместили.";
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
