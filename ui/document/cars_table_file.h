// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/document/cars_document.h"

#include "core/base/result.h"
#include "core/table/table_record.h"

#include <QString>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace tavo::ui {
inline namespace document {

// The two forms of the table of all cars, as tavo-cli's dump writes them.
enum class TableFormat { Workbook, Csv };

// A name ending in .csv is a CSV table; any other a workbook.
TableFormat TableFormatOf(const std::filesystem::path& file);

// Writes every car of the open file into the table `out`, cell for cell as
// `tavo-cli dump` writes it, through a temporary file that is flushed and
// renamed over an old one. The table holds the values the file stores, as the
// export of a characteristic does: edits not saved are not part of it, so
// that the table always describes the file and reads back as no change. A
// file another program changed since it was read is refused (ErrorKind::Changed).
// Returns how many texts of a CSV table a spreadsheet would read as formulas.
Result<std::size_t> ExportCarsTable(const CarsDocument& document, const std::filesystem::path& out, TableFormat format);

// What a table would do to the document.
struct CarsTableImport {
    std::string fileName;               // the table as the user chose it, for the sentences
    std::string sheet;                  // a workbook's sheet, whose places are cells; empty for CSV
    std::vector<TableRefusal> refusals;  // while there is one, nothing changes
    // Every refusal is the CSV guard's: with the texts given as they are, the table would be taken.
    bool onlySpreadsheetRewrites = false;
    // The new texts of the fields whose bytes the table changes, in the file's order.
    CarsDocument::FieldTexts texts;
    std::size_t cars = 0;  // the cars these fields are of
};

// Reads a workbook or a CSV table (UTF-8, or Windows-1251 as a Russian Excel
// saves it) by the rules of `tavo-cli apply` against the open file as it is:
// every cell is checked, a table of another file (a car at its position with
// another name) is refused, and a cell that shows the stored value, or
// another text of the same bytes, is no change. Without `textsAsGiven` a CSV
// table's text that is what a spreadsheet makes of the stored one is refused.
// The document is not changed; a file another program changed since it was
// read is an error of kind ErrorKind::Changed.
Result<CarsTableImport> ReadCarsTable(const CarsDocument& document, const std::filesystem::path& table,
                                      bool textsAsGiven);

// One refusal as a sentence: its place (the sheet's cell, or the CSV line and
// column), its car, characteristic and row, the text refused and why. The
// guard's refusals say what the spreadsheet made of which text.
QString TableRefusalText(const CarsTableImport& import, const TableRefusal& refusal, const CarIndex& index,
                         const LabelTable& labels);

} // namespace document
} // namespace tavo::ui
