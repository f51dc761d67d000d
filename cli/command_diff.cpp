#include "car_selection.h"
#include "commands.h"
#include "diff_report.h"
#include "labels_option.h"

#include "core/cp1251.h"

#include <optional>
#include <unordered_map>

namespace tavo::cli {

namespace {

struct Matching {
    std::vector<CarPair> pairs;  // in the order of the first file
    std::vector<std::size_t> onlyInFirst;
    std::vector<std::size_t> onlyInSecond;
};

// Cars are matched by position; where the names at a position differ, by name
// (the first unmatched car of that name in the second file).
Matching MatchCars(const CarIndex& a, const CarIndex& b)
{
    Matching matching;
    std::vector<bool> secondMatched(b.cars.size(), false);
    std::vector<std::optional<std::size_t>> partner(a.cars.size());
    for (std::size_t k = 0; k < std::min(a.cars.size(), b.cars.size()); ++k)
        if (EqualsIgnoringCase(a.cars[k].systemName, b.cars[k].systemName)) {
            partner[k] = k;
            secondMatched[k] = true;
        }
    // Names equal ignoring case have equal keys, so each bucket holds exactly
    // the unmatched cars of one name, in file order.
    std::unordered_map<std::u32string, std::vector<std::size_t>> unmatchedByKey;
    for (std::size_t j = b.cars.size(); j-- > 0;)
        if (!secondMatched[j])
            unmatchedByKey[LowerCaseKey(b.cars[j].systemName)].push_back(j);
    for (std::size_t k = 0; k < a.cars.size(); ++k) {
        if (partner[k])
            continue;
        const auto bucket = unmatchedByKey.find(LowerCaseKey(a.cars[k].systemName));
        if (bucket == unmatchedByKey.end() || bucket->second.empty())
            continue;
        partner[k] = bucket->second.back();
        secondMatched[bucket->second.back()] = true;
        bucket->second.pop_back();
    }
    for (std::size_t k = 0; k < a.cars.size(); ++k) {
        if (partner[k])
            matching.pairs.push_back({k, *partner[k]});
        else
            matching.onlyInFirst.push_back(k);
    }
    for (std::size_t j = 0; j < b.cars.size(); ++j)
        if (!secondMatched[j])
            matching.onlyInSecond.push_back(j);
    return matching;
}

// Compares two car databases and feeds the differences to a report, or prints a patch between
// them. DiffDatabases opens the files and chooses the report; Compare pairs the cars with
// MatchCars and has CompareCars examine each pair. A report receives its calls in a fixed order:
// Car for each pair that differs, OnlyIn for the unpaired cars of the first and then the second
// database, and End once.
Result<CarDifferences> CompareCars(const OpenDatabase& a, const OpenDatabase& b, CarPair pair)
{
    TAVO_TRY_ASSIGN(const std::vector<Characteristic> first, LoadAllCharacteristics(a, a.index.cars[pair.first]));
    TAVO_TRY_ASSIGN(const std::vector<Characteristic> second, LoadAllCharacteristics(b, b.index.cars[pair.second]));
    CarDifferences result;
    result.pair = pair;
    result.moved = pair.first != pair.second;
    result.renamed = a.index.cars[pair.first].systemName != b.index.cars[pair.second].systemName;
    // Characteristics are compared by position as far as both cars have them. With two in the
    // first car and one in the second, `common` is 1, and number 2, counted from 1, goes to
    // `onlyInFirst`.
    const std::size_t common = std::min(first.size(), second.size());
    for (std::size_t c = 0; c < common; ++c)
        CompareCharacteristics(first[c], second[c], result.differences);
    for (std::size_t c = common; c < first.size(); ++c)
        result.onlyInFirst.push_back(static_cast<int>(c + 1));
    for (std::size_t c = common; c < second.size(); ++c)
        result.onlyInSecond.push_back(static_cast<int>(c + 1));
    return result;
}

template <class Report>
Status Compare(const OpenDatabase& a, const OpenDatabase& b, Report& report)
{
    const Matching matching = MatchCars(a.index, b.index);
    bool anyDifference = !matching.onlyInFirst.empty() || !matching.onlyInSecond.empty();
    for (const CarPair& pair : matching.pairs) {
        TAVO_TRY_ASSIGN(auto car, CompareCars(a, b, pair));
        if (!car.empty()) {
            report.Car(car);
            anyDifference = true;
        }
    }
    for (const std::size_t k : matching.onlyInFirst)
        report.OnlyIn(a, k);
    for (const std::size_t j : matching.onlyInSecond)
        report.OnlyIn(b, j);
    report.End(anyDifference);
    return Ok();
}

} // namespace

Status DiffDatabases(FileSystem& fs, const DiffOptions& options, std::ostream& out)
{
    TAVO_TRY_ASSIGN(auto labels, LoadLabels(fs, options.labelFile));
    TAVO_TRY_ASSIGN(auto first, OpenCarDatabase(fs, options.first));
    TAVO_TRY_ASSIGN(auto second, OpenCarDatabase(fs, options.second));
    if (options.json) {
        JsonReport report(first, second, labels, out);
        return Compare(first, second, report);
    }
    TextReport report(DiffSides::TwoFiles, first, second, labels, out);
    return Compare(first, second, report);
}

} // namespace tavo::cli
