// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/record/characteristic_record.h"

#include "core/record/typed_text.h"
#include "core/record/value_check.h"
#include "core/text/cp1251.h"
#include "core/text/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <span>

namespace tavo {
inline namespace record {

namespace {

float LoadSingle(const CharacteristicRecord& record, std::size_t offset)
{
    const auto* b = record.bytes.data() + offset;
    return std::bit_cast<float>(std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
                                std::uint32_t{b[3]} << 24);
}

void StoreSingle(std::span<std::uint8_t> field, float value)
{
    const auto v = std::bit_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i)
        field[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The longest text of a field: a text field's 16 bytes, 3 bytes of UTF-8 each at most.
constexpr std::size_t MaxShownLength = TextFieldLength * MaxUtf8PerCp1251Byte;
static_assert(MaxShownLength >= MaxSingleTextLength);

// The text shown for a field's stored value, held on the stack so that
// comparing a text with it builds no string.
struct ShownText {
    std::array<char, MaxShownLength> chars;
    std::size_t length = 0;

    std::string_view view() const { return {chars.data(), length}; }
};

ShownText ShownTextOf(const CharacteristicRecord& record, const ParameterInfo& field)
{
    ShownText shown;
    switch (field.kind) {
    case FieldKind::Single:
        shown.length = FormatSingleInto(LoadSingle(record, field.offset), shown.chars);
        break;
    case FieldKind::Byte:
        shown.length = FormatByte(record.bytes[field.offset]).copy(shown.chars.data(), shown.chars.size());
        break;
    case FieldKind::Text16:
        shown.length = Cp1251ToUtf8Into(std::span(record.bytes).subspan(field.offset, TextFieldLength), shown.chars);
        break;
    }
    return shown;
}

bool ShowsStoredValue(const CharacteristicRecord& record, const ParameterInfo& field, std::string_view text)
{
    const ShownText stored = ShownTextOf(record, field);
    if (field.isNumber())
        return text == stored.view();
    return UpToFirstNul(text) == UpToFirstNul(stored.view());
}

} // namespace

std::span<const std::uint8_t> FieldBytes(const CharacteristicRecord& record, int index)
{
    const ParameterInfo& field = Parameter(index);
    return std::span(record.bytes).subspan(field.offset, field.length());
}

std::string FieldText(const CharacteristicRecord& record, int index)
{
    return std::string(ShownTextOf(record, Parameter(index)).view());
}

ValueTable DecodeRecord(const CharacteristicRecord& record)
{
    ValueTable values;
    for (const ParameterInfo& field : Parameters())
        values[static_cast<std::size_t>(field.index)] = ShownTextOf(record, field).view();
    return values;
}

bool ShowsStoredValue(const CharacteristicRecord& record, int index, std::string_view text)
{
    return ShowsStoredValue(record, Parameter(index), text);
}

Status EncodeRecord(const ValueTable& values, CharacteristicRecord& record)
{
    // Every text is judged before any byte changes, so a refused entry leaves
    // the record as it was.
    std::array<std::optional<RawField>, ParameterCount> encoded;
    for (const ParameterInfo& field : Parameters()) {
        TypedTextVerdict verdict = JudgeTypedText(record, field.index, values[field.index]);
        if (verdict.refusal)
            return ValueError(*verdict.refusal);
        if (verdict.effect == TypedTextEffect::Encoded)
            encoded[field.index] = verdict.bytes;
    }
    for (const ParameterInfo& field : Parameters())
        if (const std::optional<RawField>& bytes = encoded[field.index])
            std::ranges::copy(bytes->view(), record.bytes.begin() + static_cast<std::ptrdiff_t>(field.offset));
    return Ok();
}

std::vector<int> DifferingParameters(const ValueTable& a, const ValueTable& b)
{
    std::vector<int> differing;
    for (int i = 0; i < ParameterCount; ++i)
        if (UpToFirstNul(a[static_cast<std::size_t>(i)]) != UpToFirstNul(b[static_cast<std::size_t>(i)]))
            differing.push_back(i);
    return differing;
}

void EncodeCheckedText(int index, std::string_view text, std::span<std::uint8_t> field)
{
    if (Parameter(index).isText()) {
        const std::size_t written = Utf8ToCp1251Into(text, field);
        std::fill(field.begin() + static_cast<std::ptrdiff_t>(written), field.end(), std::uint8_t{0});
        return;
    }
    const FieldValue number = std::get<FieldValue>(ParseNumericValue(index, text));
    if (const auto* single = std::get_if<float>(&number))
        StoreSingle(field, *single);
    else
        field[0] = std::get<std::uint8_t>(number);
}

void StoreCheckedText(CharacteristicRecord& record, int index, std::string_view text)
{
    const ParameterInfo& field = Parameter(index);
    EncodeCheckedText(index, text, std::span(record.bytes).subspan(field.offset, field.length()));
}

} // namespace record
} // namespace tavo
