// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/table/table_record.h"
#include "core/base/result.h"

#include <string_view>

namespace tavo {
inline namespace table {

// The number of cells of a record that dump writes: car, name, characteristic
// and the values of rows 1..100.
inline constexpr int CsvTableColumns = 3 + ParameterCount;

// Reads a table in the form `dump --format csv` writes, with the separator its
// header row uses (a comma, a semicolon or a tab). The header must begin with
// car, name, characteristic; its labels are not read, as labels may repeat and
// the values are known by their column. Records of empty cells are skipped.
Status ReadCsvTable(std::string_view text, TableSink& sink);

} // namespace table
} // namespace tavo
