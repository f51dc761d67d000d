// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/record/characteristic_record.h"
#include "core/record/parameter_table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace tavo {
inline namespace record {

// The stored bytes of one field of a characteristic, as a patch and a merge
// carry them: the bytes, not the text, so that a value that needs more digits
// than the page shows is carried exactly.
struct RawField {
    std::array<std::uint8_t, TextFieldLength> bytes{};
    std::uint8_t length = 0;

    std::span<const std::uint8_t> view() const { return std::span(bytes).first(length); }
    friend bool operator==(const RawField& a, const RawField& b) { return std::ranges::equal(a.view(), b.view()); }
};

// The bytes of parameter `index`'s field in the record.
RawField RawFieldOf(const CharacteristicRecord& record, int index);

// Bytes of the length of parameter `index`'s field; anything else is no field.
bool FitsField(int index, std::span<const std::uint8_t> bytes);
RawField MakeRawField(std::span<const std::uint8_t> bytes);

// The text the page shows for these bytes of parameter `index`'s field: a
// number with its decimal comma, a text up to its first NUL.
std::string ShownFieldText(int index, const RawField& field);

} // namespace record
} // namespace tavo
