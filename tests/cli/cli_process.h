// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tavo::testing {

// What a run of the built tavo-cli printed and how it ended.
struct CliRun {
    int status = -1;  // the exit status; -1 when the process did not exit normally
    std::string out;
    std::string err;
};

// Runs tavo-cli with `args` (UTF-8), its output captured in temporary files.
CliRun RunTavoCli(const std::vector<std::string>& args);

#ifndef _WIN32
// The path of the built tavo-cli, for commands that other programs run (git's drivers).
std::string TavoCliProgram();

// Runs a shell command in `folder`, its output captured as RunTavoCli's.
CliRun RunShell(const std::string& command, const std::string& folder);

// The same as user nobody, through setpriv: only for a run as root.
CliRun RunTavoCliAsNobody(const std::vector<std::string>& args);
// The same with the process's address space limited to `kilobytes` (ulimit -v).
CliRun RunTavoCliWithMemoryLimit(const std::vector<std::string>& args, std::size_t kilobytes);
// False in a sanitizer build, whose program reserves its shadow memory at
// start and cannot start at all under such a limit.
#ifdef TAVO_SANITIZED
constexpr bool MemoryLimitsApply = false;
#else
constexpr bool MemoryLimitsApply = true;
#endif
#endif

} // namespace tavo::testing
