// SPDX-License-Identifier: GPL-3.0-or-later
// dump --format xlsx and apply of a workbook: the cells a workbook holds, as
// a spreadsheet would write them, built here with libxlsxwriter.
#include "tests/cli/cli_fixture.h"
#include "tests/cli/csv_reader.h"

#include "cli/reports/apply_report.h"
#include "core/table/csv_table.h"
#include "core/messages/error_message.h"
#include "core/record/parameter_table.h"

#include <xlsxwriter.h>

#include <functional>
#include <map>
#include <utility>

namespace tavo::testing {
namespace {

// A cell of a test workbook: how it is written into the sheet.
using CellWriter = std::function<void(lxw_workbook*, lxw_worksheet*, lxw_row_t, lxw_col_t)>;

CellWriter Number(double value)
{
    return [value](lxw_workbook*, lxw_worksheet* s, lxw_row_t r, lxw_col_t c) { worksheet_write_number(s, r, c, value, nullptr); };
}

CellWriter Text(std::string text)
{
    return [text](lxw_workbook*, lxw_worksheet* s, lxw_row_t r, lxw_col_t c) {
        worksheet_write_string(s, r, c, text.c_str(), nullptr);
    };
}

int FirstTextRow()
{
    for (const ParameterInfo& field : Parameters())
        if (field.isText())
            return field.index + 1;
    return 0;
}

int FirstSingleRow()
{
    for (const ParameterInfo& field : Parameters())
        if (field.kind == FieldKind::Single)
            return field.index + 1;
    return 0;
}

// The column of a parameter's row, counting from 1.
int ColumnOfRow(int row)
{
    return 3 + row;
}

class CliWorkbookTest : public CliTest {
protected:
    std::string Workbook() const { return InDir("cars.xlsx"); }

    CliRun DumpWorkbook() const { return RunTavoCli({"dump", Db(), "--format", "xlsx", "-o", Workbook()}); }

    // The CSV dump as a workbook a spreadsheet would save: numbers as numbers
    // in the number rows, texts as shared strings; `cells` overrides cells by
    // (sheet row counting from 1, column counting from 1), and `columns` is
    // how many columns each row has.
    void WriteWorkbook(const std::map<std::pair<int, int>, CellWriter>& cells = {},
                       int columns = CsvTableColumns) const
    {
        const CliRun dump = RunTavoCli({"dump", Db()});
        ASSERT_EQ(dump.status, 0) << dump.err;
        const auto records = ReadCsv(dump.out);
        lxw_workbook* workbook = workbook_new(Workbook().c_str());
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Машины");
        for (std::size_t r = 0; r < records.size(); ++r)
            for (int c = 1; c <= CsvTableColumns + 1; ++c) {
                const auto row = static_cast<lxw_row_t>(r);
                const auto column = static_cast<lxw_col_t>(c - 1);
                if (const auto given = cells.find({static_cast<int>(r + 1), c}); given != cells.end())
                    given->second(workbook, sheet, row, column);
                else if (c <= columns && c <= static_cast<int>(records[r].size()))
                    DumpCell(records[r][static_cast<std::size_t>(c - 1)], r == 0, c)(workbook, sheet, row, column);
            }
        ASSERT_EQ(workbook_close(workbook), LXW_NO_ERROR);
    }

    static CellWriter DumpCell(std::string text, bool header, int column)
    {
        const bool number = !header && (column <= 3 ? column != 2 : Parameter(column - 4).isNumber());
        if (!number)
            return Text(std::move(text));
        std::replace(text.begin(), text.end(), ',', '.');
        return Number(std::stod(text));
    }

    CliRun Apply(const std::vector<std::string>& options = {}) const
    {
        std::vector<std::string> args{"apply", Db(), Workbook()};
        args.insert(args.end(), options.begin(), options.end());
        return RunTavoCli(args);
    }

    // The start of a refusal's line: the table, the sheet, the cell and the field.
    std::string RefusalAt(int column, int sheetRow, const std::string& field) const
    {
        return Workbook() + ", sheet «Машины», cell " + ColumnLetters(column) + std::to_string(sheetRow) + ": " +
               field;
    }

