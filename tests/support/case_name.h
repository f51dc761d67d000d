// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <concepts>
#include <ostream>
#include <initializer_list>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

namespace tavo::testing {

// The base of a parameterised test's case: its name, which every message
// about the case carries rather than a dump of the case's bytes. A word of
// letters, digits and underscores also names the test (CaseName).
struct NamedCase {
    std::string name;
};

// A named value, for a test whose parameter is no case of its own (a mode, a kind).
template <class T>
struct Named : NamedCase {
    T value{};
};

// A row of a table whose rows are named by what they hold (a text, a number):
// the row keeps its own members.
template <class Row>
struct NamedRow : NamedCase, Row {};

// The rows of such a table, each named by `name(row)`.
template <std::ranges::input_range Rows, class Name>
auto NameRows(const Rows& rows, Name name)
{
    std::vector<NamedRow<std::ranges::range_value_t<Rows>>> named;
    for (const auto& row : rows)
        named.push_back({{name(row)}, row});
    return named;
}

// Values of a plain type (texts, flags), each named by `name(value)`.
template <class T, class Name>
std::vector<Named<T>> NameValues(std::initializer_list<T> values, Name name)
{
    std::vector<Named<T>> named;
    for (const T& value : values)
        named.push_back({{name(value)}, value});
    return named;
}

// A text made a word that names a test: every character but an ASCII letter
// or digit becomes "_".
inline std::string WordName(std::string_view text)
{
    std::string word(text);
    for (char& c : word)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            c = '_';
    return word;
}

// A text as a case's name: in «», with every control character, and the
// characters a test runner's list would split at, as \xNN.
inline std::string Quoted(std::string_view text)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string quoted = "«";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == ';' || c == '[' || c == ']' || c == '\\' || c == '#') {
            quoted.append("\\x").push_back(digits[byte >> 4]);
            quoted.push_back(digits[byte & 15]);
        } else {
            quoted.push_back(c);
        }
    }
    return quoted + "»";
}

// Bytes that may be anything (malformed UTF-8) as a case's name: "bytes F4 90".
inline std::string BytesName(std::string_view bytes)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string name = "bytes";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        name.push_back(' ');
        name.push_back(digits[byte >> 4]);
        name.push_back(digits[byte & 15]);
    }
    return name;
}

// A number as a case's name: the shortest text that reads back as it.
inline std::string NumberName(double value)
{
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

// GoogleTest prints a parameter through PrintTo, which it finds here through
// the case's base; being constrained, it is chosen over GoogleTest's own.
template <class Case>
    requires std::derived_from<Case, NamedCase>
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

// The last argument of INSTANTIATE_TEST_SUITE_P: "Values/NotJson" rather than "Values/3".
struct CaseName {
    template <class Case>
        requires std::derived_from<Case, NamedCase>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return info.param.name;
    }
};

} // namespace tavo::testing
