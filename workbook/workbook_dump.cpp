// SPDX-License-Identifier: GPL-3.0-or-later
#include "workbook/workbook_dump.h"


#include "core/database/car_database.h"
#include "core/io/file_rewrite.h"
#include "core/record/characteristic_record.h"
#include "core/table/table_record.h"
#include "core/record/parameter_table.h"
#include "core/text/cp1251.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <span>
#include <system_error>

namespace tavo {
inline namespace workbook {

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
    // The library ends its sentences with a point; the message puts its own.
    while (!error.systemText.empty() && (error.systemText.back() == '.' || error.systemText.back() == ' '))
        error.systemText.pop_back();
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

// libxlsxwriter opens its workbook and its temporary files by narrow paths,
// which Windows reads in the system's code page and not as UTF-8, so a folder
// or a name in Cyrillic is not found there. On Windows the workbook's folder
// is made the working folder while it is written and the library is given
// ASCII names relative to it; elsewhere the UTF-8 paths are used as they are.
class LibraryPaths {
public:
    explicit LibraryPaths(const std::filesystem::path& part)
    {
#ifdef _WIN32
        std::error_code failed;
        previous_ = std::filesystem::current_path(failed);
        if (!failed)
            std::filesystem::current_path(part.parent_path(), failed);
        if (!failed) {
            moved_ = true;
            part_ = PathToUtf8(part.filename());
            tmpdir_ = here_;
            return;
        }
#endif
        part_ = PathToUtf8(part);
    }
    ~LibraryPaths()
    {
        std::error_code ignored;
        if (moved_)
            std::filesystem::current_path(previous_, ignored);
    }
    LibraryPaths(const LibraryPaths&) = delete;
    LibraryPaths& operator=(const LibraryPaths&) = delete;

    const char* Part() const { return part_.c_str(); }
    // Null for the library's own choice of folder.
    char* Tmpdir() const { return tmpdir_; }

private:
    std::filesystem::path previous_;
    bool moved_ = false;
    std::string part_;
    char here_[2] = ".";
    char* tmpdir_ = nullptr;
};

// The name of the workbook while it is written, beside `out`: ASCII, so that
// the library can open it on every system.
std::filesystem::path PartBeside(const std::filesystem::path& out)
{
    const std::string name = PathToUtf8(out.filename());
    const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    std::filesystem::path part = out.parent_path() / (ascii ? PathFromUtf8(name) : std::filesystem::path("tavo-workbook"));
    part += ".tavo-part";
    return part;
}

} // namespace

Status WriteWorkbook(FileSystem& fs, const TableSource& source, const LabelTable& labels, const std::string& outUtf8)
{
    std::error_code ignored;
    const auto out = PathFromUtf8(outUtf8);
    if (std::filesystem::equivalent(source.path, out, ignored))
        return Error(Problem::WorkbookOverDatabase).InFile(outUtf8);
    // Absolute, as the working folder may change while the library writes.
    std::error_code noFolder;
    std::filesystem::path whole = std::filesystem::absolute(out, noFolder);
    if (noFolder)
        whole = out;
    const auto part = PartBeside(whole);
    LibraryPaths paths(part);
    // constant_memory: each row goes to a temporary file as it is written,
    // so the memory does not grow with the number of cars.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = LXW_TRUE;
    options.tmpdir = paths.Tmpdir();
    Workbook workbook(workbook_new_opt(paths.Part(), &options));
    if (!workbook)
        return WorkbookWriteError(outUtf8, LXW_ERROR_MEMORY_MALLOC_FAILED);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), WorkbookSheetName);
    Status written = sheet ? WriteSheet(sheet, source, labels, outUtf8)
                           : Status(WorkbookWriteError(outUtf8, LXW_ERROR_MEMORY_MALLOC_FAILED));
    const lxw_error closed = workbook_close(workbook.release());
    if (written && closed != LXW_NO_ERROR)
        written = WorkbookWriteError(outUtf8, closed);
    if (written)
        written = ReplaceWithPart(fs, part, whole);
    if (fs.Exists(part))
        (void)fs.Remove(part);
    return written;
}

} // namespace workbook
} // namespace tavo
