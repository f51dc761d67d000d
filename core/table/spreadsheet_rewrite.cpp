// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/table/spreadsheet_rewrite.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace tavo {
inline namespace table {

namespace {

std::string_view Trim(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A number as a spreadsheet reads one, with a decimal point or comma and an exponent.
std::optional<double> SpreadsheetNumber(std::string_view text)
{
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::string plain(text);
    std::replace(plain.begin(), plain.end(), ',', '.');
    if (plain.empty() || plain.find_first_of("0123456789") == std::string::npos ||
        plain.find_first_not_of("0123456789.eE+-") != std::string::npos)
        return std::nullopt;
    double value = 0;
    const auto [end, fault] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (fault != std::errc{} || end != plain.data() + plain.size())
        return std::nullopt;
    return value;
}

// Two to three groups of up to four digits between '/', '-' or '.': 3/4, 04.03.2027, 2027-03-04.
bool DateLike(std::string_view text)
{
    text = Trim(text);
    int groups = 0;
    std::size_t digits = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : '/';
        if (c >= '0' && c <= '9') {
            if (++digits > 4)
                return false;
        } else if (c == '/' || c == '-' || c == '.') {
            if (digits == 0)
                return false;
            ++groups;
            digits = 0;
        } else {
            return false;
        }
    }
    return groups == 2 || groups == 3;
}

bool SameNumber(double a, double b)
{
    return std::fabs(a - b) <= 1e-6 * std::max(std::fabs(a), std::fabs(b));
}

// What a spreadsheet shows for a formula it could not work out.
bool FormulaFault(std::string_view text)
{
    return text.starts_with('#') || text.starts_with("Err:");
}

} // namespace

bool SpreadsheetRewrote(std::string_view stored, std::string_view given)
{
    if (stored == given)
        return false;
    const std::optional<double> storedNumber = SpreadsheetNumber(stored);
    const std::optional<double> givenNumber = SpreadsheetNumber(given);
    if (storedNumber && givenNumber && SameNumber(*storedNumber, *givenNumber))
        return true;
    if (DateLike(stored) && (DateLike(given) || givenNumber))
        return true;
    const bool formula = !stored.empty() && std::string_view("=+-@").find(stored.front()) != std::string_view::npos;
    return formula && !storedNumber && (givenNumber || FormulaFault(given) || given.empty());
}

} // namespace table
} // namespace tavo
