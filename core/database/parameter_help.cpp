// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/database/parameter_help.h"

#include "core/record/parameter_table.h"

namespace tavo {

std::string ParameterSummary(int index)
{
    const ParameterInfo& p = Parameter(index);
    std::string text(p.description);
    if (!p.unit.empty())
        text.append("\nЕдиница: ").append(p.unit).append(".");
    text.append("\nПоле: ").append(FieldKindName(p.kind)).append(".");
    return text;
}

std::string ParameterHelp(int index, const RowRange* range, std::optional<double> value)
{
    const ParameterInfo& p = Parameter(index);
    std::string text = ParameterSummary(index);
    text.append("\nГруппа: ").append(GroupName(p.group)).append(".");
    if (range == nullptr)
        return text;
    text.append("\nВ этом файле: ").append(RangeText(*range, p.kind)).append(".");
    if (!value)
        return text;
    if (const std::optional<Standing> standing = StandingOf(*range, *value)) {
        text.append("\nЗначение на странице: ").append(StandingText(*standing));
        text.append(standing->unusual ? "; необычное для этого файла." : ".");
    }
    return text;
}

std::optional<std::string> UnusualValueNote(const RowRange& range, double value)
{
    const std::optional<Standing> standing = StandingOf(range, value);
    if (!standing || !standing->unusual)
        return std::nullopt;
    return "Необычное значение для этого файла: " + StandingText(*standing) + ".";
}

} // namespace tavo
