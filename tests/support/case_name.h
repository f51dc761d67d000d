// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <string>

namespace tavo::testing {

// The base of a parameterised test's case: its name, a word of letters,
// digits and underscores that the test's name and every message about the
// case carry, rather than a dump of the case's bytes.
struct NamedCase {
    std::string name;
};

// A named value, for a test whose parameter is no case of its own (a mode, a kind).
template <class T>
struct Named : NamedCase {
    T value{};
};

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
