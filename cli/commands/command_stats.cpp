// SPDX-License-Identifier: GPL-3.0-or-later
// tavo-cli stats: the range of every row over every characteristic of a file,
// as the window's help on a parameter gives it.
#include "cli/commands/commands.h"
#include "cli/common/car_selection.h"
#include "cli/common/labels_option.h"
#include "cli/common/output_format.h"

#include "core/database/parameter_ranges.h"
#include "core/text/number_text.h"

#include <array>
#include <charconv>

namespace tavo::cli {
inline namespace commands {

namespace {

// The fields hold Singles, so a figure is shown to a Single's digits: the
// median of 0,1 and 0,2 is 0,15, not the 0,15000000223517418 of its double.
double AsSingle(double value)
{
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), static_cast<float>(value));
    double shortest = 0;
    std::from_chars(text.data(), written.ptr, shortest);
    return shortest;
}

Json RowJson(const ParameterInfo& p, const RowRange& row, const LabelTable& labels)
{
    Json json{{"row", p.index + 1}, {"label", labels[static_cast<std::size_t>(p.index)]}};
    if (p.isText()) {
        json["kind"] = "text";
        json["count"] = row.count;
        json["distinct"] = row.distinct;
        return json;
    }
    json["kind"] = "number";
    json["count"] = row.count;
    json["not_finite"] = row.notFinite;
    const auto figure = [&row](double Quartiles::*field) {
        return row.numbers ? Json(AsSingle((*row.numbers).*field)) : Json(nullptr);
    };
    json["min"] = figure(&Quartiles::minimum);
    json["median"] = figure(&Quartiles::median);
    json["max"] = figure(&Quartiles::maximum);
    return json;
}

// One line per row: row, label, then the count and the figures, tab-separated.
std::string RowLine(const ParameterInfo& p, const RowRange& row, const LabelTable& labels)
{
    std::string line = std::to_string(p.index + 1) + '\t' + TabField(labels[static_cast<std::size_t>(p.index)]);
    if (p.isText())
        return line + '\t' + std::to_string(row.count) + " texts\t" + std::to_string(row.distinct) + " distinct";
    line += '\t' + std::to_string(row.count) + " values";
    if (row.numbers) {
        const auto shown = [](double value) { return FormatSingle(static_cast<float>(value)); };
        line += "\tmin " + shown(row.numbers->minimum) + "\tmedian " + shown(row.numbers->median) + "\tmax " +
                shown(row.numbers->maximum);
    }
    if (row.notFinite > 0)
        line += '\t' + std::to_string(row.notFinite) + " not finite";
    return line;
}

} // namespace

Status PrintParameterRanges(FileSystem& fs, const StatsOptions& options, std::ostream& out)
{
    TAVO_TRY_ASSIGN(const LabelTable labels, LoadLabels(fs, options.labelFile));
    TAVO_TRY_ASSIGN(OpenDatabase database, OpenCarDatabase(fs, options.database));
    TAVO_TRY_ASSIGN(const ParameterRanges ranges, ReadParameterRanges(*database.file, database.name, database.index));
    database.Close();
    if (options.json) {
        Json rows = Json::array();
        for (const ParameterInfo& p : Parameters())
            rows.push_back(RowJson(p, ranges.rows[static_cast<std::size_t>(p.index)], labels));
        const Json document{{"database", database.name},
                            {"cars", ranges.cars},
                            {"characteristics", ranges.characteristics},
                            {"damaged_cars", ranges.damagedCars},
                            {"rows", rows}};
        out << JsonText(document, 2) << '\n';
        return Ok();
    }
    for (const ParameterInfo& p : Parameters())
        out << RowLine(p, ranges.rows[static_cast<std::size_t>(p.index)], labels) << '\n';
    return Ok();
}

} // namespace commands
} // namespace tavo::cli
