// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/base/result.h"
#include "core/record/parameter_table.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavo {
inline namespace record {

// The fixed record at the start of every characteristic block; what its 100
// fields are is the parameter table's (parameter_table.h).
inline constexpr std::size_t RecordLength = 4381;

// The raw bytes of a record; fields are read and written in place, every byte
// outside them is carried through untouched.
struct CharacteristicRecord {
    std::array<std::uint8_t, RecordLength> bytes{};
};

// The 100 parameter texts in UTF-8: numbers with a decimal comma, and
// 16-character texts that may hold NULs.
using ValueTable = std::array<std::string, ParameterCount>;

// The bytes of parameter `index`'s field in the record.
std::span<const std::uint8_t> FieldBytes(const CharacteristicRecord& record, int index);

ValueTable DecodeRecord(const CharacteristicRecord& record);

// The text of one field, as DecodeRecord gives it.
std::string FieldText(const CharacteristicRecord& record, int index);

// True when `text` (a value box's text, points already turned into commas) is
// the text shown for the field's stored value; for a text parameter, the text
// up to its first NUL. The step of the rule of Save (typed_text.h) that keeps
// a field's stored bytes exactly, however many digits its value needs.
bool ShowsStoredValue(const CharacteristicRecord& record, int index, std::string_view text);

// Writes the texts into their fields by the rule of Save (typed_text.h): a text
// shown for the stored value keeps its field; the other fields and the carried
// bytes stay. Every changed text is checked first; when one is refused the
// record is left unchanged and the error names the parameter.
Status EncodeRecord(const ValueTable& values, CharacteristicRecord& record);

// The parameters whose texts, as the page shows them (up to the first NUL),
// differ between two characteristics.
std::vector<int> DifferingParameters(const ValueTable& a, const ValueTable& b);

// Writes a text that the check of a changed value accepts (CheckChangedValue)
// into parameter `index`'s field: of a record, or the field's bytes alone.
void StoreCheckedText(CharacteristicRecord& record, int index, std::string_view text);
void EncodeCheckedText(int index, std::string_view text, std::span<std::uint8_t> field);

} // namespace record
} // namespace tavo
