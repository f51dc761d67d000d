// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/workbook_dump.h"


#include "core/database/car_database.h"
#include "core/io/file_rewrite.h"
#include "core/record/characteristic_record.h"
#include "core/table/table_record.h"
#include "core/record/parameter_table.h"
#include "core/text/cp1251.h"

#include <xlsxwriter.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <span>

namespace tavo {

namespace {

struct WorkbookClose {
    void operator()(lxw_workbook* workbook) const { workbook_close(workbook); }
};
using Workbook = std::unique_ptr<lxw_workbook, WorkbookClose>;

Error WorkbookWriteError(const std::string& outUtf8, lxw_error fault)
{
    Error error = Error(Problem::WorkbookNotWritten);
    error.InFile(outUtf8);
    error.systemText = lxw_strerror(fault);
    return error;
}

float SingleOf(const CharacteristicRecord& record, int index)
{
    const auto bytes = FieldBytes(record, index);
    const std::uint32_t bits = std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
                               std::uint32_t{bytes[3]} << 24;
    return std::bit_cast<float>(bits);
}

// The shortest decimal that reads back as the Single, as a double: the
// spreadsheet then shows 0,34 and not 0,3400000036.
double ShortestDouble(float value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text - 1, value).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

// A number cell for a number row; a value that is no finite number (NaN, an
// infinity) goes as the text the page shows, which apply reads back unchanged.
lxw_error WriteValue(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const CharacteristicRecord& record,
                     int index, const std::string& shown)
{
    const ParameterInfo& field = Parameter(index);
    if (field.isText())
        return shown.empty() ? LXW_NO_ERROR : worksheet_write_string(sheet, row, column, shown.c_str(), nullptr);
    if (field.kind == FieldKind::Byte)
        return worksheet_write_number(sheet, row, column, FieldBytes(record, index)[0], nullptr);
    const float value = SingleOf(record, index);
    if (!std::isfinite(value))
        return worksheet_write_string(sheet, row, column, shown.c_str(), nullptr);
    return worksheet_write_number(sheet, row, column, ShortestDouble(value), nullptr);
}

std::size_t CharacterCount(const std::string& utf8)
{
    std::size_t count = 0;
    for (const char c : utf8)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

lxw_error WriteHeader(lxw_worksheet* sheet, const LabelTable& labels)
{
    static constexpr const char* leading[] = {"car", "name", "characteristic"};
    lxw_error fault = LXW_NO_ERROR;
    for (lxw_col_t c = 0; c < 3 && fault == LXW_NO_ERROR; ++c) {
        fault = worksheet_write_string(sheet, 0, c, leading[c], nullptr);
        worksheet_set_column(sheet, c, c, c == 1 ? 16 : 14, nullptr);
    }
    for (int i = 0; i < ParameterCount && fault == LXW_NO_ERROR; ++i) {
        const auto c = static_cast<lxw_col_t>(3 + i);
        fault = worksheet_write_string(sheet, 0, c, labels[i].c_str(), nullptr);
        worksheet_set_column(sheet, c, c, static_cast<double>(std::max<std::size_t>(CharacterCount(labels[i]), 8) + 2),
                             nullptr);
    }
    worksheet_freeze_panes(sheet, 1, 3);
    return fault;
}

lxw_error WriteCar(lxw_worksheet* sheet, lxw_row_t& row, const CarIndex& index, std::size_t k,
                   const std::vector<Characteristic>& all)
{
    const std::string& name = index.cars[k].systemName;
    lxw_error fault = LXW_NO_ERROR;
    for (const Characteristic& shown : all) {
        const ValueTable values = DecodeRecord(*shown.record);
        fault = worksheet_write_number(sheet, row, 0, static_cast<double>(k + 1), nullptr);
        if (fault == LXW_NO_ERROR)
            fault = worksheet_write_string(sheet, row, 1, name.c_str(), nullptr);
        if (fault == LXW_NO_ERROR)
            fault = worksheet_write_number(sheet, row, 2, CharacteristicNumber(shown.choice), nullptr);
        for (int i = 0; i < ParameterCount && fault == LXW_NO_ERROR; ++i)
            fault = WriteValue(sheet, row, static_cast<lxw_col_t>(3 + i), *shown.record, i,
                               std::string(UpToFirstNul(values[i])));
        if (fault != LXW_NO_ERROR)
            return fault;
        ++row;
    }
    return fault;
}

Status WriteSheet(lxw_worksheet* sheet, const TableSource& source, const LabelTable& labels,
                  const std::string& outUtf8)
{
    if (const lxw_error fault = WriteHeader(sheet, labels); fault != LXW_NO_ERROR)
        return WorkbookWriteError(outUtf8, fault);
    lxw_row_t row = 1;
    const CarIndex& index = source.index;
    for (std::size_t k = 0; k < index.cars.size(); ++k) {
        TAVO_TRY_ASSIGN(auto all, LoadAllCharacteristics(source.file, source.fileName, index.cars[k]));
        if (const lxw_error fault = WriteCar(sheet, row, index, k, all); fault != LXW_NO_ERROR)
            return WorkbookWriteError(outUtf8, fault);
    }
    return Ok();
}

// The whole workbook in `part` goes to `out` as the program's other files are
// written: through a temporary file, flushed, renamed over the old one.
Status ReplaceWithPart(FileSystem& fs, const std::filesystem::path& part, const std::filesystem::path& out)
{
    TAVO_TRY_ASSIGN(std::unique_ptr<ReadableFile> file, fs.OpenForReading(part));
    const Piece whole{file.get(), 0, file->Size()};
    const SourceFile sources[] = {{file.get(), part}};
    return RewriteFile(fs, out, std::span(&whole, 1), RewriteSources{nullptr, sources});
}

} // namespace

Status WriteWorkbook(FileSystem& fs, const TableSource& source, const LabelTable& labels, const std::string& outUtf8)
{
    std::error_code ignored;
    const auto out = PathFromUtf8(outUtf8);
    if (std::filesystem::equivalent(source.path, out, ignored))
        return Error(Problem::WorkbookOverDatabase).InFile(outUtf8);
    const std::string partUtf8 = outUtf8 + ".tavo-part";
    const auto part = PathFromUtf8(partUtf8);
    // constant_memory: each row goes to a temporary file as it is written,
    // so the memory does not grow with the number of cars.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = LXW_TRUE;
    Workbook workbook(workbook_new_opt(partUtf8.c_str(), &options));
    if (!workbook)
        return WorkbookWriteError(outUtf8, LXW_ERROR_MEMORY_MALLOC_FAILED);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), WorkbookSheetName);
    Status written = sheet ? WriteSheet(sheet, source, labels, outUtf8)
                           : Status(WorkbookWriteError(outUtf8, LXW_ERROR_MEMORY_MALLOC_FAILED));
    const lxw_error closed = workbook_close(workbook.release());
    if (written && closed != LXW_NO_ERROR)
        written = WorkbookWriteError(outUtf8, closed);
    if (written)
        written = ReplaceWithPart(fs, part, out);
    if (fs.Exists(part))
        (void)fs.Remove(part);
    return written;
}

} // namespace tavo
