// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/common/car_selection.h"

namespace tavo::cli {
inline namespace common {

Result<OpenDatabase> OpenCarDatabase(FileSystem& fs, const std::string& pathUtf8)
{
    OpenDatabase database;
    database.name = pathUtf8;
    database.path = PathFromUtf8(pathUtf8);
    TAVO_TRY_ASSIGN(database.file, fs.OpenForReading(database.path));
    TAVO_TRY_ASSIGN(database.index, BuildCarIndex(*database.file, pathUtf8));
    return database;
}

Result<std::size_t> FindCar(const OpenDatabase& database, std::string_view car)
{
    return tavo::FindCar(database.index, car, database.name);
}

std::string CarTitle(const CarIndex& index, std::size_t k)
{
    const std::string& name = index.cars.at(k).systemName;
    return "car " + std::to_string(k + 1) + (name.empty() ? "" : " " + name);
}

std::string CarTitle(const OpenDatabase& database, std::size_t k)
{
    return CarTitle(database.index, k);
}

Result<std::vector<Characteristic>> LoadAllCharacteristics(const OpenDatabase& database, const CarEntry& car)
{
    return tavo::LoadAllCharacteristics(*database.file, database.name, car);
}

Result<Selection> SelectCharacteristic(FileSystem& fs, const std::string& database, std::string_view car,
                                       bool second)
{
    Selection selection;
    TAVO_TRY_ASSIGN(selection.database, OpenCarDatabase(fs, database));
    TAVO_TRY_ASSIGN(const std::size_t k, FindCar(selection.database, car));
    const CarEntry& entry = selection.database.index.cars[k];
    const auto choice = second ? CharacteristicChoice::Second : CharacteristicChoice::First;
    TAVO_TRY_ASSIGN(selection.shown, LoadCharacteristic(*selection.database.file, database, entry, choice));
    const auto refused = [&](Problem problem) { return Error(problem).InFile(database).OfCar(entry.ref()); };
    if (!selection.shown.knownType())
        return refused(Problem::UnsupportedCarType).WithValue(std::to_string(selection.shown.carType));
    if (second && selection.shown.carType != TwoCharacteristics)
        return refused(Problem::NoSecondCharacteristic);
    selection.database.Close();
    return selection;
}

} // namespace common
} // namespace tavo::cli
