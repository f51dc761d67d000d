// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/grid/number_change.h"

#include "core/record/parameter_table.h"
#include "core/record/value_check.h"
#include "core/text/number_text.h"
#include "core/text/typed_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <variant>

namespace tavo {
inline namespace grid {

namespace {

// A result for the sentences: up to 7 significant digits with the decimal
// comma, whatever the machine's language and the result's size (FormatSingle
// would write a double beyond the Single's range as infinite).
std::string ResultText(double value)
{
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 7);
    std::string result(text, written.ptr);
    PointsToCommas(result);
    for (char& c : result)
        if (c == 'e')
            c = 'E';
    return result;
}

// A Single's text as the page shows it, within the 9 characters Save takes:
// the value rounded to fewer significant digits while its text is longer.
std::optional<std::string> SingleText(int index, float value)
{
    for (int digits = 7; digits >= 1; --digits) {
        float shown = value;
        if (digits < 7) {
            char text[64];
            const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, digits - 1);
            std::from_chars(text, written.ptr, shown);
        }
        std::string text = FormatSingle(shown);
        if (!CheckChangedValue(index, text))
            return text;
    }
    return std::nullopt;
}

struct Outcome {
    std::optional<std::string> text;
    ChangeFault fault = ChangeFault::DoesNotFit;
};

Outcome Written(int index, double result)
{
    if (Parameter(index).kind == FieldKind::Byte) {
        const double whole = std::nearbyint(result);
        // 10 × 1,1 is 11.000000000000002 in binary: that is whole.
        if (std::abs(result - whole) > 1e-9 * std::max(1.0, std::abs(result)))
            return {std::nullopt, ChangeFault::NotWhole};
        if (whole < 0 || whole > 255)
            return {std::nullopt, ChangeFault::DoesNotFit};
        return {FormatByte(static_cast<std::uint8_t>(whole))};
    }
    if (!(std::abs(result) <= std::numeric_limits<float>::max()))
        return {std::nullopt, ChangeFault::DoesNotFit};
    const float value = static_cast<float>(result);
    if (result != 0 && !std::isnormal(value))
        return {std::nullopt, ChangeFault::TooSmall};
    if (std::optional<std::string> text = SingleText(index, value))
        return {std::move(text)};
    return {std::nullopt, ChangeFault::DoesNotFit};
}

} // namespace

std::optional<NumberOperation> ReadNumberOperation(NumberChange change, std::string_view text)
{
    const std::optional<double> value = ReadTypedNumber(text);
    if (!value)
        return std::nullopt;
    return NumberOperation{change, *value, std::string(text)};
}

NumberChangeResult ChangeNumbers(std::span<const NumberCell> cells, const NumberOperation& operation)
{
    NumberChangeResult result;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const NumberCell& cell = cells[i];
        if (Parameter(cell.index).isText()) {
            ++result.textCells;
            continue;
        }
        double value = operation.value;
        if (operation.change != NumberChange::Set) {
            const std::optional<double> current = ReadTypedNumber(cell.text);
            if (!current) {
                result.refused.push_back({i, cell.index, cell.text, ChangeFault::NotANumber, {}});
                continue;
            }
            value = operation.change == NumberChange::Add ? *current + value : *current * value;
        }
        Outcome outcome = Written(cell.index, value);
        if (!outcome.text) {
            result.refused.push_back({i, cell.index, cell.text, outcome.fault, ResultText(value)});
            continue;
        }
        if (*outcome.text != cell.text)
            result.changed.push_back({i, std::move(*outcome.text)});
    }
    return result;
}

} // namespace grid
} // namespace tavo
