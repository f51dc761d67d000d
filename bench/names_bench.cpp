// SPDX-License-Identifier: GPL-3.0-or-later
// The label file scan and the make names of the car list.
#include "bench/bench_database.h"
#include "bench/bench_files.h"

#include "core/io/byte_source.h"
#include "core/io/file_system.h"
#include "core/names/display_names.h"
#include "core/names/label_table.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace tavo::bench {

namespace {

// A label file of 100 entries is the usual one; the larger ones show how the
// byte-by-byte scan grows with the file.
void BM_ScanLabelFile(benchmark::State& state)
{
    const std::string text = GeneratedLabelFile(static_cast<int>(state.range(0)));
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    for (auto _ : state) {
        LabelFile file = ScanLabelFile(bytes);
        benchmark::DoNotOptimize(file);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.SetComplexityN(static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ScanLabelFile)->Arg(100)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMicrosecond);

std::vector<std::string> SystemNames(int cars)
{
    std::vector<std::string> names;
    for (const CarEntry& car : PristineIndex(cars).cars)
        names.push_back(car.systemName);
    return names;
}

const std::filesystem::path& CarIndexDef(int cars)
{
    return GeneratedFile("carindex", ".def", cars, WriteGeneratedCarIndexDef);
}

// Reading CARINDEX.DEF: one record per car of the database.
void BM_ReadCarIndexDef(benchmark::State& state)
{
    const int cars = static_cast<int>(state.range(0));
    const auto& path = CarIndexDef(cars);
    for (auto _ : state) {
        auto records = ReadCarIndexDef(DefaultFileSystem(), path);
        if (!Check(state, records))
            return;
        benchmark::DoNotOptimize(records);
    }
    state.SetComplexityN(cars);
}
BENCHMARK(BM_ReadCarIndexDef)->Apply(DatabaseSizes)->Complexity()->Unit(benchmark::kMicrosecond);

// The matching of the list's names against a CARINDEX.DEF that names every car.
void BM_MatchDisplayNames(benchmark::State& state)
{
    const int cars = static_cast<int>(state.range(0));
    const std::vector<std::string> items = SystemNames(cars);
    auto records = ReadCarIndexDef(DefaultFileSystem(), CarIndexDef(cars));
    if (!Check(state, records))
        return;
    if (MatchDisplayNames(items, *records).back() != records->front().makeName) {
        state.SkipWithError("the generated CARINDEX.DEF does not name the generated cars");
        return;
    }
    for (auto _ : state) {
        std::vector<std::string> shown = MatchDisplayNames(items, *records);
        benchmark::DoNotOptimize(shown);
    }
    state.SetComplexityN(cars);
}
BENCHMARK(BM_MatchDisplayNames)->Apply(DatabaseSizes)->Complexity()->Unit(benchmark::kMillisecond);

} // namespace

} // namespace tavo::bench
