// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/base/result.h"
#include "core/database/car_index.h"
#include "core/io/byte_source.h"
#include "core/io/file_system.h"
#include "core/record/parameter_table.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace tavo {
inline namespace database {

// The range of every parameter over every characteristic of every car of a
// file, read once when the file is opened: what a row's help says about the
// values it usually holds, and where a value stands among them.

// Quartiles by linear interpolation between the sorted values (the median of
// an even count is the mean of the two middle values).
struct Quartiles {
    double minimum = 0;
    double lower = 0;  // the first quartile
    double median = 0;
    double upper = 0;  // the third quartile
    double maximum = 0;

    // Values beyond 1,5 interquartile ranges from the quartiles are unusual.
    double lowFence() const { return lower - 1.5 * (upper - lower); }
    double highFence() const { return upper + 1.5 * (upper - lower); }
};

struct RowRange {
    // Number rows: the finite values (NaN and infinities are counted apart);
    // text rows: every text.
    std::size_t count = 0;
    std::size_t notFinite = 0;
    std::size_t distinct = 0;          // text rows: the distinct texts, each up to its first NUL
    std::optional<Quartiles> numbers;  // number rows with at least one finite value
    std::vector<float> sorted;         // number rows: the finite values, ascending
};

struct ParameterRanges {
    std::size_t cars = 0;             // in the index
    std::size_t characteristics = 0;  // read
    // Cars with a characteristic that could not be read (a damaged entry or
    // block; the first characteristic of a car whose second block is damaged
    // is read); a car of a type other than 1 or 2 has none and is not counted.
    std::size_t damagedCars = 0;
    // False when the reading was stopped: the rows then hold only what was read before.
    bool complete = true;
    std::array<RowRange, ParameterCount> rows;
};

// Reads the 100 fields of every characteristic as the page loads them, by a
// few positioned reads per record, never the whole file. A damaged car is counted and passed over; a
// file that cannot be read is an error. The reading stops early when `stop`
// is requested. Keeps no state between calls: a worker thread may run it on
// its own source while the window goes on.
Result<ParameterRanges> ReadParameterRanges(const ByteSource& database, const std::string& fileName,
                                            const CarIndex& index, std::stop_token stop = {});
// The same on a file of its own: opens it, scans its index and reads it.
Result<ParameterRanges> ReadParameterRanges(FileSystem& fs, const std::filesystem::path& database,
                                            std::stop_token stop = {});

// A row's range for its help, in Russian: "от 920 до 2480, медиана 1640
// (у 53 характеристик)", "разных текстов: 4 (из 53)", "чисел нет".
std::string RangeText(const RowRange& range, FieldKind kind);

// Where a value stands among a number row's values.
struct Standing {
    std::size_t below = 0;  // values smaller than it
    std::size_t equal = 0;
    std::size_t above = 0;  // values larger than it
    bool unusual = false;   // beyond 1,5 interquartile ranges from the quartiles

    std::size_t total() const { return below + equal + above; }
};
// None for a text row and for a row without finite values.
std::optional<Standing> StandingOf(const RowRange& range, double value);

// "больше, чем у 39 из 40 характеристик", "меньше, чем у 3 из 21 характеристики",
// "как у всех характеристик файла".
std::string StandingText(const Standing& standing);

} // namespace database
} // namespace tavo
