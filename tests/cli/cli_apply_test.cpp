// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/apply_fixture.h"
#include "tests/support/case_name.h"

#include <nlohmann/json.hpp>

namespace tavo::testing {
namespace {

using Json = nlohmann::json;

// The cell of `row` (counting from 1) in a record of the CSV dump.
constexpr std::size_t Cell(int row)
{
    return static_cast<std::size_t>(2 + row);
}

// The table format, csv or json.
class CliApplyUnchangedTest : public CliApplyTest, public ::testing::WithParamInterface<Named<std::string>> {
protected:
    // The file's own dump applied to it: "no changes", and the file, holding
    // `expected`, not even rewritten.
    void ExpectItsDumpAppliesUnchanged(const Bytes& expected)
    {
        const CliRun dump = RunTavoCli({"dump", Db(), "--format", GetParam().value});
        ASSERT_EQ(dump.status, 0) << dump.err;
        const std::string table = WriteTable(dump.out, "cars." + GetParam().value);
        MarkUntouched();

        const CliRun run = Apply(table);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "no changes\n");
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(FileBytes(), expected);
        EXPECT_FALSE(Rewritten());
    }
};

// Values whose shown text cannot give back their bytes, and a text with bytes
// behind its NUL, survive the round trip: a field whose cell shows the stored
// value keeps its bytes and the file is not even rewritten.
TEST_P(CliApplyUnchangedTest, ADumpAppliedUnchangedWritesNothingAndReportsNoChange)
{
    Bytes precise = original_;
    PutFloat(precise, FieldOffset(0, 0, 1), 1234.5678f);      // shown as 1234,568
    PutFloat(precise, FieldOffset(1, 1, 9), -5.7768943e22f);  // shown as -5,776894E+22
    PutFloat(precise, FieldOffset(2, 0, 10), -0.12345671f);   // shown as -0,1234567
    const char text[16] = {'a', '.', 'w', 'a', 'v', 0, 'X', 'Y'};
    std::copy_n(text, 16, precise.begin() + static_cast<std::ptrdiff_t>(FieldOffset(1, 0, 81)));
    WriteFileBytes(database_, precise);
    ExpectItsDumpAppliesUnchanged(precise);
    EXPECT_EQ(dir_.FileNames(), (std::vector<std::string>{"cars." + GetParam().value, "vehicles.bin"}));
}

// Every name a name field can hold finds its car again: spaces before its NUL
// (which the list keeps), spaces in front (which it drops), separators, quotes,
// line ends, digits only, 25 characters and more, the byte Windows-1251 leaves
// undefined, none at all, and two cars whose names differ in case.
TEST_P(CliApplyUnchangedTest, ADumpOfEveryKindOfNameAppliesUnchanged)
{
    const std::vector<std::string> names{"CAR_C  ",  "  CAR_B",     "T\tR\rN\nB\\", "a,b;c\"d'e", "12345",
                                         std::string(31, 'N'), "\x98\xC2\xEE\xEB\xE3\xE0", "", "     ",
                                         "taxi",       "TAXI"};
    std::uint32_t seed = 50;
    for (const std::string& name : names)
        cars_.push_back(MakeCar(name, 1, RecordLength, seed++));
    original_ = BuildDatabase(cars_);
    WriteFileBytes(database_, original_);
    ExpectItsDumpAppliesUnchanged(original_);
}

INSTANTIATE_TEST_SUITE_P(Formats, CliApplyUnchangedTest,
                         ::testing::ValuesIn(NameValues<std::string>({"csv", "json"}, WordName)), CaseName{});

struct NulCase : tavo::testing::NamedCase {
    const char* format;
    std::string (*edit)(std::string dump);
};

class CliApplyNulTest : public CliApplyTest, public ::testing::WithParamInterface<NulCase> {};

// A NUL would cut what a cell says: "roadster\0junk" would name roadster, a text
// would keep only what stands before it. Refused in every cell, in both forms.
TEST_P(CliApplyNulTest, IsRefusedInAnyCell)
{
    const CliRun dump = RunTavoCli({"dump", Db(), "--format", GetParam().format});
    ASSERT_EQ(dump.status, 0) << dump.err;
    const std::string table = WriteTable(GetParam().edit(dump.out), std::string("cars.") + GetParam().format);
    const CliRun run = Apply(table);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("NUL (\\0)"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\0'), std::string::npos) << "a NUL is written visibly";
    EXPECT_EQ(FileBytes(), original_);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, CliApplyNulTest,
    ::testing::Values(NulCase{"NameInCsv", "csv",
                              [](std::string t) { return t.replace(t.find("CAR_B"), 5, std::string("CAR_B\0junk", 10)); }},
                      NulCase{"ValueInCsv", "csv",
                              [](std::string t) {
                                  const std::size_t cell = t.find(".wav");
                                  return t.insert(cell, std::string("\0zz", 3));
                              }},
                      NulCase{"ValueInJson", "json",
                              [](std::string t) {
                                  const std::size_t cell = t.find(".wav");
                                  return t.insert(cell, "\\u0000zz");
                              }},
                      NulCase{"NameInJson", "json",
                              [](std::string t) { return t.replace(t.find("\"CAR_B\""), 7, "\"CAR_B\\u0000junk\""); }}),
    tavo::testing::CaseName{});

TEST_F(CliApplyTest, ChangedCellsInSeveralCarsAndBothCharacteristicsChangeExactlyThoseFields)
{
    CsvTable records = DumpRecords();
    ASSERT_EQ(records.size(), 5u);
    records[1][Cell(1)] = "1234.5";    // CAR_A: a Single, typed with a point
    records[2][Cell(70)] = "2";        // CAR_B [1]: a Byte
    records[3][Cell(75)] = "new.bmp";  // CAR_B [2]: a text
    records[3][Cell(2)] = "-0,25";
    records[4][Cell(2)] = "99";        // Жигули
    std::reverse(records.begin() + 1, records.end());  // records in any order, changes in file order
    MarkUntouched();

    const CliRun run = Apply(WriteTable(WriteCsv(records)));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, ChangeLine("car 1 CAR_A", 1, 1, ValuesOf(0, 0)[0], "1234,5") +
                           ChangeLine("car 2 CAR_B", 1, 70, ValuesOf(1, 0)[69], "2") +
                           ChangeLine("car 2 CAR_B", 2, 2, ValuesOf(1, 1)[1], "-0,25") +
                           ChangeLine("car 2 CAR_B", 2, 75, std::string(UpToFirstNul(ValuesOf(1, 1)[74])), "new.bmp") +
                           ChangeLine("car 3 Жигули", 1, 2, ValuesOf(2, 0)[1], "99"));
    Bytes expected = original_;
    PutFloat(expected, FieldOffset(0, 0, 1), 1234.5f);
    expected[FieldOffset(1, 0, 70)] = 2;
    PutFloat(expected, FieldOffset(1, 1, 2), -0.25f);
    PutText(expected, FieldOffset(1, 1, 75), "new.bmp");
    PutFloat(expected, FieldOffset(2, 0, 2), 99.0f);
    EXPECT_EQ(FileBytes(), expected);
    EXPECT_TRUE(Rewritten());
    EXPECT_EQ(dir_.FileNames(), (std::vector<std::string>{"cars.csv", "vehicles.bin"}));
}

// Save's rule: the text differs from the one shown, so the cell is a change
// and is listed; its encoding is the stored bytes, so nothing is rewritten.
TEST_F(CliApplyTest, AChangedTextThatEncodesToTheStoredBytesIsListedButNothingIsRewritten)
{
    CsvTable records = DumpRecords();
    const std::string shown = records[1][Cell(1)];
    records[1][Cell(1)] = shown + (shown.find(',') == std::string::npos ? ",0" : "0");
    MarkUntouched();
    const CliRun run = Apply(WriteTable(WriteCsv(records)));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, ChangeLine("car 1 CAR_A", 1, 1, shown, records[1][Cell(1)]));
    EXPECT_EQ(FileBytes(), original_);
    EXPECT_FALSE(Rewritten());
}

