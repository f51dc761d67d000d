// SPDX-License-Identifier: GPL-3.0-or-later
// The game's numbers are written and read with a decimal comma whatever the
// user's locale: a Russian system's own decimal comma (or a point elsewhere)
// must change neither the texts the editor shows nor what it accepts.
#include "core/record/value_check.h"
#include "core/text/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <locale>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace tavo {
namespace {

const std::vector<float>& Singles()
{
    static const std::vector<float> values = {0.0f,     -0.0f,    1.5f,     -2.25f,   0.1f,      1234567.0f,
                                              1.0e7f,   1.0e-4f,  9.9e-5f,  -3.0e-6f, 3.4e38f,   7.0f / 3.0f,
                                              std::numeric_limits<float>::denorm_min(),
                                              std::numeric_limits<float>::infinity(),
                                              std::numeric_limits<float>::quiet_NaN()};
    return values;
}

const std::vector<std::string>& Texts()
{
    static const std::vector<std::string> texts = {"1,5",   "-12,5E3", " 7 ", "255",  "256", "1.5",  "abc",
                                                   "3,4E38", "1E39",   ",5",  "5,",   "-0",  "1e-3", "1 000"};
    return texts;
}

struct Results {
    std::vector<std::string> formatted;
    std::vector<std::variant<FieldValue, ValueFault>> parsed;  // as a Single (index 0) and a byte (index 69)
};

Results Compute()
{
    Results r;
    for (const float value : Singles())
        r.formatted.push_back(FormatSingle(value));
    for (const std::string& text : Texts()) {
        r.parsed.push_back(ParseNumericValue(0, text));
        r.parsed.push_back(ParseNumericValue(69, text));
    }
    return r;
}

// Sets the C and the C++ global locale for the life of the object.
class GlobalLocale {
public:
    explicit GlobalLocale(const std::locale& locale)
        : previousCpp_(std::locale::global(locale)), previousC_(std::setlocale(LC_ALL, nullptr))
    {
        cSet_ = std::setlocale(LC_ALL, locale.name().c_str()) != nullptr;
    }
    ~GlobalLocale()
    {
        std::setlocale(LC_ALL, previousC_.c_str());
        std::locale::global(previousCpp_);
    }
    bool cSet() const { return cSet_; }

private:
    std::locale previousCpp_;
    std::string previousC_;
    bool cSet_ = false;
};

// The first installed locale whose decimal separator is a comma.
std::optional<std::locale> DecimalCommaLocale()
{
    for (const char* name : {"ru_RU.UTF-8", "ru_RU.utf8", "ru_RU", "Russian_Russia.1251", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
        try {
            std::locale locale(name);
            if (std::use_facet<std::numpunct<char>>(locale).decimal_point() == ',')
                return locale;
        } catch (const std::runtime_error&) {
            // not installed here
        }
    }
    return std::nullopt;
}

TEST(DecimalCommaLocale, ChangesNeitherTheShownTextsNorWhatIsAccepted)
{
    const Results inC = Compute();
    const std::optional<std::locale> comma = DecimalCommaLocale();
    if (!comma)
        GTEST_SKIP() << "no locale with a decimal comma is installed (ru_RU.UTF-8: see `locale -a`)";
    Results inComma;
    {
        const GlobalLocale set(*comma);
        ASSERT_TRUE(set.cSet()) << comma->name();
        ASSERT_STREQ(std::localeconv()->decimal_point, ",") << comma->name();
        inComma = Compute();
    }
    ASSERT_EQ(inComma.formatted.size(), inC.formatted.size());
    for (std::size_t i = 0; i < inC.formatted.size(); ++i)
        EXPECT_EQ(inComma.formatted[i], inC.formatted[i]) << "FormatSingle(" << Singles()[i] << ") in " << comma->name();
    ASSERT_EQ(inComma.parsed.size(), inC.parsed.size());
    for (std::size_t i = 0; i < inC.parsed.size(); ++i)
        EXPECT_TRUE(inComma.parsed[i] == inC.parsed[i])
            << "ParseNumericValue(" << (i % 2 == 0 ? 0 : 69) << ", \"" << Texts()[i / 2] << "\") in " << comma->name();
    // The texts are the program's own, not the C locale's: a comma, never a point.
    EXPECT_EQ(inComma.formatted[2], "1,5");
    EXPECT_TRUE(std::holds_alternative<FieldValue>(inComma.parsed[0]));
}

} // namespace
} // namespace tavo
