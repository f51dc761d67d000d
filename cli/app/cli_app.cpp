// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/app/cli_app.h"
#include "cli/common/cli_problem.h"

#include "cli/commands/commands.h"
#include "cli/commands/sample_database.h"

#include "core/base/translation.h"
#include "core/base/version.h"
#include "core/messages/error_message.h"
#include "core/record/characteristic_record.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdlib>
#include <functional>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace tavo::cli {

namespace {

using Command = std::function<Status()>;
using Commands = std::vector<std::pair<CLI::App*, Command>>;

constexpr const char* CarHelp = "the car: its position in the list counting from 1, or its system name";
constexpr const char* SecondHelp = "the second characteristic of a car that has two";
constexpr const char* LabelsHelp = "a label file read as the editor reads text.tavo (else the built-in labels)";
constexpr const char* BackupHelp = "keep the database as it was as DB.bak beside it (an older DB.bak is replaced "
                                   "only by a complete copy)";

// ROW=VALUE with ROW 1..100; VALUE may be empty and may hold "=".
std::optional<std::pair<int, std::string>> ParseAssignment(const std::string& text)
{
    const auto equals = text.find('=');
    if (equals == std::string::npos || equals == 0)
        return std::nullopt;
    int row = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + equals, row);
    if (fault != std::errc{} || end != text.data() + equals || row < 1 || row > ParameterCount)
        return std::nullopt;
    return std::pair{row, text.substr(equals + 1)};
}

const CLI::Validator AssignmentCheck(
    [](std::string& text) {
        return ParseAssignment(text) ? std::string{}
                                     : "'" + text + "' is not ROW=VALUE with a row number 1..100";
    },
    "ROW=VALUE", "assignment");

void AddCarArguments(CLI::App& command, CarChoice& target, bool withSecond = true)
{
    command.add_option("DB", target.database, "the car database, vehicles.bin")->required();
    command.add_option("CAR", target.car, CarHelp)->required();
    if (withSecond)
        command.add_flag("--second", target.second, SecondHelp);
}

struct Arguments {
    std::string database;
    bool json = false;
    ShowOptions show;
    CarChoice target;
    std::vector<std::string> assignments;
    std::string file;
    DumpOptions dump;
    std::string format = "csv";
    DiffOptions diff;
    DiffCarsOptions diffCars;
    ApplyOptions apply;
    std::string encoding = "utf-8";
    std::string preferPatch;
    MergeOptions merge;
    std::string preferMod;
    int cars = DefaultSampleCarCount;
    EngineOptions engine;
    StatsOptions stats;
    bool backup = false;
};

// A file with several hard links gets the new content under this name only:
// said once, before it is written.
WriteOptions Writing(bool backup, std::ostream& err)
{
    WriteOptions options;
    options.backup = backup;
    options.beforeWriting = [&err](const std::filesystem::path& file, const FileFacts& facts) {
        if (facts.links > 1)
            err << "tavo-cli: "
                << Filled(TAVO_TR("CliError", "у файла %1 есть и другие имена (жёстких ссылок: %2); новое содержимое "
                                              "получит только это имя, под остальными останется прежнее."),
                          {Quoted(PathToUtf8(file)), std::to_string(facts.links)})
                << '\n';
    };
    return options;
}

void AddListAndShow(CLI::App& app, Arguments& a, FileSystem& fs, std::ostream& out, Commands& commands)
{
    auto* list = app.add_subcommand("list", "one line per car: position, type, system name (tab-separated)");
    list->add_option("DB", a.database, "the car database, vehicles.bin")->required();
    list->add_flag("--json", a.json, "one JSON array of {position, name, type, entry_size, body_offset, block_sizes, block_error}");
    commands.emplace_back(list, [&] { return ListCars(fs, a.database, a.json, out); });

    auto* show = app.add_subcommand("show", "the 100 parameters of a characteristic: row, label, value");
    AddCarArguments(*show, a.show.target);
    show->add_flag("--json", a.show.json, "one JSON object {position, name, characteristic, parameters}");
    show->add_option("--labels", a.show.labelFile, LabelsHelp);
    commands.emplace_back(show, [&] { return ShowCharacteristic(fs, a.show, out); });
}