struct SeparatorCase : tavo::testing::NamedCase {
    char separator;
    std::string lineEnd;
};

class CliApplySeparatorTest : public CliApplyTest, public ::testing::WithParamInterface<SeparatorCase> {};

// The numbers' decimal commas need quotes only where the comma separates cells.
TEST_P(CliApplySeparatorTest, TheSeparatorOfTheHeaderRowSeparatesTheCells)
{
    CsvTable records = DumpRecords();
    records[3][Cell(3)] = "12,75";
    records[4][Cell(76)] = "a;b,c\td";  // every separator inside a cell
    const std::string text = WriteCsv(records, GetParam().separator, GetParam().lineEnd);
    const CliRun run = Apply(WriteTable(text));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, ChangeLine("car 2 CAR_B", 2, 3, ValuesOf(1, 1)[2], "12,75") +
                           ChangeLine("car 3 Жигули", 1, 76, std::string(UpToFirstNul(ValuesOf(2, 0)[75])), "a;b,c\td"));
    Bytes expected = original_;
    PutFloat(expected, FieldOffset(1, 1, 3), 12.75f);
    PutText(expected, FieldOffset(2, 0, 76), "a;b,c\td");
    EXPECT_EQ(FileBytes(), expected);
}

INSTANTIATE_TEST_SUITE_P(Tables, CliApplySeparatorTest,
                         ::testing::Values(SeparatorCase{"CommaCrLf", ',', "\r\n"},
                                           SeparatorCase{"SemicolonCrLf", ';', "\r\n"},
                                           SeparatorCase{"TabLf", '\t', "\n"},
                                           SeparatorCase{"SemicolonCr", ';', "\r"}), tavo::testing::CaseName{});

