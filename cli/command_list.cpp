#include "car_selection.h"
#include "commands.h"
#include "output_format.h"

namespace tavo::cli {

static Json CarJson(const OpenDatabase& database, std::size_t k, const CarLayout& layout)
{
    const CarEntry& car = database.index.cars[k];
    return Json{{"position", k + 1},
                {"name", car.systemName},
                {"type", layout.carType},
                {"entry_size", car.entrySize},
                {"body_offset", car.bodyOffset},
                {"block_sizes", layout.blockSizes}};
}

// Only the index scan and one or two size reads per car: fast on any size of
// file. Lines go into the one buffered stream, unflushed.
Status ListCars(FileSystem& fs, const std::string& databaseName, bool json, std::ostream& out)
{
    auto database = OpenCarDatabase(fs, databaseName);
    if (!database)
        return database.error();
    const auto& cars = database->index.cars;
    if (json)
        out << '[';
    for (std::size_t k = 0; k < cars.size(); ++k) {
        auto layout = ReadCarLayout(*database->file, cars[k], json);
        if (!layout)
            return Located(databaseName + ": " + CarTitle(*database, k), layout.error());
        if (json)
            out << (k == 0 ? "\n" : ",\n") << JsonText(CarJson(*database, k, *layout));
        else
            out << k + 1 << '\t' << int{layout->carType} << '\t' << cars[k].systemName << '\n';
    }
    if (json)
        out << (cars.empty() ? "]\n" : "\n]\n");
    return Ok();
}

} // namespace tavo::cli
