#pragma once

#include "characteristic_record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tavo {

// The longest numeric text Save accepts, in characters.
inline constexpr std::size_t MaxNumericTextLength = 9;

enum class ValueFault {
    TooLong,      // more than 9 characters
    NotANumber,   // not of the number form
    DoesNotFit,   // a number, but outside the range of its field
};

// A numeric text ready to be stored in its field.
using FieldValue = std::variant<float, std::uint8_t>;

// The one parser that both the Save check and the encoder use, so that they
// can never accept different texts. `index` is 0..73.
std::variant<FieldValue, ValueFault> ParseNumericValue(int index, std::string_view text);

struct InvalidValue {
    int index = 0;       // parameter index, 0..73
    std::string text;    // the entry as it stands, points already replaced
    ValueFault fault = ValueFault::NotANumber;
};

// Save's first steps: every "." becomes "," in the entries 0..73.
void ReplaceDecimalPoints(ValueTable& values);

// The first entry of 0..73, in index order, that Save refuses.
std::optional<InvalidValue> FindInvalidValue(const ValueTable& values);

// The message Save shows for a refused value.
std::string InvalidValueMessage(const InvalidValue& value);

} // namespace tavo
