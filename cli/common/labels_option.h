// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/base/result.h"
#include "core/io/file_system.h"
#include "core/names/label_table.h"

#include <string>

namespace tavo::cli {
inline namespace common {

// The labels of --labels FILE, read by the editor's rule for text.tavo (custom
// labels when one of its switches is "1", else the built-in ones). Unlike the
// editor's start-up, a short file named on the command line is not deleted:
// the user named it, it is theirs. No FILE means the built-in labels.
Result<LabelTable> LoadLabels(FileSystem& fs, const std::string& labelFileUtf8);

} // namespace common
} // namespace tavo::cli
