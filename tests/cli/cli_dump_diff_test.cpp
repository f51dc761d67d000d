// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/cli_fixture.h"
#include "tests/cli/csv_reader.h"

#include <nlohmann/json.hpp>

namespace tavo::testing {
namespace {

using Json = nlohmann::json;

// Checks dump in its CSV and JSON forms and diff between two database files, running both commands
// on small databases written for each test. Dumped values are compared with the fixture's value
// tables. For diff, a test either saves the original bytes under another name and then changes the
// database by a command, or builds a second database from reordered, renamed or replaced cars.
// Both commands are also run with a label file, with a missing one and on a damaged database.
TEST_F(CliTest, DumpCsvHasOneRecordPerCharacteristicOf103Fields)
{
    // The name holds a comma and quotation marks, so reading it back tests the quoting: an
    // unquoted comma would split the name in two and give this car's records 104 fields.
    cars_.push_back(MakeCar("QUOTE,\"ME\"", 2, RecordLength, 44));
    WriteFileBytes(database_, BuildDatabase(cars_));

    const CliRun run = RunTavoCli({"dump", Db()});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto records = ReadCsv(run.out);
    // The loops below index up to records[6], so a wrong count must stop the test here.
    ASSERT_EQ(records.size(), 1u + 6u);  // the header, then 1 + 2 + 1 + 2 characteristics
    // The 103 fields are the car, its name, the characteristic and 100 parameter rows.
    for (const auto& record : records)
        EXPECT_EQ(record.size(), 103u);
    EXPECT_EQ(records[0][0], "car");
    EXPECT_EQ(records[0][1], "name");
    EXPECT_EQ(records[0][2], "characteristic");
    EXPECT_EQ(records[0][3], BuiltInLabels()[0]);
    // Three columns come before row 1, so column 16 is row 14 (16 - 3 + 1). Without quotes its
    // comma would shift all later labels.
    EXPECT_EQ(records[0][16], "Чем выше мощность, тем выше это");  // a label with a comma

    // The three strings are the printed cells, with numbers from 1; carIndex and block are the
    // matching indexes from 0 for ValuesOf.
    const struct {
        const char* car;
        const char* name;
        const char* characteristic;
        std::size_t carIndex, block;
    } expected[] = {{"1", "CAR_A", "1", 0, 0}, {"2", "CAR_B", "1", 1, 0}, {"2", "CAR_B", "2", 1, 1},
                    {"3", "Жигули", "1", 2, 0}, {"4", "QUOTE,\"ME\"", "1", 3, 0}, {"4", "QUOTE,\"ME\"", "2", 3, 1}};
    for (std::size_t r = 0; r < std::size(expected); ++r) {
        // Record 0 is the header, so expected[0] belongs to records[1].
        const auto& record = records[r + 1];
        EXPECT_EQ(record[0], expected[r].car);
        EXPECT_EQ(record[1], expected[r].name);
        EXPECT_EQ(record[2], expected[r].characteristic);
        const ValueTable values = ValuesOf(expected[r].carIndex, expected[r].block);
        for (int i = 0; i < ParameterCount; ++i)
            EXPECT_EQ(record[3 + i], std::string(UpToFirstNul(values[i]))) << "record " << r << " row " << i + 1;
    }
}

// The output reaches the file byte for byte, with no line-end translation.
TEST_F(CliTest, DumpCsvRecordsEndInOneCrLfAndShowLinesInALoneLf)
{
    const CliRun dump = RunTavoCli({"dump", Db()});
    ASSERT_EQ(dump.status, 0) << dump.err;
    EXPECT_EQ(std::count(dump.out.begin(), dump.out.end(), '\n'), 5);  // the header and 4 characteristics
    EXPECT_EQ(std::count(dump.out.begin(), dump.out.end(), '\r'), 5);
    // A text-mode stream on Windows would turn each \r\n into \r\r\n: the line feeds would stay at
    // 5, but the carriage returns would rise to 10 and this pair would appear.
    EXPECT_EQ(dump.out.find("\r\r"), std::string::npos);
    EXPECT_EQ(dump.out.substr(dump.out.size() - 2), "\r\n");

    const CliRun show = RunTavoCli({"show", Db(), "1"});
    ASSERT_EQ(show.status, 0) << show.err;
    EXPECT_EQ(show.out.find('\r'), std::string::npos);
}

TEST_F(CliTest, DumpJsonHoldsEveryCharacteristicOfEveryCar)
{
    const CliRun run = RunTavoCli({"dump", Db(), "--format", "json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Json cars = Json::parse(run.out);
    ASSERT_EQ(cars.size(), 3u);
    EXPECT_EQ(cars[1]["position"], 2);
    EXPECT_EQ(cars[1]["name"], "CAR_B");
    ASSERT_EQ(cars[1]["characteristics"].size(), 2u);
    EXPECT_EQ(cars[1]["characteristics"][1]["characteristic"], 2);
    // Array indexes start at 0 and the numbers stored in the entries at 1: cars[1],
    // characteristics[1], parameters[0] is car 2, characteristic 2, row 1, which is ValuesOf(1,
    // 1)[0].
    const Json& parameters = cars[1]["characteristics"][1]["parameters"];
    ASSERT_EQ(parameters.size(), 100u);
    EXPECT_EQ(parameters[0]["row"], 1);
    EXPECT_EQ(parameters[0]["label"], BuiltInLabels()[0]);
    EXPECT_EQ(parameters[0]["value"], ValuesOf(1, 1)[0]);
    // CAR_A has one block, so a second characteristic is absent from the array rather than present
    // and empty.
    EXPECT_EQ(cars[0]["characteristics"].size(), 1u);
}

TEST_F(CliTest, DumpOfADamagedDatabaseExitsOneNamingTheFile)
{
    // Keeps just the first 3000 bytes, so the data ends early. The exit code and the path in the
    // message are fixed here, but not which problem is reported.
    WriteFileBytes(database_, Bytes(original_.begin(), original_.begin() + 3000));
    const CliRun run = RunTavoCli({"dump", Db()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(Db()), std::string::npos) << run.err;
}

// The JSON report is printed whole or not at all; a damaged last car is read
// after the others have been compared.
TEST_F(CliTest, DiffJsonRefusingADamagedCarPrintsNothing)
{
    cars_.push_back(MakeCar("LAST", 2, RecordLength, 44));
    // The second block alone is cut to 100 bytes, less than a record, so the refusal must give
    // Block::Second and the size 100. The car is number 4 because it follows the fixture's three.
    cars_.back().blocks[1] = MakeBlock(100, 44);
    WriteFileBytes(database_, BuildDatabase(cars_));
    const CliRun run = RunTavoCli({"diff", Db(), Db(), "--json"});
    ExpectRefusal(run, Error(Problem::BlockShorterThanRecord)
                           .InFile(Db())
                           .OfCar(CarNumber(4, "LAST"))
                           .InBlock(Block::Second)
                           .Sized(100));
    // Fixes the wording as well: the words for the second block follow directly after the text
    // that names the file and the car.
    EXPECT_NE(run.err.find(AboutCar(Db(), 4, "LAST") + "второй блок"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

// A label file that switches custom labels on and names rows 1 and 2.
std::string WriteLabelFile(const std::string& path)
{
    // After six leading bytes each label runs from ## to CR LF, and its place in the sequence
    // gives its row: Mass is row 1 and Speed is row 2.
    WriteFileBytes(path, Bytes{' ', ' ', ' ', '0', '0', '1', '#', '#', 'M', 'a', 's', 's', '\r', '\n',
                               '#', '#', 'S', 'p', 'e', 'e', 'd', '\r', '\n'});
    return path;
}

TEST_F(CliTest, DumpNamesItsColumnsAndParametersWithTheLabelsOfALabelFile)
{
    const std::string labels = WriteLabelFile(InDir("text.tavo"));
    const CliRun csv = RunTavoCli({"dump", Db(), "--labels", labels});
    ASSERT_EQ(csv.status, 0) << csv.err;
    const auto records = ReadCsv(csv.out);
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0][3], "Mass");
    EXPECT_EQ(records[0][4], "Speed");
    EXPECT_EQ(records[0][5], "");  // rows the file does not name have no label

    const CliRun json = RunTavoCli({"dump", Db(), "--format", "json", "--labels", labels});
    ASSERT_EQ(json.status, 0) << json.err;
    const Json cars = Json::parse(json.out);
    const Json& parameters = cars[1]["characteristics"][1]["parameters"];
    EXPECT_EQ(parameters[0]["label"], "Mass");
    EXPECT_EQ(parameters[1]["label"], "Speed");
}

TEST_F(CliTest, DiffNamesTheRowsWithTheLabelsOfALabelFile)
{
    const std::string labels = WriteLabelFile(InDir("text.tavo"));
    const std::string before = InDir("before.bin");
    // The old bytes must be saved before set runs, because set changes the database in place.
    WriteFileBytes(before, original_);
    ASSERT_EQ(RunTavoCli({"set", Db(), "1", "2=77"}).status, 0);
    const CliRun run = RunTavoCli({"diff", before, Db(), "--labels", labels});
    EXPECT_EQ(run.status, 0) << run.err;
    // ValuesOf still gives the value from before the set command, as the test does not change the
    // car specs. Row 2 is index 1 in the table.
    EXPECT_EQ(run.out, "car 1 CAR_A, characteristic 1:\n  2 Speed: " + ValuesOf(0, 0)[1] + " → 77\n");
    const Json report = Json::parse(RunTavoCli({"diff", before, Db(), "--json", "--labels", labels}).out);
    EXPECT_EQ(report["cars"][0]["differences"][0]["label"], "Speed");
}

TEST_F(CliTest, DumpAndDiffRefuseAMissingLabelFile)
{
    const std::string missing = InDir("missing.tavo");
    // The vector type is written out because the loop cannot deduce an element type from nested
    // bare braces.
    for (const auto& args : {std::vector<std::string>{"dump", Db(), "--labels", missing},
                             std::vector<std::string>{"diff", Db(), Db(), "--labels", missing}}) {
        const CliRun run = RunTavoCli(args);
        // The command name is added to the failure message to tell which of the two runs went
        // wrong.
        EXPECT_EQ(run.status, 1) << args[0];
        EXPECT_EQ(run.out, "") << args[0];
        EXPECT_NE(run.err.find(missing), std::string::npos) << run.err;
    }
}

TEST_F(CliTest, DiffOfAFileWithItselfReportsNoDifferences)
{
    const CliRun run = RunTavoCli({"diff", Db(), Db()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "no differences\n");
    const Json report = Json::parse(RunTavoCli({"diff", Db(), Db(), "--json"}).out);
    // Between two files an unchanged car gets no entry at all, unlike a comparison of one car with
    // itself, which keeps an entry with an empty difference list.
    EXPECT_TRUE(report["cars"].empty());
    EXPECT_TRUE(report["only_in_first"].empty());
    EXPECT_TRUE(report["only_in_second"].empty());
}

TEST_F(CliTest, DiffAfterASetShowsRowLabelOldAndNewValue)
{
    const std::string before = InDir("before.bin");
    WriteFileBytes(before, original_);
    // --second sends the change to characteristic 2, and the value is given with a decimal comma,
    // the form in which diff must print it back.
    ASSERT_EQ(RunTavoCli({"set", Db(), "2", "--second", "1=1234,5"}).status, 0);
    const CliRun run = RunTavoCli({"diff", before, Db()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "car 2 CAR_B, characteristic 2:\n  1 Вес: " + ValuesOf(1, 1)[0] + " → 1234,5\n");

    const Json report = Json::parse(RunTavoCli({"diff", before, Db(), "--json"}).out);
    ASSERT_EQ(report["cars"].size(), 1u);
    const Json& car = report["cars"][0];
    EXPECT_EQ(car["name"], "CAR_B");
    EXPECT_EQ(car["position_first"], 2);
    EXPECT_EQ(car["position_second"], 2);
    // Both numbers are 2 because characteristics of two files are paired by number. Comparing the
    // whole array also shows that set changed no other row.
    EXPECT_EQ(car["differences"], Json::array({Json{{"characteristic", 2},
                                                     {"characteristic_second", 2},
                                                     {"row", 1},
                                                     {"label", "Вес"},
                                                     {"old", ValuesOf(1, 1)[0]},
                                                     {"new", "1234,5"}}}));
}

TEST_F(CliTest, DiffMatchesMovedCarsByNameAndNamesCarsOnlyInOneFile)
{
    const std::string other = InDir("other.bin");
    // CAR_A and CAR_B trade places, and EXTRA takes position 3 from Жигули. Matching goes by name,
    // so the two cars at position 3 are not a pair, and each is reported as present in one file
    // only.
    WriteFileBytes(other, BuildDatabase({cars_[1], cars_[0], MakeCar("EXTRA", 1, RecordLength, 55)}));
    const CliRun run = RunTavoCli({"diff", Db(), other});
    EXPECT_EQ(run.status, 0) << run.err;
    // Matched cars come in the order of the first file, followed by the cars found only there and
    // then those found only in the second.
    EXPECT_EQ(run.out, "car 1 CAR_A is car 2 CAR_A in " + other + "\ncar 2 CAR_B is car 1 CAR_B in " + other +
                           "\nonly in " + Db() + ": car 3 Жигули\nonly in " + other + ": car 3 EXTRA\n");

    const Json report = Json::parse(RunTavoCli({"diff", Db(), other, "--json"}).out);
    ASSERT_EQ(report["cars"].size(), 2u);
    EXPECT_EQ(report["cars"][0]["name"], "CAR_A");
    EXPECT_EQ(report["cars"][0]["name_second"], "CAR_A");
    EXPECT_EQ(report["cars"][0]["position_first"], 1);
    EXPECT_EQ(report["cars"][0]["position_second"], 2);
    // A change of position is enough to give a car an entry, even when no value differs.
    EXPECT_TRUE(report["cars"][0]["differences"].empty());
    EXPECT_EQ(report["cars"][1]["position_second"], 1);
    EXPECT_EQ(report["only_in_first"], Json::array({Json{{"position", 3}, {"name", "Жигули"}}}));
    EXPECT_EQ(report["only_in_second"], Json::array({Json{{"position", 3}, {"name", "EXTRA"}}}));
}

// Cars matched ignoring case are still reported when their names' case differs.
TEST_F(CliTest, DiffReportsANameWhoseCaseChanged)
{
    const std::string other = InDir("other.bin");
    std::vector<CarSpec> renamed = cars_;
    renamed[0].name = "car_a";
    // Names in a CarSpec are Windows-1251 bytes, so Cyrillic text must be converted; the ASCII
    // name above is the same in both encodings. This case shows that matching ignores case for
    // Cyrillic letters too.
    renamed[2].name = Utf8ToCp1251("ЖИГУЛИ");
    WriteFileBytes(other, BuildDatabase(renamed));
    const CliRun run = RunTavoCli({"diff", Db(), other});
    EXPECT_EQ(run.status, 0) << run.err;
    // CAR_B kept both its name and its place, so no line mentions it.
    EXPECT_EQ(run.out, "car 1 CAR_A is car 1 car_a in " + other + "\ncar 3 Жигули is car 3 ЖИГУЛИ in " + other + "\n");

    const Json report = Json::parse(RunTavoCli({"diff", Db(), other, "--json"}).out);
    ASSERT_EQ(report["cars"].size(), 2u);
    EXPECT_EQ(report["cars"][1]["name"], "Жигули");
    EXPECT_EQ(report["cars"][1]["name_second"], "ЖИГУЛИ");
    EXPECT_EQ(report["cars"][1]["position_first"], 3);
    EXPECT_EQ(report["cars"][1]["position_second"], 3);
}

TEST_F(CliTest, DiffOfAMovedCarWithAChangedValueNamesItsPlaceThenTheValue)
{
    const std::string other = InDir("other.bin");
    WriteFileBytes(other, BuildDatabase({cars_[1], cars_[0], cars_[2]}));
    ASSERT_EQ(RunTavoCli({"set", other, "CAR_A", "1=1234,5"}).status, 0);
    const CliRun run = RunTavoCli({"diff", Db(), other});
    EXPECT_EQ(run.status, 0) << run.err;
    // The output is grouped by car: CAR_A's new place, then its changed value, then CAR_B. The
    // characteristic heading uses the position in the first file, 1, although the car is at 2 in
    // the other.
    EXPECT_EQ(run.out, "car 1 CAR_A is car 2 CAR_A in " + other + "\ncar 1 CAR_A, characteristic 1:\n  1 Вес: " +
                           ValuesOf(0, 0)[0] + " → 1234,5\ncar 2 CAR_B is car 1 CAR_B in " + other + "\n");
}

TEST_F(CliTest, DiffNamesACharacteristicThatOnlyOneFileHas)
{
    const std::string before = InDir("before.bin");
    WriteFileBytes(before, original_);
    ASSERT_EQ(RunTavoCli({"add-second", Db(), "1"}).status, 0);
    const CliRun run = RunTavoCli({"diff", before, Db()});
    // Characteristic 1 is equal in both files and prints nothing. The added one has no partner, so
    // it is named in a single line and its rows are not listed.
    EXPECT_EQ(run.out, "car 1 CAR_A: characteristic 2 only in " + Db() + "\n");
}

} // namespace
} // namespace tavo::testing
