// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/window_problem.h"
#include "core/messages/error_message.h"

#include <QDir>
#include <QString>

namespace tavo::ui {

namespace {

std::string NativePath(const std::string& path)
{
    return QDir::toNativeSeparators(QString::fromStdString(path)).toStdString();
}

} // namespace

Error WithNativePaths(Error error)
{
    for (std::string* path : {&error.file, &error.otherFile, &error.strayFile})
        *path = NativePath(*path);
    return error;
}

Error WindowError(WindowProblem problem)
{
    return Error(static_cast<Problem>(problem), problem == WindowProblem::DatabaseGone ? ErrorKind::Io
                                                                                       : ErrorKind::Unsupported);
}

std::string WindowErrorMessage(const Error& error)
{
    const Error native = WithNativePaths(error);
    switch (static_cast<WindowProblem>(native.problem)) {
    case WindowProblem::DatabaseEmpty:
        return AboutEntry(native, "в файле нет ни одной машины.");
    case WindowProblem::NoCarSelected:
        return AboutEntry(native, "не выбрана машина.");
    case WindowProblem::DatabaseGone:
        // Named by the value: the status line, which shows the path, leaves out the file of its errors.
        return "Файла «" + NativePath(error.value) + "» больше нет: его удалили или переместили.";
    }
    return ErrorMessage(native);
}

std::string WindowErrorReason(const Error& error)
{
    Error bare = error;
    bare.file.clear();
    bare.car.reset();
    return WindowErrorMessage(bare);
}

} // namespace tavo::ui
