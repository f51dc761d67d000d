// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/window_problem.h"
#include "core/messages/error_message.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>

namespace tavo::ui {
inline namespace common {

namespace {

// A marked text of this catalogue in the chosen language.
std::string Text(const char* text)
{
    return QCoreApplication::translate("WindowProblem", text).toStdString();
}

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
        return AboutEntry(native, Text(QT_TRANSLATE_NOOP("WindowProblem", "в файле нет ни одной машины.")));
    case WindowProblem::NoCarSelected:
        return AboutEntry(native, Text(QT_TRANSLATE_NOOP("WindowProblem", "не выбрана машина.")));
    case WindowProblem::DatabaseGone:
        // Named by the value: the status line, which shows the path, leaves out the file of its errors.
        return QCoreApplication::translate("WindowProblem", "Файла «%1» больше нет: его удалили или переместили.")
            .arg(QString::fromStdString(NativePath(error.value)))
            .toStdString();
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

} // namespace common
} // namespace tavo::ui
