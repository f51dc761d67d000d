// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_warning.h"

#include "engine_estimate.h"
#include "internal/engine_warnings.h"
#include "parameter_table.h"

#include <initializer_list>
#include <string>

namespace tavo {

// Puts together the warnings about the engine and the gearbox, each made of a kind, the rows
// concerned and a Russian sentence. The builders assemble the sentence with Join and its small
// helpers and hand it to Make. They do not test whether the warning applies; that is the caller's
// part. Row indices count from 0 in the list of rows but from 1 in the message, and row values are
// quoted as the texts passed in. EngineWarningName stands apart and gives each kind a fixed name,
// or an empty one for a value outside the enum.
std::string_view EngineWarningName(EngineWarningKind kind)
{
    switch (kind) {
    case EngineWarningKind::NotANumber:
        return "not_a_number";
    case EngineWarningKind::GearCountOutOfRange:
        return "gear_count_out_of_range";
    case EngineWarningKind::ZeroRatio:
        return "zero_ratio";
    case EngineWarningKind::RatiosDoNotFall:
        return "ratios_do_not_fall";
    case EngineWarningKind::BandReversed:
        return "band_reversed";
    case EngineWarningKind::RedlineAboveMaxRpm:
        return "redline_above_max_rpm";
    case EngineWarningKind::ShiftUpAboveMaxRpm:
        return "shift_up_above_max_rpm";
    case EngineWarningKind::WeightNotPositive:
        return "weight_not_positive";
    }
    return {};
}

namespace detail {

namespace {

// The parts of a sentence, appended one after another: no temporary strings
// are prepended to, which GCC 12 at -O3 takes for overlapping copies.
std::string Join(std::initializer_list<std::string_view> parts)
{
    std::string text;
    // The views may point at temporaries such as the result of Row(): those live until the end of
    // the caller's full expression, and their characters are copied here before that.
    for (const std::string_view part : parts)
        text += part;
    return text;
}

// "строка 9", as the page numbers the rows.
std::string Row(int index)
{
    return Join({"строка ", std::to_string(index + 1)});
}

// "(строка 10: 4500)"
std::string RowWithValue(int index, std::string_view text)
{
    return Join({"(", Row(index), ": ", text, ")"});
}

// 1 передача, 2 передачи, 5 передач.
std::string Gears(int count)
{
    const int last = count % 10;
    const int lastTwo = count % 100;
    // The last two digits are looked at because 11 to 14 break the rule of the last digit: 21
    // takes "передача" but 11 "передач", 22 takes "передачи" but 12 "передач".
    const char* word = last == 1 && lastTwo != 11                               ? "передача"
                       : last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14) ? "передачи"
                                                                                  : "передач";
    return Join({std::to_string(count), " ", word});
}

EngineWarning Make(EngineWarningKind kind, std::vector<int> rows, std::string message)
{
    return EngineWarning{kind, std::move(rows), std::move(message)};
}

} // namespace

// In the genitive, to follow words such as "скорость" or "у": 3 gives "3-й передачи".
std::string GearOf(int gear)
{
    return Join({std::to_string(gear), "-й передачи"});
}

EngineWarning NotANumberWarning(int index, std::string_view text, std::string_view leftOut)
{
    // `leftOut` is a clause in lower case without a full stop, since it follows a semicolon and
    // the stop is added here.
    return Make(EngineWarningKind::NotANumber, {index},
                Join({"Строка ", std::to_string(index + 1), ": «", text, "» не читается как число; ", leftOut, "."}));
}

EngineWarning GearCountWarning(std::string_view text, int gearsShown)
{
    // No gears has a wording of its own; otherwise the number shown is declined, as in "показаны
    // 10 передач".
    const std::string shown =
        gearsShown == 0 ? std::string("коробка передач не построена") : Join({"показаны ", Gears(gearsShown)});
    return Make(EngineWarningKind::GearCountOutOfRange, {parameter::GearCount},
                Join({"Кол-во передач ", RowWithValue(parameter::GearCount, text), " — не целое число от 1 до ",
                      std::to_string(ForwardGearCount), "; ", shown, "."}));
}

EngineWarning ZeroRatioWarning(int gear, int ratioIndex)
{
    // The row is named without its value, as the sentence itself says that it is zero.
    return Make(EngineWarningKind::ZeroRatio, {ratioIndex},
                Join({"Передаточное число ", GearOf(gear), " (", Row(ratioIndex),
                      ") равно нулю; скорость на ней не посчитать."}));
}

EngineWarning RatiosDoNotFallWarning(int gear, int previousIndex, std::string_view previous, int index,
                                     std::string_view ratio)
{
    // Needs a gear of 2 or above, because the sentence names gear - 1. The rows are listed with
    // the earlier gear first, while the sentence begins with the later one.
    return Make(EngineWarningKind::RatiosDoNotFall, {previousIndex, index},
                Join({"Передаточные числа не убывают: у ", GearOf(gear), " ", RowWithValue(index, ratio),
                      " оно не меньше, чем у ", GearOf(gear - 1), " ", RowWithValue(previousIndex, previous), "."}));
}

EngineWarning BandReversedWarning(std::string_view low, std::string_view high)
{
    return Make(EngineWarningKind::BandReversed, {parameter::PowerBandRpmLow, parameter::PowerBandRpmHigh},
                Join({"Нижняя граница оборотов наибольшей мощности ", RowWithValue(parameter::PowerBandRpmLow, low),
                      " выше верхней ", RowWithValue(parameter::PowerBandRpmHigh, high), "."}));
}

EngineWarning RedlineWarning(std::string_view redline, std::string_view maxRpm)
{
    // The closing words rest on EndAtMaxRpm, which cuts the curve there.
    return Make(EngineWarningKind::RedlineAboveMaxRpm, {parameter::Redline, parameter::MaxRpm},
                Join({"Красная зона оборотов ", RowWithValue(parameter::Redline, redline), " выше maximum rpm ",
                      RowWithValue(parameter::MaxRpm, maxRpm), "; кривая мощности кончается на maximum rpm."}));
}

EngineWarning ShiftUpWarning(int gear, int index, std::string_view text, double share)
{
    // `share` is a fraction of maximum rpm, not a percentage: 1.05 is shown as "105 %" and 1.0333
    // as "103,3 %", since FormatFigure drops trailing zeros and writes a decimal comma.
    return Make(EngineWarningKind::ShiftUpAboveMaxRpm, {index, parameter::MaxRpm},
                Join({"Точка переключения вверх ", GearOf(gear), " ", RowWithValue(index, text), " — ",
                      FormatFigure(share * 100, 1), " % от maximum rpm (", Row(parameter::MaxRpm),
                      "): двигатель до неё не раскрутится; разгон переключает передачу на maximum rpm."}));
}

EngineWarning WeightWarning(std::string_view weight)
{
    // The ending matches FiguresOf, which leaves kW per tonne empty for a weight of 0 or below.
    return Make(EngineWarningKind::WeightNotPositive, {parameter::Weight},
                Join({"Вес ", RowWithValue(parameter::Weight, weight), " не больше нуля; кВт на тонну не посчитаны."}));
}

} // namespace detail

} // namespace tavo
