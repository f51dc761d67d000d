// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/record/characteristic_record.h"
#include "core/record/raw_field.h"
#include "core/record/value_check.h"

#include <optional>
#include <string>
#include <string_view>

namespace tavo {
inline namespace record {

// What a text typed into a field, or given for it by a table or the command
// line, does to the field's stored bytes.
enum class TypedTextEffect {
    Unchanged,  // the text shown for the stored value: the field keeps its exact bytes and is not checked
    Refused,    // Save refuses the text
    Encoded,    // the text is checked and encoded
};

struct TypedTextVerdict {
    TypedTextEffect effect = TypedTextEffect::Unchanged;
    std::string text;                     // as judged: a number row's points turned into commas
    std::optional<InvalidValue> refusal;  // Refused: why
    RawField bytes;                       // Encoded: the field's new bytes
    // Encoded into other bytes than the stored ones: another text of the
    // stored value (" 1,50 " for 1,5) encodes to the same bytes.
    bool changesBytes = false;

    // What the page marks as changed: a text Save refuses, or one that writes other bytes.
    bool ChangesField() const { return effect == TypedTextEffect::Refused || changesBytes; }
};

// The rule of Save for one text of row `index` (0..99) over the stored record:
// in a number row a point is the decimal comma; the text so read that is the
// one shown for the stored value (a text row's up to its first NUL, so that a
// field's own NUL padding changes nothing) keeps the field; any other is
// checked (CheckChangedValue) and, when accepted, encoded. Reads only the
// row's field of `stored`.
TypedTextVerdict JudgeTypedText(const CharacteristicRecord& stored, int index, std::string_view text);

// The first entry of a whole table, in index order, that the rule refuses: a
// value nobody changed is never refused.
std::optional<InvalidValue> FindInvalidValue(const ValueTable& values, const CharacteristicRecord& stored);

// The text as Save reads, keeps and reports it: in a number row every point
// becomes a comma; a text row's text stays as it is.
std::string TextAsSaved(int index, std::string_view text);

} // namespace record
} // namespace tavo
