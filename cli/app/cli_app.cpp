// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/app/cli_app.h"
#include "cli/app/usage_texts.h"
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
inline namespace app {

namespace {

using Command = std::function<Status()>;
using Commands = std::vector<std::pair<CLI::App*, Command>>;

// The help of an option or a command in the chosen language.
std::string Help(const char* source)
{
    return Translated("CliHelp", source);
}

constexpr const char* DatabaseHelp = TAVO_TR_NOOP("CliHelp", "база машин, vehicles.bin");
constexpr const char* CarHelp =
    TAVO_TR_NOOP("CliHelp", "машина: её место в списке, считая с 1, или её системное имя");
constexpr const char* SecondHelp = TAVO_TR_NOOP("CliHelp", "вторая характеристика машины, у которой их две");
constexpr const char* LabelsHelp = TAVO_TR_NOOP(
    "CliHelp", "файл подписей, прочитанный так, как редактор читает text.tavo (иначе встроенные подписи)");
constexpr const char* BackupHelp = TAVO_TR_NOOP("CliHelp", "сохранить базу, какой она была, как DB.bak рядом с ней "
                                                           "(прежний DB.bak заменяет только полная копия)");
constexpr const char* JsonHelp = TAVO_TR_NOOP("CliHelp", "один объект JSON");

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
        return ParseAssignment(text)
                   ? std::string{}
                   : Filled(TAVO_TR("CliUsage", "«%1» — не ROW=VALUE с номером строки от 1 до 100."), {text});
    },
    "ROW=VALUE", "assignment");

void AddCarArguments(CLI::App& command, CarChoice& target, bool withSecond = true)
{
    command.add_option("DB", target.database, Help(DatabaseHelp))->required();
    command.add_option("CAR", target.car, Help(CarHelp))->required();
    if (withSecond)
        command.add_flag("--second", target.second, Help(SecondHelp));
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
    auto* list = app.add_subcommand(
        "list", TAVO_TR("CliHelp", "по строке на машину: место, тип, системное имя (через табуляцию)"));
    list->add_option("DB", a.database, Help(DatabaseHelp))->required();
    list->add_flag("--json", a.json,
                   TAVO_TR("CliHelp", "один массив JSON из {position, name, type, entry_size, body_offset, "
                                      "block_sizes, block_error}"));
    commands.emplace_back(list, [&] { return ListCars(fs, a.database, a.json, out); });

    auto* show = app.add_subcommand("show",
                                    TAVO_TR("CliHelp", "100 параметров характеристики: строка, подпись, значение"));
    AddCarArguments(*show, a.show.target);
    show->add_flag("--json", a.show.json,
                   TAVO_TR("CliHelp", "один объект JSON {position, name, characteristic, parameters}"));
    show->add_option("--labels", a.show.labelFile, Help(LabelsHelp));
    commands.emplace_back(show, [&] { return ShowCharacteristic(fs, a.show, out); });
}

