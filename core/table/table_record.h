// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/base/result.h"
#include "core/database/car_database.h"
#include "core/record/characteristic_record.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavo {
inline namespace table {

// The tables that apply reads back are the ones dump writes: one record per
// characteristic, naming its car by position and name. The readers of both
// forms (CSV, JSON) turn them into these records; one rule then applies them.

// A text of the table and where it stands.
struct TableCell {
    std::string text;
    std::size_t line = 0;  // counting from 1
    int column = 0;        // the CSV column counting from 1; 0 in a JSON table
};

struct TableRecord {
    std::size_t line = 0;  // where the record begins
    TableCell position;
    TableCell name;
    TableCell characteristic;
    // The values of rows 1..100 by index; a JSON table may leave rows out, and
    // a row left out keeps its value.
    std::array<std::optional<TableCell>, ParameterCount> values;
};

// Why a cell or a record of the table is refused: the data of one line of the
// list that apply prints. Every part but the reason may be unknown.
struct TableRefusal {
    std::size_t line = 0;              // 0: the table as a whole
    int column = 0;                    // 0: no one CSV column
    std::optional<std::size_t> car;    // the car's index in the database, once it is known
    int characteristic = 0;            // 1 or 2; 0 when not known
    int row = 0;                       // the parameter's row 1..100; 0 when the refusal is not about one
    std::optional<std::string> value;  // the text refused
    std::string reason;                // one sentence
    // The CSV guard's refusal of a text row holding what a spreadsheet made of
    // the stored text (`stored`): taken when the texts are given as they are.
    bool spreadsheetRewrite = false;
    std::string stored;
};

// Where a reader hands what it reads, record by record, so that a table of any
// length needs only one record in memory.
class TableSink {
public:
    virtual ~TableSink() = default;
    // An error (a database that cannot be read) ends the reading.
    virtual Status Take(const TableRecord& record) = 0;
    virtual void Refuse(TableRefusal refusal) = 0;
    // The car a record's position and name cells name, when they name one, so
    // that a refusal of a cell read before its record is whole can name it.
    virtual std::optional<std::size_t> CarNamed(const TableCell&, const TableCell&) const { return std::nullopt; }
};

// A characteristic as tables name it: 1 or 2.
inline int CharacteristicNumber(CharacteristicChoice choice)
{
    return choice == CharacteristicChoice::First ? 1 : 2;
}

// The line of the character at `offset`: CR LF, LF and a lone CR each end a line.
std::size_t LineAt(std::string_view text, std::size_t offset);

// The spreadsheet's name of a column counting from 1: A … Z, AA …
std::string ColumnLetters(int column);

} // namespace table
} // namespace tavo
