// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>

namespace tavo::cli {
inline namespace app {

// The exit statuses of tavo-cli.
inline constexpr int ExitDone = 0;
inline constexpr int ExitRefused = 1;  // a file or a value was refused; nothing was written
inline constexpr int ExitUsage = 2;    // the command line was wrong; the usage went to `err`

// Parses the command line, runs the command and prints its result on `out` and
// a refusal or the usage on `err`. Returns the exit status.
int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

} // namespace app
} // namespace tavo::cli
