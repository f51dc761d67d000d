// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands/commands.h"
#include "cli/common/car_selection.h"
#include "cli/common/output_format.h"

namespace tavo::cli {
inline namespace commands {

namespace {

Json CarJson(const OpenDatabase& database, std::size_t k, const CarLayout& layout)
{
    const CarEntry& car = database.index.cars[k];
    return Json{{"position", k + 1},
                {"name", car.systemName},
                {"type", layout.carType},
                {"entry_size", car.entrySize},
                {"body_offset", car.bodyOffset},
                {"block_sizes", layout.blockSizes},
                {"block_error", layout.blockProblem ? ErrorJson(*layout.blockProblem) : Json(nullptr)}};
}

} // namespace

// The text list needs only the index scan, which reads the type byte too, and
// cannot fail once the scan is done. The JSON list reads the block sizes as
// well; it is printed only when every car has been read, so that a failure
// leaves no unfinished document. Lines go into the one buffered stream, unflushed.
Status ListCars(FileSystem& fs, const std::string& databaseName, bool json, std::ostream& out)
{
    TAVO_TRY_ASSIGN(auto database, OpenCarDatabase(fs, databaseName));
    const auto& cars = database.index.cars;
    if (!json) {
        for (std::size_t k = 0; k < cars.size(); ++k)
            out << k + 1 << '\t' << int{cars[k].typeAtScan} << '\t' << TabField(cars[k].systemName) << '\n';
        return Ok();
    }
    std::string document = "[";
    for (std::size_t k = 0; k < cars.size(); ++k) {
        TAVO_TRY_ASSIGN(const CarLayout layout, DescribeCarLayout(*database.file, databaseName, cars[k]));
        document += (k == 0 ? "\n" : ",\n") + JsonText(CarJson(database, k, layout));
    }
    document += cars.empty() ? "]\n" : "\n]\n";
    out << document;
    return Ok();
}

} // namespace commands
} // namespace tavo::cli
