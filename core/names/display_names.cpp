// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/names/display_names.h"

#include "core/text/cp1251.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <unordered_map>
#include <utility>

namespace tavo {
inline namespace names {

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
    TAVO_TRY(file.ReadAt(offset, std::span<std::uint8_t>(raw.data(), static_cast<std::size_t>(length))));
    return std::string(reinterpret_cast<const char*>(raw.data()), static_cast<std::size_t>(length));
}

std::string NameFromField(const std::string& raw)
{
    return Cp1251ToUtf8(TrimFixedName(raw));
}

Result<std::vector<CarIndexDefRecord>> ReadRecords(const ByteSource& file)
{
    // Cars are matched by name, so every record may name one, however many
    // cars the database has.
    if (file.Size() > DefaultMaxWholeFileSize)
        return Error(Problem::FileTooLarge)
            .Sized(static_cast<std::int64_t>(file.Size()))
            .Against(static_cast<std::int64_t>(DefaultMaxWholeFileSize));
    std::vector<CarIndexDefRecord> records;
    for (std::uint64_t i = 0;; ++i) {
        const std::uint64_t start = CarIndexDefFirstRecord + CarIndexDefRecordLength * i;
        if (start >= file.Size())
            break;
        TAVO_TRY_ASSIGN(const std::string systemField, ReadNameField(file, start));
        if (static_cast<std::uint8_t>(systemField.front()) == 0)
            break;  // a record starting with 0 ends the list
        TAVO_TRY_ASSIGN(const std::string makeField, ReadNameField(file, start + CarIndexDefMakeNameOffset));
        records.push_back({NameFromField(systemField), NameFromField(makeField)});
    }
    return records;
}

} // namespace

Result<std::vector<CarIndexDefRecord>> ReadCarIndexDef(const ByteSource& file)
{
    auto records = ReadRecords(file);
    if (!records.ok()) {
        Error error = records.error();
        if (error.file.empty())
            error.InFile("CARINDEX.DEF");
        return error;
    }
    return records;
}

Result<std::vector<CarIndexDefRecord>> ReadCarIndexDef(FileSystem& fs, const std::filesystem::path& path)
{
    TAVO_TRY_ASSIGN(std::unique_ptr<ReadableFile> file, fs.OpenForReading(path));
    auto records = ReadRecords(*file);
    // The file was only read: a failing close loses nothing.
    (void)file->Close();
    if (!records && records.error().file.empty()) {
        Error error = records.error();
        return error.InFile(PathToUtf8(path));
    }
    return records;
}

std::vector<std::string> MatchDisplayNames(std::vector<std::string> itemTexts,
                                           const std::vector<CarIndexDefRecord>& records)
{
    // Each item is compared by its current text, so a make name given by one
    // record can be renamed again by a later record that names it. Items whose
    // texts are equal ignoring case match the same records from then on, so they
    // are kept in groups under that key and a record renames a whole group at
    // once: the work grows with the items plus the records, not their product,
    // which for a CARINDEX.DEF naming each of 32 767 cars was ten seconds.
    //
    // A renaming is a new node that becomes the parent of the nodes of the group
    // it renames; an item shows the make name of its topmost node.
    const std::size_t itemCount = itemTexts.size();
    std::vector<std::size_t> parent(itemCount);
    std::iota(parent.begin(), parent.end(), std::size_t{0});
    std::vector<const std::string*> nodeText(itemCount, nullptr);
    std::unordered_map<std::u32string, std::vector<std::size_t>> groups;
    for (std::size_t i = 0; i < itemCount; ++i)
        groups[LowerCaseKey(itemTexts[i])].push_back(i);

    for (const CarIndexDefRecord& record : records) {
        const auto group = groups.find(LowerCaseKey(record.systemName));
        if (group == groups.end())
            continue;
        const std::vector<std::size_t> members = std::move(group->second);
        groups.erase(group);
        const std::size_t renaming = parent.size();
        parent.push_back(renaming);
        nodeText.push_back(&record.makeName);
        for (const std::size_t member : members)
            parent[member] = renaming;
        groups[LowerCaseKey(record.makeName)].push_back(renaming);
    }

    for (std::size_t i = 0; i < itemCount; ++i) {
        std::size_t top = i;
        while (parent[top] != top)
            top = parent[top];
        for (std::size_t node = i; parent[node] != top && node != top;)
            node = std::exchange(parent[node], top);  // shortens the path for the next items
        if (top != i)
            itemTexts[i] = *nodeText[top];
    }
    return itemTexts;
}

} // namespace names
} // namespace tavo
