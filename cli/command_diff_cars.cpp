#include "car_selection.h"
#include "commands.h"
#include "diff_report.h"
#include "labels_option.h"

namespace tavo::cli {

namespace {

struct ChosenCar {
    std::size_t k = 0;
    ShownCharacteristic shown;
};

// The car and the characteristic chosen for one side; `flag` names the option
// that chose the second characteristic, for the refusal of a car without one.
Result<ChosenCar> LoadChosen(const OpenDatabase& database, const CarChoice& choice, const char* flag)
{
    auto k = FindCar(database, choice.car);
    if (!k)
        return k.error();
    const std::string where = database.name + ": " + CarTitle(database, *k);
    auto all = LoadAllCharacteristics(database, database.index.cars[*k]);
    if (!all)
        return Located(where, all.error());
    if (all->empty())
        return Refused(where, "its type byte is " + std::to_string(database.index.cars[*k].typeAtScan) +
                                  ", neither 1 (one characteristic) nor 2 (two), so it has no characteristic to compare");
    if (choice.second && all->size() < 2)
        return Refused(where + ", characteristic 2", std::string("it has one characteristic; ") + flag +
                                                         " needs a car with two");
    return ChosenCar{*k, (*all)[choice.second ? 1 : 0]};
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
    auto labels = LoadLabels(fs, options.labelFile);
    if (!labels)
        return labels.error();
    auto database = OpenCarDatabase(fs, options.database);
    if (!database)
        return database.error();
    auto first = LoadChosen(*database, options.first, "--second1");
    if (!first)
        return first.error();
    auto second = LoadChosen(*database, options.second, "--second2");
    if (!second)
        return second.error();
    if (options.json) {
        JsonReport report(*database, *database, *labels, out);
        Compare(*first, *second, report);
    } else {
        TextReport report(DiffSides::TwoCars, *database, *database, *labels, out);
        Compare(*first, *second, report);
    }
    return Ok();
}

} // namespace tavo::cli
