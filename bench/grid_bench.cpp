// SPDX-License-Identifier: GPL-3.0-or-later
// The logic of the all-cars table on 100, 10 000 and 32 767 rows: the filter
// with one comparison, and with a part of the name; the sort keys of a number
// column and the stable sort over them; a pasted block of 10 000 cells read
// and placed; a column multiplied. The rows' texts are made once, as the
// table's model shows them (FormatSingle of each Single), so that the figures
// are the logic's own.
#include "core/grid/cell_order.h"
#include "core/grid/number_change.h"
#include "core/grid/paste_placement.h"
#include "core/grid/row_filter.h"
#include "core/grid/tab_separated.h"
#include "core/names/label_table.h"
#include "core/text/number_text.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace tavo::bench {

namespace {

constexpr int FixedColumns = 3;
constexpr int NameColumn = 1;
constexpr int Weight = 0;
constexpr int Speed = 1;

// The texts of `rows` rows: position, name, characteristic, then weight and speed
// (the only parameters the benchmarks read).
struct Rows {
    std::vector<std::string> names;
    std::vector<std::string> weights;
    std::vector<std::string> speeds;

    std::string Cell(std::size_t row, int column) const
    {
        if (column == NameColumn)
            return names[row];
        if (column == FixedColumns + Weight)
            return weights[row];
        if (column == FixedColumns + Speed)
            return speeds[row];
        return "0";
    }
};

Rows MakeRows(int count)
{
    Rows rows;
    std::mt19937 random(5);
    std::uniform_real_distribution<float> weight(800.0f, 2500.0f);
    std::uniform_real_distribution<float> speed(60.0f, 220.0f);
    for (int i = 0; i < count; ++i) {
        rows.names.push_back("car_" + std::to_string(i));
        rows.weights.push_back(FormatSingle(weight(random)));
        rows.speeds.push_back(FormatSingle(speed(random)));
    }
    return rows;
}

FilterColumns Columns()
{
    FilterColumns columns;
    columns.labels = {"№", "Имя", "Характеристика"};
    for (const std::string& label : BuiltInLabels())
        columns.labels.push_back(label);
    return columns;
}

void Filter(benchmark::State& state, const char* text)
{
    const Rows rows = MakeRows(static_cast<int>(state.range(0)));
    const auto read = ReadRowFilter(text, Columns());
    if (!std::holds_alternative<RowFilter>(read)) {
        state.SkipWithError("the filter cannot be read");
        return;
    }
    const RowFilter& filter = std::get<RowFilter>(read);
    for (auto _ : state) {
        std::size_t shown = 0;
        for (std::size_t row = 0; row < rows.names.size(); ++row)
            shown += filter.Matches([&](int column) { return rows.Cell(row, column); });
        benchmark::DoNotOptimize(shown);
    }
}

void BM_FilterOneComparison(benchmark::State& state)
{
    Filter(state, "Скорость > 150");
}
BENCHMARK(BM_FilterOneComparison)->Arg(100)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond);

void BM_FilterPartOfTheName(benchmark::State& state)
{
    Filter(state, "car_1");
}
BENCHMARK(BM_FilterPartOfTheName)->Arg(100)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond);

void BM_FilterReadOnce(benchmark::State& state)
{
    const FilterColumns columns = Columns();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadRowFilter("Скорость > 150 и Вес < 1200 и #4 > #5", columns));
}
BENCHMARK(BM_FilterReadOnce);

void BM_SortNumberColumn(benchmark::State& state)
{
    const Rows rows = MakeRows(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<CellSortKey> keys;
        keys.reserve(rows.weights.size());
        for (const std::string& text : rows.weights)
            keys.push_back(SortKeyOf(text, CellKind::Number));
        std::vector<std::size_t> order(keys.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) {
            return SortsBefore(keys[a], keys[b], SortDirection::Descending);
        });
        benchmark::DoNotOptimize(order.data());
    }
}
BENCHMARK(BM_SortNumberColumn)->Arg(100)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond);

void BM_SortNameColumn(benchmark::State& state)
{
    const Rows rows = MakeRows(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<CellSortKey> keys;
        keys.reserve(rows.names.size());
        for (const std::string& text : rows.names)
            keys.push_back(SortKeyOf(text, CellKind::Text));
        std::vector<std::size_t> order(keys.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) { return SortsBefore(keys[a], keys[b]); });
        benchmark::DoNotOptimize(order.data());
    }
}
BENCHMARK(BM_SortNameColumn)->Arg(100)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond);

// A block of `rows` × 10 cells as Calc copies it, read and placed under the current cell.
void BM_PasteBlock(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const Rows rows = MakeRows(count);
    TextGrid grid(static_cast<std::size_t>(count));
    for (std::size_t row = 0; row < grid.size(); ++row)
        grid[row].assign(10, rows.weights[row]);
    const std::string clipboard = WriteTabSeparated(grid, "\r\n");
    const TableShape shape{count, FixedColumns + 100, FixedColumns};
    const std::vector<GridCell> selection = {{0, FixedColumns}};
    for (auto _ : state) {
        auto placed = PlacePaste(ReadTabSeparated(clipboard), selection, selection[0], shape);
        benchmark::DoNotOptimize(placed);
    }
    state.counters["cells"] = static_cast<double>(count) * 10;
}
BENCHMARK(BM_PasteBlock)->Arg(100)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);

void BM_MultiplyColumn(benchmark::State& state)
{
    const Rows rows = MakeRows(static_cast<int>(state.range(0)));
    std::vector<NumberCell> cells;
    for (const std::string& text : rows.weights)
        cells.push_back({Weight, text});
    const NumberOperation operation = *ReadNumberOperation(NumberChange::Multiply, "1,1");
    for (auto _ : state)
        benchmark::DoNotOptimize(ChangeNumbers(cells, operation));
}
BENCHMARK(BM_MultiplyColumn)->Arg(100)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace tavo::bench
