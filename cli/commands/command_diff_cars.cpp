// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands/commands.h"
#include "cli/common/car_selection.h"
#include "cli/common/labels_option.h"
#include "cli/reports/diff_report.h"

namespace tavo::cli {
inline namespace commands {

namespace {

struct ChosenCar {
    std::size_t k = 0;
    Characteristic shown;
};

// The car and the characteristic chosen for one side; `flag` names the option
// that chose the second characteristic, for the refusal of a car without one.
Result<ChosenCar> LoadChosen(const OpenDatabase& database, const CarChoice& choice, const char* flag)
{
    TAVO_TRY_ASSIGN(auto k, FindCar(database, choice.car));
    const CarEntry& car = database.index.cars[k];
    TAVO_TRY_ASSIGN(const std::vector<Characteristic> all, LoadAllCharacteristics(database, car));
    const auto refused = [&](Problem problem) { return Error(problem).InFile(database.name).OfCar(car.ref()); };
    if (all.empty())
        return refused(Problem::UnsupportedCarType).WithValue(std::to_string(car.typeAtScan));
    if (choice.second && all.size() < 2) {
        Error error = refused(Problem::NoSecondCharacteristic);
        error.value = flag;  // the option that asked for it
        return error;
    }
    return ChosenCar{k, all[choice.second ? 1 : 0]};
}

// The one pair of cars is always reported in JSON, so that its positions and
// names are there even when its values are the same.
template <class Report>
void Compare(const ChosenCar& first, const ChosenCar& second, Report& report)
{
    CarDifferences car;
    car.pair = {first.k, second.k};
    CompareCharacteristics(first.shown, second.shown, car.differences);
    report.Car(car);
    report.End(!car.differences.empty());
}

} // namespace

Status DiffCars(FileSystem& fs, const DiffCarsOptions& options, std::ostream& out)
{
    TAVO_TRY_ASSIGN(auto labels, LoadLabels(fs, options.labelFile));
    TAVO_TRY_ASSIGN(auto database, OpenCarDatabase(fs, options.database));
    TAVO_TRY_ASSIGN(auto first, LoadChosen(database, options.first, "--second1"));
    TAVO_TRY_ASSIGN(auto second, LoadChosen(database, options.second, "--second2"));
    if (options.json) {
        JsonReport report(database, database, labels, out);
        Compare(first, second, report);
    } else {
        TextReport report(DiffSides::TwoCars, database, database, labels, out);
        Compare(first, second, report);
    }
    return Ok();
}

} // namespace commands
} // namespace tavo::cli