void AddEditing(CLI::App& app, Arguments& a, FileSystem& fs, std::ostream& err, Commands& commands)
{
    auto* set = app.add_subcommand("set", "changes values as typing them on the page and pressing Save would; "
                                          "one refused value refuses the whole command");
    AddCarArguments(*set, a.target);
    set->add_option("ROW=VALUE", a.assignments, "row 1..100 and the text typed into its value box")
        ->required()
        ->check(AssignmentCheck);
    set->add_flag("--backup", a.backup, BackupHelp);
    commands.emplace_back(set, [&] {
        Assignments assignments;
        for (const std::string& text : a.assignments) {
            auto [row, value] = *ParseAssignment(text);
            assignments[row] = std::move(value);  // a row given twice: the last text counts
        }
        return SetValues(fs, a.target, assignments, Writing(a.backup, err));
    });

    auto* exportCommand = app.add_subcommand("export", "writes the characteristic to a .tavc file, as the editor's export");
    AddCarArguments(*exportCommand, a.target);
    exportCommand->add_option("OUT", a.file, "the .tavc file to write (replaced if it exists)")->required();
    commands.emplace_back(exportCommand, [&] { return ExportToFile(fs, a.target, a.file); });

    auto* importCommand = app.add_subcommand("import", "puts the block of a .tavc file in place of the characteristic");
    AddCarArguments(*importCommand, a.target);
    importCommand->add_option("IN", a.file, "the .tavc file to read")->required();
    importCommand->add_flag("--backup", a.backup, BackupHelp);
    commands.emplace_back(importCommand, [&] { return ImportFromFile(fs, a.target, a.file, Writing(a.backup, err)); });

    auto* addSecond = app.add_subcommand("add-second", "gives a one-characteristic car a second characteristic, "
                                                       "a copy of the first (the editor's \"2\" button)");
    AddCarArguments(*addSecond, a.target, false);
    addSecond->add_flag("--backup", a.backup, BackupHelp);
    commands.emplace_back(addSecond,
                          [&] { return AddSecond(fs, a.target.database, a.target.car, Writing(a.backup, err)); });
}

void AddApply(CLI::App& app, Arguments& a, FileSystem& fs, std::ostream& out, std::ostream& err, Commands& commands)
{
    auto* apply = app.add_subcommand("apply", "writes the values of an edited dump (CSV or JSON) back into the "
                                              "database, every change in one rewrite, or none when a cell is refused");
    apply->add_option("DB", a.apply.database, "the car database, vehicles.bin")->required();
    apply->add_option("FILE", a.apply.table, "the table, in the form dump writes: CSV with a comma, semicolon or "
                                             "tab between cells, or JSON; or a patch that diff --patch wrote")
        ->required();
    apply->add_flag("--dry-run", a.apply.dryRun, "print the changes and write nothing");
    apply->add_flag("--texts-as-given", a.apply.textsAsGiven,
                    "CSV: take a text row's text even where it is what a spreadsheet makes of the stored text "
                    "(007 as 7, 3/4 as a date, =1+1 as 2), which is refused otherwise");
    apply->add_option("--encoding", a.encoding, "utf-8 (the default, with or without a byte order mark) or windows-1251")
        ->transform(CLI::IsMember({"utf-8", "windows-1251"}, CLI::ignore_case));
    apply->add_option("--prefer", a.preferPatch, "patch: a patch's conflicts take the patch's version")
        ->transform(CLI::IsMember({"patch"}, CLI::ignore_case));
    apply->add_flag("--json", a.apply.json, "one JSON object {database, table, dry_run, written, changes, refusals}; "
                                            "of a patch {database, patch, dry_run, written, changes, conflicts, "
                                            "refusals, already}");
    apply->add_option("--labels", a.apply.labelFile, LabelsHelp);
    apply->add_flag("--backup", a.backup, BackupHelp);
    commands.emplace_back(apply, [&] {
        a.apply.write = Writing(a.backup, err);
        a.apply.encoding = a.encoding == "windows-1251" ? TableEncoding::Windows1251 : TableEncoding::Utf8;
        a.apply.preferPatch = !a.preferPatch.empty();
        return ApplyTable(fs, a.apply, out, err);
    });
}

void AddMerge(CLI::App& app, Arguments& a, FileSystem& fs, std::ostream& out, std::ostream& err, Commands& commands)
{
    auto* merge = app.add_subcommand("merge", "merges two mods made from the same original: each field, second "
                                              "characteristic and added car from the mod that changed it; a conflict "
                                              "(both changed it differently) refuses the merge unless --prefer decides it");
    merge->add_option("BASE", a.merge.base, "the original vehicles.bin both mods were made from")->required();
    merge->add_option("A", a.merge.a, "the first mod")->required();
    merge->add_option("B", a.merge.b, "the second mod")->required();
    auto* merged = merge->add_option("-o,--out", a.merge.out, "the file to write (replaced if it exists; never BASE, A "
                                                            "or B)");
    merge->add_flag("--git-driver", a.merge.gitDriver,
                    "as git's merge driver (%O %A %B): the merge replaces A; on a conflict A stays as it was, the "
                    "conflicts are listed on stderr and the exit status is 1")
        ->excludes(merged);
    // -o is needed unless the merge goes into A.
    merge->callback([merge, merged] {
        if (merged->count() == 0 && merge->get_option("--git-driver")->count() == 0)
            throw CLI::RequiredError("--out");
    });
    merge->add_option("--prefer", a.preferMod, "a or b: the mod whose version every conflict takes")
        ->transform(CLI::IsMember({"a", "b"}, CLI::ignore_case));
    merge->add_flag("--dry-run", a.merge.dryRun, "print what would be taken and write nothing");
    merge->add_flag("--json", a.merge.json, "one JSON object {base, a, b, out, dry_run, written, counts, conflicts}");
    merge->add_option("--labels", a.merge.labelFile, LabelsHelp);
    commands.emplace_back(merge, [&] {
        if (!a.preferMod.empty())
            a.merge.prefer = a.preferMod[0];
        return MergeDatabases(fs, a.merge, out, err);
    });
}

