// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/record/characteristic_record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tavo {
inline namespace record {

// The longest numeric text Save accepts, in characters.
inline constexpr std::size_t MaxNumericTextLength = 9;

// A numeric text ready to be stored in its field.
using FieldValue = std::variant<float, std::uint8_t>;

// The one parser that both the Save check and the encoder use, so that they
// can never accept different texts. `index` is 0..73.
std::variant<FieldValue, ValueFault> ParseNumericValue(int index, std::string_view text);

// Save's check of a text parameter (74..99): at most 16 characters, each of
// them one that Windows-1251 holds. `character` gets the first one it cannot.
std::optional<ValueFault> CheckTextValue(std::string_view text, std::string* character = nullptr);

struct InvalidValue {
    int index = 0;          // parameter index, 0..99
    std::string text;       // the entry as it stands, points already replaced
    ValueFault fault = ValueFault::NotANumber;
    std::string character;  // NotInCodePage: the character Windows-1251 cannot hold
};

// The check of one entry that differs from its stored value.
std::optional<InvalidValue> CheckChangedValue(int index, const std::string& text);

// Why a value is refused, in one short sentence. `character` is the one
// Windows-1251 cannot hold, for NotInCodePage.
std::string ValueFaultReason(int index, ValueFault fault, const std::string& character);
std::string ValueFaultReason(const InvalidValue& value);

// The refusal as an error naming the parameter, and its label where one is given.
Error ValueError(const InvalidValue& value, std::string label = {});

} // namespace record
} // namespace tavo