void AddEditing(CLI::App& app, Arguments& a, FileSystem& fs, std::ostream& err, Commands& commands)
{
    auto* set = app.add_subcommand("set", TAVO_TR("CliHelp", "меняет значения так, как их изменили бы ввод на "
                                                             "странице и «Сохранить»; одно отвергнутое значение "
                                                             "отвергает всю команду"));
    AddCarArguments(*set, a.target);
    set->add_option("ROW=VALUE", a.assignments,
                    TAVO_TR("CliHelp", "строка от 1 до 100 и текст, введённый в её поле значения"))
        ->required()
        ->check(AssignmentCheck);
    set->add_flag("--backup", a.backup, Help(BackupHelp));
    commands.emplace_back(set, [&] {
        Assignments assignments;
        for (const std::string& text : a.assignments) {
            auto [row, value] = *ParseAssignment(text);
            assignments[row] = std::move(value);  // a row given twice: the last text counts
        }
        return SetValues(fs, a.target, assignments, Writing(a.backup, err));
    });

    auto* exportCommand = app.add_subcommand(
        "export", TAVO_TR("CliHelp", "записывает характеристику в файл .tavc, как экспорт редактора"));
    AddCarArguments(*exportCommand, a.target);
    exportCommand->add_option("OUT", a.file, TAVO_TR("CliHelp", "файл .tavc, который записать (заменяется, если есть)"))
        ->required();
    commands.emplace_back(exportCommand, [&] { return ExportToFile(fs, a.target, a.file); });

    auto* importCommand = app.add_subcommand(
        "import", TAVO_TR("CliHelp", "ставит блок файла .tavc на место характеристики"));
    AddCarArguments(*importCommand, a.target);
    importCommand->add_option("IN", a.file, TAVO_TR("CliHelp", "файл .tavc, который прочитать"))->required();
    importCommand->add_flag("--backup", a.backup, Help(BackupHelp));
    commands.emplace_back(importCommand, [&] { return ImportFromFile(fs, a.target, a.file, Writing(a.backup, err)); });

    auto* addSecond = app.add_subcommand("add-second", TAVO_TR("CliHelp", "даёт машине с одной характеристикой "
                                                                          "вторую, копию первой (кнопка «2» "
                                                                          "редактора)"));
    AddCarArguments(*addSecond, a.target, false);
    addSecond->add_flag("--backup", a.backup, Help(BackupHelp));
    commands.emplace_back(addSecond,
                          [&] { return AddSecond(fs, a.target.database, a.target.car, Writing(a.backup, err)); });
}

void AddApply(CLI::App& app, Arguments& a, FileSystem& fs, std::ostream& out, std::ostream& err, Commands& commands)
{
    auto* apply = app.add_subcommand("apply", TAVO_TR("CliHelp", "записывает значения правленой выгрузки (CSV или "
                                                                 "JSON) обратно в базу, все изменения одной "
                                                                 "перезаписью, или ни одного, если ячейка отвергнута"));
    apply->add_option("DB", a.apply.database, Help(DatabaseHelp))->required();
    apply->add_option("FILE", a.apply.table,
                      TAVO_TR("CliHelp", "таблица в том виде, в каком её пишет dump: CSV с запятой, точкой с "
                                         "запятой или табуляцией между ячейками, или JSON; или патч, записанный "
                                         "diff --patch"))
        ->required();
    apply->add_flag("--dry-run", a.apply.dryRun, TAVO_TR("CliHelp", "показать изменения и ничего не записывать"));
    apply->add_flag("--texts-as-given", a.apply.textsAsGiven,
                    TAVO_TR("CliHelp", "CSV: брать текст текстовой строки и там, где он — то, что таблица делает из "
                                       "записанного текста (007 как 7, 3/4 как дата, =1+1 как 2); иначе такое "
                                       "отвергается"));
    apply->add_option("--encoding", a.encoding,
                      TAVO_TR("CliHelp", "utf-8 (по умолчанию, с меткой порядка байтов или без) или windows-1251"))
        ->transform(CLI::IsMember({"utf-8", "windows-1251"}, CLI::ignore_case));
    apply->add_option("--prefer", a.preferPatch, TAVO_TR("CliHelp", "patch: конфликты патча решаются в пользу патча"))
        ->transform(CLI::IsMember({"patch"}, CLI::ignore_case));
    apply->add_flag("--json", a.apply.json,
                    TAVO_TR("CliHelp", "один объект JSON {database, table, dry_run, written, changes, refusals}; "
                                       "у патча {database, patch, dry_run, written, changes, conflicts, refusals, "
                                       "already}"));
    apply->add_option("--labels", a.apply.labelFile, Help(LabelsHelp));
    apply->add_flag("--backup", a.backup, Help(BackupHelp));
    commands.emplace_back(apply, [&] {
        a.apply.write = Writing(a.backup, err);
        a.apply.encoding = a.encoding == "windows-1251" ? TableEncoding::Windows1251 : TableEncoding::Utf8;
        a.apply.preferPatch = !a.preferPatch.empty();
        return ApplyTable(fs, a.apply, out, err);
    });
}

