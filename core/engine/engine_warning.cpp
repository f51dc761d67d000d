// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/engine/engine_warning.h"

#include "core/base/translation.h"
#include "core/engine/engine_estimate.h"
#include "core/engine/internal/engine_warnings.h"
#include "core/record/parameter_table.h"

#include <string>

namespace tavo {
inline namespace engine {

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

} // namespace engine

namespace detail {

namespace {

// "(строка 10: 4500)": a row as the page numbers it, with its text.
std::string RowWithValue(int index, std::string_view text)
{
    return Filled(TAVO_TR("EngineWarning", "(строка %1: %2)"), {std::to_string(index + 1), text});
}

EngineWarning Make(EngineWarningKind kind, std::vector<int> rows, std::string message)
{
    return EngineWarning{kind, std::move(rows), std::move(message)};
}

} // namespace

EngineWarning NotANumberWarning(int index, std::string_view text, std::string_view leftOut)
{
    return Make(EngineWarningKind::NotANumber, {index},
                Filled(TAVO_TR("EngineWarning", "Строка %1: «%2» не читается как число; %3."),
                       {std::to_string(index + 1), text, leftOut}));
}

EngineWarning GearCountWarning(std::string_view text, int gearsShown)
{
    const std::string row = RowWithValue(parameter::GearCount, text);
    const std::string most = std::to_string(ForwardGearCount);
    std::string message =
        gearsShown == 0
            ? Filled(TAVO_TR("EngineWarning",
                             "Кол-во передач %1 — не целое число от 1 до %2; коробка передач не построена."),
                     {row, most})
            : Filled(TAVO_TR("EngineWarning", "Кол-во передач %1 — не целое число от 1 до %2; показаны %n передач.",
                             nullptr, gearsShown),
                     {row, most});
    return Make(EngineWarningKind::GearCountOutOfRange, {parameter::GearCount}, std::move(message));
}

EngineWarning ZeroRatioWarning(int gear, int ratioIndex)
{
    return Make(EngineWarningKind::ZeroRatio, {ratioIndex},
                Filled(TAVO_TR("EngineWarning",
                               "Передаточное число %1-й передачи (строка %2) равно нулю; скорость на ней не посчитать."),
                       {std::to_string(gear), std::to_string(ratioIndex + 1)}));
}

EngineWarning RatiosDoNotFallWarning(int gear, int previousIndex, std::string_view previous, int index,
                                     std::string_view ratio)
{
    return Make(EngineWarningKind::RatiosDoNotFall, {previousIndex, index},
                Filled(TAVO_TR("EngineWarning",
                               "Передаточные числа не убывают: у %1-й передачи %2 оно не меньше, чем у %3-й передачи %4."),
                       {std::to_string(gear), RowWithValue(index, ratio), std::to_string(gear - 1),
                        RowWithValue(previousIndex, previous)}));
}

EngineWarning BandReversedWarning(std::string_view low, std::string_view high)
{
    return Make(EngineWarningKind::BandReversed, {parameter::PowerBandRpmLow, parameter::PowerBandRpmHigh},
                Filled(TAVO_TR("EngineWarning", "Нижняя граница оборотов наибольшей мощности %1 выше верхней %2."),
                       {RowWithValue(parameter::PowerBandRpmLow, low), RowWithValue(parameter::PowerBandRpmHigh, high)}));
}

EngineWarning RedlineWarning(std::string_view redline, std::string_view maxRpm)
{
    return Make(EngineWarningKind::RedlineAboveMaxRpm, {parameter::Redline, parameter::MaxRpm},
                Filled(TAVO_TR("EngineWarning", "Красная зона оборотов %1 выше maximum rpm %2; кривая мощности "
                                                "кончается на maximum rpm."),
                       {RowWithValue(parameter::Redline, redline), RowWithValue(parameter::MaxRpm, maxRpm)}));
}

EngineWarning ShiftUpWarning(int gear, int index, std::string_view text, double share)
{
    return Make(EngineWarningKind::ShiftUpAboveMaxRpm, {index, parameter::MaxRpm},
                Filled(TAVO_TR("EngineWarning",
                               "Точка переключения вверх %1-й передачи %2 — %3 % от maximum rpm (строка %4): двигатель "
                               "до неё не раскрутится; разгон переключает передачу на maximum rpm."),
                       {std::to_string(gear), RowWithValue(index, text), FormatFigure(share * 100, 1),
                        std::to_string(parameter::MaxRpm + 1)}));
}

EngineWarning WeightWarning(std::string_view weight)
{
    return Make(EngineWarningKind::WeightNotPositive, {parameter::Weight},
                Filled(TAVO_TR("EngineWarning", "Вес %1 не больше нуля; кВт на тонну не посчитаны."),
                       {RowWithValue(parameter::Weight, weight)}));
}

} // namespace detail

inline namespace engine {

} // namespace engine
} // namespace tavo
