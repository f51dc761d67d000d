// SPDX-License-Identifier: GPL-3.0-or-later
// What the window computes as the user types into a characteristic, and what it
// reads once when a file is opened: the engine and gearbox report of a 10-gear
// characteristic, and the range of every row over a whole file.
#include "bench/bench_database.h"
#include "bench/bench_files.h"

#include "core/database/parameter_ranges.h"
#include "core/engine/engine_report.h"
#include "core/io/file_system.h"
#include "core/record/parameter_table.h"

#include <benchmark/benchmark.h>

#include <string>

namespace tavo::bench {

namespace {

// A characteristic with every forward gear in use.
ValueTable TenGearCharacteristic()
{
    ValueTable values;
    for (const ParameterInfo& p : Parameters())
        values[static_cast<std::size_t>(p.index)] = p.isNumber() ? "1" : "file.wav";
    values[parameter::Weight] = "1450";
    values[parameter::Redline] = "5800";
    values[parameter::MaxRpm] = "6400";
    values[parameter::IdleRpm] = "800";
    values[parameter::PowerAtIdle] = "22,5";
    values[parameter::PowerAtRedline] = "96";
    values[parameter::PowerBandKw] = "118";
    values[parameter::PowerBandRpmLow] = "3200";
    values[parameter::PowerBandRpmHigh] = "5200";
    values[parameter::GearCount] = "10";
    for (int gear = 1; gear <= ForwardGearCount; ++gear) {
        values[static_cast<std::size_t>(*GearParameter(gear, GearRole::Ratio))] =
            std::to_string(4.2 - 0.33 * gear).replace(1, 1, ",");
        values[static_cast<std::size_t>(*GearParameter(gear, GearRole::ShiftUp))] = "0,92";
        values[static_cast<std::size_t>(*GearParameter(gear, GearRole::ShiftDown))] = "0,4";
    }
    return values;
}

// One keystroke: PowerBandKwMax changes, the report and the torque the chart
// draws are computed anew from the page's texts.
void BM_EngineReportOfATenGearRecord(benchmark::State& state)
{
    ValueTable values = TenGearCharacteristic();
    int typed = 0;
    for (auto _ : state) {
        values[parameter::PowerBandKw] = std::to_string(100 + typed++ % 50);
        const EngineReport report = ComputeEngineReport(values);
        benchmark::DoNotOptimize(report);
        benchmark::DoNotOptimize(SampleTorque(report.power));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EngineReportOfATenGearRecord)->Unit(benchmark::kMicrosecond);

// Opening a file for the rows' help: its index scan and the fields of every
// characteristic, by positioned reads.
void BM_ParameterRanges(benchmark::State& state)
{
    const auto cars = static_cast<int>(state.range(0));
    const auto& database = PristineDatabase(cars);
    for (auto _ : state) {
        auto ranges = ReadParameterRanges(DefaultFileSystem(), database);
        if (!Check(state, ranges))
            return;
        benchmark::DoNotOptimize(ranges);
    }
    state.SetItemsProcessed(state.iterations() * cars);
    state.SetComplexityN(cars);
}
BENCHMARK(BM_ParameterRanges)->Apply(DatabaseSizes)->Complexity()->Unit(benchmark::kMillisecond);

} // namespace

} // namespace tavo::bench