void AddReports(CLI::App& app, Arguments& a, FileSystem& fs, std::ostream& out, std::ostream& err,
                Commands& commands)
{
    auto* dump = app.add_subcommand("dump", "every characteristic of every car, as a workbook (xlsx) or CSV for spreadsheets, as JSON, or as lines for git");
    dump->add_option("DB", a.dump.database, "the car database, vehicles.bin")->required();
    dump->add_option("--format", a.format, "csv (the default), xlsx (a workbook: numbers as numbers, every text "
                                           "as a text; needs -o), json, or lines: one line per field, "
                                           "\"car 3 NAME [1] 1 LABEL: VALUE\", for git's textconv")
        ->transform(CLI::IsMember({"csv", "xlsx", "json", "lines"}, CLI::ignore_case));
    dump->add_option("-o,--out", a.dump.out, "the workbook to write, for --format xlsx (replaced if it exists)");
    // The text forms go to stdout: an -o with them would be ignored, and the user's file not written.
    dump->callback([&a] {
        if (!a.dump.out.empty() && a.format != "xlsx")
            throw CLI::ValidationError("--out", "only --format xlsx writes into a file; the other forms go to stdout");
    });
    dump->add_option("--labels", a.dump.labelFile, LabelsHelp);
    commands.emplace_back(dump, [&] {
        a.dump.format = a.format == "json"    ? DumpFormat::Json
                        : a.format == "lines" ? DumpFormat::Lines
                        : a.format == "xlsx"  ? DumpFormat::Workbook
                                              : DumpFormat::Csv;
        return DumpDatabase(fs, a.dump, out, err);
    });

    auto* diff = app.add_subcommand("diff", "the parameters that differ between two databases (DB DB2), or between "
                                            "two cars of one database (DB CAR1 CAR2), as \"row label: old → new\"; "
                                            "exits 0 also when they differ");
    diff->add_option("DB", a.diff.first, "the first car database, or the one database of the two cars")->required();
    diff->add_option("DB2|CAR1", a.diff.second, "the second car database; or, when CAR2 follows, the first car: "
                                                "its position counting from 1, or its system name")
        ->required();
    auto* car2 = diff->add_option("CAR2", a.diffCars.second.car, "the second car: two cars of DB are compared");
    diff->add_flag("--second1", a.diffCars.first.second, "the second characteristic of CAR1")->needs(car2);
    diff->add_flag("--second2", a.diffCars.second.second, "the second characteristic of CAR2")->needs(car2);
    auto* json = diff->add_flag("--json", a.diff.json, "one JSON object");
    diff->add_flag("--patch", a.diff.patch, "a patch of DB2 against DB (the .tavopatch JSON document) instead of "
                                            "the report, for apply")
        ->excludes(car2)
        ->excludes(json);
    diff->add_option("--labels", a.diff.labelFile, LabelsHelp);
    commands.emplace_back(diff, [&, car2] {
        if (car2->count() == 0)
            return DiffDatabases(fs, a.diff, out);
        DiffCarsOptions& cars = a.diffCars;
        cars.database = a.diff.first;
        cars.first.car = a.diff.second;
        cars.json = a.diff.json;
        cars.labelFile = a.diff.labelFile;
        return DiffCars(fs, cars, out);
    });

    auto* names = app.add_subcommand("make-names", "the car list with the make names of CARINDEX.DEF");
    names->add_option("DB", a.database, "the car database, vehicles.bin")->required();
    names->add_option("CARINDEX.DEF", a.file, "the game's car index")->required();
    names->add_flag("--json", a.json, "one JSON array of {position, name, display_name}");
    commands.emplace_back(names, [&] { return ListMakeNames(fs, a.database, a.file, a.json, out); });

    auto* sample = app.add_subcommand("sample", "writes a new demo vehicles.bin made by the program");
    sample->add_option("OUT", a.file, "the file to create (an existing file is never replaced)")->required();
    sample->add_option("--cars", a.cars, "the number of cars (default 40)")
        ->check(CLI::Range(0, MaxSampleCarCount));
    commands.emplace_back(sample, [&] { return WriteSample(fs, a.file, a.cars); });
}

