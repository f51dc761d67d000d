// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/reports/apply_report.h"
#include "core/messages/error_message.h"

namespace tavo::cli {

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

std::string RefusalLine(const ApplyReport& report, const TableRefusal& refusal)
{
    std::string line = report.table;
    if (!report.sheet.empty()) {
        line += ", sheet «" + report.sheet + "»";
        if (refusal.line != 0 && refusal.column != 0)
            line += ", cell " + ColumnLetters(refusal.column) + std::to_string(refusal.line);
        else if (refusal.line != 0)
            line += ", row " + std::to_string(refusal.line);
    } else if (refusal.line != 0)
        line += ", line " + std::to_string(refusal.line);
    if (report.sheet.empty() && refusal.column != 0)
        line += ", column " + std::to_string(refusal.column) + " (" + ColumnLetters(refusal.column) + ")";
    line += ": ";
    if (refusal.car)
        line += ParameterTitle(report, *refusal.car, refusal.characteristic, refusal.row) + ": ";
    if (refusal.value)
        line += "«" + TabField(ShownText(*refusal.value)) + "»: ";
    return line + refusal.reason;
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
        out << "no changes\n";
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

} // namespace tavo::cli
