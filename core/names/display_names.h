// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/base/result.h"
#include "core/io/byte_source.h"
#include "core/io/file_system.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tavo {
inline namespace names {

// CARINDEX.DEF, the game's car index: 168-byte records from offset 168, each
// with a 32-byte system name at 0 and a 32-byte make name at 96.
inline constexpr std::uint64_t CarIndexDefFirstRecord = 168;
inline constexpr std::uint64_t CarIndexDefRecordLength = 168;
inline constexpr std::uint64_t CarIndexDefMakeNameOffset = 96;
inline constexpr std::uint64_t CarIndexDefNameLength = 32;

struct CarIndexDefRecord {
    std::string systemName;  // UTF-8, trimmed and cut at NUL
    std::string makeName;
};

// Reads every record: the records end at a first byte 0 or at the end of the
// file, and a last record cut by the end of the file is read as far as it goes.
// A file of more than 64 MB is refused; the game's index is a few kilobytes.
Result<std::vector<CarIndexDefRecord>> ReadCarIndexDef(const ByteSource& file);
Result<std::vector<CarIndexDefRecord>> ReadCarIndexDef(FileSystem& fs, const std::filesystem::path& path);

// The make-name matching: for every record in file order and every list item,
// an item whose current text equals the record's system name (ignoring case)
// takes the record's make name. Returns the new item texts.
std::vector<std::string> MatchDisplayNames(std::vector<std::string> itemTexts,
                                           const std::vector<CarIndexDefRecord>& records);

} // namespace names
} // namespace tavo
