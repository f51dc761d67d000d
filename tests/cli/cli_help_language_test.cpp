// SPDX-License-Identifier: GPL-3.0-or-later
// tavo-cli's help and its usage errors in the chosen language: Russian unless
// --lang or TAVO_LANG say English, whatever the system's locale.
#include "cli/commands/sample_database.h"
#include "core/base/translation.h"
#include "tests/cli/cli_fixture.h"
#include "tests/support/case_name.h"

#include <algorithm>

namespace tavo::testing {
namespace {

// A Cyrillic letter in UTF-8 begins with the byte 0xD0 or 0xD1.
bool HasCyrillic(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte == 0xD0 || byte == 0xD1;
    });
}

std::vector<std::string> WithLangEn(std::vector<std::string> args)
{
    args.insert(args.begin(), {"--lang", "en"});
    return args;
}

TEST(CliHelpLanguage, IsRussianWithNoChoice)
{
    const CliRun run = RunTavoCli({"--help"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Запуск: tavo-cli [КЛЮЧИ] КОМАНДА\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nКоманды:\n  list "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("  -h,--help                   показать эту справку и выйти\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Код выхода: 0 — сделано, 1 — файл или значение отвергнуты"), std::string::npos) << run.out;
}

// The descriptions stand in one column, counted in characters, beside a Russian word too.
TEST(CliHelpLanguage, LinesTheRussianDescriptionsUp)
{
    const CliRun run = RunTavoCli({"list", "--help"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\n  DB TEXT НУЖЕН               база машин, vehicles.bin\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\n  -h,--help                   показать эту справку и выйти\n"), std::string::npos)
        << run.out;
}

class CliEnglishHelpTest : public ::testing::TestWithParam<Named<std::vector<std::string>>> {};

// Every word of the help is English: the frame of CLI11 and each description.
TEST_P(CliEnglishHelpTest, HoldsNoRussianWord)
{
    std::vector<std::string> args = GetParam().value;
    args.push_back("--help");
    const CliRun run = RunTavoCli(WithLangEn(args));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Usage: tavo-cli "), std::string::npos) << run.out;
    EXPECT_FALSE(HasCyrillic(run.out)) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CliEnglishHelpTest,
    ::testing::ValuesIn(NameValues<std::vector<std::string>>(
        {{}, {"list"}, {"show"}, {"set"}, {"export"}, {"import"}, {"add-second"}, {"dump"}, {"diff"}, {"apply"},
         {"merge"}, {"make-names"}, {"sample"}, {"engine"}, {"stats"}},
        [](const std::vector<std::string>& args) {
            return args.empty() ? std::string("Program") : WordName(args[0]);
        })),
    CaseName{});

TEST(CliHelpLanguage, IsEnglishWithLangEn)
{
    const CliRun run = RunTavoCli({"set", "--help", "--lang", "en"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Usage: tavo-cli set [OPTIONS] DB CAR ROW=VALUE...\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nPositionals:\n  DB TEXT REQUIRED            the car database, vehicles.bin\n"),
              std::string::npos)
        << run.out;
}

struct UsageCase : NamedCase {
    std::vector<std::string> args;  // "DB" stands for the test's database
    std::string russian;
    std::string english;
};

class CliUsageErrorTest : public CliTest, public ::testing::WithParamInterface<UsageCase> {
protected:
    std::vector<std::string> Args() const
    {
        std::vector<std::string> args = GetParam().args;
        std::replace(args.begin(), args.end(), std::string("DB"), Db());
        return args;
    }

    // The sentence, then an empty line and the usage; nothing on stdout, the file untouched.
    void ExpectUsageError(const CliRun& run, const std::string& sentence, const std::string& usage)
    {
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_EQ(run.err.rfind("tavo-cli: " + sentence + "\n\n", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(usage), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(FileBytes(), original_);
    }
};

TEST_P(CliUsageErrorTest, IsSaidInRussianWithNoChoice)
{
    ExpectUsageError(RunTavoCli(Args()), GetParam().russian, "Запуск: tavo-cli");
}

TEST_P(CliUsageErrorTest, IsSaidInEnglishWithLangEn)
{
    const CliRun run = RunTavoCli(WithLangEn(Args()));
    ExpectUsageError(run, GetParam().english, "Usage: tavo-cli");
    EXPECT_FALSE(HasCyrillic(run.err)) << run.err;
}

const std::string MostCars = std::to_string(cli::MaxSampleCarCount);

INSTANTIATE_TEST_SUITE_P(
    Errors, CliUsageErrorTest,
    ::testing::Values(
        UsageCase{{"NoCommand"}, {},
                  "Команда не названа или неизвестна: list, show, set, dump, apply… (их список даёт --help).",
                  "No command is named, or it is unknown: list, show, set, dump, apply… (--help lists them)."},
        UsageCase{{"MissingArgument"}, {"list"}, "Не хватает DB.", "DB is missing."},
        UsageCase{{"MissingOption"}, {"merge", "DB", "DB", "DB"}, "Не хватает --out.", "--out is missing."},
        UsageCase{{"UnknownOption"}, {"list", "DB", "--bogus"}, "1 лишнее слово в командной строке: --bogus.",
                  "1 unexpected word on the command line: --bogus."},
        UsageCase{{"MissingValue"}, {"show", "DB", "1", "--labels"}, "После --labels нужно значение.",
                  "--labels needs a value after it."},
        UsageCase{{"WrongValue"}, {"dump", "DB", "--format", "xml"},
                  "--format: «xml» — не из допустимых значений (csv,xlsx,json,lines).",
                  "--format: “xml” is not one of the allowed values (csv,xlsx,json,lines)."},
        UsageCase{{"NumberOutOfRange"}, {"sample", "new.bin", "--cars", "-1"},
                  "--cars: «-1» — не целое число от 0 до " + MostCars + ".",
                  "--cars: “-1” is not a whole number from 0 to " + MostCars + "."},
        UsageCase{{"BadAssignment"}, {"set", "DB", "1", "0=5"},
                  "ROW=VALUE: «0=5» — не ROW=VALUE с номером строки от 1 до 100.",
                  "ROW=VALUE: “0=5” is not ROW=VALUE with a row number from 1 to 100."},
        UsageCase{{"Excluded"}, {"diff", "DB", "DB", "--patch", "--json"}, "--json и --patch вместе не дают.",
                  "--json and --patch cannot be given together."},
        UsageCase{{"Needed"}, {"diff", "DB", "DB", "--second1"}, "--second1 дают только вместе с CAR2.",
                  "--second1 is given only together with CAR2."},
        UsageCase{{"OutWithATextForm"}, {"dump", "DB", "-o", "out.csv"},
                  "--out: в файл пишет только --format xlsx; другие виды идут в stdout.",
                  "--out: only --format xlsx writes into a file; the other forms go to stdout."}),
    CaseName{});

struct ExtraWordsCase : NamedCase {
    Language language;
    int count;
    std::string start;  // of the sentence, before the words
};

class CliExtraWordsTest : public CliTest, public ::testing::WithParamInterface<ExtraWordsCase> {};

// The count of words takes the plural form of the language, and the words keep their order.
TEST_P(CliExtraWordsTest, AreCountedInThePluralFormOfTheLanguage)
{
    std::vector<std::string> args{"--lang", GetParam().language == Language::English ? "en" : "ru", "list", Db()};
    std::string words;
    for (int i = 1; i <= GetParam().count; ++i) {
        // Appended piece by piece: GCC 12 warns (falsely) of overlapping copies in "w" + std::to_string(…).
        std::string word("w");
        word.append(std::to_string(i));
        words.append(i > 1 ? " " : "").append(word);
        args.push_back(word);
    }
    const CliRun run = RunTavoCli(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.rfind("tavo-cli: " + GetParam().start + words + ".\n", 0), 0u) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Counts, CliExtraWordsTest,
    ::testing::Values(
        ExtraWordsCase{{"Russian1"}, Language::Russian, 1, "1 лишнее слово в командной строке: "},
        ExtraWordsCase{{"Russian2"}, Language::Russian, 2, "2 лишних слова в командной строке: "},
        ExtraWordsCase{{"Russian5"}, Language::Russian, 5, "5 лишних слов в командной строке: "},
        ExtraWordsCase{{"Russian21"}, Language::Russian, 21, "21 лишнее слово в командной строке: "},
        ExtraWordsCase{{"English1"}, Language::English, 1, "1 unexpected word on the command line: "},
        ExtraWordsCase{{"English2"}, Language::English, 2, "2 unexpected words on the command line: "}),
    CaseName{});

#ifndef _WIN32
struct LocaleCase : NamedCase {
    std::string environment;  // assignments before the program, TAVO_LANG unset unless given
    std::vector<std::string> args;
    std::string expected;  // on stdout for the help, on stderr for an error
};

class CliLocaleTest : public CliTest, public ::testing::WithParamInterface<LocaleCase> {};

// The system's locale never chooses: the help and the errors follow only --lang and TAVO_LANG.
TEST_P(CliLocaleTest, OnlyTheChoiceSwitchesTheLanguage)
{
    std::string command = "env -u TAVO_LANG " + GetParam().environment + " '" + TavoCliProgram() + "'";
    for (const std::string& arg : GetParam().args)
        command += " '" + (arg == "DB" ? Db() : arg) + "'";
    const CliRun run = RunShell(command, InDir("."));
    EXPECT_NE((run.out + run.err).find(GetParam().expected), std::string::npos) << run.out << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Locales, CliLocaleTest,
    ::testing::Values(
        LocaleCase{{"EnglishLocaleHelp"}, "LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8", {"--help"}, "Запуск: tavo-cli"},
        LocaleCase{{"RussianLocaleHelp"}, "LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8", {"--help"}, "Запуск: tavo-cli"},
        LocaleCase{{"EnglishLocaleError"}, "LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8", {"list", "DB", "x"},
                   "tavo-cli: 1 лишнее слово в командной строке: x.\n"},
        LocaleCase{{"RussianLocaleLangEnHelp"}, "LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8", {"--lang", "en", "--help"},
                   "Usage: tavo-cli [OPTIONS] SUBCOMMAND"},
        LocaleCase{{"RussianLocaleLangEnError"}, "LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8",
                   {"list", "DB", "x", "--lang=en"}, "tavo-cli: 1 unexpected word on the command line: x.\n"},
        LocaleCase{{"RussianLocaleTavoLangError"}, "LANG=ru_RU.UTF-8 TAVO_LANG=en", {"list"},
                   "tavo-cli: DB is missing.\n"},
        LocaleCase{{"LangRuOverTavoLang"}, "LANG=en_US.UTF-8 TAVO_LANG=en", {"--lang", "ru", "list"},
                   "tavo-cli: Не хватает DB.\n"}),
    CaseName{});
#endif

} // namespace
} // namespace tavo::testing
