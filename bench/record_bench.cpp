// SPDX-License-Identifier: GPL-3.0-or-later
// The text codec of one characteristic record against the formatting floor:
// the same 71 Singles formatted to 7 significant digits and parsed back with
// the standard library's fastest conversions. Two records: the generated one,
// whose Singles are quarters (exact decimals, like the whole numbers of masses
// and revolutions), and one of hundredths (0,35: no float holds them exactly,
// so their digits come from std::to_chars).
#include "core/io/binary.h"
#include "core/record/characteristic_record.h"
#include "core/record/typed_text.h"
#include "tests/support/database_builder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <vector>

namespace tavo::bench {

namespace {

CharacteristicRecord SampleRecord()
{
    const testing::Bytes block = testing::MakeBlock(RecordLength, 7);
    CharacteristicRecord record;
    std::copy_n(block.begin(), RecordLength, record.bytes.begin());
    return record;
}

// The sample record with every Single a hundredth between -2000 and 18 000.
CharacteristicRecord DecimalRecord()
{
    CharacteristicRecord record = SampleRecord();
    std::mt19937 random(11);
    for (const ParameterInfo& field : Parameters()) {
        if (field.kind != FieldKind::Single)
            continue;
        const float value = static_cast<float>(static_cast<int>(random() % 2'000'000) - 200'000) / 100.0f;
        const auto bits = std::bit_cast<std::uint32_t>(value);
        for (std::size_t k = 0; k < 4; ++k)
            record.bytes[field.offset + k] = static_cast<std::uint8_t>(bits >> (8 * k));
    }
    return record;
}

std::vector<float> SinglesOf(const CharacteristicRecord& record)
{
    std::vector<float> singles;
    for (int i = 0; i < ParameterCount; ++i) {
        const ParameterInfo& field = Parameter(i);
        if (field.kind == FieldKind::Single)
            singles.push_back(std::bit_cast<float>(
                LoadInt32(std::span(record.bytes).subspan(field.offset).first<4>())));
    }
    return singles;
}

void BM_DecodeRecord(benchmark::State& state)
{
    const CharacteristicRecord record = SampleRecord();
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeRecord(record));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeRecord);

void BM_EncodeRecord(benchmark::State& state)
{
    CharacteristicRecord record = SampleRecord();
    const ValueTable values = DecodeRecord(record);
    for (auto _ : state) {
        Status encoded = EncodeRecord(values, record);
        benchmark::DoNotOptimize(encoded);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EncodeRecord);

// The page's marks: every row's text judged against the stored record, as
// typed with other digits (each one encoded), so that no row is the shown text.
void BM_JudgeEveryRowOfAPage(benchmark::State& state)
{
    const CharacteristicRecord record = SampleRecord();
    ValueTable typed = DecodeRecord(record);
    for (const ParameterInfo& field : Parameters())
        typed[field.index] = field.isNumber() ? " " + typed[field.index] + " " : "typed.wav";
    for (auto _ : state) {
        int changed = 0;
        for (int i = 0; i < ParameterCount; ++i)
            changed += JudgeTypedText(record, i, typed[i]).ChangesField() ? 1 : 0;
        benchmark::DoNotOptimize(changed);
    }
    state.SetItemsProcessed(state.iterations() * ParameterCount);
}
BENCHMARK(BM_JudgeEveryRowOfAPage);

// What a load followed by a save does with the record: text out, text back in.
void DecodeEncode(benchmark::State& state, CharacteristicRecord record)
{
    for (auto _ : state) {
        const ValueTable values = DecodeRecord(record);
        Status encoded = EncodeRecord(values, record);
        benchmark::DoNotOptimize(encoded);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_DecodeEncodeRecord(benchmark::State& state)
{
    DecodeEncode(state, SampleRecord());
}
BENCHMARK(BM_DecodeEncodeRecord);

void BM_DecodeEncodeDecimalRecord(benchmark::State& state)
{
    DecodeEncode(state, DecimalRecord());
}
BENCHMARK(BM_DecodeEncodeDecimalRecord);

// The floor: std::to_chars to 7 significant digits and std::from_chars back,
// for each of the record's 71 Singles, without any text handling around it.
void FormattingFloor(benchmark::State& state, const CharacteristicRecord& record)
{
    const std::vector<float> singles = SinglesOf(record);
    if (singles.size() != 71) {
        state.SkipWithError("the record layout does not have 71 Singles");
        return;
    }
    std::array<char, 32> text{};
    for (auto _ : state) {
        float sum = 0;
        for (const float value : singles) {
            const auto written = std::to_chars(text.data(), text.data() + text.size(), value,
                                               std::chars_format::general, 7);
            float back = 0;
            std::from_chars(text.data(), written.ptr, back);
            sum += back;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_FormattingFloor71Singles(benchmark::State& state)
{
    FormattingFloor(state, SampleRecord());
}
BENCHMARK(BM_FormattingFloor71Singles);

void BM_FormattingFloorDecimalRecord(benchmark::State& state)
{
    FormattingFloor(state, DecimalRecord());
}
BENCHMARK(BM_FormattingFloorDecimalRecord);

} // namespace

} // namespace tavo::bench
