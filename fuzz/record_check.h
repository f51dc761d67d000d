#pragma once

#include "fuzz_check.h"

#include "core/characteristic_record.h"
#include "core/value_check.h"

#include <array>
#include <cstring>

namespace tavo::fuzz {

// True for the bytes of the record that belong to one of the 100 fields.
inline const std::array<bool, RecordLength>& FieldBytes()
{
    static const std::array<bool, RecordLength> mask = [] {
        std::array<bool, RecordLength> m{};
        for (int i = 0; i < ParameterCount; ++i) {
            const FieldLayout field = FieldOf(i);
            const std::size_t length = field.kind == FieldKind::Single ? 4
                                       : field.kind == FieldKind::Byte ? 1
                                                                       : TextFieldLength;
            for (std::size_t k = 0; k < length; ++k)
                m.at(field.offset + k) = true;
        }
        return m;
    }();
    return mask;
}

// Encodes `values` into a copy of `record` and checks what the encoder promises:
// it accepts exactly what the Save check accepts, a refusal leaves the record
// as it was, and the carried bytes never change. Returns the encoded record.
inline CharacteristicRecord CheckEncode(const ValueTable& values, const CharacteristicRecord& record)
{
    CharacteristicRecord encoded = record;
    const Status status = EncodeRecord(values, encoded);
    const bool checkAccepts = !FindInvalidValue(values).has_value();
    FUZZ_CHECK(status.ok() == checkAccepts);
    if (!status.ok()) {
        FUZZ_CHECK(!status.error().message.empty());
        FUZZ_CHECK(encoded.bytes == record.bytes);
        return encoded;
    }
    const auto& fields = FieldBytes();
    for (std::size_t k = 0; k < RecordLength; ++k)
        FUZZ_CHECK(fields[k] || encoded.bytes[k] == record.bytes[k]);
    return encoded;
}

} // namespace tavo::fuzz
