// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/record/raw_field.h"

#include "core/text/cp1251.h"

namespace tavo {
inline namespace record {

RawField RawFieldOf(const CharacteristicRecord& record, int index)
{
    return MakeRawField(FieldBytes(record, index));
}

bool FitsField(int index, std::span<const std::uint8_t> bytes)
{
    return index >= 0 && index < ParameterCount && bytes.size() == Parameter(index).length();
}

RawField MakeRawField(std::span<const std::uint8_t> bytes)
{
    RawField field;
    field.length = static_cast<std::uint8_t>(std::min(bytes.size(), field.bytes.size()));
    std::copy_n(bytes.begin(), field.length, field.bytes.begin());
    return field;
}

std::string ShownFieldText(int index, const RawField& field)
{
    // The one decoder of the page: the field put into a record of its own.
    CharacteristicRecord record;
    std::ranges::copy(field.view(), record.bytes.begin() + static_cast<std::ptrdiff_t>(Parameter(index).offset));
    return std::string(UpToFirstNul(FieldText(record, index)));
}

} // namespace record
} // namespace tavo
