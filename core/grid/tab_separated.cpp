// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/grid/tab_separated.h"

#include "core/text/cp1251.h"
#include "core/text/number_text.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace tavo {
inline namespace grid {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool NeedsQuotes(std::string_view cell)
{
    return cell.find_first_of("\t\r\n\"") != std::string_view::npos;
}

void PutCell(std::string& out, std::string_view cell)
{
    if (!NeedsQuotes(cell)) {
        out += cell;
        return;
    }
    out += '"';
    for (const char c : cell) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

bool IsLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// Past the line end at `p` (CR LF counts as one).
std::size_t SkipLineEnd(std::string_view text, std::size_t p)
{
    return text[p] == '\r' && p + 1 < text.size() && text[p + 1] == '\n' ? p + 2 : p + 1;
}

// A quoted cell from the quote at `p`: its text and the place after it, or
// nothing where the quote is never closed.
std::optional<std::pair<std::string, std::size_t>> QuotedCell(std::string_view text, std::size_t p)
{
    std::string cell;
    for (std::size_t i = p + 1; i < text.size(); ++i) {
        if (text[i] != '"') {
            cell += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '"') {
            cell += '"';
            ++i;
            continue;
        }
        // What follows the closing quote up to the cell's end belongs to it, as in Calc.
        std::size_t end = i + 1;
        while (end < text.size() && text[end] != '\t' && !IsLineEnd(text[end]))
            cell += text[end++];
        return std::pair{std::move(cell), end};
    }
    return std::nullopt;
}

} // namespace

std::string WriteTabSeparated(const TextGrid& grid, std::string_view lineEnd)
{
    std::string out;
    for (const std::vector<std::string>& row : grid) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0)
                out += '\t';
            PutCell(out, row[i]);
        }
        out += lineEnd;
    }
    return out;
}

TextGrid ReadTabSeparated(std::string_view text)
{
    if (text.starts_with(ByteOrderMark))
        text.remove_prefix(ByteOrderMark.size());
    TextGrid grid;
    if (text.empty())
        return grid;
    std::vector<std::string> row;
    std::size_t p = 0;
    for (;;) {
        std::string cell;
        std::size_t end = p;
        if (p < text.size() && text[p] == '"') {
            if (auto quoted = QuotedCell(text, p)) {
                cell = std::move(quoted->first);
                end = quoted->second;
            }
        }
        if (end == p) {
            while (end < text.size() && text[end] != '\t' && !IsLineEnd(text[end]))
                ++end;
            cell = std::string(text.substr(p, end - p));
        }
        row.push_back(std::move(cell));
        if (end == text.size()) {
            grid.push_back(std::move(row));
            break;
        }
        if (text[end] == '\t') {
            p = end + 1;
            continue;
        }
        grid.push_back(std::move(row));
        row.clear();
        p = SkipLineEnd(text, end);
        if (p == text.size())
            break;  // the last line's end, not an empty line after it
    }
    return grid;
}

TextGrid CopiedBlock(std::span<const CopiedCell> cells, std::span<const std::string> columnLabels)
{
    std::map<int, std::size_t> rows;
    std::map<int, std::size_t> columns;
    for (const CopiedCell& cell : cells) {
        rows.emplace(cell.row, 0);
        columns.emplace(cell.column, 0);
    }
    std::size_t n = 0;
    for (auto& [row, place] : rows)
        place = n++;
    n = 0;
    for (auto& [column, place] : columns)
        place = n++;
    const bool header = !columnLabels.empty();
    TextGrid grid(rows.size() + (header ? 1 : 0), std::vector<std::string>(columns.size()));
    if (header) {
        for (const auto& [column, place] : columns)
            if (column >= 0 && static_cast<std::size_t>(column) < columnLabels.size())
                grid[0][place] = std::string(UpToFirstNul(columnLabels[static_cast<std::size_t>(column)]));
    }
    for (const CopiedCell& cell : cells) {
        std::string text(UpToFirstNul(cell.text));
        if (cell.isNumber)
            PointsToCommas(text);
        grid[rows[cell.row] + (header ? 1 : 0)][columns[cell.column]] = std::move(text);
    }
    return grid;
}

} // namespace grid
} // namespace tavo
