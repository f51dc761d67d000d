// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavo::ui {
inline namespace document {

// The search of the car list: each step finds the next row whose text holds
// the needle (letter case ignored), after the last one found; past the last
// row it goes on from the first.
class CarSearch {
public:
    struct Hit {
        std::optional<int> row;  // none: no row matches
        bool wrapped = false;    // found only from the first row again
    };

    // One click of «Найти» over the texts the list shows.
    Hit Step(std::string_view needle, const std::vector<std::string>& rowTexts);
    // Where the next step starts.
    int cursor() const { return cursor_; }

private:
    int cursor_ = 0;
};

} // namespace document
} // namespace tavo::ui
