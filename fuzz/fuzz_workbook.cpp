// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of workbooks on arbitrary bytes: no crash, no exception, an
// error or records and refusals whose places are cells of a sheet.
#include "fuzz/fuzz_check.h"

#include "core/messages/error_message.h"
#include "core/table/csv_table.h"
#include "workbook/workbook_table.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace tavo;

class CheckingSink final : public TableSink {
public:
    Status Take(const TableRecord& record) override
    {
        FUZZ_CHECK(record.line >= 2);
        CheckCell(record.position, 1);
        CheckCell(record.name, 2);
        CheckCell(record.characteristic, 3);
        for (int i = 0; i < ParameterCount; ++i) {
            FUZZ_CHECK(record.values[static_cast<std::size_t>(i)].has_value());
            CheckCell(*record.values[static_cast<std::size_t>(i)], 4 + i);
        }
        return Ok();
    }

    void Refuse(TableRefusal refusal) override
    {
        FUZZ_CHECK(!refusal.reason.empty());
        FUZZ_CHECK(refusal.column >= 0 && refusal.column <= 16384);
        FUZZ_CHECK(!refusal.car.has_value());  // this sink names no car
        FUZZ_CHECK(refusal.row >= 0 && refusal.row <= ParameterCount);
    }

private:
    static void CheckCell(const TableCell& cell, int column)
    {
        FUZZ_CHECK(cell.column == column);
        FUZZ_CHECK(cell.line >= 2);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckingSink sink;
    std::string sheet;
    const Status read = ReadWorkbookTable(bytes, "cars.xlsx", sink, sheet);
    if (!read.ok())
        FUZZ_CHECK(!ErrorMessage(read.error()).empty());
    return 0;
}