// Spreadsheets leave empty cells of columns once used, and empty lines below a table.
TEST_F(CliApplyTest, EmptyCellsBeyondTheLastColumnAndBlankLinesAreNoFault)
{
    CsvTable records = DumpRecords();
    for (auto& record : records)
        record.insert(record.end(), 3, "");
    records.push_back(std::vector<std::string>(106, ""));
    const CliRun run = Apply(WriteTable(WriteCsv(records) + "\r\n"));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "no changes\n");
    EXPECT_EQ(FileBytes(), original_);
}

TEST_F(CliApplyTest, ATableInUtf8WithAByteOrderMarkIsRead)
{
    CsvTable records = DumpRecords();
    records[4][Cell(1)] = "1500";
    const CliRun run = Apply(WriteTable("\xEF\xBB\xBF" + WriteCsv(records, ';')));
    ASSERT_EQ(run.status, 0) << run.err;
    Bytes expected = original_;
    PutFloat(expected, FieldOffset(2, 0, 1), 1500.0f);
    EXPECT_EQ(FileBytes(), expected);
}

// The names and texts of the game are Windows-1251, and so is a table saved
// by a Russian spreadsheet as plain CSV.
TEST_F(CliApplyTest, ATableInWindows1251IsReadWithItsEncoding)
{
    CsvTable records = DumpRecords();
    records[4][1] = "ЖИГУЛИ";  // case is ignored
    records[4][Cell(80)] = "стекло.bmp";
    const std::string table = WriteTable(Utf8ToCp1251(WriteCsv(records, ';')));
    const CliRun run = Apply(table, {"--encoding", "windows-1251"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, ChangeLine("car 3 Жигули", 1, 80, std::string(UpToFirstNul(ValuesOf(2, 0)[79])), "стекло.bmp"));
    Bytes expected = original_;
    PutText(expected, FieldOffset(2, 0, 80), Utf8ToCp1251("стекло.bmp"));
    EXPECT_EQ(FileBytes(), expected);
}

TEST_F(CliApplyTest, AJsonTableMayLeaveOutCarsCharacteristicsAndParameters)
{
    const CliRun dump = RunTavoCli({"dump", Db(), "--format", "json"});
    ASSERT_EQ(dump.status, 0) << dump.err;
    Json cars = Json::parse(dump.out);
    ASSERT_EQ(cars.size(), 3u);
    Json carB = cars[1];
    carB["characteristics"].erase(0);  // only characteristic 2
    Json& parameters = carB["characteristics"][0]["parameters"];
    parameters = Json::array({parameters[74], parameters[0]});  // rows 75 and 1, in this order
    parameters[0]["value"] = "door9.wav";
    parameters[0]["label"] = "whatever the label says";
    parameters[1]["value"] = "0.5";
    Json carA = cars[0];
    carA["name"] = "car_a";
    carA["characteristics"][0]["parameters"] = Json::array({Json{{"row", 100}, {"value", "x.bmp"}}});
    const std::string table = WriteTable(Json::array({carB, carA}).dump(2), "cars.json");

    const CliRun run = Apply(table);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              ChangeLine("car 1 CAR_A", 1, 100, std::string(UpToFirstNul(ValuesOf(0, 0)[99])), "x.bmp") +
                  ChangeLine("car 2 CAR_B", 2, 1, ValuesOf(1, 1)[0], "0,5") +
                  ChangeLine("car 2 CAR_B", 2, 75, std::string(UpToFirstNul(ValuesOf(1, 1)[74])), "door9.wav"));
    Bytes expected = original_;
    PutText(expected, FieldOffset(0, 0, 100), "x.bmp");
    PutFloat(expected, FieldOffset(1, 1, 1), 0.5f);
    PutText(expected, FieldOffset(1, 1, 75), "door9.wav");
    EXPECT_EQ(FileBytes(), expected);
}