    static std::string Field(int car, const std::string& name, int row)
    {
        return "car " + std::to_string(car) + " " + name + " [1] " + std::to_string(row) + " " +
               BuiltInLabels()[static_cast<std::size_t>(row - 1)];
    }
};

TEST_F(CliWorkbookTest, ADumpedWorkbookAppliesWithNoChange)
{
    const CliRun dump = DumpWorkbook();
    ASSERT_EQ(dump.status, 0) << dump.err;
    const CliRun apply = Apply();
    EXPECT_EQ(apply.status, 0) << apply.err;
    EXPECT_EQ(apply.out, "no changes\n");
    EXPECT_EQ(FileBytes(), original_);
}

// Russian modders keep the game in folders named in Cyrillic: the workbook is
// written there under a Cyrillic name, leaves nothing else beside it, and reads back.
TEST_F(CliWorkbookTest, AWorkbookInACyrillicFolderUnderACyrillicNameAppliesWithNoChange)
{
    const auto folder = dir_ / PathFromUtf8("Игры") / PathFromUtf8("Мафия");
    std::filesystem::create_directories(folder);
    const std::string workbook = PathToUtf8(folder / PathFromUtf8("машины.xlsx"));
    const CliRun dump = RunTavoCli({"dump", Db(), "--format", "xlsx", "-o", workbook});
    ASSERT_EQ(dump.status, 0) << dump.err;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(PathToUtf8(entry.path().filename()));
    EXPECT_EQ(names, std::vector<std::string>{"машины.xlsx"});
    const CliRun apply = RunTavoCli({"apply", Db(), workbook});
    EXPECT_EQ(apply.status, 0) << apply.err;
    EXPECT_EQ(apply.out, "no changes\n");
    EXPECT_EQ(FileBytes(), original_);
}

TEST_F(CliWorkbookTest, ASpreadsheetsWorkbookOfTheSameValuesIsNoChange)
{
    WriteWorkbook();
    const CliRun apply = Apply();
    EXPECT_EQ(apply.status, 0) << apply.err;
    EXPECT_EQ(apply.out, "no changes\n");
}

TEST_F(CliWorkbookTest, AChangedNumberAndAFormulasValueAreTheChanges)
{
    const int row = FirstSingleRow();
    WriteWorkbook({{{2, ColumnOfRow(row)}, Number(1234.5)},
                   {{3, ColumnOfRow(row)},
                    [](lxw_workbook*, lxw_worksheet* s, lxw_row_t r, lxw_col_t c) {
                        worksheet_write_formula_num(s, r, c, "=1000+250", nullptr, 1250);
                    }}});
    const CliRun apply = Apply();
    ASSERT_EQ(apply.status, 0) << apply.err;
    const std::string before1 = std::string(UpToFirstNul(ValuesOf(0, 0)[static_cast<std::size_t>(row - 1)]));
    const std::string before2 = std::string(UpToFirstNul(ValuesOf(1, 0)[static_cast<std::size_t>(row - 1)]));
    EXPECT_EQ(apply.out, Field(1, "CAR_A", row) + ": " + before1 + " → 1234,5\n" + Field(2, "CAR_B", row) + ": " +
                             before2 + " → 1250\n");
    EXPECT_NE(FileBytes(), original_);
}

struct RefusedCell {
    const char* what;
    std::function<int()> row;  // the parameter's row
    CellWriter cell;
    const char* reason;
};

class CliWorkbookRefusalTest : public CliWorkbookTest, public ::testing::WithParamInterface<RefusedCell> {};

TEST_P(CliWorkbookRefusalTest, RefusesTheWholeTableNamingTheCellAndTheCar)
{
    const RefusedCell& refused = GetParam();
    const int row = refused.row();
    WriteWorkbook({{{2, ColumnOfRow(row)}, refused.cell}});
    const CliRun apply = Apply();
    EXPECT_EQ(apply.status, 1);
    EXPECT_EQ(apply.err.find(RefusalAt(ColumnOfRow(row), 2, Field(1, "CAR_A", row))), 0u) << apply.err;
    EXPECT_NE(apply.err.find(refused.reason), std::string::npos) << apply.err;
    EXPECT_NE(apply.err.find(TableRefusedSentence(Workbook(), 1)), std::string::npos) << apply.err;
    EXPECT_EQ(FileBytes(), original_);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, CliWorkbookRefusalTest,
    ::testing::Values(
        RefusedCell{"NumberInATextRow", FirstTextRow, Number(7), "в строке текста"},
        RefusedCell{"Date", FirstSingleRow,
                    [](lxw_workbook* w, lxw_worksheet* s, lxw_row_t r, lxw_col_t c) {
                        lxw_datetime date{2024, 3, 4, 0, 0, 0};
                        lxw_format* format = workbook_add_format(w);
                        format_set_num_format(format, "dd.mm.yyyy");
                        worksheet_write_datetime(s, r, c, &date, format);
                    },
                    "дата"},
        RefusedCell{"TruthValue", FirstSingleRow,
                    [](lxw_workbook*, lxw_worksheet* s, lxw_row_t r, lxw_col_t c) { worksheet_write_boolean(s, r, c, 1, nullptr); },
                    "логическое"},
        RefusedCell{"TextInANumberRow", FirstSingleRow, Text("abc"), "«abc»"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(CliWorkbookTest, AMissingOrExtraColumnIsRefused)
{
    WriteWorkbook({}, CsvTableColumns - 1);
    CliRun apply = Apply();
    EXPECT_EQ(apply.status, 1);
    EXPECT_NE(apply.err.find(Workbook() + ", sheet «Машины», cell " + ColumnLetters(CsvTableColumns) + "1: "),
              std::string::npos)
        << apply.err;

    WriteWorkbook({{{3, CsvTableColumns + 1}, Text("лишнее")}});
    apply = Apply();
    EXPECT_EQ(apply.status, 1);
    EXPECT_EQ(apply.err.find(Workbook() + ", sheet «Машины», cell " + ColumnLetters(CsvTableColumns + 1) +
                             "3: car 2 CAR_B [1]: «лишнее»: "),
              0u)
        << apply.err;
    EXPECT_EQ(FileBytes(), original_);
}

TEST_F(CliWorkbookTest, AZipThatIsNoWorkbookIsRefusedWithItsSentence)
{
    WriteFileBytes(dir_ / "cars.xlsx", Bytes{'P', 'K', 3, 4, 'n', 'o'});
    Error expected = Error(Problem::WorkbookUnreadable);
    expected.InFile(Workbook());
    ExpectRefusal(Apply(), expected);
    EXPECT_EQ(FileBytes(), original_);
}

TEST_F(CliWorkbookTest, OnlyTheWorkbookGoesIntoAFile)
{
    const CliRun run = RunTavoCli({"dump", Db(), "-o", InDir("cars.csv")});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "cars.csv"));
}

TEST_F(CliWorkbookTest, TheWorkbookGoesOnlyIntoAFileThatIsNotTheDatabase)
{
    ExpectRefusal(RunTavoCli({"dump", Db(), "--format", "xlsx"}), cli::CliError(cli::CliProblem::WorkbookNeedsOutput));
    Error over = Error(Problem::WorkbookOverDatabase);
    over.InFile(Db());
    ExpectRefusal(RunTavoCli({"dump", Db(), "--format", "xlsx", "-o", Db()}), over);
    EXPECT_EQ(FileBytes(), original_);
}

// The CSV dump stays as it was; stderr says how many texts a spreadsheet would run.
TEST_F(CliWorkbookTest, ACsvDumpCountsTheTextsASpreadsheetWouldRunAsFormulas)
{
    const CliRun plain = RunTavoCli({"dump", Db()});
    ASSERT_EQ(plain.status, 0);
    EXPECT_EQ(plain.err, "");
    const int row = FirstTextRow();
    const CliRun set = RunTavoCli({"set", Db(), "CAR_B", std::to_string(row) + "=@x", std::to_string(row + 1) + "=+1"});
    ASSERT_EQ(set.status, 0) << set.err;
    const CliRun dump = RunTavoCli({"dump", Db()});
    ASSERT_EQ(dump.status, 0);
    EXPECT_EQ(dump.err, "tavo-cli: ячеек, которые таблица (LibreOffice Calc, Excel) прочтёт как формулы — текст "
                        "начинается с =, +, - или @: 2; --format xlsx сохраняет их как тексты.\n");
    EXPECT_NE(dump.out.find(",@x,+1,"), std::string::npos);
}

} // namespace
} // namespace tavo::testing
