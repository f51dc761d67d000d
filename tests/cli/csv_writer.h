// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavo::testing {

using CsvTable = std::vector<std::vector<std::string>>;

// Writes records as a spreadsheet program saves them: `separator` between
// cells, `lineEnd` after each record, and a cell quoted (its quotes doubled)
// when it holds the separator, a quote, CR or LF.
std::string WriteCsv(const CsvTable& records, char separator = ',', std::string_view lineEnd = "\r\n");

} // namespace tavo::testing
