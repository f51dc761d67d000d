// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fuzz/fuzz_check.h"

#include "core/record/characteristic_record.h"
#include "core/record/typed_text.h"

#include <array>
#include <cstring>

namespace tavo::fuzz {

// True for the bytes of the record that belong to one of the 100 fields.
inline const std::array<bool, RecordLength>& FieldBytes()
{
    static const std::array<bool, RecordLength> mask = [] {
        std::array<bool, RecordLength> m{};
        for (int i = 0; i < ParameterCount; ++i) {
            const ParameterInfo& field = Parameter(i);
            for (std::size_t k = 0; k < FieldLength(field.kind); ++k)
                m.at(field.offset + k) = true;
        }
        return m;
    }();
    return mask;
}

// Encodes `values` into a copy of `record` and checks what the encoder promises:
// it accepts exactly what the Save check accepts, a refusal leaves the record
// as it was, the carried bytes never change, and a field whose text is the one
// shown for its stored value keeps its bytes. Returns the encoded record.
inline CharacteristicRecord CheckEncode(const ValueTable& values, const CharacteristicRecord& record)
{
    CharacteristicRecord encoded = record;
    const Status status = EncodeRecord(values, encoded);
    const bool checkAccepts = !FindInvalidValue(values, record).has_value();
    FUZZ_CHECK(status.ok() == checkAccepts);
    if (!status.ok()) {
        tavo::fuzz::CheckError(status.error());
        FUZZ_CHECK(encoded.bytes == record.bytes);
        return encoded;
    }
    const auto& fields = FieldBytes();
    for (std::size_t k = 0; k < RecordLength; ++k)
        FUZZ_CHECK(fields[k] || encoded.bytes[k] == record.bytes[k]);
    for (int i = 0; i < ParameterCount; ++i) {
        if (JudgeTypedText(record, i, values[i]).effect != TypedTextEffect::Unchanged)
            continue;
        const ParameterInfo& field = Parameter(i);
        for (std::size_t k = 0; k < FieldLength(field.kind); ++k)
            FUZZ_CHECK(encoded.bytes[field.offset + k] == record.bytes[field.offset + k]);
    }
    return encoded;
}

} // namespace tavo::fuzz
