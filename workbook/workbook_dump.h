// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/base/result.h"
#include "core/io/file_system.h"
#include "core/names/label_table.h"
#include "core/table/table_source.h"

#include <string>

namespace tavo {
inline namespace workbook {

// The sheet of the workbooks dump writes.
inline constexpr const char* WorkbookSheetName = "vehicles";

// Writes the dump as an Office Open XML workbook: one sheet of the CSV dump's
// columns, numbers as numeric cells and every text as a string cell, never a
// formula. Streams row by row; the workbook is written beside `outUtf8` and
// goes over it once whole, as the program's other files are written (through
// a temporary file, flushed, renamed), so an existing file is replaced only by
// a whole workbook. The database itself is refused as `outUtf8`.
Status WriteWorkbook(FileSystem& fs, const TableSource& source, const LabelTable& labels, const std::string& outUtf8);

} // namespace workbook
} // namespace tavo
