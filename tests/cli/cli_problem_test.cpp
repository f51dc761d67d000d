// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's own problems: their sentences, names and kinds, kept apart
// from the core's, and every other problem said as the core says it.
#include "cli/common/cli_problem.h"
#include "core/messages/error_message.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <set>

namespace tavo::cli {
namespace {

struct CliSentenceCase : tavo::testing::NamedCase {
    Error error;
    std::string sentence;
    std::string problemName;
    ErrorKind kind;
};

class CliProblemTest : public ::testing::TestWithParam<CliSentenceCase> {};

TEST_P(CliProblemTest, HasItsSentenceNameAndKind)
{
    EXPECT_EQ(CliErrorMessage(GetParam().error), GetParam().sentence);
    EXPECT_EQ(CliProblemName(GetParam().error.problem), GetParam().problemName);
    EXPECT_EQ(GetParam().error.kind, GetParam().kind);
    EXPECT_TRUE(IsProgramProblem(GetParam().error.problem));
}

INSTANTIATE_TEST_SUITE_P(
    Problems, CliProblemTest,
    ::testing::Values(
        CliSentenceCase{"SampleCarCountOutOfRange", CliError(CliProblem::SampleCarCountOutOfRange).Against(500),
                        "Число машин должно лежать в пределах от 0 до 500.", "sample_car_count_out_of_range",
                        ErrorKind::InvalidValue},
        CliSentenceCase{"SampleFileExists", CliError(CliProblem::SampleFileExists).InFile("s.bin"),
                        "Файл «s.bin» уже существует; пример базы пишется только в новый файл.", "sample_file_exists",
                        ErrorKind::Io},
        CliSentenceCase{"TableRefused", CliError(CliProblem::TableRefused).InFile("t.csv").Sized(2),
                        "Таблица «t.csv» не применена: отказов 2 — каждый назван отдельно; файл «» не изменён.",
                        "table_refused", ErrorKind::InvalidValue},
        CliSentenceCase{"PatchNotJson", CliError(CliProblem::PatchNotJson).InFile("m.tavopatch").At(7),
                        "Патч «m.tavopatch» не читается как JSON (ошибка у байта № 7).", "patch_not_json",
                        ErrorKind::Malformed},
        CliSentenceCase{"PatchKeyRepeated",
                        CliError(CliProblem::PatchKeyRepeated).InFile("m.tavopatch").WithValue(std::string(50, 'k')),
                        "В патче «m.tavopatch» ключ «" + std::string(40, 'k') +
                            "…» дан в одном объекте дважды; какое из двух значений верно, не ясно.",
                        "patch_key_repeated", ErrorKind::Malformed}), tavo::testing::CaseName{});

TEST(CliProblem, TheCoresProblemsAreSaidAsTheCoreSaysThem)
{
    const Error core = Error(Problem::NoCarNamed).InFile("v.bin").WithValue("Волга");
    EXPECT_EQ(CliErrorMessage(core), ErrorMessage(core));
    EXPECT_EQ(CliProblemName(Problem::NoCarNamed), "no_car_named");
    EXPECT_FALSE(IsProgramProblem(Problem::NoCarNamed));
}

TEST(CliProblem, EveryProblemHasASentenceAndADistinctName)
{
    std::set<std::string> names;
    const auto first = static_cast<int>(CliProblem::BeforeFirst) + 1;
    for (int n = first; n <= static_cast<int>(CliProblem::OutOfMemory); ++n) {
        const Error error = CliError(static_cast<CliProblem>(n));
        EXPECT_FALSE(CliErrorMessage(error).empty()) << n;
        EXPECT_TRUE(names.insert(CliProblemName(error.problem)).second) << CliProblemName(error.problem);
    }
    EXPECT_EQ(names.size(), 14u);
}

} // namespace
} // namespace tavo::cli
