// SPDX-License-Identifier: GPL-3.0-or-later
// The core's texts a user reads, switched to English: the built-in labels, the
// help of each parameter, the engine's figures and warnings.
#include "core/base/translation.h"
#include "core/database/parameter_help.h"
#include "core/engine/engine_report.h"
#include "core/engine/gearbox.h"
#include "core/names/label_table.h"
#include "core/record/parameter_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace tavo;

namespace {

// A Cyrillic letter in UTF-8 begins with the byte 0xD0 or 0xD1.
bool HasCyrillic(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte == 0xD0 || byte == 0xD1;
    });
}

class EnglishTextsTest : public ::testing::Test {
protected:
    EnglishTextsTest() { SetTranslator(BuiltInTranslator(Language::English)); }
    ~EnglishTextsTest() override { SetTranslator({}); }
};

TEST_F(EnglishTextsTest, EveryBuiltInLabelIsEnglish)
{
    const LabelTable labels = BuiltInLabels();
    for (std::size_t i = 0; i < labels.size(); ++i)
        EXPECT_FALSE(HasCyrillic(labels[i])) << "row " << i + 1 << ": " << labels[i];
    EXPECT_EQ(labels[parameter::Weight], "Mass");
    EXPECT_EQ(labels[parameter::Redline], "Redline");
    EXPECT_EQ(labels[parameter::GearCount], "Gear count");
    EXPECT_EQ(labels[static_cast<std::size_t>(*GearParameter(2, GearRole::ShiftUp))],
              "2nd gear - shift-up point (percent of MaxRPM)");
}

// A label file's own labels are the user's words and stay as written.
TEST_F(EnglishTextsTest, TheLabelFilesLabelsStayAsWritten)
{
    const std::string text = "\xEF\xBB\xBF" "100##Масса, кг\r\n##Скорость";
    const LabelTable labels = LabelsFor(ScanLabelFile(std::vector<std::uint8_t>(text.begin(), text.end())));
    EXPECT_EQ(labels[0], "Масса, кг");
    EXPECT_EQ(labels[1], "Скорость");
}

TEST_F(EnglishTextsTest, EveryParametersHelpIsEnglish)
{
    for (const ParameterInfo& p : Parameters()) {
        const std::string help = ParameterHelp(p.index, nullptr, std::nullopt);
        EXPECT_FALSE(HasCyrillic(help)) << "row " << p.index + 1 << ": " << help;
    }
    EXPECT_EQ(ParameterHelp(parameter::MaxRpm, nullptr, std::nullopt),
              "The engine's maximum rpm; the shift points are counted from it.\nUnit: rpm.\nField: number (Single).\n"
              "Group: engine.");
}

TEST_F(EnglishTextsTest, TheEngineFiguresAndWarningsAreEnglish)
{
    ValueTable values;
    for (const ParameterInfo& p : Parameters())
        values[static_cast<std::size_t>(p.index)] = p.isNumber() ? std::string("1") : std::string();
    values[parameter::Redline] = "5600";
    values[parameter::MaxRpm] = "5500";
    const EngineReport report = ComputeEngineReport(values);
    const auto redline = std::find_if(report.warnings.begin(), report.warnings.end(), [](const EngineWarning& w) {
        return w.kind == EngineWarningKind::RedlineAboveMaxRpm;
    });
    ASSERT_NE(redline, report.warnings.end());
    EXPECT_EQ(redline->message, "The redline (row 4: 5600) is above the maximum rpm (row 5: 5500); the power curve "
                                "ends at the maximum rpm.");
    EXPECT_EQ(report.figures.kwPerTonne.formula, "The highest power, kW / (mass, kg / 1000).");
    for (const RpmMark& mark : report.power.marks)
        EXPECT_FALSE(HasCyrillic(mark.name)) << mark.name;
    EXPECT_FALSE(HasCyrillic(ShiftPointRule()));
}

// The same calls give the Russian back once the language is switched again.
TEST_F(EnglishTextsTest, RussianComesBackWithTheBuiltInTranslator)
{
    SetTranslator({});
    EXPECT_EQ(BuiltInLabels()[parameter::Weight], "Вес");
    EXPECT_EQ(GroupName(ParameterGroup::Gearbox), "коробка передач");
    EXPECT_EQ(ParameterSummary(parameter::Weight), "Масса машины.\nЕдиница: кг.\nПоле: число (Single).");
}

} // namespace
