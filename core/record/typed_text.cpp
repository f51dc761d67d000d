// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/record/typed_text.h"

#include "core/text/number_text.h"

#include <algorithm>
#include <span>
#include <utility>

namespace tavo {
inline namespace record {

std::string TextAsSaved(int index, std::string_view text)
{
    std::string saved(text);
    if (Parameter(index).isNumber())
        PointsToCommas(saved);
    return saved;
}

TypedTextVerdict JudgeTypedText(const CharacteristicRecord& stored, int index, std::string_view text)
{
    TypedTextVerdict verdict;
    verdict.text = TextAsSaved(index, text);
    if (ShowsStoredValue(stored, index, verdict.text))
        return verdict;
    verdict.refusal = CheckChangedValue(index, verdict.text);
    if (verdict.refusal) {
        verdict.effect = TypedTextEffect::Refused;
        return verdict;
    }
    verdict.effect = TypedTextEffect::Encoded;
    const std::span<const std::uint8_t> storedBytes = FieldBytes(stored, index);
    verdict.bytes.length = static_cast<std::uint8_t>(storedBytes.size());
    const std::span<std::uint8_t> encoded = std::span(verdict.bytes.bytes).first(storedBytes.size());
    EncodeCheckedText(index, verdict.text, encoded);
    verdict.changesBytes = !std::ranges::equal(encoded, storedBytes);
    return verdict;
}

std::optional<InvalidValue> FindInvalidValue(const ValueTable& values, const CharacteristicRecord& stored)
{
    for (int i = 0; i < ParameterCount; ++i)
        if (TypedTextVerdict verdict = JudgeTypedText(stored, i, values[i]); verdict.refusal)
            return std::move(verdict.refusal);
    return std::nullopt;
}

} // namespace record
} // namespace tavo
