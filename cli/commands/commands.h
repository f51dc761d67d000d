// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/table/table_text.h"
#include "core/base/result.h"
#include "core/io/file_rewrite.h"
#include "core/io/file_system.h"

#include <map>
#include <optional>
#include <ostream>
#include <string>

namespace tavo::cli {
inline namespace commands {

// Every command reads and writes through `fs` and prints its result on `out`.
// A refusal is returned as an Error whose message names the file, the car and
// the problem; whatever the command would have written is then left unwritten.

// The car and characteristic a command works on.
struct CarChoice {
    std::string database;
    std::string car;
    bool second = false;
};

Status ListCars(FileSystem& fs, const std::string& database, bool json, std::ostream& out);

struct ShowOptions {
    CarChoice target;
    bool json = false;
    std::string labelFile;
};
Status ShowCharacteristic(FileSystem& fs, const ShowOptions& options, std::ostream& out);

// Row number (1..100) -> the text typed into its value box.
using Assignments = std::map<int, std::string>;
Status SetValues(FileSystem& fs, const CarChoice& target, const Assignments& assignments,
                 const WriteOptions& options = {});

Status ExportToFile(FileSystem& fs, const CarChoice& target, const std::string& out);
Status ImportFromFile(FileSystem& fs, const CarChoice& target, const std::string& in,
                      const WriteOptions& options = {});
Status AddSecond(FileSystem& fs, const std::string& database, const std::string& car,
                 const WriteOptions& options = {});

enum class DumpFormat { Csv, Json, Lines, Workbook };
struct DumpOptions {
    std::string database;
    DumpFormat format = DumpFormat::Csv;
    std::string labelFile;
    std::string out;  // the workbook's file; the other forms go to `out` of DumpDatabase
};
// A CSV dump also says on `err` how many of its texts a spreadsheet would run as formulas.
Status DumpDatabase(FileSystem& fs, const DumpOptions& options, std::ostream& out, std::ostream& err);

struct DiffOptions {
    std::string first;
    std::string second;
    bool json = false;
    bool patch = false;  // the patch document of `second` against `first` instead of the report
    std::string labelFile;
};
Status DiffDatabases(FileSystem& fs, const DiffOptions& options, std::ostream& out);

// Two cars of one database, each with its chosen characteristic; `car` and
// `second` of CarChoice, the database given once.
struct DiffCarsOptions {
    std::string database;
    CarChoice first;
    CarChoice second;
    bool json = false;
    std::string labelFile;
};
Status DiffCars(FileSystem& fs, const DiffCarsOptions& options, std::ostream& out);

struct ApplyOptions {
    std::string database;
    std::string table;
    bool dryRun = false;
    TableEncoding encoding = TableEncoding::Utf8;
    bool preferPatch = false;  // a patch's conflicts take the patch's version
    bool textsAsGiven = false; // a CSV table's texts are taken even where a spreadsheet rewrote them
    bool json = false;
    std::string labelFile;
    WriteOptions write;
};
// FILE is a table, or a patch (a JSON object whose "format" is "tavo-patch").
// Every refusal and conflict is listed on `err` (in the JSON document on `out`
// with --json) before the command returns its one-line error.
Status ApplyTable(FileSystem& fs, const ApplyOptions& options, std::ostream& out, std::ostream& err);

struct MergeOptions {
    std::string base;
    std::string a;
    std::string b;
    std::string out;
    std::optional<char> prefer;  // 'a' or 'b': the mod every conflict takes
    bool dryRun = false;
    bool json = false;
    bool gitDriver = false;  // git's merge driver: the merge replaces `a`, and `out` is not used
    std::string labelFile;
};
// The conflicts left undecided are listed on `err` (in the JSON document on
// `out` with --json) before the command returns its one-line error.
Status MergeDatabases(FileSystem& fs, const MergeOptions& options, std::ostream& out, std::ostream& err);

Status ListMakeNames(FileSystem& fs, const std::string& database, const std::string& carIndexDef, bool json,
                     std::ostream& out);

Status WriteSample(FileSystem& fs, const std::string& out, int carCount);

// The power curve, figures and warnings of a characteristic (engine_report.h).
struct EngineOptions {
    CarChoice target;
    bool json = false;
};
Status PrintEngineReport(FileSystem& fs, const EngineOptions& options, std::ostream& out);

// The range of every row over every characteristic of the file (parameter_ranges.h).
struct StatsOptions {
    std::string database;
    bool json = false;
    std::string labelFile;
};
Status PrintParameterRanges(FileSystem& fs, const StatsOptions& options, std::ostream& out);

} // namespace commands
} // namespace tavo::cli
