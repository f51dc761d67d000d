// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands/commands.h"
#include "cli/common/car_selection.h"
#include "cli/common/labels_option.h"
#include "cli/reports/diff_report.h"
#include "cli/tables/patch_json.h"

#include "core/mods/patch.h"
#include "core/names/car_matching.h"

namespace tavo::cli {
inline namespace commands {

namespace {

Result<CarDifferences> CompareCars(const OpenDatabase& a, const OpenDatabase& b, CarPair pair)
{
    TAVO_TRY_ASSIGN(const std::vector<Characteristic> first, LoadAllCharacteristics(a, a.index.cars[pair.first]));
    TAVO_TRY_ASSIGN(const std::vector<Characteristic> second, LoadAllCharacteristics(b, b.index.cars[pair.second]));
    CarDifferences result;
    result.pair = pair;
    result.moved = pair.first != pair.second;
    result.renamed = a.index.cars[pair.first].systemName != b.index.cars[pair.second].systemName;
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
    const CarMatching matching = MatchCars(a.index, b.index);
    bool anyDifference = !matching.onlyInFirst.empty() || !matching.onlyInSecond.empty();
    for (std::size_t k = 0; k < matching.partner.size(); ++k) {
        if (!matching.partner[k])
            continue;
        TAVO_TRY_ASSIGN(auto car, CompareCars(a, b, CarPair{k, *matching.partner[k]}));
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
    if (options.patch) {
        TAVO_TRY_ASSIGN(const Patch patch, MakePatch(fs, PathFromUtf8(options.first), PathFromUtf8(options.second)));
        out << JsonText(PatchJson(patch, labels), 2) << '\n';
        return Ok();
    }
    TAVO_TRY_ASSIGN(auto first, OpenCarDatabase(fs, options.first));
    TAVO_TRY_ASSIGN(auto second, OpenCarDatabase(fs, options.second));
    if (options.json) {
        JsonReport report(first, second, labels, out);
        return Compare(first, second, report);
    }
    TextReport report(DiffSides::TwoFiles, first, second, labels, out);
    return Compare(first, second, report);
}

} // namespace commands
} // namespace tavo::cli
