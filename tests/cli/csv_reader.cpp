// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/csv_reader.h"

namespace tavo::testing {

// An empty text also gives no records, so the result alone does not tell it from a malformed one.
std::vector<std::vector<std::string>> ReadCsv(std::string_view text)
{
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    std::size_t i = 0;
    while (i < text.size()) {
        // Each pass reads one field and the delimiter behind it. A quote opens a quoted field only
        // as the first character.
        if (text[i] == '"') {
            for (++i;; ++i) {
                if (i >= text.size())
                    return {};  // an unterminated quoted field
                if (text[i] == '"') {
                    // A doubled quote is one quote of the content: "a""b" is read as a"b.
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i];
            }
        } else {
            while (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n' && text[i] != '"')
                field += text[i++];
        }
        if (i < text.size() && text[i] == ',') {
            // clear() gives the moved-from string a known state before it is filled again.
            record.push_back(std::move(field));
            field.clear();
            ++i;
        } else if (text.substr(i, 2) == "\r\n") {
            record.push_back(std::move(field));
            field.clear();
            records.push_back(std::move(record));
            record.clear();
            i += 2;
        } else {
            return {};  // a bare quote, CR or LF, or a record without its CR LF
        }
    }
    // Reached with something left over after a final comma: "a," has stored "a" but closed no
    // record.
    if (!field.empty() || !record.empty())
        return {};
    return records;
}

} // namespace tavo::testing
