// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/apply_fixture.h"
#include "tests/support/case_name.h"

#include <functional>
#include <nlohmann/json.hpp>

namespace tavo::testing {
namespace {

using Json = nlohmann::json;

// Checks that apply rejects a faulty table as a whole: it exits with status 1, says where the
// fault stands and leaves the database bytes as they were. The tests take the records of a fresh
// dump, spoil cells or the serialised text, write the result beside the database and run the
// command on it. Parameterised suites cover single faults in CSV and in JSON, and separate tests
// cover several faults at once, dry run, JSON reports and a damaged database. Expected places
// follow from the fixture's order: records[n] is line n + 1 of the CSV.
constexpr std::size_t Cell(int row)
{
    // Position, name and characteristic fill indices 0 to 2, so row 1 is at index 3, which a
    // refusal calls column 4 (D). Row 100 is at index 102, the last of the 103 columns.
    return static_cast<std::size_t>(2 + row);
}

// A table made from the CSV dump (the header on line 1, then CAR_A [1],
// CAR_B [1], CAR_B [2] and Жигули [1] on lines 2 to 5) with one fault, and the
// beginning of its refusal line. Good changes around the fault are not written.
struct RefusalCase : tavo::testing::NamedCase {
    // Returns finished text, not records, so that a case can also break the CSV syntax after
    // serialising. The records come by value and each case may edit them freely.
    std::function<std::string(CsvTable)> table;
    // Compared as a prefix of the first error line, so it may stop early, for example before a
    // row's label.
    std::string where;   // after "cars.csv, "
    std::string reason;  // a part of the line
};

// A good change in another record, so that "nothing written" is not the same as "nothing to write".
CsvTable WithGoodChange(CsvTable records)
{
    records[1][Cell(2)] = "321";
    return records;
}

// Cases that need malformed CSV patch the string returned here, since the writer itself quotes
// what needs quoting.
std::string Written(CsvTable records)
{
    return WriteCsv(WithGoodChange(std::move(records)));
}

class CliApplyRefusalTest : public CliApplyTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CliApplyRefusalTest, IsListedWithItsLineAndNothingIsWritten)
{
    const std::string table = WriteTable(GetParam().table(DumpRecords()));
    const CliRun run = Apply(table);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // If stderr holds no line end, find gives npos and substr keeps the whole text, so the checks
    // below still have something to compare.
    const std::string first = run.err.substr(0, run.err.find('\n'));
    // rfind with position 0 can match only at the start, so this is a "starts with" test: the
    // refusal must be the first thing on stderr.
    EXPECT_EQ(first.rfind(table + ", " + GetParam().where, 0), 0u) << run.err;
    EXPECT_NE(first.find(GetParam().reason), std::string::npos) << run.err;
    // The count of 1 shows that the fault gives exactly one refusal and that the good change is
    // not counted as another.
    EXPECT_NE(run.err.find("tavo-cli: " + TableRefusedSentence(table, 1) + "\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(FileBytes(), original_);
    // The exact listing also proves that no temporary or backup file stays behind after a refusal.
    EXPECT_EQ(dir_.FileNames(), (std::vector<std::string>{"cars.csv", "vehicles.bin"}));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CliApplyRefusalTest,
    ::testing::Values(
        RefusalCase{"WrongName",
                    [](CsvTable r) {
                        r[3][1] = "CAR_X";
                        return Written(r);
                    },
                    "line 4, column 2 (B): «CAR_X»: ", "машина № 2 в файле " /* + the database */},
        RefusalCase{"UnknownPosition",
                    [](CsvTable r) {
                        r[4][0] = "17";
                        return Written(r);
                    },
                    "line 5, column 1 (A): «17»: ", "машины с этим номером нет"},
        RefusalCase{"PositionNotANumber",
                    [](CsvTable r) {
                        r[2][0] = "2a";
                        return Written(r);
                    },
                    "line 3, column 1 (A): «2a»: ", "номер машины — целое число от 1."},
        RefusalCase{"SecondCharacteristicOfAOneCharacteristicCar",
                    [](CsvTable r) {
                        r.push_back(r[1]);
                        r.back()[2] = "2";
                        return Written(r);
                    },
                    "line 6, column 3 (C): car 1 CAR_A: «2»: ", "У машины только одна характеристика"},
        RefusalCase{"CharacteristicThree",
                    [](CsvTable r) {
                        r[3][2] = "3";
                        return Written(r);
                    },
                    "line 4, column 3 (C): «3»: ", "характеристика — 1 или 2."},
        RefusalCase{"CharacteristicGivenTwice",
                    [](CsvTable r) {
                        r.push_back(r[3]);
                        return Written(r);
                    },
                    "line 6, column 3 (C): car 2 CAR_B [2]: «2»: ", "эта характеристика уже дана в строке 4."},
        RefusalCase{"BadValueAmongGoodOnes",
                    [](CsvTable r) {
                        r[3][Cell(4)] = "1300";
                        r[3][Cell(5)] = "abc";
                        r[3][Cell(6)] = "2,5";
                        return Written(r);
                    },
                    "line 4, column 8 (H): car 2 CAR_B [2] 5 maximum rpm: «abc»: ", "Это не число."},
        RefusalCase{"ByteOutOfRange",
                    [](CsvTable r) {
                        r[3][Cell(74)] = "300";
                        return Written(r);
                    },
                    "line 4, column 77 (BY): car 2 CAR_B [2] 74 ", "от 0 до 255"},
        RefusalCase{"TextOutsideWindows1251",
                    [](CsvTable r) {
                        r[2][Cell(90)] = "日.wav";
                        return Written(r);
                    },
                    "line 3, column 93 (CO): car 2 CAR_B [1] 90 ", "Windows-1251"},
        RefusalCase{"ShortRow",
                    [](CsvTable r) {
                        r[4].resize(93);
                        return Written(r);
                    },
                    "line 5: ", "в записи ячеек 93, а в записи таблицы dump их 103"},
        RefusalCase{"CellBeyondTheLastColumn",
                    [](CsvTable r) {
                        r[2].push_back("");
                        r[2].push_back("9");
                        return Written(r);
                    },
                    "line 3, column 105 (DA): «9»: ", "дальше 103-й"},
        RefusalCase{"QuoteInsideAPlainCell",
                    [](CsvTable r) {
                        r[3][Cell(80)] = "QUOTE_HERE";
                        std::string text = Written(r);
                        text.replace(text.find("QUOTE_HERE"), 10, "ab\"c.wav");
                        return text;
                    },
                    "line 4, column 83 (CE): ", "в ячейке есть кавычка, но сама ячейка начинается не с неё"},
        RefusalCase{"TextAfterAClosingQuote",
                    [](CsvTable r) {
                        r[3][Cell(80)] = "QUOTE_HERE";
                        std::string text = Written(r);
                        text.replace(text.find("QUOTE_HERE"), 10, "\"ab\"c");
                        return text;
                    },
                    "line 4, column 83 (CE): ", "за закрывающей кавычкой ячейки идёт текст"},
        RefusalCase{"QuotedQuoteInANumber",
                    [](CsvTable r) {
                        r[4][Cell(3)] = "1\"5";
                        return Written(r);
                    },
                    "line 5, column 6 (F): car 3 Жигули [1] 3 xPTWratio: «1\"5»: ", "Это не число."},
        RefusalCase{"LineBreakInAText",
                    [](CsvTable r) {
                        r[4][Cell(81)] = "a.wav\r\nb.wav";
                        return Written(r);
                    },
                    "line 5, column 84 (CF): car 3 Жигули [1] 81 ", "«a.wav\\r\\nb.wav»: В значении есть перевод строки"},
        RefusalCase{"LineBreakInANumber",
                    [](CsvTable r) {
                        r[2][Cell(1)] = "12\n";
                        return Written(r);
                    },
                    "line 3, column 4 (D): car 2 CAR_B [1] 1 Вес: «12\\n»: ", "В значении есть перевод строки"},
        RefusalCase{"UnclosedQuote",
                    [](CsvTable r) { return Written(r) + "3,Жигули,1,\"12\r\n"; },
                    "line 6, column 4 (D): ", "нет закрывающей кавычки"},
        RefusalCase{"WrongHeader",
                    [](CsvTable r) {
                        r[0][1] = "system name";
                        return Written(r);
                    },
                    "line 1: ", "первая строка — не заголовок таблицы dump"},
        RefusalCase{"NotUtf8",
                    [](CsvTable r) {
                        r[3][Cell(76)] = "ENCODING";
                        std::string text = Written(r);
                        text.replace(text.find("ENCODING"), 8, "\xC6\xE8\xE3");
                        return text;
                    },
                    "line 4: ", "неправильный текст UTF-8 (байт 0xC6); таблице, сохранённой в Windows-1251, нужен ключ --encoding"},
        RefusalCase{"Utf16",
                    [](CsvTable r) { return "\xFF\xFE" + Written(r); }, "line 1: ", "таблица в UTF-16"}),
    tavo::testing::CaseName{});

TEST_F(CliApplyTest, EveryRefusalIsListedNotOnlyTheFirst)
{
    CsvTable records = DumpRecords();
    // Two faults in one record: the first must not stop the check of the cells after it.
    records[1][Cell(1)] = "x";
    records[1][Cell(2)] = "y";
    records[3][1] = "nobody";
    records[4][Cell(7)] = "1.2.3";
    const std::string table = WriteTable(WriteCsv(records));
    const CliRun run = Apply(table);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, table + ", line 2, column 4 (D): car 1 CAR_A [1] 1 Вес: «x»: Это не число.\n" + table +
                           ", line 2, column 5 (E): car 1 CAR_A [1] 2 Скорость: «y»: Это не число.\n" + table +
                           ", line 4, column 2 (B): «nobody»: машина № 2 в файле " + Db() +
                           " называется «CAR_B»: таблица составлена для другого файла или файл изменился после "
                           "выгрузки.\n" +
                           table + ", line 5, column 10 (J): car 3 Жигули [1] 7 " + BuiltInLabels()[6] +
                           ": «1.2.3»: Это не число.\n" + "tavo-cli: " + TableRefusedSentence(table, 4) + "\n");
    EXPECT_EQ(FileBytes(), original_);
}

TEST_F(CliApplyTest, DryRunRefusesAsTheWriteDoes)
{
    CsvTable records = DumpRecords();
    records[2][Cell(3)] = "x";
    // A dry run would write nothing anyway, so status 1 and the empty output are what show that
    // the table was refused and no changes were listed.
    const CliRun run = Apply(WriteTable(WriteCsv(records)), {"--dry-run"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("line 3, column 6 (F)"), std::string::npos) << run.err;
}

TEST_F(CliApplyTest, ATableInWindows1251ReadAsUtf8IsRefusedNamingTheLineAndTheEncoding)
{
    CsvTable records = DumpRecords();
    const std::string table = WriteTable(Utf8ToCp1251(WriteCsv(records)));
    const CliRun run = Apply(table);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind(table + ", line 1: строка — неправильный текст UTF-8", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("--encoding windows-1251"), std::string::npos) << run.err;
}

TEST_F(CliApplyTest, JsonOutputListsTheRefusalsWithTheirParts)
{
    CsvTable records = DumpRecords();
    records[1][Cell(5)] = "1234,3";  // a good change, not written and not reported
    records[3][Cell(5)] = "abc";
    records[4][0] = "9";
    const CliRun run = Apply(WriteTable(WriteCsv(records)), {"--json"});
    EXPECT_EQ(run.status, 1);
    // With --json the report goes to stdout even when the table is refused, and stderr keeps only
    // the summary sentence.
    const Json report = Json::parse(run.out);
    EXPECT_EQ(report["written"], false);
    EXPECT_EQ(report["changes"], Json::array());
    // Position 9 matches no car, so the second refusal has null for everything that depends on a
    // car, while line, column and value are still given. In the first, column 8 is Cell(5) + 1.
    EXPECT_EQ(report["refusals"], Json::array({Json{{"line", 4},
                                                    {"column", 8},
                                                    {"position", 2},
                                                    {"name", "CAR_B"},
                                                    {"characteristic", 2},
                                                    {"row", 5},
                                                    {"label", BuiltInLabels()[4]},
                                                    {"value", "abc"},
                                                    {"reason", "Это не число."}},
                                               Json{{"line", 5},
                                                    {"column", 1},
                                                    {"position", nullptr},
                                                    {"name", nullptr},
                                                    {"characteristic", nullptr},
                                                    {"row", nullptr},
                                                    {"label", nullptr},
                                                    {"value", "9"},
                                                    {"reason", "машины с этим номером нет: в файле " + Db() +
                                                                   " машин 3."}}}));
    EXPECT_EQ(run.err, "tavo-cli: " + TableRefusedSentence(InDir("cars.csv"), 2) + "\n");
    EXPECT_EQ(FileBytes(), original_);
}

// The line of a JSON refusal is the line of the value it is about; for a
// parameter, the line of its value.
TEST_F(CliApplyTest, AJsonTableIsRefusedNamingTheLineOfTheValue)
{
    const CliRun dump = RunTavoCli({"dump", Db(), "--format", "json"});
    ASSERT_EQ(dump.status, 0) << dump.err;
    Json cars = Json::parse(dump.out);
    // The indices count from 0: this is CAR_B, characteristic 2, row 4.
    cars[1]["characteristics"][1]["parameters"][3]["value"] = "BAD VALUE";
    cars[2]["name"] = "Москвич";
    cars[0]["characteristics"][0]["parameters"][5]["colour"] = "red";
    // A text found nowhere else lets lineOf locate this parameter's value. nlohmann::json writes
    // keys in sorted order, so "colour" stands on an earlier line than "value", and the test can
    // tell which of the two lines is named.
    cars[0]["characteristics"][0]["parameters"][5]["value"] = "door7.wav";
    const std::string text = cars.dump(2);
    // Counts the line ends before the first occurrence of part and adds 1. The part must occur in
    // text, and its first occurrence must be the one meant.
    const auto lineOf = [&text](const std::string& part) {
        return std::to_string(1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(text.find(part)), '\n'));
    };
    const std::string table = WriteTable(text, "cars.json");
    const CliRun run = Apply(table);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, table + ", line " + lineOf("door7.wav") +
                           ": «colour»: у параметра бывают только ключи row, label и value.\n" + table + ", line " +
                           lineOf("BAD VALUE") + ": car 2 CAR_B [2] 4 " + BuiltInLabels()[3] +
                           ": «BAD VALUE»: Это не число.\n" + table + ", line " + lineOf("Москвич") +
                           ": «Москвич»: машина № 3 в файле " + Db() +
                           " называется «Жигули»: таблица составлена для другого файла или файл изменился после "
                           "выгрузки.\n" +
                           "tavo-cli: " + TableRefusedSentence(table, 3) + "\n");
    EXPECT_EQ(FileBytes(), original_);
}

std::string Times(const std::string& piece, int n)
{
    std::string text;
    for (int k = 0; k < n; ++k)
        text += piece;
    return text;
}

struct JsonFaultCase : tavo::testing::NamedCase {
    std::string table;
    std::string line;
    std::string reason;
};

class CliApplyJsonFaultTest : public CliApplyTest, public ::testing::WithParamInterface<JsonFaultCase> {};

TEST_P(CliApplyJsonFaultTest, IsRefusedWithItsLine)
{
    const std::string table = WriteTable(GetParam().table, "cars.json");
    const CliRun run = Apply(table);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind(table + ", line " + GetParam().line + ": ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(GetParam().reason), std::string::npos) << run.err;
    EXPECT_EQ(FileBytes(), original_);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CliApplyJsonFaultTest,
    ::testing::Values(
        JsonFaultCase{"NotJson", "[\n{\"position\": 1,\n\"name\": x}]", "3",
                      "таблица — неправильный JSON: неизвестное слово (прочитано: «\"name\": x»)."},
        JsonFaultCase{"UnexpectedToken", "[\n{\"position\": 1,\n\n}]", "4",
                      "таблица — неправильный JSON: неожиданно «}», а ожидалось: строка."},
        JsonFaultCase{"LineBreakInAString", "[\n{\"name\": \"a\nb\"}]", "2",
                      "таблица — неправильный JSON: управляющий знак в строке"},
        JsonFaultCase{"NumberTooLarge", "[\n{\"position\": 1e999}]", "2",
                      "таблица — неправильный JSON: число «1e999» слишком велико."},
        // Nested far deeper than a dump: refused while reading, before the
        // nesting can exhaust the stack (65 600 levels crashed the reader).
        JsonFaultCase{"NestedTooDeep", "[\n" + std::string(70000, '[') + std::string(70000, ']') + "]", "2",
                      "таблица вложена глубже 32 уровней, а таблица dump — только на 6."},
        JsonFaultCase{"NestedInACar", "[{\"position\": 1,\n\"name\": " + std::string(40, '[') + "]}]", "2",
                      "таблица вложена глубже 32 уровней"},
        JsonFaultCase{"NotAnArray", "{\"position\": 1}", "1", "таблица — не массив машин, какой пишет dump --format json."},
        JsonFaultCase{"NotACar", "[\n1]", "2", "«1»: элемент массива машин — не объект машины."},
        JsonFaultCase{"PositionAsText", "[{\"position\": \"1\", \"name\": \"CAR_A\"}]", "1",
                      "«1»: номер машины — целое число."},
        JsonFaultCase{"NoName", "[\n{\"position\": 1}]", "2", "у машины нет имени (ключ name)."},
        JsonFaultCase{"RowOutOfRange",
                      "[{\"position\": 1, \"name\": \"CAR_A\", \"characteristics\": [{\"characteristic\": 1,\n"
                      "\"parameters\": [{\"row\": 101, \"value\": \"1\"}]}]}]",
                      "2", "«101»: номер строки — целое число от 1 до 100."},
        JsonFaultCase{"RowTwice",
                      "[{\"position\": 1, \"name\": \"CAR_A\", \"characteristics\": [{\"characteristic\": 1,\n"
                      "\"parameters\": [{\"row\": 5, \"value\": \"1\"},\n{\"row\": 5, \"value\": \"2\"}]}]}]",
                      "3", "строка 5 в этой характеристике дана дважды."},
        // Far more values than a dump's car holds: refused while read, before they fill the memory.
        JsonFaultCase{"CarOfTooManyValues", "[\n{\"position\": 1, \"name\": [" + Times("[],", 5000) + "[]]}]", "2",
                      "в машине больше 4096 значений JSON"},
        // A key given twice in one object is refused, as in a patch: which of the two was meant is not known.
        JsonFaultCase{"KeyTwice",
                      "[{\"position\": 1, \"name\": \"CAR_A\", \"characteristics\": [{\"characteristic\": 1,\n"
                      "\"parameters\": [{\"row\": 5, \"value\": \"1\",\n \"value\": \"2\"}]}]}]",
                      "3", "«value»: ключ дан в одном объекте дважды"},
        JsonFaultCase{"NumberAsValue",
                      "[{\"position\": 1, \"name\": \"CAR_A\", \"characteristics\": [{\"characteristic\": 1,\n"
                      "\"parameters\": [{\"row\": 5,\n \"value\": 1300}]}]}]",
                      "3", "«1300»: значение — строка, как его пишет dump."}), tavo::testing::CaseName{});

// Save writes a record only into a block that lies whole inside its entry; a
// load needs only the record. apply checks as Save does, where it writes.
TEST_F(CliApplyTest, AChangeToABlockThatRunsPastItsEntryIsRefusedAsSaveRefusesIt)
{
    Bytes damaged = original_;
    // The four bytes before a block hold its length. One more than RecordLength makes the second
    // block of CAR_B claim a byte beyond its entry, while the record itself stays complete.
    PutInt32(damaged, BlockOffset(1, 1) - 4, static_cast<std::int32_t>(RecordLength + 1));
    WriteFileBytes(database_, damaged);
    CsvTable records = DumpRecords();
    // The damaged file must still dump as five records; otherwise the refusal below could come
    // from loading and not from the check before writing.
    ASSERT_EQ(records.size(), 5u);
    records[3][Cell(1)] = "1000";
    const CliRun run = Apply(WriteTable(WriteCsv(records)));
    EXPECT_EQ(run.out, "");
    Error expected(Problem::BlockPastEntry);
    expected.InFile(Db()).OfCar(CarNumber(2, "CAR_B")).InBlock(Block::Second).Sized(RecordLength + 1);
    ExpectRefusal(run, expected);
    // Compared with the damaged bytes, not original_: apply must neither write the change nor
    // repair the length.
    EXPECT_EQ(FileBytes(), damaged);

    // Starts again from a fresh dump, without the change to CAR_B. The file is still damaged, but
    // this change goes to CAR_A, whose block is whole, so apply must accept it.
    records = DumpRecords();
    records[1][Cell(1)] = "1000";
    EXPECT_EQ(Apply(WriteTable(WriteCsv(records))).status, 0);
}

} // namespace
} // namespace tavo::testing
