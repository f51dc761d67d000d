// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands/commands.h"
#include "cli/common/car_selection.h"
#include "cli/common/cli_problem.h"
#include "cli/common/labels_option.h"
#include "cli/common/output_format.h"
#include "workbook/workbook_dump.h"

#include "core/base/translation.h"
#include "core/messages/error_message.h"
#include "core/record/parameter_table.h"
#include "core/table/csv_dump.h"

namespace tavo::cli {
inline namespace commands {

namespace {

void NoteFormulas(std::size_t formulas, std::ostream& err)
{
    if (formulas > 0)
        err << "tavo-cli: "
            << Filled(TAVO_TR("CliError", "ячеек, которые таблица (LibreOffice Calc, Excel) прочтёт как формулы — "
                                          "текст начинается с =, +, - или @: %1; --format xlsx сохраняет их как "
                                          "тексты."),
                      {std::to_string(formulas)})
            << '\n';
}

void WriteJsonCar(const OpenDatabase& database, std::size_t k, const std::vector<Characteristic>& all,
                  const LabelTable& labels, std::ostream& out)
{
    Json characteristics = Json::array();
    for (const Characteristic& shown : all)
        characteristics.push_back(Json{{"characteristic", CharacteristicNumber(shown.choice)},
                                       {"parameters", ParametersJson(DecodeRecord(*shown.record), labels)}});
    Json car{{"position", k + 1},
             {"name", database.index.cars[k].systemName},
             {"characteristics", std::move(characteristics)}};
    out << (k == 0 ? "\n" : ",\n") << JsonText(car);
}

// One line per field, "car 3 city_sedan [1] 1 Вес: 1640", so that a line-based
// diff of two dumps names the car, the characteristic and the row of each change.
void WriteLinesCar(const OpenDatabase& database, std::size_t k, const std::vector<Characteristic>& all,
                   const LabelTable& labels, std::ostream& out)
{
    const std::string head = "car " + std::to_string(k + 1) + ' ' + TabField(database.index.cars[k].systemName) + " [";
    for (const Characteristic& shown : all) {
        const ValueTable values = DecodeRecord(*shown.record);
        for (int i = 0; i < ParameterCount; ++i)
            out << head << CharacteristicNumber(shown.choice) << "] " << i + 1 << ' ' << TabField(labels[i]) << ": "
                << TabField(ShownText(values[i])) << '\n';
    }
}

} // namespace

// Streams car by car: only the index and one car's records are in memory.
Status DumpDatabase(FileSystem& fs, const DumpOptions& options, std::ostream& out, std::ostream& err)
{
    if (options.format == DumpFormat::Workbook && options.out.empty())
        return CliError(CliProblem::WorkbookNeedsOutput);
    TAVO_TRY_ASSIGN(auto labels, LoadLabels(fs, options.labelFile));
    TAVO_TRY_ASSIGN(auto database, OpenCarDatabase(fs, options.database));
    const TableSource source{*database.file, database.name, database.path, database.index};
    if (options.format == DumpFormat::Workbook)
        return WriteWorkbook(fs, source, labels, options.out);
    if (options.format == DumpFormat::Csv) {
        TAVO_TRY_ASSIGN(const std::size_t formulas, WriteCsvTable(source, labels, out));
        NoteFormulas(formulas, err);
        return Ok();
    }
    const bool json = options.format == DumpFormat::Json;
    if (json)
        out << '[';
    const std::size_t count = database.index.cars.size();
    for (std::size_t k = 0; k < count; ++k) {
        TAVO_TRY_ASSIGN(auto all, LoadAllCharacteristics(database, database.index.cars[k]));
        if (json)
            WriteJsonCar(database, k, all, labels, out);
        else
            WriteLinesCar(database, k, all, labels, out);
    }
    if (json)
        out << (count == 0 ? "]\n" : "\n]\n");
    return Ok();
}

} // namespace commands
} // namespace tavo::cli
