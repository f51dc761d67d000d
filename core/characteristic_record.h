#pragma once

#include "result.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavo {

// The fixed record at the start of every characteristic block.
inline constexpr std::size_t RecordLength = 4381;
inline constexpr int ParameterCount = 100;
inline constexpr int NumericParameterCount = 74;  // parameters 0..73; 74..99 are texts
inline constexpr int LastParameterIndex = ParameterCount - 1;
inline constexpr std::size_t TextFieldLength = 16;

// The raw bytes of a record; fields are read and written in place, every byte
// outside them is carried through untouched.
struct CharacteristicRecord {
    std::array<std::uint8_t, RecordLength> bytes{};
};

// The 100 parameter texts in UTF-8: 0..73 numbers with a decimal comma, 74..99
// 16-character texts that may hold NULs.
using ValueTable = std::array<std::string, ParameterCount>;

enum class FieldKind { Single, Byte, Text16 };

struct FieldLayout {
    std::size_t offset = 0;
    FieldKind kind = FieldKind::Single;
};

// Where parameter `index` (0..99) lies in the record and what it holds.
FieldLayout FieldOf(int index);

// The number of bytes of a field of this kind.
constexpr std::size_t FieldLength(FieldKind kind)
{
    return kind == FieldKind::Single ? 4 : kind == FieldKind::Byte ? 1 : TextFieldLength;
}

ValueTable DecodeRecord(const CharacteristicRecord& record);

// The text of one field, as DecodeRecord gives it.
std::string FieldText(const CharacteristicRecord& record, int index);

// True when `text` (a value box's text, points already turned into commas) is
// the text shown for the field's stored value; for a text parameter, the text
// up to its first NUL. Such a field keeps its stored bytes exactly, however
// many digits its value needs, and is not checked.
bool ShowsStoredValue(const CharacteristicRecord& record, int index, std::string_view text);

// Writes the texts that differ from what `record` shows into their fields; the
// other fields and the carried bytes stay. Every changed text is checked first
// (see value_check.h); when one is refused the record is left unchanged and the
// error names the parameter.
Status EncodeRecord(const ValueTable& values, CharacteristicRecord& record);

} // namespace tavo
