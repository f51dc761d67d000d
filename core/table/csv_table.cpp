// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/table/csv_table.h"

#include "core/table/csv_records.h"

#include "core/base/translation.h"

#include <algorithm>
#include <array>

namespace tavo {
inline namespace table {

namespace {

constexpr std::array<std::string_view, 3> LeadingHeader = {"car", "name", "characteristic"};
constexpr std::string_view Separators = ",;\t";

// The character that follows the header's first cell, "car" plain or quoted.
std::optional<char> HeaderSeparator(std::string_view text)
{
    std::size_t after = 0;
    if (text.starts_with("\"car\""))
        after = 5;
    else if (text.starts_with("car"))
        after = 3;
    else
        return std::nullopt;
    if (after >= text.size() || Separators.find(text[after]) == std::string_view::npos)
        return std::nullopt;
    return text[after];
}

TableRefusal RecordRefusal(std::size_t line, int column, std::string reason)
{
    TableRefusal refusal;
    refusal.line = line;
    refusal.column = column;
    refusal.reason = std::move(reason);
    return refusal;
}

TableRefusal HeaderRefusal()
{
    return RecordRefusal(1, 0, TAVO_TR("TableRefusal", "первая строка — не заголовок таблицы dump: он начинается "
                                                       "с car, name, characteristic через запятую, точку с запятой "
                                                       "или табуляцию."));
}

bool HasLeadingHeader(const CsvRecord& header)
{
    if (header.fault || header.cells.size() < LeadingHeader.size())
        return false;
    return std::equal(LeadingHeader.begin(), LeadingHeader.end(), header.cells.begin(),
                      [](std::string_view expected, const CsvCell& cell) { return cell.text == expected; });
}

// Spreadsheet programs write blank lines, or lines of separators only, below a table.
bool IsBlank(const CsvRecord& record)
{
    return std::all_of(record.cells.begin(), record.cells.end(), [](const CsvCell& cell) { return cell.text.empty(); });
}

// A record of the wrong length; empty cells beyond the last column are what a
// spreadsheet leaves of a column that was once used, and are no fault.
std::optional<TableRefusal> LengthRefusal(const CsvRecord& record)
{
    const auto count = record.cells.size();
    if (count < static_cast<std::size_t>(CsvTableColumns))
        return RecordRefusal(record.line, 0,
                             Filled(TAVO_TR("TableRefusal", "в записи ячеек %1, а в записи таблицы dump их %2 "
                                                            "(car, name, characteristic и значения строк с 1 по 100)."),
                                    {std::to_string(count), std::to_string(CsvTableColumns)}));
    for (std::size_t c = CsvTableColumns; c < count; ++c)
        if (!record.cells[c].text.empty()) {
            TableRefusal refusal = RecordRefusal(record.cells[c].line, static_cast<int>(c + 1),
                                                 Filled(TAVO_TR("TableRefusal",
                                                                "в записи есть ячейка дальше %1-й, последней в "
                                                                "записи таблицы dump."),
                                                        {std::to_string(CsvTableColumns)}));
            refusal.value = record.cells[c].text;
            return refusal;
        }
    return std::nullopt;
}

TableCell Cell(CsvCell& cell, int column)
{
    return TableCell{std::move(cell.text), cell.line, column};
}

void FillRecord(CsvRecord& csv, TableRecord& record)
{
    record.line = csv.line;
    record.position = Cell(csv.cells[0], 1);
    record.name = Cell(csv.cells[1], 2);
    record.characteristic = Cell(csv.cells[2], 3);
    for (int i = 0; i < ParameterCount; ++i)
        record.values[i] = Cell(csv.cells[3 + i], 4 + i);
}

} // namespace

Status ReadCsvTable(std::string_view text, TableSink& sink)
{
    const std::optional<char> separator = HeaderSeparator(text);
    if (!separator) {
        sink.Refuse(HeaderRefusal());
        return Ok();
    }
    CsvRecords records(text, *separator);
    CsvRecord csv;
    records.Next(csv);
    if (!HasLeadingHeader(csv)) {
        sink.Refuse(HeaderRefusal());
        return Ok();
    }
    TableRecord record;
    while (records.Next(csv)) {
        if (csv.fault) {
            sink.Refuse(RecordRefusal(csv.fault->line, csv.fault->column, csv.fault->reason));
            continue;
        }
        if (IsBlank(csv))
            continue;
        if (auto refusal = LengthRefusal(csv)) {
            sink.Refuse(std::move(*refusal));
            continue;
        }
        FillRecord(csv, record);
        TAVO_TRY(sink.Take(record));
    }
    return Ok();
}

} // namespace table
} // namespace tavo
