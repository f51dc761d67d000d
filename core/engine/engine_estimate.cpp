// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/engine/engine_estimate.h"

#include "core/base/translation.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace tavo {
inline namespace engine {

Estimate EstimateOf(double value, std::string formula)
{
    if (!std::isfinite(value))
        return Estimate{std::nullopt, std::move(formula)};
    return Estimate{value, std::move(formula)};
}

std::string FigureFormula(const char* source)
{
    return Translated("EngineFigure", source);
}

std::string FormatFigure(double value, int decimals)
{
    if (!std::isfinite(value))
        return {};
    // std::to_chars ignores the C locale, which the window may have set to a comma.
    std::array<char, 400> text{};
    // The largest double has 309 digits before the point.
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed,
                                       std::clamp(decimals, 0, MaxFigureDecimals));
    std::string shown(text.data(), written.ptr);
    if (const auto point = shown.find('.'); point != std::string::npos) {
        while (shown.back() == '0')
            shown.pop_back();
        if (shown.back() == '.')
            shown.pop_back();
        else
            shown[point] = ',';
    }
    return shown == "-0" ? "0" : shown;
}

} // namespace engine
} // namespace tavo
