// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/database/parameter_help.h"

#include "core/record/parameter_table.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tavo;

namespace {

// The range of a number row holding these values.
RowRange NumberRange(std::vector<float> values)
{
    // The quartiles and the sorted list both rely on this order. At least one value is needed:
    // with none, front() and size() - 1 below have no meaning.
    std::sort(values.begin(), values.end());
    RowRange range;
    range.count = values.size();
    range.sorted = values;
    // Interpolates linearly between neighbours. With 40 values the lower quartile is at position
    // 0.25 * 39 = 9.75, three quarters of the way from the value at index 9 to that at index 10.
    const auto at = [&values](double q) {
        const double position = q * static_cast<double>(values.size() - 1);
        const auto low = static_cast<std::size_t>(position);
        // At the last value there is no higher neighbour, so it stands in for itself.
        const std::size_t high = std::min(low + 1, values.size() - 1);
        return values[low] + (position - static_cast<double>(low)) * (values[high] - values[low]);
    };
    range.numbers = Quartiles{values.front(), at(0.25), at(0.5), at(0.75), values.back()};
    return range;
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(ParameterHelp, TheSummarySaysWhatTheParameterDoesItsUnitAndItsField)
{
    const std::string weight = ParameterSummary(parameter::Weight);
    EXPECT_EQ(weight, "Масса машины.\nЕдиница: кг.\nПоле: число (Single).");
    // A parameter whose purpose is not known says so rather than guess.
    const auto unknown = std::find_if(Parameters().begin(), Parameters().end(), [](const ParameterInfo& p) {
        // Found by its description, so the test depends on no row number, only on there being at
        // least one such row.
        return p.description.starts_with("Назначение неизвестно");
    });
    // Has to stop the test here, because the end iterator must not be dereferenced below.
    ASSERT_NE(unknown, Parameters().end());
    EXPECT_TRUE(ParameterSummary(unknown->index).starts_with("Назначение неизвестно"));
    const auto text = std::find_if(Parameters().begin(), Parameters().end(), [](const ParameterInfo& p) { return p.isText(); });
    ASSERT_NE(text, Parameters().end());
    EXPECT_TRUE(Contains(ParameterSummary(text->index), "Поле: текст до 16 знаков."));
}

TEST(ParameterHelp, TheFullHelpAddsTheGroupTheFilesRangeAndWhereTheValueStands)
{
    std::vector<float> values;
    // The values 1000 to 1039 have the quartiles 1009.75 and 1029.25. The fences, 1.5 * 19.5
    // beyond them, are 980.5 and 1058.5, so 1010 is usual and 99999 is not.
    for (int k = 0; k < 40; ++k)
        values.push_back(1000.0f + static_cast<float>(k));
    const RowRange range = NumberRange(values);

    // Without a range the group is still given, but nothing about the file, although a value is
    // passed.
    const std::string unread = ParameterHelp(parameter::Weight, nullptr, 1010.0);
    EXPECT_TRUE(Contains(unread, "\nГруппа: двигатель."));
    EXPECT_FALSE(Contains(unread, "В этом файле"));

    const std::string usual = ParameterHelp(parameter::Weight, &range, 1010.0);
    EXPECT_TRUE(Contains(usual, "\nВ этом файле: " + RangeText(range, FieldKind::Single) + "."));
    EXPECT_TRUE(Contains(usual, "\nЗначение на странице: ")) << usual;
    EXPECT_FALSE(Contains(usual, "необычное"));

    const std::string unusual = ParameterHelp(parameter::Weight, &range, 99999.0);
    EXPECT_TRUE(Contains(unusual, "больше, чем у 40 из 40 характеристик; необычное для этого файла.")) << unusual;
    // With a range but no value, the line on the value's standing is left out.
    EXPECT_FALSE(Contains(ParameterHelp(parameter::Weight, &range, std::nullopt), "Значение на странице"));
}

TEST(ParameterHelp, OnlyAValueBeyondTheFencesIsUnusual)
{
    std::vector<float> values;
    for (int k = 0; k < 39; ++k)
        values.push_back(1000.0f + static_cast<float>(k));
    // One outlier among 40 values hardly moves the quartiles: they stay 1009.75 and 1029.25, so
    // the fences are still 980.5 and 1058.5. The outlier itself counts among the 40, hence "39 из
    // 40".
    values.push_back(5000.0f);
    const RowRange range = NumberRange(values);
    EXPECT_EQ(UnusualValueNote(range, 1020.0), std::nullopt);
    EXPECT_EQ(UnusualValueNote(range, 5000.0),
              "Необычное значение для этого файла: больше, чем у 39 из 40 характеристик.");
    // Values below the lower fence are noted too, not just large ones.
    EXPECT_TRUE(UnusualValueNote(range, -3.0).has_value());
    EXPECT_EQ(UnusualValueNote(RowRange{}, 5000.0), std::nullopt);  // a row without numbers
}
