// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands/apply_patch.h"
#include "cli/commands/commands.h"
#include "cli/common/car_selection.h"
#include "cli/common/cli_problem.h"
#include "cli/common/labels_option.h"
#include "cli/reports/apply_report.h"
#include "core/table/csv_table.h"
#include "cli/tables/json_table.h"
#include "cli/tables/patch_json.h"
#include "core/table/table_changes.h"
#include "core/table/table_text.h"
#include "workbook/workbook_table.h"

#include <span>

namespace tavo::cli {
inline namespace commands {

namespace {

// Above the JSON dump of the largest database the game's format can describe
// (32 767 cars of two characteristics, about 560 MB), so only a file that is
// no table is refused for its size; a table is read a car at a time, at about
// twice its length in memory.
constexpr std::uint64_t LargestTable = std::uint64_t{1} << 30;

// Read straight into the text that the readers parse: the table is in memory once.
Result<std::string> ReadTableBytes(FileSystem& fs, const std::string& tableUtf8)
{
    TAVO_TRY_ASSIGN(std::unique_ptr<ReadableFile> file, fs.OpenForReading(PathFromUtf8(tableUtf8)));
    ReadableFile& table = *file;
    if (table.Size() > LargestTable)
        return Error(Problem::FileTooLarge)
            .InFile(tableUtf8)
            .Sized(static_cast<std::int64_t>(table.Size()))
            .Against(static_cast<std::int64_t>(LargestTable));
    std::string bytes(static_cast<std::size_t>(table.Size()), '\0');
    const Status read = table.ReadAt(0, std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()));
    const Status closed = table.Close();
    TAVO_TRY(read);
    TAVO_TRY(closed);
    return bytes;
}

// A dump in JSON is an array (an object is JSON too, and refused as no dump);
// a CSV dump begins with its header.
bool IsJson(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && (text[first] == '[' || text[first] == '{');
}

Status ReadTable(std::string bytes, const ApplyOptions& options, TableChanges& sink)
{
    const TableEncoding encoding = options.encoding;
    auto text = DecodeTableText(std::move(bytes), encoding);
    if (auto* refusal = std::get_if<TableRefusal>(&text)) {
        sink.Refuse(std::move(*refusal));
        return Ok();
    }
    const std::string& utf8 = std::get<std::string>(text);
    if (IsJson(utf8))
        return ReadJsonTable(utf8, sink);
    if (!options.textsAsGiven)
        sink.RefuseSpreadsheetRewrites();
    return ReadCsvTable(utf8, sink);
}

Error RefusedTable(const ApplyOptions& options, std::size_t count)
{
    Error error = CliError(CliProblem::TableRefused);
    error.InFile(options.table).Sized(static_cast<std::int64_t>(count));
    error.otherFile = options.database;
    return error;
}

} // namespace

// Everything is read and checked before anything is written: all or nothing.
Status ApplyTable(FileSystem& fs, const ApplyOptions& options, std::ostream& out, std::ostream& err)
{
    TAVO_TRY_ASSIGN(auto labels, LoadLabels(fs, options.labelFile));
    TAVO_TRY_ASSIGN(EditBatch batch, EditBatch::Open(fs, PathFromUtf8(options.database)));
    TAVO_TRY_ASSIGN(auto bytes, ReadTableBytes(fs, options.table));
    if (const std::optional<Result<nlohmann::json>> patch = ParsePatchDocument(bytes, options.table)) {
        if (!patch->ok())
            return patch->error();
        return ApplyPatchDocument(batch, **patch, options, labels, out, err);
    }
    TableChanges changes(batch);
    std::string sheet;
    if (IsWorkbook(bytes))
        TAVO_TRY(ReadWorkbookTable(bytes, options.table, changes, sheet));
    else
        TAVO_TRY(ReadTable(std::move(bytes), options, changes));

    // A refused table changes nothing, so it reports no change either.
    const bool refused = !changes.refusals().empty();
    const ApplyReport report{options.database, batch.index(), options.table, labels,
                             refused ? std::vector<ValueChange>{} : changes.SortedChanges(), changes.refusals(),
                             sheet};
    const bool write = !refused && !options.dryRun && batch.ChangesBytes();
    if (write)
        TAVO_TRY(batch.Write(options.write));
    if (options.json)
        out << JsonText(ApplyJson(report, options.dryRun, write), 2) << '\n';
    else if (refused)
        PrintRefusals(report, err);
    else
        PrintChanges(report, out);
    if (refused)
        return RefusedTable(options, changes.refusals().size());
    return Ok();
}

} // namespace commands
} // namespace tavo::cli
