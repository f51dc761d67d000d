// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/csv_writer.h"

namespace tavo::testing {

namespace {

// Quoting depends on the separator in use: 1,5 stays bare when cells are split by semicolons and
// is quoted when they are split by commas. A cell a"b becomes "a""b".
std::string Field(const std::string& text, char separator)
{
    if (text.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

} // namespace

std::string WriteCsv(const CsvTable& records, char separator, std::string_view lineEnd)
{
    std::string text;
    for (const auto& record : records) {
        // A record without cells still writes its line end.
        for (std::size_t c = 0; c < record.size(); ++c) {
            if (c > 0)
                text += separator;
            text += Field(record[c], separator);
        }
        text += lineEnd;
    }
    return text;
}

} // namespace tavo::testing