void AddMerge(CLI::App& app, Arguments& a, FileSystem& fs, std::ostream& out, std::ostream& err, Commands& commands)
{
    auto* merge = app.add_subcommand(
        "merge", TAVO_TR("CliHelp", "объединяет два мода, сделанных из одного оригинала: каждое поле, вторую "
                                    "характеристику и добавленную машину — из мода, который их изменил; конфликт "
                                    "(оба изменили по-разному) отвергает объединение, если его не решает --prefer"));
    merge->add_option("BASE", a.merge.base, TAVO_TR("CliHelp", "исходный vehicles.bin, из которого сделаны оба мода"))
        ->required();
    merge->add_option("A", a.merge.a, TAVO_TR("CliHelp", "первый мод"))->required();
    merge->add_option("B", a.merge.b, TAVO_TR("CliHelp", "второй мод"))->required();
    auto* merged = merge->add_option(
        "-o,--out", a.merge.out, TAVO_TR("CliHelp", "файл, который записать (заменяется, если есть; никогда не BASE, A "
                                                    "или B)"));
    merge->add_flag("--git-driver", a.merge.gitDriver,
                    TAVO_TR("CliHelp", "как драйвер слияния git (%O %A %B): объединение заменяет A; при конфликте A "
                                       "остаётся прежним, конфликты перечислены в stderr, код выхода 1"))
        ->excludes(merged);
    // -o is needed unless the merge goes into A.
    merge->callback([merge, merged] {
        if (merged->count() == 0 && merge->get_option("--git-driver")->count() == 0)
            throw CLI::RequiredError("--out");
    });
    merge->add_option("--prefer", a.preferMod, TAVO_TR("CliHelp", "a или b: мод, чью версию берёт каждый конфликт"))
        ->transform(CLI::IsMember({"a", "b"}, CLI::ignore_case));
    merge->add_flag("--dry-run", a.merge.dryRun, TAVO_TR("CliHelp", "показать, что было бы взято, и ничего не "
                                                                    "записывать"));
    merge->add_flag("--json", a.merge.json, TAVO_TR("CliHelp", "один объект JSON {base, a, b, out, dry_run, written, "
                                                               "counts, conflicts}"));
    merge->add_option("--labels", a.merge.labelFile, Help(LabelsHelp));
    commands.emplace_back(merge, [&] {
        if (!a.preferMod.empty())
            a.merge.prefer = a.preferMod[0];
        return MergeDatabases(fs, a.merge, out, err);
    });
}

void AddDump(CLI::App& app, Arguments& a, FileSystem& fs, std::ostream& out, std::ostream& err, Commands& commands)
{
    auto* dump = app.add_subcommand("dump", TAVO_TR("CliHelp", "каждая характеристика каждой машины: книгой (xlsx) "
                                                               "или CSV для таблиц, JSON или строками для git"));
    dump->add_option("DB", a.dump.database, Help(DatabaseHelp))->required();
    dump->add_option("--format", a.format,
                     TAVO_TR("CliHelp", "csv (по умолчанию), xlsx (книга: числа как числа, каждый текст как текст; "
                                        "нужен -o), json или lines: по строке на поле, "
                                        "\"car 3 NAME [1] 1 LABEL: VALUE\", для textconv git"))
        ->transform(CLI::IsMember({"csv", "xlsx", "json", "lines"}, CLI::ignore_case));
    dump->add_option("-o,--out", a.dump.out,
                     TAVO_TR("CliHelp", "книга, которую записать, для --format xlsx (заменяется, если есть)"));
    // The text forms go to stdout: an -o with them would be ignored, and the user's file not written.
    dump->callback([&a] {
        if (!a.dump.out.empty() && a.format != "xlsx")
            throw CLI::ValidationError(
                "--out", TAVO_TR("CliUsage", "в файл пишет только --format xlsx; другие виды идут в stdout."));
    });
    dump->add_option("--labels", a.dump.labelFile, Help(LabelsHelp));
    commands.emplace_back(dump, [&] {
        a.dump.format = a.format == "json"    ? DumpFormat::Json
                        : a.format == "lines" ? DumpFormat::Lines
                        : a.format == "xlsx"  ? DumpFormat::Workbook
                                              : DumpFormat::Csv;
        return DumpDatabase(fs, a.dump, out, err);
    });
}

