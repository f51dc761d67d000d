// SPDX-License-Identifier: GPL-3.0-or-later
// What a spreadsheet makes of a text it reads from a CSV file, told from an edit.
#include "core/table/spreadsheet_rewrite.h"

#include <gtest/gtest.h>

namespace tavo::testing {
namespace {

struct Rewrite {
    const char* stored;
    const char* given;
    bool rewrite;
};

class SpreadsheetRewriteTest : public ::testing::TestWithParam<Rewrite> {};

TEST_P(SpreadsheetRewriteTest, TellsTheSpreadsheetsRewriteFromAnEdit)
{
    EXPECT_EQ(SpreadsheetRewrote(GetParam().stored, GetParam().given), GetParam().rewrite)
        << GetParam().stored << " -> " << GetParam().given;
}

INSTANTIATE_TEST_SUITE_P(Texts, SpreadsheetRewriteTest,
                         ::testing::Values(Rewrite{"007", "7", true}, Rewrite{"1E5", "1,00E+05", true},
                                           Rewrite{"1E5", "100000", true}, Rewrite{"-0", "0", true},
                                           Rewrite{"3/4", "04.03.2027", true}, Rewrite{"3/4", "46085", true},
                                           Rewrite{"=1+1", "2", true}, Rewrite{"=A1", "#NAME?", true},
                                           Rewrite{"007", "008", false}, Rewrite{"gear1.wav", "gear2.wav", false},
                                           Rewrite{"=1+1", "=1+2", false}, Rewrite{"7", "007", true},
                                           Rewrite{"horn1.wav", "7", false}, Rewrite{"007", "007", false}));

} // namespace
} // namespace tavo::testing
