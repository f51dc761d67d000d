// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/apply_fixture.h"
#include "tests/cli/cli_fixture.h"
#include "tests/support/case_name.h"

namespace tavo::testing {
namespace {

const std::string RussianRefusal = ": неправильная запись «abc». Это не число.\n";
const std::string EnglishRefusal = ": the value “abc” is refused. It is not a number.\n";

// A refused value leaves the file as it was, in either language.
void ExpectRefusedIn(const CliRun& run, const std::string& sentenceEnd, const std::string& fileStart)
{
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err.rfind("tavo-cli: " + fileStart, 0), 0u) << run.err;
    EXPECT_TRUE(run.err.ends_with(sentenceEnd)) << run.err;
}

class CliLanguageTest : public CliTest {};

TEST_F(CliLanguageTest, LangEnRefusesABadValueInEnglish)
{
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--lang", "en", "set", Db(), "1", "5=abc"},
          std::vector<std::string>{"set", Db(), "1", "5=abc", "--lang", "en"}}) {
        ExpectRefusedIn(RunTavoCli(args), EnglishRefusal, "File “" + Db() + "”, car 1 “CAR_A”");
        EXPECT_EQ(FileBytes(), original_);
    }
}

// The system's reason is in the chosen language too, not only the sentence around it.
TEST_F(CliLanguageTest, LangEnGivesTheSystemsReasonInEnglish)
{
    const std::string missing = InDir("missing.bin");
    const CliRun run = RunTavoCli({"list", missing, "--lang", "en"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tavo-cli: Could not open the file “" + missing + "”: no such file or folder\n");
}

TEST_F(CliLanguageTest, LangRuAnswersInRussian)
{
    ExpectRefusedIn(RunTavoCli({"--lang", "ru", "set", Db(), "1", "5=abc"}), RussianRefusal, AboutCar(Db(), 1, "CAR_A"));
}

TEST_F(CliLanguageTest, AnUnknownLanguageIsAUsageError)
{
    const CliRun run = RunTavoCli({"--lang", "de", "list", Db()});
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find("--lang"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

// A refused cell of a table names its place and its reason in the chosen
// language; the frame's words stay what they are in Russian.
class CliApplyLanguageTest : public CliApplyTest {};

TEST_F(CliApplyLanguageTest, ARefusedCellIsSaidInEitherLanguage)
{
    CsvTable records = DumpRecords();
    records[2][3 + 4] = "abc";  // row 5, maximum rpm, of CAR_B [1]
    const std::string table = WriteTable(WriteCsv(records));
    const std::string place = table + ", line 3, column 8 (H): car 2 CAR_B [1] 5 ";
    const CliRun russian = Apply(table);
    EXPECT_EQ(russian.err.rfind(place + "maximum rpm: «abc»: Это не число.\n", 0), 0u) << russian.err;
    const CliRun english = Apply(table, {"--lang", "en"});
    EXPECT_EQ(english.err.rfind(place + "maximum rpm: “abc”: It is not a number.\n", 0), 0u) << english.err;
    EXPECT_EQ(FileBytes(), original_);
}

#ifndef _WIN32
// tavo-cli run with an environment of `assignments` ("LANG=…"), TAVO_LANG unset unless given.
CliRun RunWithEnvironment(const std::string& assignments, const std::vector<std::string>& args,
                          const std::string& folder)
{
    std::string command = "env -u TAVO_LANG " + assignments + " '" + TavoCliProgram() + "'";
    for (const std::string& arg : args)
        command += " '" + arg + "'";
    return RunShell(command, folder);
}

class CliSystemLocaleTest : public CliTest, public ::testing::WithParamInterface<Named<std::string>> {};

TEST_P(CliSystemLocaleTest, NeverChoosesTheLanguage)
{
    const CliRun run = RunWithEnvironment(GetParam().value, {"set", Db(), "1", "5=abc"}, InDir("."));
    ExpectRefusedIn(run, RussianRefusal, AboutCar(Db(), 1, "CAR_A"));
    EXPECT_EQ(FileBytes(), original_);
}

INSTANTIATE_TEST_SUITE_P(Locales, CliSystemLocaleTest,
                         ::testing::Values(Named<std::string>{{"English"}, "LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8"},
                                           Named<std::string>{{"Russian"}, "LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8"},
                                           Named<std::string>{{"LanguageList"}, "LANGUAGE=en LANG=en_US.UTF-8"}),
                         CaseName{});

TEST_F(CliLanguageTest, TavoLangChoosesAndLangOverridesIt)
{
    ExpectRefusedIn(RunWithEnvironment("LANG=ru_RU.UTF-8 TAVO_LANG=en", {"set", Db(), "1", "5=abc"}, InDir(".")),
                    EnglishRefusal, "File “");
    ExpectRefusedIn(
        RunWithEnvironment("LANG=en_US.UTF-8 TAVO_LANG=en", {"--lang", "ru", "set", Db(), "1", "5=abc"}, InDir(".")),
        RussianRefusal, AboutCar(Db(), 1, "CAR_A"));
}

TEST_F(CliLanguageTest, AnUnknownTavoLangIsSaidAndRussianKept)
{
    const CliRun run = RunWithEnvironment("TAVO_LANG=xx", {"set", Db(), "1", "5=abc"}, InDir("."));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("tavo-cli: TAVO_LANG=«xx» не называет язык (en или ru); сообщения — на русском.\n", 0),
              0u)
        << run.err;
    EXPECT_TRUE(run.err.ends_with(RussianRefusal)) << run.err;
}
#endif

} // namespace
} // namespace tavo::testing
