// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/record/value_check.h"

#include "core/base/translation.h"
#include "core/text/cp1251.h"
#include "core/text/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

namespace tavo {
inline namespace record {

namespace {

// Decimal exponent of the leading digit of a normalized number ("-12.5e3" -> 4,
// "0.05" -> -1), so that a value std::from_chars calls out of range can be told
// apart as too large or too small. Saturates instead of overflowing.
long long MagnitudeOf(std::string_view normalized)
{
    std::size_t i = normalized.front() == '-' ? 1 : 0;
    const std::size_t end = std::min(normalized.find('e'), normalized.size());
    const std::size_t point = std::min(normalized.find('.'), end);
    while (i < point && normalized[i] == '0')
        ++i;
    long long magnitude = static_cast<long long>(point - i);
    if (magnitude == 0 && point < end) {
        for (std::size_t k = point + 1; k < end && normalized[k] == '0'; ++k)
            --magnitude;
    }
    if (end < normalized.size()) {
        std::size_t k = end + 1;
        const bool negative = normalized[k] == '-';
        if (normalized[k] == '-' || normalized[k] == '+')
            ++k;
        long long exponent = 0;
        for (; k < normalized.size(); ++k)
            exponent = std::min<long long>(exponent * 10 + (normalized[k] - '0'), 1'000'000'000);
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude;
}

// Reads the normalized text: the value, or why it does not fit the type (too
// large, or too close to zero to be anything but zero).
template <class T>
std::variant<T, ValueFault> ReadNumber(std::string_view normalized)
{
    T value{};
    const char* end = normalized.data() + normalized.size();
    const auto [ptr, ec] = std::from_chars(normalized.data(), end, value);
    if (ec == std::errc() && ptr == end)
        return value;
    if (ec == std::errc::result_out_of_range && MagnitudeOf(normalized) <= 0)
        return ValueFault::TooSmall;
    return ValueFault::DoesNotFit;
}

// The nearest integer, halves to the even neighbour, whatever the rounding mode.
double RoundHalfToEven(double x)
{
    const double below = std::floor(x);
    const double rest = x - below;
    if (rest > 0.5)
        return below + 1;
    if (rest < 0.5)
        return below;
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1;
}

} // namespace

std::variant<FieldValue, ValueFault> ParseNumericValue(int index, std::string_view text)
{
    // Counting characters is needed only where bytes could be more than characters.
    if (text.size() > MaxNumericTextLength && Utf8Length(text) > MaxNumericTextLength)
        return ValueFault::TooLong;
    // Nine characters take at most 36 bytes of UTF-8, and the normal form adds at most one.
    std::array<char, 4 * MaxNumericTextLength + 1> buffer{};
    const std::optional<std::size_t> length = NormalizeNumberFormInto(text, buffer);
    if (!length)
        return ValueFault::NotANumber;
    const std::string_view normalized(buffer.data(), *length);
    if (Parameter(index).kind != FieldKind::Byte) {
        // A number that is not zero but would be stored as zero is refused, as one too large is.
        const std::variant<float, ValueFault> value = ReadNumber<float>(normalized);
        if (const auto* fault = std::get_if<ValueFault>(&value))
            return *fault;
        // "-0" is read as the number zero and stored as +0, not with the sign bit set.
        if (std::get<float>(value) == 0.0f)
            return FieldValue{0.0f};
        return FieldValue{std::get<float>(value)};
    }
    // A byte takes the nearest whole number: one too close to zero for a double is 0.
    const std::variant<double, ValueFault> read = ReadNumber<double>(normalized);
    if (std::holds_alternative<ValueFault>(read) && std::get<ValueFault>(read) != ValueFault::TooSmall)
        return ValueFault::DoesNotFit;
    const double rounded = RoundHalfToEven(std::holds_alternative<double>(read) ? std::get<double>(read) : 0.0);
    if (!(rounded >= 0.0 && rounded <= 255.0))
        return ValueFault::DoesNotFit;
    return FieldValue{static_cast<std::uint8_t>(rounded)};
}

std::optional<ValueFault> CheckTextValue(std::string_view text, std::string* character)
{
    if (Utf8Length(UpToFirstNul(text)) > TextFieldLength)
        return ValueFault::TooLong;
    const std::optional<std::string> outside = FirstCharacterOutsideCp1251(text);
    if (!outside)
        return std::nullopt;
    if (character != nullptr)
        *character = *outside;
    return ValueFault::NotInCodePage;
}

std::optional<InvalidValue> CheckChangedValue(int index, const std::string& text)
{
    InvalidValue invalid{index, text, ValueFault::NotANumber, {}};
    // A value box holds one line: a line break comes from a damaged table or a script.
    if (text.find_first_of("\r\n") != std::string::npos) {
        invalid.fault = ValueFault::LineBreak;
        return invalid;
    }
    if (Parameter(index).isNumber()) {
        const auto parsed = ParseNumericValue(index, text);
        if (const auto* fault = std::get_if<ValueFault>(&parsed)) {
            invalid.fault = *fault;
            return invalid;
        }
        return std::nullopt;
    }
    if (const auto fault = CheckTextValue(text, &invalid.character)) {
        invalid.fault = *fault;
        return invalid;
    }
    return std::nullopt;
}

std::string ValueFaultReason(int index, ValueFault fault, const std::string& character)
{
    const bool text = Parameter(index).isText();
    switch (fault) {
    case ValueFault::TooLong:
        return text ? Filled(TAVO_TR("ValueCheck", "Текст длиннее %1 знаков."), {std::to_string(TextFieldLength)})
                    : Filled(TAVO_TR("ValueCheck", "Больше %1 знаков."), {std::to_string(MaxNumericTextLength)});
    case ValueFault::NotANumber:
        return TAVO_TR("ValueCheck", "Это не число.");
    case ValueFault::DoesNotFit:
        return Parameter(index).kind == FieldKind::Byte
                   ? TAVO_TR("ValueCheck", "Здесь нужно целое число от 0 до 255.")
                   : TAVO_TR("ValueCheck", "Число выходит за пределы поля (до ±3,402823E+38).");
    case ValueFault::NotInCodePage:
        return Filled(TAVO_TR("ValueCheck", "Знак «%1» нельзя записать в кодировке Windows-1251."), {character});
    case ValueFault::TooSmall:
        return TAVO_TR("ValueCheck",
                       "Число слишком близко к нулю для поля (меньше ±1,401298E-45): оно стало бы нулём; для нуля "
                       "введите 0.");
    case ValueFault::HoldsNul:
        return TAVO_TR("ValueCheck", "В значении есть знак NUL (\\0), который обрезал бы его.");
    case ValueFault::LineBreak:
        return TAVO_TR("ValueCheck", "В значении есть перевод строки, а значение — одна строка.");
    }
    return {};
}

std::string ValueFaultReason(const InvalidValue& value)
{
    return ValueFaultReason(value.index, value.fault, value.character);
}

Error ValueError(const InvalidValue& value, std::string label)
{
    Error error(Problem::ValueRefused);
    error.AtRow(value.index).WithValue(value.text);
    error.label = std::move(label);
    error.fault = value.fault;
    error.character = value.character;
    return error;
}

} // namespace record
} // namespace tavo
