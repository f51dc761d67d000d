// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/base/result.h"
#include "core/io/file_system.h"
#include "core/names/label_table.h"
#include "core/table/table_source.h"

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace tavo {
inline namespace table {

// A field of a CSV record (RFC 4180): quoted, with its quotes doubled, when it
// holds a comma, a quote, CR or LF. Numbers carry a decimal comma, so they are
// quoted too.
std::string CsvField(std::string_view text);

// CSV records end in CR LF, as RFC 4180 has it.
inline constexpr std::string_view CsvRecordEnd = "\r\n";

// A spreadsheet opening a CSV file runs a cell that begins with =, +, - or @ as a formula.
bool ReadAsFormula(std::string_view text);

// The table of all cars as CSV: the header "car,name,characteristic" and the
// labels, then one record per characteristic, its values as the page shows
// them. Returns how many of the texts (names, text rows) a spreadsheet would
// read as formulas; a car that cannot be read ends the table with its error.
Result<std::size_t> WriteCsvTable(const TableSource& source, const LabelTable& labels, std::ostream& out);

// The same table into the file `out`, as the program's other files are
// written (through a temporary file, flushed, renamed over an old one); the
// database itself is refused as `out` (TableOverDatabase).
Result<std::size_t> WriteCsvTableFile(FileSystem& fs, const TableSource& source, const LabelTable& labels,
                                      const std::filesystem::path& out);

} // namespace table
} // namespace tavo
