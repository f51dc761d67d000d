#include "car_selection.h"
#include "commands.h"

#include "core/characteristic_file.h"
#include "core/second_characteristic.h"

#include <filesystem>
#include <system_error>

namespace tavo::cli {

namespace {

// The one lookup behind all three commands here, so that export, import and adding a second
// characteristic find a car in the same way.
Result<Selection> Select(FileSystem& fs, const CarChoice& target)
{
    return SelectCharacteristic(fs, target.database, target.car, target.second);
}

// ExportCharacteristic or ImportCharacteristic: the same arguments, the other file last.
using ExchangeCommand = Status (*)(FileSystem&, const std::filesystem::path&, const CarEntry&, std::uint8_t,
                                   CharacteristicChoice, const std::filesystem::path&);

// Runs the export or import on the selected characteristic; a failure names the car and `what` was done.
Status Exchange(FileSystem& fs, const Selection& selection, ExchangeCommand command, const std::string& file,
                const std::string& what)
{
    const Status done = command(fs, selection.database.path, selection.car(), selection.shown.carType,
                                selection.shown.choice, PathFromUtf8(file));
    if (!done)
        return Located(selection.where + what, done.error());
    return Ok();
}

} // namespace

Status ExportToFile(FileSystem& fs, const CarChoice& target, const std::string& out)
{
    auto selection = Select(fs, target);
    if (!selection)
        return selection.error();
    // The export replaces its target; it must never be the database itself.
    std::error_code ignored;
    if (std::filesystem::equivalent(selection->database.path, PathFromUtf8(out), ignored))
        return Refused(selection->where, "the export would overwrite the database itself");
    return Exchange(fs, *selection, ExportCharacteristic, out, ": export to " + out);
}

Status ImportFromFile(FileSystem& fs, const CarChoice& target, const std::string& in)
{
    auto selection = Select(fs, target);
    if (!selection)
        return selection.error();
    return Exchange(fs, *selection, ImportCharacteristic, in, ": import of " + in);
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
