#include "car_index.h"

#include "binary.h"
#include "cp1251.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace tavo {

namespace {

constexpr std::uint64_t EntrySizeLength = 4;
constexpr auto LargestOffset = static_cast<std::int64_t>(LargestDatabaseLength);

// "Машина № 3 (после «CAR_B»)": the car counted from 1, and its predecessor,
// so that the user can find the place in the file.
std::string CarLabel(std::size_t k, const std::optional<std::string>& previousName)
{
    std::string label = "Машина № " + std::to_string(k + 1);
    if (previousName)
        label += " (после машины «" + *previousName + "»)";
    return label;
}

Error Malformed(std::size_t k, const std::optional<std::string>& previousName, const std::string& what)
{
    return MakeError(ErrorKind::Malformed,
                     CarLabel(k, previousName) + ": " + what + " Файл базы машин повреждён.");
}

// Reads entry k at p: its size, the 25 name bytes and the type byte in one read
// where the file holds them. A second read per car would double the cost of the
// scan, which is bound by the number of reads, not by their size.
Result<CarEntry> ReadEntry(const ByteSource& source, std::int64_t p, std::size_t k, std::int16_t count,
                           const std::optional<std::string>& previousName)
{
    const std::uint64_t fileSize = source.Size();
    const auto at = static_cast<std::uint64_t>(p);
    if (p + static_cast<std::int64_t>(EntrySizeLength) > LargestOffset)
        return Malformed(k, previousName, "запись начинается дальше 2 ГБ от начала файла.");
    if (!RangeWithin(at, EntrySizeLength, fileSize))
        return Malformed(k, previousName,
                         "файл кончается раньше этой записи, хотя в заголовке указано машин: " +
                             std::to_string(count) + ".");
    constexpr std::size_t NameEnd = EntrySizeLength + SystemNameLength;
    std::array<std::uint8_t, EntrySizeLength + TypeOffset + 1> head{};
    const bool nameInFile = RangeWithin(at, NameEnd, fileSize);
    const bool typeInFile = RangeWithin(at, head.size(), fileSize);
    const auto wanted = std::span(head).first(typeInFile ? head.size() : nameInFile ? NameEnd : EntrySizeLength);
    TAVO_TRY(source.ReadAt(at, wanted));

    CarEntry entry;
    entry.entrySize = LoadInt32(std::span(head).first<EntrySizeLength>());
    entry.bodyOffset = p + static_cast<std::int64_t>(EntrySizeLength);
    if (entry.entrySize < 0)
        return Malformed(k, previousName,
                         "размер записи отрицателен (" + std::to_string(entry.entrySize) + ").");
    const std::uint64_t left = fileSize - at - EntrySizeLength;
    if (static_cast<std::uint64_t>(entry.entrySize) > left)
        return Malformed(k, previousName,
                         "запись размером " + std::to_string(entry.entrySize) +
                             " байт выходит за конец файла (до конца осталось " + std::to_string(left) +
                             " байт).");
    if (entry.bodyOffset + entry.entrySize > LargestOffset)
        return Malformed(k, previousName, "запись кончается дальше 2 ГБ от начала файла.");
    if (!nameInFile)
        return Malformed(k, previousName, "имя машины выходит за конец файла.");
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

Result<CarIndex> BuildCarIndex(const ByteSource& database)
{
    if (database.Size() < FirstEntryOffset)
        return MakeError(ErrorKind::Malformed,
                         "Файл слишком короткий для базы машин: в нём " + std::to_string(database.Size()) +
                             " байт, а один заголовок занимает " + std::to_string(FirstEntryOffset) +
                             " байт.");
    const Result<std::int16_t> count = ReadInt16(database, CarCountOffset);
    TAVO_TRY(count);

    CarIndex index;
    index.carCount = *count;
    if (index.carCount <= 0)
        return index;
    // Each entry takes at least its 4-byte size field: a count beyond that cannot reserve memory.
    index.cars.reserve(std::min<std::size_t>(static_cast<std::size_t>(index.carCount),
                                             (database.Size() - FirstEntryOffset) / EntrySizeLength));
    std::int64_t p = static_cast<std::int64_t>(FirstEntryOffset);
    std::optional<std::string> previousName;
    for (std::size_t k = 0; k < static_cast<std::size_t>(index.carCount); ++k) {
        Result<CarEntry> entry = ReadEntry(database, p, k, index.carCount, previousName);
        if (!entry.ok())
            return entry.error();
        p = entry->bodyOffset + entry->entrySize;
        previousName = entry->systemName;
        index.cars.push_back(std::move(entry).value());
    }
    return index;
}

Result<CarIndex> BuildCarIndex(FileSystem& fs, const std::filesystem::path& database)
{
    Result<std::unique_ptr<ReadableFile>> file = fs.OpenForReading(database);
    if (!file.ok())
        return file.error();
    Result<CarIndex> index = BuildCarIndex(**file);
    const Status closed = (*file)->Close();
    if (!index.ok()) {
        // The file layer's own errors name the file already; the scan's do not.
        const std::string path = PathToUtf8(database);
        if (index.error().message.find(path) != std::string::npos)
            return index.error();
        return MakeError(index.error().kind, "«" + path + "»: " + index.error().message);
    }
    TAVO_TRY(closed);
    return index;
}

} // namespace tavo
