// SPDX-License-Identifier: GPL-3.0-or-later
// dump and apply of the whole database as a workbook against the same as CSV,
// on generated databases of 100, 10 000 and 32 767 cars. The tables applied
// are unchanged dumps: every cell is read and checked, nothing is written.
#include "bench/bench_database.h"
#include "bench/bench_files.h"

#include "cli/commands/commands.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

namespace tavo::bench {

namespace {

int Cars(const benchmark::State& state)
{
    return static_cast<int>(state.range(0));
}

Status Dump(int cars, cli::DumpFormat format, const std::filesystem::path& out)
{
    cli::DumpOptions options;
    options.database = PathToUtf8(PristineDatabase(cars));
    options.format = format;
    options.out = PathToUtf8(out);
    std::ostringstream notes;
    if (format == cli::DumpFormat::Workbook)
        return cli::DumpDatabase(DefaultFileSystem(), options, notes, notes);
    std::ofstream file(out, std::ios::binary);
    return cli::DumpDatabase(DefaultFileSystem(), options, file, notes);
}

bool WriteCsvDump(const std::filesystem::path& path, int cars)
{
    return Dump(cars, cli::DumpFormat::Csv, path).ok();
}

bool WriteWorkbookDump(const std::filesystem::path& path, int cars)
{
    return Dump(cars, cli::DumpFormat::Workbook, path).ok();
}

const std::filesystem::path& DumpFile(int cars, cli::DumpFormat format)
{
    if (format == cli::DumpFormat::Workbook)
        return GeneratedFile("dump", ".xlsx", cars, WriteWorkbookDump);
    return GeneratedFile("dump", ".csv", cars, WriteCsvDump);
}

void CountCars(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * Cars(state));
    state.SetComplexityN(Cars(state));
}

void BM_Dump(benchmark::State& state, cli::DumpFormat format, const char* extension)
{
    const auto out = ScratchPath("bench_dump_" + std::to_string(Cars(state)) + extension);
    for (auto _ : state)
        if (!Check(state, Dump(Cars(state), format, out)))
            return;
    CountCars(state);
    std::filesystem::remove(out);
}

void BM_Apply(benchmark::State& state, cli::DumpFormat format)
{
    cli::ApplyOptions options;
    options.database = PathToUtf8(PristineDatabase(Cars(state)));
    options.table = PathToUtf8(DumpFile(Cars(state), format));
    options.dryRun = true;
    for (auto _ : state) {
        std::ostringstream out;
        std::ostringstream err;
        if (!Check(state, cli::ApplyTable(DefaultFileSystem(), options, out, err)))
            return;
        if (out.str() != "no changes\n") {
            state.SkipWithError("the unchanged dump applied with changes");
            return;
        }
    }
    CountCars(state);
}

void BM_DumpCsv(benchmark::State& state) { BM_Dump(state, cli::DumpFormat::Csv, ".csv"); }
void BM_DumpWorkbook(benchmark::State& state) { BM_Dump(state, cli::DumpFormat::Workbook, ".xlsx"); }
void BM_ApplyCsv(benchmark::State& state) { BM_Apply(state, cli::DumpFormat::Csv); }
void BM_ApplyWorkbook(benchmark::State& state) { BM_Apply(state, cli::DumpFormat::Workbook); }

} // namespace

BENCHMARK(BM_DumpCsv)->Apply(DatabaseSizes)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DumpWorkbook)->Apply(DatabaseSizes)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyCsv)->Apply(DatabaseSizes)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyWorkbook)->Apply(DatabaseSizes)->Complexity()->Unit(benchmark::kMillisecond);

} // namespace tavo::bench
