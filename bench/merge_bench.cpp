// SPDX-License-Identifier: GPL-3.0-or-later
// The merge of two mods of one original, on generated databases of 100,
// 10 000 and 32 767 cars, against its floor: the three files read, and one
// copied and flushed to the disk.
#include "bench/bench_database.h"
#include "bench/bench_files.h"

#include "core/database/car_index.h"
#include "core/mods/merge.h"
#include "core/record/characteristic_record.h"
#include "tests/support/database_builder.h"
#include "tests/support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <vector>

namespace tavo::bench {

namespace {

int Cars(const benchmark::State& state)
{
    return static_cast<int>(state.range(0));
}

// The pristine database with parameter `index` of every car's first characteristic set to 4321,25.
bool WriteMod(const std::filesystem::path& path, int cars, int index)
{
    testing::Bytes bytes = testing::ReadFileBytes(PristineDatabase(cars));
    for (const CarEntry& car : PristineIndex(cars).cars)
        testing::PutFloat(bytes, static_cast<std::size_t>(car.bodyOffset) + FirstBlockOffset + Parameter(index).offset,
                          4321.25f);
    testing::WriteFileBytes(path, bytes);
    return true;
}

// Mod A changes every car's weight, mod B every car's redline: a change per car in each.
const std::filesystem::path& ModA(int cars)
{
    return GeneratedFile("mod_a", ".bin", cars, [](const std::filesystem::path& path, int n) {
        return WriteMod(path, n, parameter::Weight);
    });
}

const std::filesystem::path& ModB(int cars)
{
    return GeneratedFile("mod_b", ".bin", cars, [](const std::filesystem::path& path, int n) {
        return WriteMod(path, n, parameter::Redline);
    });
}

void SetThreeFiles(benchmark::State& state)
{
    state.SetBytesProcessed(state.iterations() * 3 *
                            static_cast<std::int64_t>(std::filesystem::file_size(PristineDatabase(Cars(state)))));
    state.SetComplexityN(Cars(state));
}

void BM_MergeMods(benchmark::State& state)
{
    MergeRequest request;
    request.files = {PristineDatabase(Cars(state)), ModA(Cars(state)), ModB(Cars(state))};
    request.out = ScratchPath("merged_" + std::to_string(Cars(state)) + ".bin");
    for (auto _ : state) {
        const Result<MergeOutcome> merged = MergeMods(DefaultFileSystem(), request);
        if (!Check(state, merged))
            return;
        if (merged->counts.a.fields != static_cast<std::size_t>(Cars(state))) {
            state.SkipWithError("the merge did not take a field of every car from mod A");
            return;
        }
    }
    SetThreeFiles(state);
    std::filesystem::remove(request.out);
}
BENCHMARK(BM_MergeMods)->Apply(DatabaseSizes)->Complexity()->Unit(benchmark::kMillisecond);

void ReadWhole(const std::filesystem::path& path, std::vector<char>& buffer)
{
    std::ifstream in(path, std::ios::binary);
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
        benchmark::DoNotOptimize(buffer.data());
}

// The floor of a merge: what `cat` does to the three files, and what `cp` and
// `sync` do to one.
void BM_MergeFloor(benchmark::State& state)
{
    const std::filesystem::path files[] = {PristineDatabase(Cars(state)), ModA(Cars(state)), ModB(Cars(state))};
    const auto copy = ScratchPath("merge_floor_" + std::to_string(Cars(state)) + ".bin");
    std::vector<char> buffer(1u << 20);
    for (auto _ : state) {
        for (const auto& file : files)
            ReadWhole(file, buffer);
        CopyFlushed(files[0], copy);
    }
    SetThreeFiles(state);
    std::filesystem::remove(copy);
}
BENCHMARK(BM_MergeFloor)->Apply(DatabaseSizes)->Complexity()->Unit(benchmark::kMillisecond);

} // namespace

} // namespace tavo::bench
