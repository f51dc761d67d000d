// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/common/car_selection.h"

#include "core/base/result.h"
#include "core/names/label_table.h"

#include <string>

namespace tavo::cli {

// The sheet of the workbooks dump writes.
inline constexpr const char* WorkbookSheetName = "vehicles";

// Writes the dump as an Office Open XML workbook: one sheet of the CSV dump's
// columns, numbers as numeric cells and every text as a string cell, never a
// formula. Streams row by row; the workbook is written beside `outUtf8` and
// renamed over it once whole, so an existing file is replaced only by a whole workbook.
Status WriteWorkbook(FileSystem& fs, const OpenDatabase& database, const LabelTable& labels,
                     const std::string& outUtf8);

} // namespace tavo::cli
