// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace tavo {
inline namespace table {

// Whether `given` is what a spreadsheet makes of the text `stored` when it
// opens a CSV file and saves it again: a text that reads as a number comes
// back as that number written its own way ("007" as "7", "1E5" as "1,00E+05",
// "-0" as "0"), a text that reads as a date as a date or its day number
// ("3/4"), a text that begins like a formula as the formula's result ("=1+1"
// as "2"). A text row of a CSV table holding such a text is no edit but the
// spreadsheet's rewrite.
bool SpreadsheetRewrote(std::string_view stored, std::string_view given);

} // namespace table
} // namespace tavo
