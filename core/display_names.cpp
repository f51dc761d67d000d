#include "display_names.h"

#include "cp1251.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace tavo {

namespace {

// The bytes of a name field that lie within the file: a field cut by the end of
// the file gives the bytes there are, a field starting beyond it gives none.
Result<std::string> ReadNameField(const ByteSource& file, std::uint64_t offset)
{
    const std::uint64_t size = file.Size();
    if (offset >= size)
        return std::string();
    const std::uint64_t length = std::min(CarIndexDefNameLength, size - offset);
    std::array<std::uint8_t, CarIndexDefNameLength> raw{};
    auto read = file.ReadAt(offset, std::span<std::uint8_t>(raw.data(), static_cast<std::size_t>(length)));
    if (!read.ok())
        return read.error();
    return std::string(reinterpret_cast<const char*>(raw.data()), static_cast<std::size_t>(length));
}

std::string NameFromField(const std::string& raw)
{
    return Cp1251ToUtf8(TrimFixedName(raw));
}

Result<std::vector<CarIndexDefRecord>> ReadRecords(const ByteSource& file, int carCount)
{
    // The game's index may hold more records than the database has cars; only
    // the first carCount + 1 can matter.
    const std::uint64_t maxRecords = carCount > 0 ? static_cast<std::uint64_t>(carCount) + 1 : 1;
    std::vector<CarIndexDefRecord> records;
    for (std::uint64_t i = 0; i < maxRecords; ++i) {
        const std::uint64_t start = CarIndexDefFirstRecord + CarIndexDefRecordLength * i;
        if (start >= file.Size())
            break;
        auto systemField = ReadNameField(file, start);
        if (!systemField.ok())
            return systemField.error();
        if (static_cast<std::uint8_t>(systemField->front()) == 0)
            break;  // a record starting with 0 ends the list
        auto makeField = ReadNameField(file, start + CarIndexDefMakeNameOffset);
        if (!makeField.ok())
            return makeField.error();
        records.push_back({NameFromField(*systemField), NameFromField(*makeField)});
    }
    return records;
}

} // namespace

Result<std::vector<CarIndexDefRecord>> ReadCarIndexDef(const ByteSource& file, int carCount)
{
    auto records = ReadRecords(file, carCount);
    if (!records.ok())
        return MakeError(ErrorKind::Io, "Не удалось прочитать файл CARINDEX.DEF: " + records.error().message);
    return records;
}

Result<std::vector<CarIndexDefRecord>> ReadCarIndexDef(FileSystem& fs, const std::filesystem::path& path,
                                                       int carCount)
{
    auto file = fs.OpenForReading(path);
    if (!file.ok())
        return file.error();
    // The errors of the file already name it.
    auto records = ReadRecords(**file, carCount);
    // The file was only read: a failing close loses nothing.
    (void)(*file)->Close();
    return records;
}

std::vector<std::string> MatchDisplayNames(std::vector<std::string> itemTexts,
                                           const std::vector<CarIndexDefRecord>& records)
{
    // Each item is compared by its current text, so a make name given by one
    // record can be renamed again by a later record that names it.
    for (const CarIndexDefRecord& record : records) {
        for (std::string& text : itemTexts) {
            if (EqualsIgnoringCase(text, record.systemName))
                text = record.makeName;
        }
    }
    return itemTexts;
}

} // namespace tavo
