// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/reports/apply_report.h"

#include "core/base/translation.h"
#include "core/messages/error_message.h"

namespace tavo::cli {
inline namespace reports {

namespace {

// "car 2 CAR_B [1]", and the row with its label when there is one.
std::string ParameterTitle(const ApplyReport& report, std::size_t car, int characteristic, int row)
{
    std::string title = CarTitle(report.index, car);
    // Appended piece by piece: GCC 12 warns (falsely) of overlapping copies in " " + std::to_string(…).
    if (characteristic != 0)
        title.append(" [").append(std::to_string(characteristic)).append("]");
    if (row != 0)
        title.append(" ").append(std::to_string(row)).append(" ").append(report.labels[static_cast<std::size_t>(row - 1)]);
    return title;
}

// Where in the table a refusal stands: "cars.csv, line 5, column 7 (G)", "cars.xlsx, sheet «vehicles», cell G5".
// The frame's words are marked as whole texts but stay as they are in Russian too: scripts read these lines.
std::string RefusalPlace(const ApplyReport& report, const TableRefusal& refusal)
{
    const std::string line = std::to_string(refusal.line);
    const std::string letters = refusal.column != 0 ? ColumnLetters(refusal.column) : std::string();
    if (!report.sheet.empty()) {
        if (refusal.line != 0 && refusal.column != 0)
            return Filled(TAVO_TR("ApplyReport", "%1, sheet «%2», cell %3%4"),
                          {report.table, report.sheet, letters, line});
        if (refusal.line != 0)
            return Filled(TAVO_TR("ApplyReport", "%1, sheet «%2», row %3"), {report.table, report.sheet, line});
        return Filled(TAVO_TR("ApplyReport", "%1, sheet «%2»"), {report.table, report.sheet});
    }
    const std::string column = std::to_string(refusal.column);
    if (refusal.line != 0 && refusal.column != 0)
        return Filled(TAVO_TR("ApplyReport", "%1, line %2, column %3 (%4)"), {report.table, line, column, letters});
    if (refusal.line != 0)
        return Filled(TAVO_TR("ApplyReport", "%1, line %2"), {report.table, line});
    if (refusal.column != 0)
        return Filled(TAVO_TR("ApplyReport", "%1, column %2 (%3)"), {report.table, column, letters});
    return report.table;
}

std::string RefusalLine(const ApplyReport& report, const TableRefusal& refusal)
{
    const std::string place = RefusalPlace(report, refusal);
    const std::string value = refusal.value ? TabField(ShownText(*refusal.value)) : std::string();
    if (!refusal.car)
        return refusal.value ? Filled(TAVO_TR("ApplyReport", "%1: «%2»: %3"), {place, value, refusal.reason})
                             : Filled(TAVO_TR("ApplyReport", "%1: %2"), {place, refusal.reason});
    const std::string title = ParameterTitle(report, *refusal.car, refusal.characteristic, refusal.row);
    return refusal.value ? Filled(TAVO_TR("ApplyReport", "%1: %2: «%3»: %4"), {place, title, value, refusal.reason})
                         : Filled(TAVO_TR("ApplyReport", "%1: %2: %3"), {place, title, refusal.reason});
}

Json OrNull(bool known, Json value)
{
    return known ? std::move(value) : Json(nullptr);
}

Json ChangeJson(const ApplyReport& report, const ValueChange& change)
{
    const FieldKey& key = change.key;
    return Json{{"position", key.car + 1},
                {"name", report.index.cars[key.car].systemName},
                {"characteristic", CharacteristicNumber(key.choice)},
                {"row", key.index + 1},
                {"label", report.labels[static_cast<std::size_t>(key.index)]},
                {"old", change.before},
                {"new", change.after}};
}

Json RefusalJson(const ApplyReport& report, const TableRefusal& refusal)
{
    const bool car = refusal.car.has_value();
    const bool row = refusal.row != 0;
    return Json{{"line", OrNull(refusal.line != 0, refusal.line)},
                {"column", OrNull(refusal.column != 0, refusal.column)},
                {"position", OrNull(car, car ? *refusal.car + 1 : 0)},
                {"name", OrNull(car, car ? report.index.cars[*refusal.car].systemName : "")},
                {"characteristic", OrNull(refusal.characteristic != 0, refusal.characteristic)},
                {"row", OrNull(row, refusal.row)},
                {"label", OrNull(row, row ? report.labels[static_cast<std::size_t>(refusal.row - 1)] : "")},
                {"value", OrNull(refusal.value.has_value(), refusal.value.value_or(""))},
                {"reason", refusal.reason}};
}

} // namespace

void PrintChanges(const ApplyReport& report, std::ostream& out)
{
    if (report.changes.empty())
        out << TAVO_TR("ApplyReport", "no changes") << '\n';
    for (const ValueChange& change : report.changes)
        out << ParameterTitle(report, change.key.car, CharacteristicNumber(change.key.choice), change.key.index + 1)
            << ": " << change.before << " → " << change.after << '\n';
}

void PrintRefusals(const ApplyReport& report, std::ostream& err)
{
    for (const TableRefusal& refusal : report.refusals)
        err << RefusalLine(report, refusal) << '\n';
}

Json ApplyJson(const ApplyReport& report, bool dryRun, bool written)
{
    Json changes = Json::array();
    for (const ValueChange& change : report.changes)
        changes.push_back(ChangeJson(report, change));
    Json refusals = Json::array();
    for (const TableRefusal& refusal : report.refusals)
        refusals.push_back(RefusalJson(report, refusal));
    return Json{{"database", report.database},
                {"table", report.table},
                {"dry_run", dryRun},
                {"written", written},
                {"changes", std::move(changes)},
                {"refusals", std::move(refusals)}};
}

} // namespace reports
} // namespace tavo::cli