TEST_F(CliApplyTest, DryRunPrintsTheChangesThatTheWriteThenPrintsAndLeavesTheFileUntouched)
{
    CsvTable records = DumpRecords();
    records[2][Cell(5)] = "4321";
    records[4][Cell(99)] = "";
    const std::string table = WriteTable(WriteCsv(records));
    MarkUntouched();

    const CliRun dry = Apply(table, {"--dry-run"});
    ASSERT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(dry.out, ChangeLine("car 2 CAR_B", 1, 5, ValuesOf(1, 0)[4], "4321") +
                           ChangeLine("car 3 Жигули", 1, 99, std::string(UpToFirstNul(ValuesOf(2, 0)[98])), ""));
    EXPECT_EQ(FileBytes(), original_);
    EXPECT_FALSE(Rewritten());

    const CliRun written = Apply(table);
    ASSERT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.out, dry.out);
    EXPECT_NE(FileBytes(), original_);
}

TEST_F(CliApplyTest, JsonOutputHoldsTheChangesAndWhetherTheFileWasWritten)
{
    CsvTable records = DumpRecords();
    records[3][Cell(70)] = ValuesOf(1, 1)[69] == "1" ? "2" : "1";
    const std::string table = WriteTable(WriteCsv(records));
    const Json expectedChange{{"position", 2},
                              {"name", "CAR_B"},
                              {"characteristic", 2},
                              {"row", 70},
                              {"label", BuiltInLabels()[69]},
                              {"old", ValuesOf(1, 1)[69]},
                              {"new", records[3][Cell(70)]}};

    const CliRun dry = Apply(table, {"--dry-run", "--json"});
    ASSERT_EQ(dry.status, 0) << dry.err;
    const Json dryReport = Json::parse(dry.out);
    EXPECT_EQ(dryReport["database"], Db());
    EXPECT_EQ(dryReport["table"], table);
    EXPECT_EQ(dryReport["dry_run"], true);
    EXPECT_EQ(dryReport["written"], false);
    EXPECT_EQ(dryReport["changes"], Json::array({expectedChange}));
    EXPECT_EQ(dryReport["refusals"], Json::array());

    const Json report = Json::parse(Apply(table, {"--json"}).out);
    EXPECT_EQ(report["dry_run"], false);
    EXPECT_EQ(report["written"], true);
    EXPECT_EQ(report["changes"], Json::array({expectedChange}));
    EXPECT_EQ(FileBytes()[FieldOffset(1, 1, 70)], std::stoi(records[3][Cell(70)]));
}

TEST_F(CliApplyTest, ChangesAreNamedWithTheLabelsOfALabelFile)
{
    WriteFileBytes(dir_ / "text.tavo", Bytes{' ', ' ', ' ', '1', '0', '0', '#', '#', 'M', 'a', 's', 's', '\r', '\n'});
    CsvTable records = DumpRecords();
    records[1][Cell(1)] = "1000";
    const CliRun run = Apply(WriteTable(WriteCsv(records)), {"--dry-run", "--labels", InDir("text.tavo")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "car 1 CAR_A [1] 1 Mass: " + ValuesOf(0, 0)[0] + " → 1000\n");
}

} // namespace
} // namespace tavo::testing
