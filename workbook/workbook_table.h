// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/table/table_record.h"
#include "core/base/result.h"

#include <string>
#include <string_view>

namespace tavo {
inline namespace workbook {

// An Office Open XML workbook begins as every zip file does.
bool IsWorkbook(std::string_view bytes);

// Reads the first sheet of a workbook as LibreOffice Calc and Excel write it
// (shared and inline strings, numbers, the cached value of a formula) as the
// table dump writes: a cell's line is its row and its column counts from 1.
// A number in a text row, a date, a truth value or an error cell, and a
// missing or extra column are refused at their cell. `sheet` gets the sheet's
// name, for the report. A file that is no workbook is an error.
Status ReadWorkbookTable(std::string_view bytes, const std::string& fileUtf8, TableSink& sink, std::string& sheet);

} // namespace workbook
} // namespace tavo
