#include "car_selection.h"
#include "commands.h"

#include "core/characteristic_file.h"
#include "core/second_characteristic.h"

#include <filesystem>
#include <system_error>

namespace tavo::cli {

static Result<Selection> Select(FileSystem& fs, const CarChoice& target)
{
    return SelectCharacteristic(fs, target.database, target.car, target.second);
}

Status ExportToFile(FileSystem& fs, const CarChoice& target, const std::string& out)
{
    auto selection = Select(fs, target);
    if (!selection)
        return selection.error();
    // The export replaces its target; it must never be the database itself.
    std::error_code ignored;
    if (std::filesystem::equivalent(selection->database.path, PathFromUtf8(out), ignored))
        return Refused(selection->where, "the export would overwrite the database itself");
    const Status exported = ExportCharacteristic(fs, selection->database.path, selection->car(),
                                                 selection->shown.carType, selection->shown.choice,
                                                 PathFromUtf8(out));
    if (!exported)
        return Located(selection->where + ": export to " + out, exported.error());
    return Ok();
}

Status ImportFromFile(FileSystem& fs, const CarChoice& target, const std::string& in)
{
    auto selection = Select(fs, target);
    if (!selection)
        return selection.error();
    const Status imported = ImportCharacteristic(fs, selection->database.path, selection->car(),
                                                 selection->shown.carType, selection->shown.choice,
                                                 PathFromUtf8(in));
    if (!imported)
        return Located(selection->where + ": import of " + in, imported.error());
    return Ok();
}

// The editor offers its "2" button only for a car with one characteristic.
Status AddSecond(FileSystem& fs, const std::string& database, const std::string& car)
{
    auto selection = Select(fs, CarChoice{database, car, false});
    if (!selection)
        return selection.error();
    if (selection->shown.carType != OneCharacteristic)
        return Refused(selection->where, "it has two characteristics already");
    const Status added = AddSecondCharacteristic(fs, selection->database.path, selection->car());
    if (!added)
        return Located(selection->where, added.error());
    return Ok();
}

} // namespace tavo::cli
