// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/document/car_search.h"

#include "core/text/cp1251.h"

#include <algorithm>

namespace tavo::ui {
inline namespace document {

CarSearch::Hit CarSearch::Step(std::string_view needle, const std::vector<std::string>& rowTexts)
{
    if (needle.empty())
        return {};
    const int rowCount = static_cast<int>(rowTexts.size());
    const auto matches = [&](int row) {
        return ContainsIgnoringCase(TrimFixedName(rowTexts[static_cast<std::size_t>(row)]), needle);
    };
    // A cursor beyond a shorter list searches from the top.
    const int from = std::clamp(cursor_, 0, rowCount);
    for (int row = from; row < rowCount; ++row) {
        if (matches(row)) {
            cursor_ = row + 1;
            return {row, false};
        }
    }
    for (int row = 0; row < from; ++row) {
        if (matches(row)) {
            cursor_ = row + 1;
            return {row, true};
        }
    }
    cursor_ = 0;
    return {};
}

} // namespace document
} // namespace tavo::ui
