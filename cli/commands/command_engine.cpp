// SPDX-License-Identifier: GPL-3.0-or-later
// tavo-cli engine: the power curve, figures and warnings of a characteristic,
// computed by the same core as the window's engine and gearbox panel.
#include "cli/commands/commands.h"
#include "cli/common/car_selection.h"
#include "cli/common/output_format.h"

#include "core/engine/engine_report.h"

#include <optional>
#include <string>

namespace tavo::cli {
inline namespace commands {

namespace {

Json NumberOrNull(const std::optional<double>& value)
{
    return value ? Json(*value) : Json(nullptr);
}

Json PowerJson(const PowerCurve& curve)
{
    Json points = Json::array();
    for (const PowerPoint& point : curve.points)
        points.push_back(Json{{"rpm", point.rpm}, {"kw", point.kw}});
    return points;
}

Json GearsJson(const GearboxChart& gearbox)
{
    Json gears = Json::array();
    for (const GearLine& gear : gearbox.gears)
        gears.push_back(Json{{"gear", gear.gear},
                             {"ratio", NumberOrNull(gear.ratio)},
                             {"relative_speed", NumberOrNull(gear.relativeSpeed.value)},
                             {"next_gear_rpm", NumberOrNull(gear.nextGearRpm.value)}});
    return gears;
}

Json WarningsJson(const std::vector<EngineWarning>& warnings)
{
    Json list = Json::array();
    for (const EngineWarning& warning : warnings) {
        Json rows = Json::array();
        for (const int index : warning.rows)
            rows.push_back(index + 1);
        list.push_back(Json{{"kind", EngineWarningName(warning.kind)}, {"rows", rows}, {"message", warning.message}});
    }
    return list;
}

Json ReportJson(const Selection& selection, const EngineReport& report)
{
    const EngineFigures& figures = report.figures;
    return Json{{"position", selection.car().position + 1},
                {"name", selection.car().systemName},
                {"characteristic", CharacteristicNumber(selection.shown.choice)},
                {"power", PowerJson(report.power)},
                {"max_power", {{"kw", NumberOrNull(figures.maxPowerKw.value)},
                               {"rpm", NumberOrNull(figures.maxPowerRpm.value)}}},
                {"max_torque", {{"nm", NumberOrNull(figures.maxTorqueNm.value)},
                                {"rpm", NumberOrNull(figures.maxTorqueRpm.value)}}},
                {"kw_per_tonne", NumberOrNull(figures.kwPerTonne.value)},
                {"gears", GearsJson(report.gearbox)},
                {"warnings", WarningsJson(report.warnings)}};
}

// The text lines: a figure with its decimals, "—" where it cannot be computed.
constexpr const char* None = "—";

std::string Shown(const std::optional<double>& value, int decimals, const std::string& unit = {})
{
    return value ? FormatFigure(*value, decimals) + unit : None;
}

std::string Percent(const std::optional<double>& share)
{
    return share ? FormatFigure(*share * 100, 1) + " %" : None;
}

void PrintPower(const PowerCurve& curve, std::ostream& out)
{
    out << "power curve (estimate):\n";
    if (curve.points.empty()) {
        out << "  " << None << '\n';
        return;
    }
    out << "  rpm\tkW\tN·m\n";
    for (const PowerPoint& point : curve.points)
        out << "  " << FormatFigure(point.rpm, 0) << '\t' << FormatFigure(point.kw, 1) << '\t'
            << Shown(TorqueNm(point.kw, point.rpm), 1) << '\n';
}

void PrintFigures(const EngineFigures& figures, std::ostream& out)
{
    out << "max power: " << Shown(figures.maxPowerKw.value, 1, " kW") << " at "
        << Shown(figures.maxPowerRpm.value, 0, " rpm") << '\n';
    out << "max torque: " << Shown(figures.maxTorqueNm.value, 1, " N·m") << " at "
        << Shown(figures.maxTorqueRpm.value, 0, " rpm") << '\n';
    out << "kW per tonne: " << Shown(figures.kwPerTonne.value, 1) << '\n';
}

void PrintGears(const GearboxChart& gearbox, std::ostream& out)
{
    out << "gears: " << gearbox.gearCount << " (relative speed: 100 % = the top gear at max rpm)\n";
    if (gearbox.gears.empty())
        return;
    out << "  gear\tratio\trelative speed\tnext gear rpm\n";
    for (const GearLine& gear : gearbox.gears)
        out << "  " << gear.gear << '\t' << Shown(gear.ratio, 6) << '\t' << Percent(gear.relativeSpeed.value) << '\t'
            << Shown(gear.nextGearRpm.value, 0) << '\n';
}

void PrintWarnings(const std::vector<EngineWarning>& warnings, std::ostream& out)
{
    if (warnings.empty()) {
        out << "no warnings\n";
        return;
    }
    out << "warnings:\n";
    for (const EngineWarning& warning : warnings) {
        out << "  " << EngineWarningName(warning.kind) << " (row";
        if (warning.rows.size() > 1)
            out << 's';
        for (std::size_t i = 0; i < warning.rows.size(); ++i)
            out << (i == 0 ? " " : ", ") << warning.rows[i] + 1;
        out << "): " << warning.message << '\n';
    }
}

} // namespace

Status PrintEngineReport(FileSystem& fs, const EngineOptions& options, std::ostream& out)
{
    const CarChoice& target = options.target;
    TAVO_TRY_ASSIGN(const Selection selection, SelectCharacteristic(fs, target.database, target.car, target.second));
    const EngineReport report = ComputeEngineReport(DecodeRecord(*selection.shown.record));
    if (options.json) {
        out << JsonText(ReportJson(selection, report), 2) << '\n';
        return Ok();
    }
    out << CarTitle(selection.database, selection.car().position) << ", characteristic "
        << CharacteristicNumber(selection.shown.choice) << '\n';
    PrintPower(report.power, out);
    PrintFigures(report.figures, out);
    PrintGears(report.gearbox, out);
    PrintWarnings(report.warnings, out);
    return Ok();
}

} // namespace commands
} // namespace tavo::cli
