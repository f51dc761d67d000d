// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/database/parameter_help.h"

#include "core/base/translation.h"
#include "core/record/parameter_table.h"

namespace tavo {
inline namespace database {

namespace {

// One more line of the help: a sentence of its own with the text in its place.
void AddLine(std::string& help, const std::string& pattern, std::string_view text)
{
    help.append("\n").append(Filled(pattern, {text}));
}

} // namespace

std::string ParameterSummary(int index)
{
    const ParameterInfo& p = Parameter(index);
    std::string text = DescriptionOf(p);
    if (!p.unit.empty())
        AddLine(text, TAVO_TR("ParameterHelp", "Единица: %1."), UnitOf(p));
    AddLine(text, TAVO_TR("ParameterHelp", "Поле: %1."), FieldKindName(p.kind));
    return text;
}

std::string ParameterHelp(int index, const RowRange* range, std::optional<double> value)
{
    const ParameterInfo& p = Parameter(index);
    std::string text = ParameterSummary(index);
    AddLine(text, TAVO_TR("ParameterHelp", "Группа: %1."), GroupName(p.group));
    if (range == nullptr)
        return text;
    AddLine(text, TAVO_TR("ParameterHelp", "В этом файле: %1."), RangeText(*range, p.kind));
    if (!value)
        return text;
    if (const std::optional<Standing> standing = StandingOf(*range, *value))
        AddLine(text,
                standing->unusual ? TAVO_TR("ParameterHelp", "Значение на странице: %1; необычное для этого файла.")
                                  : TAVO_TR("ParameterHelp", "Значение на странице: %1."),
                StandingText(*standing));
    return text;
}

std::optional<std::string> UnusualValueNote(const RowRange& range, double value)
{
    const std::optional<Standing> standing = StandingOf(range, value);
    if (!standing || !standing->unusual)
        return std::nullopt;
    return Filled(TAVO_TR("ParameterHelp", "Необычное значение для этого файла: %1."), {StandingText(*standing)});
}

} // namespace database
} // namespace tavo
