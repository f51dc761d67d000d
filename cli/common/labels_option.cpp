// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/common/labels_option.h"

#include "cli/common/car_selection.h"

namespace tavo::cli {
inline namespace common {

Result<LabelTable> LoadLabels(FileSystem& fs, const std::string& labelFileUtf8)
{
    if (labelFileUtf8.empty())
        return BuiltInLabels();
    TAVO_TRY_ASSIGN(const std::vector<std::uint8_t> bytes, ReadWholeFile(fs, PathFromUtf8(labelFileUtf8)));
    return LabelsFor(ScanLabelFile(bytes));
}

} // namespace common
} // namespace tavo::cli
