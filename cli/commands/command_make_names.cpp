// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands/commands.h"
#include "cli/common/car_selection.h"
#include "cli/common/output_format.h"

#include "core/names/display_names.h"

namespace tavo::cli {
inline namespace commands {

// The make-name view of the car list: every record of CARINDEX.DEF matched over
// the system names, as the editor's view.
Status ListMakeNames(FileSystem& fs, const std::string& databaseName, const std::string& carIndexDef, bool json,
                     std::ostream& out)
{
    TAVO_TRY_ASSIGN(auto database, OpenCarDatabase(fs, databaseName));
    database.Close();
    const auto& cars = database.index.cars;
    TAVO_TRY_ASSIGN(auto records, ReadCarIndexDef(fs, PathFromUtf8(carIndexDef)));
    std::vector<std::string> systemNames;
    systemNames.reserve(cars.size());
    for (const CarEntry& car : cars)
        systemNames.push_back(car.systemName);
    const std::vector<std::string> shown = MatchDisplayNames(systemNames, records);

    if (json)
        out << '[';
    for (std::size_t k = 0; k < cars.size(); ++k) {
        if (json)
            out << (k == 0 ? "\n" : ",\n")
                << JsonText(Json{{"position", k + 1}, {"name", cars[k].systemName}, {"display_name", shown.at(k)}});
        else
            out << k + 1 << '\t' << TabField(shown.at(k)) << '\t' << TabField(cars[k].systemName) << '\n';
    }
    if (json)
        out << (cars.empty() ? "]\n" : "\n]\n");
    return Ok();
}

} // namespace commands
} // namespace tavo::cli
