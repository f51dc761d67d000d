// SPDX-License-Identifier: GPL-3.0-or-later
// A dump through a real spreadsheet: LibreOffice Calc, headless, opens and
// saves it; Python's openpyxl stands for a program that edits a workbook.
// Skipped where they are not installed.
#ifndef _WIN32
#include "tests/cli/cli_fixture.h"

#include "cli/reports/apply_report.h"
#include "core/table/csv_table.h"
#include "core/record/parameter_table.h"

#include <fstream>

namespace tavo::testing {
namespace {

// Texts a spreadsheet rewrites when it reads them from a CSV file.
const std::vector<std::string> RiskyTexts = {"007", "3/4", "1E5", "=1+1", "-0"};

std::vector<int> TextRows()
{
    std::vector<int> rows;
    for (const ParameterInfo& field : Parameters())
        if (field.isText())
            rows.push_back(field.index + 1);
    return rows;
}

int FirstSingleRow()
{
    for (const ParameterInfo& field : Parameters())
        if (field.kind == FieldKind::Single)
            return field.index + 1;
    return 0;
}

std::string PythonWithOpenpyxl()
{
    for (const char* python : {"/usr/bin/python3", "python3"})
        if (std::system((std::string(python) + " -c 'import openpyxl' >/dev/null 2>&1").c_str()) == 0)
            return python;
    return {};
}

class CliSpreadsheetTest : public CliTest {
protected:
    void SetUp() override
    {
        if (std::system("command -v soffice >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "LibreOffice (soffice) is not installed";
        std::vector<std::string> set{"set", Db(), "CAR_A"};
        const std::vector<int> rows = TextRows();
        for (std::size_t i = 0; i < RiskyTexts.size(); ++i)
            set.push_back(std::to_string(rows.at(i)) + "=" + RiskyTexts[i]);
        set.push_back(std::to_string(FirstSingleRow()) + "=1E-07");
        const CliRun run = RunTavoCli(set);
        ASSERT_EQ(run.status, 0) << run.err;
        edited_ = FileBytes();
    }

    // Opens `file` in Calc and saves it as `format` with the default options, into calc/.
    std::string SavedByCalc(const std::string& file, const std::string& format) const
    {
        const std::string command = "soffice -env:UserInstallation=file://" + InDir("calc-profile") +
                                    " --headless --convert-to " + format + " --outdir calc " + file;
        const CliRun run = RunShell(command, InDir("."));
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        const std::string saved = InDir("calc/" + PathToUtf8(PathFromUtf8(file).filename()));
        EXPECT_TRUE(std::filesystem::exists(PathFromUtf8(saved))) << run.out << run.err;
        return saved;
    }

    Bytes edited_;
};

TEST_F(CliSpreadsheetTest, AWorkbookSavedByCalcAppliesWithNoChange)
{
    ASSERT_EQ(RunTavoCli({"dump", Db(), "--format", "xlsx", "-o", InDir("cars.xlsx")}).status, 0);
    const std::string saved = SavedByCalc(InDir("cars.xlsx"), "xlsx");
    const CliRun apply = RunTavoCli({"apply", Db(), saved});
    EXPECT_EQ(apply.status, 0) << apply.err;
    EXPECT_EQ(apply.out, "no changes\n");
    EXPECT_EQ(FileBytes(), edited_);
}

TEST_F(CliSpreadsheetTest, AValueChangedByOpenpyxlIsTheOnlyChange)
{
    const std::string python = PythonWithOpenpyxl();
    if (python.empty())
        GTEST_SKIP() << "Python's openpyxl is not installed";
    ASSERT_EQ(RunTavoCli({"dump", Db(), "--format", "xlsx", "-o", InDir("cars.xlsx")}).status, 0);
    const std::string saved = SavedByCalc(InDir("cars.xlsx"), "xlsx");
    // CAR_B's first characteristic is the sheet's third row.
    const int row = FirstSingleRow();
    std::ofstream(dir_ / "edit.py") << "import openpyxl, sys\n"
                                       "book = openpyxl.load_workbook(sys.argv[1])\n"
                                       "book.active.cell(row=3, column=" << 3 + row << ", value=1234.5)\n"
                                       "book.save(sys.argv[2])\n";
    const CliRun edit = RunShell(python + " edit.py " + saved + " edited.xlsx", InDir("."));
    ASSERT_EQ(edit.status, 0) << edit.err;
    const CliRun apply = RunTavoCli({"apply", Db(), InDir("edited.xlsx")});
    ASSERT_EQ(apply.status, 0) << apply.err;
    const std::string before(UpToFirstNul(ValuesOf(1, 0)[static_cast<std::size_t>(row - 1)]));
    EXPECT_EQ(apply.out, "car 2 CAR_B [1] " + std::to_string(row) + " " +
                             BuiltInLabels()[static_cast<std::size_t>(row - 1)] + ": " + before + " → 1234,5\n");
}

// A formula that fails is saved by Calc as an error cell.
TEST_F(CliSpreadsheetTest, AnErrorCellIsRefusedNamingItsCellAndCar)
{
    const std::string python = PythonWithOpenpyxl();
    if (python.empty())
        GTEST_SKIP() << "Python's openpyxl is not installed";
    ASSERT_EQ(RunTavoCli({"dump", Db(), "--format", "xlsx", "-o", InDir("cars.xlsx")}).status, 0);
    const int row = FirstSingleRow();
    std::ofstream(dir_ / "edit.py") << "import openpyxl, sys\n"
                                       "book = openpyxl.load_workbook(sys.argv[1])\n"
                                       "book.active.cell(row=3, column=" << 3 + row << ", value='=1/0')\n"
                                       "book.save(sys.argv[2])\n";
    const CliRun edit = RunShell(python + " edit.py cars.xlsx failing.xlsx", InDir("."));
    ASSERT_EQ(edit.status, 0) << edit.err;
    const std::string saved = SavedByCalc(InDir("failing.xlsx"), "xlsx");
    const CliRun apply = RunTavoCli({"apply", Db(), saved});
    EXPECT_EQ(apply.status, 1);
    EXPECT_NE(apply.err.find(", cell " + ColumnLetters(3 + row) + "3: car 2 CAR_B [1] " + std::to_string(row)),
              std::string::npos)
        << apply.err;
    EXPECT_NE(apply.err.find("ошибка формулы"), std::string::npos) << apply.err;
    EXPECT_EQ(FileBytes(), edited_);
}

TEST_F(CliSpreadsheetTest, ACsvDumpSavedByCalcIsRefusedNamingEachRewrittenText)
{
    const CliRun dump = RunTavoCli({"dump", Db()});
    ASSERT_EQ(dump.status, 0);
    WriteFileBytes(dir_ / "cars.csv", Bytes(dump.out.begin(), dump.out.end()));
    const std::string saved = SavedByCalc(InDir("cars.csv"), "csv");
    const Bytes calcBytes = ReadFileBytes(PathFromUtf8(saved));
    const std::string calcCsv(calcBytes.begin(), calcBytes.end());
    const CliRun apply = RunTavoCli({"apply", Db(), saved});
    EXPECT_EQ(apply.status, 1);
    for (const std::string& text : RiskyTexts) {
        // Calc reads 3/4 as a date only in locales that write dates so.
        if (text == "3/4" && calcCsv.find(",3/4,") != std::string::npos)
            continue;
        EXPECT_NE(apply.err.find("переписывает текст «" + text + "»"), std::string::npos) << text << "\n" << apply.err;
    }
    EXPECT_EQ(FileBytes(), edited_);

    const CliRun given = RunTavoCli({"apply", Db(), saved, "--texts-as-given", "--dry-run"});
    EXPECT_EQ(given.status, 0) << given.err;
    EXPECT_NE(given.out.find("007 → 7"), std::string::npos) << given.out;
}

} // namespace
} // namespace tavo::testing
#endif
