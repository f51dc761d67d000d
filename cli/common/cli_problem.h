// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/base/error.h"

#include <string>

namespace tavo::cli {
inline namespace common {

// The problems only the command line meets: its tables and patch documents as
// it reads them, the conflicts it lists, its demo file. Their sentences and
// names are written here; every other problem goes to the core's catalogue.
#define TAVO_CLI_PROBLEMS(X)                                                                                           \
    X(TableRefused, InvalidValue)                                                                                      \
    X(PatchNotJson, Malformed)                                                                                         \
    X(PatchKeyRepeated, Malformed)                                                                                     \
    X(PatchTooLarge, Unsupported)                                                                                      \
    X(PatchVersionUnsupported, Unsupported)                                                                            \
    X(PatchValueMissing, Malformed)                                                                                    \
    X(PatchValueInvalid, Malformed)                                                                                    \
    X(PatchTextMismatch, Malformed)                                                                                    \
    X(PatchConflicts, InvalidValue)                                                                                    \
    X(MergeConflicts, InvalidValue)                                                                                    \
    X(WorkbookNeedsOutput, InvalidValue)                                                                               \
    X(SampleCarCountOutOfRange, InvalidValue)                                                                          \
    X(SampleFileExists, Io)                                                                                            \
    X(OutOfMemory, Io)

enum class CliProblem {
    BeforeFirst = FirstProgramProblem - 1,
#define TAVO_CLI_PROBLEM_ENUM(name, kind) name,
    TAVO_CLI_PROBLEMS(TAVO_CLI_PROBLEM_ENUM)
#undef TAVO_CLI_PROBLEM_ENUM
};

constexpr Problem AsProblem(CliProblem problem)
{
    return static_cast<Problem>(problem);
}

// An error of one of these problems, of its kind.
Error CliError(CliProblem problem);

// The sentence of any error the command line reports, and the name of its problem for scripts.
std::string CliErrorMessage(const Error& error);
std::string CliProblemName(Problem problem);

} // namespace common
} // namespace tavo::cli
