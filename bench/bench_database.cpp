// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/bench_database.h"

#include "core/database/car_index.h"
#include "core/names/display_names.h"
#include "core/text/cp1251.h"
#include "tests/support/database_builder.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace tavo::bench {

namespace {

using testing::Bytes;

// Cars 1 and 5 of every eight have two characteristics.
constexpr int PatternLength = 8;
constexpr bool HasTwoCharacteristics(int k)
{
    // The period 4 divides PatternLength, so a car and the pattern entry it reuses always agree:
    // car 13 maps to entry 5, and both leave 1.
    return k % 4 == 1;
}

// The entries (size field and body) of the repeated pattern, built once by the
// test fixtures so that their blocks are as realistic as the tests' ones.
std::vector<Bytes> PatternEntries(std::size_t blockSize)
{
    std::vector<testing::CarSpec> cars;
    for (int k = 0; k < PatternLength; ++k)
        cars.push_back(testing::MakeCar(GeneratedCarName(k), HasTwoCharacteristics(k) ? 2 : 1, blockSize,
                                        static_cast<std::uint32_t>(k + 1)));
    const Bytes database = testing::BuildDatabase(cars);
    std::vector<Bytes> entries;
    std::size_t p = FirstEntryOffset;
    for (int k = 0; k < PatternLength; ++k) {
        // The size field does not count its own four bytes, so an entry spans 4 + size bytes and
        // the next one starts right after: a size of 100 at offset p puts the next entry at p +
        // 104.
        const auto size = static_cast<std::size_t>(testing::GetInt32(database, p));
        entries.emplace_back(database.begin() + static_cast<std::ptrdiff_t>(p),
                             database.begin() + static_cast<std::ptrdiff_t>(p + 4 + size));
        p += 4 + size;
    }
    return entries;
}

void PutName(std::uint8_t* nameField, const std::string& name)
{
    // The whole field is cleared first, so a shorter name leaves no tail of the one it replaces. A
    // name of NameFieldLength bytes or more is cut to the field and has no terminating zero.
    std::memset(nameField, 0, NameFieldLength);
    std::memcpy(nameField, name.data(), std::min<std::size_t>(name.size(), NameFieldLength));
}

// Collects output in large pieces: one system write per few megabytes.
class ChunkedWriter {
public:
    // A failed open is not reported here: the stream stays in its failed state and Finish returns
    // false.
    explicit ChunkedWriter(const std::filesystem::path& path) : out_(path, std::ios::binary | std::ios::trunc)
    {
        buffer_.reserve(Capacity);
    }
    void Append(const std::uint8_t* data, std::size_t size)
    {
        // Flushing before the insert keeps the buffer within its reserved capacity, unless a
        // single piece is larger than that.
        if (buffer_.size() + size > Capacity)
            Flush();
        buffer_.insert(buffer_.end(), data, data + size);
    }
    // Must be called last: no destructor writes the buffered remainder. The state is read after
    // close, so that an error in the final write counts too.
    bool Finish()
    {
        Flush();
        out_.close();
        return !out_.fail();
    }
    bool ok() const { return static_cast<bool>(out_); }

private:
    static constexpr std::size_t Capacity = 4u << 20;
    void Flush()
    {
        out_.write(reinterpret_cast<const char*>(buffer_.data()), static_cast<std::streamsize>(buffer_.size()));
        buffer_.clear();
    }
    std::ofstream out_;
    std::vector<std::uint8_t> buffer_;
};

} // namespace

std::string GeneratedCarName(int k)
{
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "CAR_%05d", k);
    return text.data();
}

std::uint64_t GeneratedDatabaseSize(int cars, std::size_t blockSize)
{
    std::uint64_t size = FirstEntryOffset;
    // Six cars include two with a second block (1 and 5), which adds 2 * (4 + blockSize) to the
    // six basic entries.
    for (int k = 0; k < cars; ++k)
        size += 4 + FirstBlockOffset + blockSize + (HasTwoCharacteristics(k) ? 4 + blockSize : 0);
    return size;
}

bool WriteGeneratedDatabase(const std::filesystem::path& path, int cars, std::size_t blockSize)
{
    // Checked before the writer is made, because opening it truncates a file already at the path.
    if (cars < 0 || cars > MostCars)
        return false;
    std::vector<Bytes> entries = PatternEntries(blockSize);
    ChunkedWriter out(path);
    // The car count lies at offsets 4 and 5, low byte first: 10000 is 0x2710, stored as 0x10,
    // 0x27.
    const std::array<std::uint8_t, 8> header{0xDE, 0xAD, 0xBE, 0xEF, static_cast<std::uint8_t>(cars),
                                             static_cast<std::uint8_t>(cars >> 8), 0x5A, 0xA5};
    out.Append(header.data(), header.size());
    for (int k = 0; k < cars; ++k) {
        // A reference, so the name is patched into the shared pattern entry; Append copies the
        // bytes at once, and the next car using that entry may overwrite them.
        Bytes& entry = entries[static_cast<std::size_t>(k % PatternLength)];
        PutName(entry.data() + 4, GeneratedCarName(k));
        out.Append(entry.data(), entry.size());
    }
    return out.Finish();
}

bool WriteGeneratedCarIndexDef(const std::filesystem::path& path, int cars)
{
    ChunkedWriter out(path);
    // Parentheses matter: braces would make a list of two bytes instead of a run of 0x20 up to the
    // first record.
    const std::vector<std::uint8_t> unread(CarIndexDefFirstRecord, 0x20);
    out.Append(unread.data(), unread.size());
    std::vector<std::uint8_t> record(CarIndexDefRecordLength, 0);
    for (int k = cars - 1; k >= 0; --k) {
        std::fill(record.begin(), record.end(), 0);
        PutName(record.data(), GeneratedCarName(k));
        std::array<char, 16> number{};
        std::snprintf(number.data(), number.size(), " %05d", k);
        // Only the word needs converting, since digits and the space are the same bytes in both
        // encodings. It takes five bytes in Windows-1251, so the make name is eleven bytes long.
        PutName(record.data() + CarIndexDefMakeNameOffset, Utf8ToCp1251("Марка") + number.data());
        out.Append(record.data(), record.size());
    }
    return out.Finish();
}

std::string GeneratedLabelFile(int labels)
{
    std::string text = "   100\r\n";
    for (int k = 0; k < labels; ++k) {
        std::array<char, 64> line{};
        // Three digits are a minimum width: label 1000 gets a longer line, which still fits the
        // array.
        std::snprintf(line.data(), line.size(), "##Parameter %03d of the characteristic\r\n", k);
        text += line.data();
    }
    return text;
}

} // namespace tavo::bench
