// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands/commands.h"
#include "cli/commands/sample_database.h"
#include "cli/common/car_selection.h"

namespace tavo::cli {
inline namespace commands {

Status WriteSample(FileSystem& fs, const std::string& out, int carCount)
{
    return WriteSampleDatabase(fs, PathFromUtf8(out), carCount);
}

} // namespace commands
} // namespace tavo::cli
