// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/base/error.h"

#include <string>

namespace tavo::ui {
inline namespace common {

// The problems only the window meets: the page that has no car to show, the
// open file gone from under it.
// Their sentences are written here; every other problem goes to the core's catalogue.
enum class WindowProblem {
    DatabaseEmpty = FirstProgramProblem + 500,  // apart from the command line's
    NoCarSelected,
    DatabaseGone,  // the open file was deleted or moved away; its name is the error's value
};

Error WindowError(WindowProblem problem);

// The error with its paths as the system writes them (C:\Games\… on Windows):
// the core keeps generic paths, which a user there does not write.
Error WithNativePaths(Error error);

// The sentence of any error the window shows, its paths native, and the same
// without its file and car.
std::string WindowErrorMessage(const Error& error);
std::string WindowErrorReason(const Error& error);

} // namespace common
} // namespace tavo::ui
