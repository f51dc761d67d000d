// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavo {
inline namespace table {

// A CSV text record by record, as RFC 4180 has it but with the separator the
// table uses (spreadsheet programs write a comma, a semicolon or a tab) and
// with CR LF, LF or a lone CR ending a record: a cell that begins with a quote
// ends with a quote and may hold separators, line breaks and doubled quotes.

struct CsvCell {
    std::string text;
    std::size_t line = 0;  // where the cell begins
};

// A record that breaks the quoting rules.
struct CsvFault {
    std::size_t line = 0;
    int column = 0;  // counting from 1
    std::string reason;
};

struct CsvRecord {
    std::size_t line = 0;  // where the record begins
    std::vector<CsvCell> cells;
    std::optional<CsvFault> fault;  // set: the cells are incomplete
};

class CsvRecords {
public:
    CsvRecords(std::string_view text, char separator) : text_(text), separator_(separator) {}

    // Reads the next record; false at the end of the text. After a fault the
    // reading goes on at the next line, so that every faulty record is found;
    // a quoted cell that never ends takes the rest of the text.
    bool Next(CsvRecord& record);

private:
    enum class CellEnd { Separator, RecordEnd, Fault };
    CellEnd ReadCell(CsvRecord& record);
    bool ReadQuoted(std::string& cell);
    void ReadPlain(std::string& cell);
    void SkipRestOfLine();
    void EndLine();
    bool AtLineBreak() const;

    std::string_view text_;
    char separator_;
    std::size_t at_ = 0;
    std::size_t line_ = 1;
};

} // namespace table
} // namespace tavo