void AddDiff(CLI::App& app, Arguments& a, FileSystem& fs, std::ostream& out, Commands& commands)
{
    auto* diff = app.add_subcommand(
        "diff", TAVO_TR("CliHelp", "параметры, что различаются у двух баз (DB DB2) или у двух машин одной базы "
                                   "(DB CAR1 CAR2), как \"строка подпись: было → стало\"; код выхода 0 и тогда, "
                                   "когда они различаются"));
    diff->add_option("DB", a.diff.first, TAVO_TR("CliHelp", "первая база машин или единственная база двух машин"))
        ->required();
    diff->add_option("DB2|CAR1", a.diff.second,
                     TAVO_TR("CliHelp", "вторая база машин; или, когда за ним идёт CAR2, первая машина: её место, "
                                        "считая с 1, или её системное имя"))
        ->required();
    auto* car2 = diff->add_option("CAR2", a.diffCars.second.car,
                                  TAVO_TR("CliHelp", "вторая машина: сравниваются две машины DB"));
    diff->add_flag("--second1", a.diffCars.first.second, TAVO_TR("CliHelp", "вторая характеристика CAR1"))->needs(car2);
    diff->add_flag("--second2", a.diffCars.second.second, TAVO_TR("CliHelp", "вторая характеристика CAR2"))
        ->needs(car2);
    auto* json = diff->add_flag("--json", a.diff.json, Help(JsonHelp));
    diff->add_flag("--patch", a.diff.patch,
                   TAVO_TR("CliHelp", "вместо отчёта — патч DB2 относительно DB (документ JSON .tavopatch) для apply"))
        ->excludes(car2)
        ->excludes(json);
    diff->add_option("--labels", a.diff.labelFile, Help(LabelsHelp));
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
}

void AddNamesAndSample(CLI::App& app, Arguments& a, FileSystem& fs, std::ostream& out, Commands& commands)
{
    auto* names = app.add_subcommand("make-names", TAVO_TR("CliHelp", "список машин с марками из CARINDEX.DEF"));
    names->add_option("DB", a.database, Help(DatabaseHelp))->required();
    names->add_option("CARINDEX.DEF", a.file, TAVO_TR("CliHelp", "индекс машин игры"))->required();
    names->add_flag("--json", a.json, TAVO_TR("CliHelp", "один массив JSON из {position, name, display_name}"));
    commands.emplace_back(names, [&] { return ListMakeNames(fs, a.database, a.file, a.json, out); });

    auto* sample = app.add_subcommand("sample", TAVO_TR("CliHelp", "записывает новый пример vehicles.bin, сделанный "
                                                                   "программой"));
    sample->add_option("OUT", a.file, TAVO_TR("CliHelp", "файл, который создать (существующий файл никогда не "
                                                         "заменяется)"))
        ->required();
    sample->add_option("--cars", a.cars, TAVO_TR("CliHelp", "число машин (по умолчанию 40)"))
        ->check(CLI::Range(0, MaxSampleCarCount));
    commands.emplace_back(sample, [&] { return WriteSample(fs, a.file, a.cars); });
}

