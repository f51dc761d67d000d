// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/base/translation.h"

#include "tests/support/case_name.h"

#include <gtest/gtest.h>

namespace tavo {
namespace {

using testing::CaseName;
using testing::NamedCase;

struct FillCase : NamedCase {
    std::string pattern;
    std::vector<std::string_view> places;
    std::string filled;
};

class FilledTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FilledTest, PutsEachPlaceOnceWhereItsNumberStands)
{
    EXPECT_EQ(Filled(GetParam().pattern, GetParam().places), GetParam().filled);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FilledTest,
    ::testing::Values(FillCase{{"InOrder"}, "Файл %1, машина № %2", {"«a»", "3"}, "Файл «a», машина № 3"},
                      FillCase{{"Reordered"}, "%2 of %1", {"x", "y"}, "y of x"},
                      FillCase{{"PlaceRepeated"}, "%1 and %1", {"x"}, "x and x"},
                      FillCase{{"PlaceHoldingAPlace"}, "%1: %2", {"%2", "b"}, "%2: b"},
                      FillCase{{"PercentSignKept"}, "%1 % от", {"57,1"}, "57,1 % от"},
                      FillCase{{"PlaceNotGivenKept"}, "%1 %3", {"a"}, "a %3"},
                      FillCase{{"PercentAtTheEnd"}, "100%", {}, "100%"}),
    CaseName{});

// Each test leaves the built-in Russian in place, as the others expect.
class TranslatedTest : public ::testing::Test {
protected:
    ~TranslatedTest() override { SetTranslator({}); }
};

TEST_F(TranslatedTest, WithoutAHookIsTheRussianSource)
{
    EXPECT_EQ(TAVO_TR("Error", "Файл %1"), "Файл %1");
    EXPECT_EQ(Translated("Nowhere", "нет такого текста %n", nullptr, 7), "нет такого текста 7");
}

TEST_F(TranslatedTest, TakesTheHooksTextAndWritesTheCount)
{
    SetTranslator([](std::string_view context, std::string_view source, int n) {
        return context == "C" && source == "текст" ? "text " + std::to_string(n) + " %n" : std::string();
    });
    EXPECT_EQ(Translated("C", "текст", nullptr, 4), "text 4 4");
    EXPECT_EQ(Translated("C", "другой"), "другой");
}

struct PluralCase : NamedCase {
    Language language;
    int count;
    std::string text;
};

class PluralTest : public ::testing::TestWithParam<PluralCase> {
protected:
    ~PluralTest() override { SetTranslator({}); }
};

// The forms come from the translations' files, chosen by Qt's rules for the language.
TEST_P(PluralTest, ChoosesTheFormOfTheCount)
{
    SetTranslator(BuiltInTranslator(GetParam().language));
    EXPECT_EQ(Filled(Translated("Ranges", "больше, чем у %1 из %n характеристик", nullptr, GetParam().count), {"1"}),
              GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, PluralTest,
    ::testing::Values(PluralCase{{"Russian1"}, Language::Russian, 1, "больше, чем у 1 из 1 характеристики"},
                      PluralCase{{"Russian2"}, Language::Russian, 2, "больше, чем у 1 из 2 характеристик"},
                      PluralCase{{"Russian5"}, Language::Russian, 5, "больше, чем у 1 из 5 характеристик"},
                      PluralCase{{"Russian11"}, Language::Russian, 11, "больше, чем у 1 из 11 характеристик"},
                      PluralCase{{"Russian21"}, Language::Russian, 21, "больше, чем у 1 из 21 характеристики"},
                      PluralCase{{"Russian111"}, Language::Russian, 111, "больше, чем у 1 из 111 характеристик"},
                      PluralCase{{"English1"}, Language::English, 1, "above 1 of 1 characteristic"},
                      PluralCase{{"English21"}, Language::English, 21, "above 1 of 21 characteristics"}),
    CaseName{});

TEST(LanguageNamed, KnowsTheTwoLanguages)
{
    EXPECT_EQ(LanguageNamed("ru"), Language::Russian);
    EXPECT_EQ(LanguageNamed("en"), Language::English);
    EXPECT_EQ(LanguageNamed("de"), std::nullopt);
    EXPECT_EQ(LanguageNamed("EN"), std::nullopt);
}

} // namespace
} // namespace tavo
