// SPDX-License-Identifier: GPL-3.0-or-later
// The readers of an edited dump (CSV and JSON) on arbitrary bytes, in both
// encodings: no crash, no exception, and every record and refusal they give
// names a line that the table has.
#include "fuzz/fuzz_check.h"

#include "core/table/csv_table.h"
#include "cli/tables/json_table.h"
#include "core/table/table_text.h"

#include "core/text/cp1251.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace {

using namespace tavo;
using namespace tavo::cli;

class CheckingSink final : public TableSink {
public:
    explicit CheckingSink(std::string_view text) : lines_(LineAt(text, text.size())) {}

    Status Take(const TableRecord& record) override
    {
        FUZZ_CHECK(record.line >= 1 && record.line <= lines_);
        CheckCell(record.position);
        CheckCell(record.name);
        CheckCell(record.characteristic);
        for (const auto& value : record.values)
            if (value)
                CheckCell(*value);
        return Ok();
    }

    void Refuse(TableRefusal refusal) override
    {
        FUZZ_CHECK(!refusal.reason.empty());
        FUZZ_CHECK(refusal.line <= lines_);
        FUZZ_CHECK(refusal.characteristic >= 0 && refusal.characteristic <= 2);
        FUZZ_CHECK(refusal.row >= 0 && refusal.row <= ParameterCount);
    }

private:
    void CheckCell(const TableCell& cell) const
    {
        FUZZ_CHECK(cell.line >= 1 && cell.line <= lines_);
        FUZZ_CHECK(cell.column >= 0);
        // The readers hand on UTF-8 only: the checks after them count its characters.
        FUZZ_CHECK(!FirstMalformedUtf8(cell.text).has_value());
    }

    std::size_t lines_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const TableEncoding encoding : {TableEncoding::Utf8, TableEncoding::Windows1251}) {
        auto text = DecodeTableText(bytes, encoding);
        if (const auto* refusal = std::get_if<TableRefusal>(&text)) {
            FUZZ_CHECK(!refusal->reason.empty());
            continue;
        }
        const std::string& utf8 = std::get<std::string>(text);
        FUZZ_CHECK(!FirstMalformedUtf8(utf8).has_value());
        CheckingSink csv(utf8);
        FUZZ_CHECK(ReadCsvTable(utf8, csv).ok());
        CheckingSink json(utf8);
        FUZZ_CHECK(ReadJsonTable(utf8, json).ok());
    }
    return 0;
}
