// SPDX-License-Identifier: GPL-3.0-or-later
#include "car_selection.h"
#include "commands.h"
#include "sample_database.h"

namespace tavo::cli {

Status WriteSample(FileSystem& fs, const std::string& out, int carCount)
{
    // Only the path is converted here; the count is passed on as given.
    return WriteSampleDatabase(fs, PathFromUtf8(out), carCount);
}

} // namespace tavo::cli
