// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/database/parameter_ranges.h"

#include "core/base/translation.h"
#include "core/database/car_database.h"
#include "core/record/characteristic_record.h"
#include "core/text/number_text.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <unordered_set>

namespace tavo {
inline namespace database {

namespace {

float SingleAt(const CharacteristicRecord& record, std::size_t offset)
{
    const std::uint8_t* b = record.bytes.data() + offset;
    return std::bit_cast<float>(std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
                                std::uint32_t{b[3]} << 24);
}

// The text of a field up to its first NUL, in the file's own bytes: two texts
// are the same exactly when these bytes are.
std::string_view TextAt(const CharacteristicRecord& record, std::size_t offset)
{
    const auto* start = reinterpret_cast<const char*>(record.bytes.data() + offset);
    const auto* nul = static_cast<const char*>(std::memchr(start, 0, TextFieldLength));
    return std::string_view(start, nul == nullptr ? TextFieldLength : static_cast<std::size_t>(nul - start));
}

// The value at share p of the sorted values, interpolated between neighbours.
double At(const std::vector<float>& sorted, double p)
{
    const double h = static_cast<double>(sorted.size() - 1) * p;
    const auto low = static_cast<std::size_t>(std::floor(h));
    const double lowValue = sorted[low];
    if (low + 1 >= sorted.size())
        return lowValue;
    return lowValue + (h - static_cast<double>(low)) * (static_cast<double>(sorted[low + 1]) - lowValue);
}

Quartiles QuartilesOf(const std::vector<float>& sorted)
{
    return Quartiles{sorted.front(), At(sorted, 0.25), At(sorted, 0.5), At(sorted, 0.75), sorted.back()};
}

// The values of every row, collected characteristic by characteristic.
class Collector {
public:
    explicit Collector(std::size_t cars)
    {
        ranges_.cars = cars;
        for (const ParameterInfo& p : Parameters())
            if (p.isNumber())
                ranges_.rows[static_cast<std::size_t>(p.index)].sorted.reserve(cars);
    }

    void Add(const CharacteristicRecord& record)
    {
        ++ranges_.characteristics;
        for (const ParameterInfo& p : Parameters()) {
            RowRange& row = ranges_.rows[static_cast<std::size_t>(p.index)];
            switch (p.kind) {
            case FieldKind::Single:
                AddNumber(row, SingleAt(record, p.offset));
                break;
            case FieldKind::Byte:
                AddNumber(row, record.bytes[p.offset]);
                break;
            case FieldKind::Text16:
                ++row.count;
                texts_[static_cast<std::size_t>(p.index)].emplace(TextAt(record, p.offset));
                break;
            }
        }
    }

    ParameterRanges& ranges() { return ranges_; }

    ParameterRanges Finish()
    {
        for (std::size_t i = 0; i < ranges_.rows.size(); ++i) {
            RowRange& row = ranges_.rows[i];
            row.distinct = texts_[i].size();
            std::sort(row.sorted.begin(), row.sorted.end());
            if (!row.sorted.empty())
                row.numbers = QuartilesOf(row.sorted);
        }
        return std::move(ranges_);
    }

private:
    static void AddNumber(RowRange& row, float value)
    {
        if (!std::isfinite(value)) {
            ++row.notFinite;
            return;
        }
        ++row.count;
        row.sorted.push_back(value);
    }

    ParameterRanges ranges_;
    std::array<std::unordered_set<std::string>, ParameterCount> texts_;
};

// The genitive after "из" or "у": "21 характеристики", "40 характеристик".
int Count(std::size_t n)
{
    return static_cast<int>(std::min<std::size_t>(n, std::numeric_limits<int>::max()));
}

// A figure as the page shows a Single.
std::string Shown(double value)
{
    return FormatSingle(static_cast<float>(value));
}

} // namespace

Result<ParameterRanges> ReadParameterRanges(const ByteSource& database, const std::string& fileName,
                                            const CarIndex& index, std::stop_token stop)
{
    Collector collector(index.cars.size());
    for (const CarEntry& car : index.cars) {
        if (stop.stop_requested()) {
            collector.ranges().complete = false;
            break;
        }
        // Each characteristic as the page loads it: a damaged second block leaves the first one counted.
        for (const auto choice : {CharacteristicChoice::First, CharacteristicChoice::Second}) {
            auto loaded = LoadCharacteristic(database, fileName, car, choice);
            if (!loaded) {
                if (loaded.error().kind == ErrorKind::Io)
                    return loaded.error();
                ++collector.ranges().damagedCars;
                break;
            }
            if (!loaded->record)
                break;
            collector.Add(*loaded->record);
            if (loaded->carType != TwoCharacteristics)
                break;
        }
    }
    return collector.Finish();
}

Result<ParameterRanges> ReadParameterRanges(FileSystem& fs, const std::filesystem::path& database,
                                            std::stop_token stop)
{
    const std::string name = PathToUtf8(database);
    TAVO_TRY_ASSIGN(const auto file, fs.OpenForReading(database));
    TAVO_TRY_ASSIGN(const CarIndex index, BuildCarIndex(*file, name));
    TAVO_TRY_ASSIGN(ParameterRanges ranges, ReadParameterRanges(*file, name, index, stop));
    TAVO_TRY(file->Close());
    return ranges;
}

std::string RangeText(const RowRange& range, FieldKind kind)
{
    if (kind == FieldKind::Text16)
        return Filled(TAVO_TR("Ranges", "разных текстов: %1 (из %2)"),
                      {std::to_string(range.distinct), std::to_string(range.count)});
    if (!range.numbers)
        return TAVO_TR("Ranges", "чисел нет");
    const Quartiles& q = *range.numbers;
    return Filled(TAVO_TR("Ranges", "от %1 до %2, медиана %3 (у %n характеристик)", nullptr, Count(range.count)),
                  {Shown(q.minimum), Shown(q.maximum), Shown(q.median)});
}

std::optional<Standing> StandingOf(const RowRange& range, double value)
{
    if (!range.numbers || std::isnan(value))
        return std::nullopt;
    const auto& sorted = range.sorted;
    const auto first = std::lower_bound(sorted.begin(), sorted.end(), value,
                                        [](float a, double v) { return static_cast<double>(a) < v; });
    const auto last = std::upper_bound(first, sorted.end(), value,
                                       [](double v, float a) { return v < static_cast<double>(a); });
    Standing standing;
    standing.below = static_cast<std::size_t>(first - sorted.begin());
    standing.equal = static_cast<std::size_t>(last - first);
    standing.above = static_cast<std::size_t>(sorted.end() - last);
    standing.unusual = value < range.numbers->lowFence() || value > range.numbers->highFence();
    return standing;
}

std::string StandingText(const Standing& standing)
{
    const std::size_t total = standing.total();
    if (standing.below == 0 && standing.above == 0)
        return total == 1 ? TAVO_TR("Ranges", "как у единственной характеристики файла")
                          : TAVO_TR("Ranges", "как у всех характеристик файла");
    if (standing.below >= standing.above)
        return Filled(TAVO_TR("Ranges", "больше, чем у %1 из %n характеристик", nullptr, Count(total)),
                      {std::to_string(standing.below)});
    return Filled(TAVO_TR("Ranges", "меньше, чем у %1 из %n характеристик", nullptr, Count(total)),
                  {std::to_string(standing.above)});
}

} // namespace database
} // namespace tavo
