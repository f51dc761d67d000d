// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/database/car_index.h"

#include "core/io/binary.h"
#include "core/text/cp1251.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string_view>

namespace tavo {
inline namespace database {

namespace {

constexpr std::uint64_t EntrySizeLength = 4;
constexpr auto LargestOffset = static_cast<std::int64_t>(LargestDatabaseLength);

// The car counted from 1, and its predecessor, so that the user can find the
// place in the file: the scan refuses an entry before it has read its name.
Error Malformed(Problem problem, const std::string& fileName, std::size_t k,
                const std::optional<std::string>& previousName)
{
    return Error(problem).InFile(fileName).OfCar(CarRef{k, {}, previousName});
}

// Reads entry k at p: its size, the 25 name bytes and the type byte in one read
// where the file holds them. A second read per car would double the cost of the
// scan, which is bound by the number of reads, not by their size.
Result<CarEntry> ReadEntry(const ByteSource& source, const std::string& fileName, std::int64_t p, std::size_t k,
                           std::int16_t count, const std::optional<std::string>& previousName)
{
    const auto malformed = [&](Problem problem) { return Malformed(problem, fileName, k, previousName); };
    const std::uint64_t fileSize = source.Size();
    const auto at = static_cast<std::uint64_t>(p);
    if (p + static_cast<std::int64_t>(EntrySizeLength) > LargestOffset)
        return malformed(Problem::EntryStartsBeyond2GB);
    if (!RangeWithin(at, EntrySizeLength, fileSize))
        return malformed(Problem::FileEndsBeforeEntry).Against(count);
    constexpr std::size_t NameEnd = EntrySizeLength + SystemNameLength;
    std::array<std::uint8_t, EntrySizeLength + TypeOffset + 1> head{};
    const bool nameInFile = RangeWithin(at, NameEnd, fileSize);
    const bool typeInFile = RangeWithin(at, head.size(), fileSize);
    const auto wanted = std::span(head).first(typeInFile ? head.size() : nameInFile ? NameEnd : EntrySizeLength);
    TAVO_TRY(source.ReadAt(at, wanted));

    CarEntry entry;
    entry.position = k;
    entry.entrySize = LoadInt32(std::span(head).first<EntrySizeLength>());
    entry.bodyOffset = p + static_cast<std::int64_t>(EntrySizeLength);
    if (entry.entrySize < 0)
        return malformed(Problem::NegativeEntrySize).Sized(entry.entrySize);
    const std::uint64_t left = fileSize - at - EntrySizeLength;
    if (static_cast<std::uint64_t>(entry.entrySize) > left)
        return malformed(Problem::EntryPastEndOfFile).Sized(entry.entrySize).Against(static_cast<std::int64_t>(left));
    if (entry.bodyOffset + entry.entrySize > LargestOffset)
        return malformed(Problem::EntryEndsBeyond2GB);
    if (!nameInFile)
        return malformed(Problem::NamePastEndOfFile);
    entry.systemName = SystemNameOf(std::span(head).subspan(EntrySizeLength, SystemNameLength));
    if (typeInFile && entry.entrySize > static_cast<std::int32_t>(TypeOffset))
        entry.typeAtScan = head.back();
    return entry;
}

} // namespace

std::string SystemNameOf(std::span<const std::uint8_t> nameField)
{
    const auto read = nameField.first(std::min<std::size_t>(nameField.size(), SystemNameLength));
    const std::string_view raw(reinterpret_cast<const char*>(read.data()), read.size());
    return Cp1251ToUtf8(TrimFixedName(raw));
}

Result<CarIndex> BuildCarIndex(const ByteSource& database, const std::string& fileName)
{
    if (database.Size() < FirstEntryOffset)
        return Error(Problem::DatabaseShorterThanHeader)
            .InFile(fileName)
            .Sized(static_cast<std::int64_t>(database.Size()));
    CarIndex index;
    TAVO_TRY_ASSIGN(index.carCount, ReadInt16(database, CarCountOffset));
    if (index.carCount <= 0)
        return index;
    // Each entry takes at least its 4-byte size field: a count beyond that cannot reserve memory.
    index.cars.reserve(std::min<std::size_t>(static_cast<std::size_t>(index.carCount),
                                             (database.Size() - FirstEntryOffset) / EntrySizeLength));
    std::int64_t p = static_cast<std::int64_t>(FirstEntryOffset);
    std::optional<std::string> previousName;
    for (std::size_t k = 0; k < static_cast<std::size_t>(index.carCount); ++k) {
        TAVO_TRY_ASSIGN(CarEntry entry, ReadEntry(database, fileName, p, k, index.carCount, previousName));
        p = entry.bodyOffset + entry.entrySize;
        previousName = entry.systemName;
        index.cars.push_back(std::move(entry));
    }
    return index;
}

Result<CarIndex> BuildCarIndex(FileSystem& fs, const std::filesystem::path& database)
{
    const std::string fileName = PathToUtf8(database);
    TAVO_TRY_ASSIGN(std::unique_ptr<ReadableFile> file, fs.OpenForReading(database));
    Result<CarIndex> index = BuildCarIndex(*file, fileName);
    const Status closed = file->Close();
    if (!index.ok())
        return index.error();
    TAVO_TRY(closed);
    return index;
}

namespace {

bool AllDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

Result<std::size_t> FindCarByPosition(const CarIndex& index, std::string_view text, const std::string& fileName)
{
    const std::size_t count = index.cars.size();
    std::uint64_t position = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), position);
    if (fault != std::errc{} || end != text.data() + text.size() || position < 1 || position > count)
        return Error(Problem::NoCarAtPosition)
            .InFile(fileName)
            .WithValue(std::string(text))
            .Against(static_cast<std::int64_t>(count));
    return static_cast<std::size_t>(position - 1);
}

Result<std::size_t> FindCarByName(const CarIndex& index, std::string_view text, const std::string& fileName)
{
    std::vector<std::size_t> matches;
    for (std::size_t k = 0; k < index.cars.size(); ++k)
        if (EqualsIgnoringCase(index.cars[k].systemName, text))
            matches.push_back(k);
    if (matches.size() == 1)
        return matches.front();
    Error error(matches.empty() ? Problem::NoCarNamed : Problem::CarNameShared);
    error.InFile(fileName).WithValue(std::string(text));
    error.positions = std::move(matches);
    return error;
}

} // namespace

Result<std::size_t> FindCar(const CarIndex& index, std::string_view text, const std::string& fileName)
{
    // Digits are a position even when some car's system name is made of digits;
    // such a car is still reachable by its position.
    return AllDigits(text) ? FindCarByPosition(index, text, fileName) : FindCarByName(index, text, fileName);
}

} // namespace database
} // namespace tavo