void AddEngineAndStats(CLI::App& app, Arguments& a, FileSystem& fs, std::ostream& out, Commands& commands)
{
    auto* engine = app.add_subcommand(
        "engine", TAVO_TR("CliHelp", "кривая мощности, наибольшие мощность и момент, кВт на тонну, относительные "
                                     "скорости передач и предупреждения характеристики (оценки)"));
    AddCarArguments(*engine, a.engine.target);
    engine->add_flag("--json", a.engine.json,
                     TAVO_TR("CliHelp", "один объект JSON {position, name, characteristic, power, max_power, "
                                        "max_torque, kw_per_tonne, gears, warnings}"));
    commands.emplace_back(engine, [&] { return PrintEngineReport(fs, a.engine, out); });

    auto* stats = app.add_subcommand(
        "stats", TAVO_TR("CliHelp", "по каждой строке, по всем характеристикам всех машин: число, наименьшее, "
                                    "медиана и наибольшее значение или число разных текстов"));
    stats->add_option("DB", a.stats.database, Help(DatabaseHelp))->required();
    stats->add_flag("--json", a.stats.json,
                    TAVO_TR("CliHelp", "один объект JSON {database, cars, characteristics, damaged_cars, rows}"));
    stats->add_option("--labels", a.stats.labelFile, Help(LabelsHelp));
    commands.emplace_back(stats, [&] { return PrintParameterRanges(fs, a.stats, out); });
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
    // Before any text of the parser is made, so that its help and errors are in the chosen language too.
    ChooseLanguage(argc, argv, std::getenv("TAVO_LANG"), err);
    CLI::App app{TAVO_TR("CliHelp", "tavo-cli: характеристики машин vehicles.bin игры Mafia, для сценариев и "
                                    "пакетной работы"),
                 "tavo-cli"};
    TranslateHelpFrame(app);
    // CLI11 reads "/json" as an option on Windows; a path such as
    // /Games/Mafia/vehicles.bin must stay a path. Set before the commands are
    // added, which take it over.
    app.allow_windows_style_options(false);
    app.require_subcommand(1);
    app.set_version_flag("--version", "tavo-cli " + std::to_string(VersionMajor) + "." + std::to_string(VersionMinor),
                         TAVO_TR("CliHelp", "показать версию программы и выйти"));
    app.footer(TAVO_TR("CliHelp", "Код выхода: 0 — сделано, 1 — файл или значение отвергнуты (ничего не записано), "
                                  "2 — ошибка в командной строке."));
    // Given before or after the command: the commands pass it on to the app.
    // ChooseLanguage has read it already; the check turns a wrong one into a usage error.
    std::string language;
    app.add_option("--lang", language,
                   TAVO_TR("CliHelp", "язык сообщений: ru (по умолчанию) или en; TAVO_LANG=en|ru делает то же"))
        ->check(CLI::IsMember({"ru", "en"}));
    app.fallthrough();

    FileSystem& fs = DefaultFileSystem();
    Arguments arguments;
    Commands commands;
    AddListAndShow(app, arguments, fs, out, commands);
    AddEditing(app, arguments, fs, err, commands);
    AddApply(app, arguments, fs, out, err, commands);
    AddMerge(app, arguments, fs, out, err, commands);
    AddDump(app, arguments, fs, out, err, commands);
    AddDiff(app, arguments, fs, out, commands);
    AddNamesAndSample(app, arguments, fs, out, commands);
    AddEngineAndStats(app, arguments, fs, out, commands);
    TranslateCommandGroups(app);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success))
            return app.exit(e, out, err);
        err << "tavo-cli: " << UsageErrorSentence(e) << "\n\n" << app.help();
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
            err << "tavo-cli: " << TAVO_TR("CliError", "Вывод не удалось записать.") << '\n';
            return ExitRefused;
        }
        return ExitDone;
    }
    return ExitUsage;
}

} // namespace app
} // namespace tavo::cli