void AddEngineAndStats(CLI::App& app, Arguments& a, FileSystem& fs, std::ostream& out, Commands& commands)
{
    auto* engine = app.add_subcommand("engine", "the power curve, maximum power and torque, kW per tonne, the gears' "
                                                "relative speeds and warnings of a characteristic (estimates)");
    AddCarArguments(*engine, a.engine.target);
    engine->add_flag("--json", a.engine.json, "one JSON object {position, name, characteristic, power, max_power, "
                                              "max_torque, kw_per_tonne, gears, warnings}");
    commands.emplace_back(engine, [&] { return PrintEngineReport(fs, a.engine, out); });

    auto* stats = app.add_subcommand("stats", "per row over every characteristic of every car: count, minimum, "
                                              "median and maximum, or the number of distinct texts");
    stats->add_option("DB", a.stats.database, "the car database, vehicles.bin")->required();
    stats->add_flag("--json", a.stats.json, "one JSON object {database, cars, characteristics, damaged_cars, rows}");
    stats->add_option("--labels", a.stats.labelFile, LabelsHelp);
    commands.emplace_back(stats, [&] { return PrintParameterRanges(fs, a.stats, out); });
}

// The language of the messages: TAVO_LANG where it names one, Russian
// otherwise; the system's locale never chooses. --lang, read later, overrides.
Language LanguageFromEnvironment(std::ostream& err)
{
    const char* chosen = std::getenv("TAVO_LANG");
    if (chosen == nullptr || *chosen == '\0')
        return Language::Russian;
    if (const std::optional<Language> language = LanguageNamed(chosen))
        return *language;
    err << "tavo-cli: "
        << Filled(TAVO_TR("CliError", "TAVO_LANG=%1 не называет язык (en или ru); сообщения — на русском."),
                  {Quoted(chosen)})
        << '\n';
    return Language::Russian;
}

// One line, whatever a message holds.
std::string OneLine(std::string text)
{
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

// A command that runs out of memory (a document of huge values, a machine
// with little) ends with a sentence and exit status 1, never an abort: every
// file it writes is replaced whole or not at all.
Status RunCatchingOutOfMemory(const Command& run)
{
    try {
        return run();
    } catch (const std::bad_alloc&) {
        return CliError(CliProblem::OutOfMemory);
    }
}

} // namespace

int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err)
{
    SetTranslator(BuiltInTranslator(LanguageFromEnvironment(err)));
    CLI::App app{"tavo-cli: the car characteristics of Mafia's vehicles.bin, for scripts and batch work", "tavo-cli"};
    // CLI11 reads "/json" as an option on Windows; a path such as
    // /Games/Mafia/vehicles.bin must stay a path. Set before the commands are
    // added, which take it over.
    app.allow_windows_style_options(false);
    app.require_subcommand(1);
    app.set_version_flag("--version", "tavo-cli " + std::to_string(VersionMajor) + "." + std::to_string(VersionMinor));
    app.footer("Exit status: 0 done, 1 a file or value refused (nothing written), 2 a usage error.");
    // Given before or after the command: the commands pass it on to the app.
    std::string language;
    app.add_option("--lang", language, "the language of the messages: ru (the default) or en; TAVO_LANG=en|ru does "
                                       "the same")
        ->check(CLI::IsMember({"ru", "en"}))
        ->each([](const std::string& code) { SetTranslator(BuiltInTranslator(*LanguageNamed(code))); });
    app.fallthrough();

    FileSystem& fs = DefaultFileSystem();
    Arguments arguments;
    Commands commands;
    AddListAndShow(app, arguments, fs, out, commands);
    AddEditing(app, arguments, fs, err, commands);
    AddApply(app, arguments, fs, out, err, commands);
    AddMerge(app, arguments, fs, out, err, commands);
    AddReports(app, arguments, fs, out, err, commands);
    AddEngineAndStats(app, arguments, fs, out, commands);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success))
            return app.exit(e, out, err);
        err << "tavo-cli: " << e.what() << "\n\n" << app.help();
        return ExitUsage;
    }
    for (const auto& [command, run] : commands) {
        if (!command->parsed())
            continue;
        const Status status = RunCatchingOutOfMemory(run);
        out.flush();
        if (!status) {
            err << "tavo-cli: " << OneLine(CliErrorMessage(status.error())) << '\n';
            return ExitRefused;
        }
        if (!out) {
            err << "tavo-cli: the output could not be written\n";
            return ExitRefused;
        }
        return ExitDone;
    }
    return ExitUsage;
}

} // namespace tavo::cli
