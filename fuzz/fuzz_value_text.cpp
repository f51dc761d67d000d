// SPDX-License-Identifier: GPL-3.0-or-later
// The number check and the encoder on arbitrary text. The whole input is tried
// as the value of a few parameters of each kind; split at line ends it also
// fills a whole ValueTable.
#include "fuzz/fuzz_check.h"
#include "fuzz/record_check.h"

#include "core/record/characteristic_record.h"
#include "core/record/typed_text.h"
#include "core/record/value_check.h"
#include "core/text/number_text.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace {

using namespace tavo;

constexpr int SampleIndices[] = {0, 58, 59, 68, 69, 70, 71, 72, 73};

// A record whose carried bytes are easy to tell from anything the encoder writes.
CharacteristicRecord PatternRecord()
{
    CharacteristicRecord record;
    for (std::size_t k = 0; k < RecordLength; ++k)
        record.bytes[k] = static_cast<std::uint8_t>(k * 31 + 7);
    return record;
}

ValueTable ZeroTable()
{
    ValueTable values;
    for (int i = 0; i < ParameterCount; ++i)
        if (Parameter(i).isNumber())
            values[i] = "0";
    return values;
}

// What the page shows for a stored number must be a number Save takes again,
// unless it is the text of NaN or an infinity, or the 7-digit form is simply
// longer than the 9 characters Save allows.
void CheckShownNumber(int index, const std::string& shown)
{
    if (shown == "NaN" || shown == "Infinity" || shown == "-Infinity")
        return;
    const auto parsed = ParseNumericValue(index, shown);
    if (std::holds_alternative<FieldValue>(parsed))
        return;
    FUZZ_CHECK(std::get<ValueFault>(parsed) == ValueFault::TooLong);
    FUZZ_CHECK(NormalizeNumberForm(shown).has_value());
}

// A value the check accepts is stored as exactly the value the parser gave.
void CheckAccepted(int index, std::string_view text, const FieldValue& value)
{
    ValueTable values = ZeroTable();
    values[index] = std::string(text);
    const CharacteristicRecord encoded = fuzz::CheckEncode(values, PatternRecord());
    FUZZ_CHECK(!FindInvalidValue(values, PatternRecord()).has_value());
    const ParameterInfo& field = Parameter(index);
    if (const float* single = std::get_if<float>(&value)) {
        FUZZ_CHECK(field.kind == FieldKind::Single);
        std::uint32_t bits = 0;
        for (int k = 0; k < 4; ++k)
            bits |= std::uint32_t{encoded.bytes[field.offset + k]} << (8 * k);
        FUZZ_CHECK(std::bit_cast<float>(bits) == *single);
    } else {
        FUZZ_CHECK(field.kind == FieldKind::Byte);
        FUZZ_CHECK(encoded.bytes[field.offset] == std::get<std::uint8_t>(value));
    }
    CheckShownNumber(index, DecodeRecord(encoded)[index]);
}

ValueTable TableFrom(std::string_view text)
{
    ValueTable values = ZeroTable();
    for (int i = 0; i < ParameterCount && !text.empty(); ++i) {
        const std::size_t end = text.find('\n');
        values[i] = std::string(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const int index : SampleIndices) {
        const auto parsed = ParseNumericValue(index, text);
        if (const FieldValue* value = std::get_if<FieldValue>(&parsed))
            CheckAccepted(index, text, *value);
    }

    ValueTable values = TableFrom(text);
    if (const auto invalid = FindInvalidValue(values, PatternRecord())) {
        FUZZ_CHECK(invalid->index >= 0 && invalid->index < ParameterCount);
        FUZZ_CHECK(invalid->text == TextAsSaved(invalid->index, values[invalid->index]));
    }
    const CharacteristicRecord encoded = fuzz::CheckEncode(values, PatternRecord());
    const ValueTable shown = DecodeRecord(encoded);
    if (!FindInvalidValue(values, PatternRecord())) {
        for (int i = 0; i < ParameterCount; ++i)
            if (Parameter(i).isNumber())
                CheckShownNumber(i, shown[i]);
    }
    return 0;
}
