// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/cli_fixture.h"
#include "tests/support/case_name.h"

#include <nlohmann/json.hpp>

namespace tavo::testing {
namespace {

using Json = nlohmann::json;

// The expected rows rest on the fixture's three cars: position counted from 1, then the type,
// which equals the number of characteristics, then the name. The final byte comparison holds list
// to reading, since a rewritten database would fail it even if the listing were right.
TEST_F(CliTest, ListPrintsPositionTypeAndNameOfEveryCar)
{
    const CliRun run = RunTavoCli({"list", Db()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "1\t1\tCAR_A\n2\t2\tCAR_B\n3\t1\tЖигули\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(FileBytes(), original_);
}

// Paths, car names and values reach the commands as typed, in UTF-8.
TEST_F(CliTest, CyrillicPathsNamesAndValuesReachTheCommandsIntact)
{
    // The database's own name is Cyrillic here, so the path has to survive the command line as
    // well as the car name and the value. The bytes are the fixture's, hence the same three rows
    // as for the ASCII path.
    const auto path = dir_ / PathFromUtf8("Машины.bin");
    WriteFileBytes(path, original_);
    const std::string db = PathToUtf8(path);
    const CliRun list = RunTavoCli({"list", db});
    ASSERT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.out, "1\t1\tCAR_A\n2\t2\tCAR_B\n3\t1\tЖигули\n");

    // The car is typed in lower case and still has to match «Жигули». The result is read back
    // through position 3, so the check of the value does not depend on name lookup a second time.
    // The leading line feed in the search text ties "75" to the start of a row.
    const CliRun set = RunTavoCli({"set", db, "жигули", "75=стекло"});
    ASSERT_EQ(set.status, 0) << set.err;
    EXPECT_NE(RunTavoCli({"show", db, "3"}).out.find("\n75\tСтекло1 (файл текстуры)\tстекло\n"), std::string::npos);

    // The refusal repeats the path and the name as typed, so a wrong conversion of either one
    // would show up in this sentence.
    const CliRun refused = RunTavoCli({"show", db, "Волга"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, "tavo-cli: В файле «" + db + "» нет машины с именем «Волга».\n");
}

TEST_F(CliTest, ListJsonHasTheDocumentedKeys)
{
    const CliRun run = RunTavoCli({"list", Db(), "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Json list = Json::parse(run.out);
    ASSERT_EQ(list.size(), 3u);
    // Index k counts from 0 and the reported position from 1. The entry size is the 32-bit number
    // stored in the four bytes just before the car's body, so it is read from the original bytes
    // rather than worked out again.
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(list[k]["position"], k + 1);
        EXPECT_EQ(list[k]["body_offset"], BodyOffsetOf(cars_, k));
        EXPECT_EQ(list[k]["entry_size"], GetInt32(original_, BodyOffsetOf(cars_, k) - 4));
    }
    EXPECT_EQ(list[1]["name"], "CAR_B");
    EXPECT_EQ(list[1]["type"], 2);
    // RecordLength is 4381, so CAR_B has two blocks of that size. The third car's block was built
    // 40 bytes longer, 4381 + 40 = 4421, which shows that the sizes come from the file and are not
    // assumed.
    EXPECT_EQ(list[1]["block_sizes"], Json::array({4381, 4381}));
    EXPECT_EQ(list[2]["name"], "Жигули");
    EXPECT_EQ(list[2]["block_sizes"], Json::array({4421}));
}

// An entry of 32 bytes holds only the name: the byte behind it is the next
// car's size field, never its type. Both lists say type 0, the JSON one why,
// and show names the cause rather than a type.
TEST_F(CliTest, AnEntryEndingBeforeItsTypeIsOfTypeZeroInBothLists)
{
    Bytes damaged(original_.begin(), original_.begin() + static_cast<std::ptrdiff_t>(BodyOffsetOf(cars_, 1)));
    PutInt32(damaged, BodyOffsetOf(cars_, 1) - 4, 32);
    damaged.resize(damaged.size() + 32, 'X');
    damaged.insert(damaged.end(), original_.begin() + static_cast<std::ptrdiff_t>(BodyOffsetOf(cars_, 2) - 4),
                   original_.end());
    WriteFileBytes(database_, damaged);

    const CliRun text = RunTavoCli({"list", Db()});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, "1\t1\tCAR_A\n2\t0\tXXXXXXXXXXXXXXXXXXXXXXXXX\n3\t1\tЖигули\n");
    const CliRun json = RunTavoCli({"list", Db(), "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    const Json list = Json::parse(json.out);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1]["type"], 0);
    EXPECT_EQ(list[1]["block_error"]["problem"], "type_field_past_entry");
    EXPECT_EQ(list[2]["type"], 1);

    const CliRun show = RunTavoCli({"show", Db(), "2"});
    EXPECT_EQ(show.status, 1);
    EXPECT_EQ(show.err.find("у машины тип"), std::string::npos) << show.err;
    EXPECT_NE(show.err.find("поле типа машины лежит за концом её данных (в них 32 байт"), std::string::npos)
        << show.err;
}

struct DamagedSize : tavo::testing::NamedCase {
    std::size_t block;     // whose size field is damaged
    std::int32_t size;
    std::size_t sizesLeft; // the sizes still reported
    const char* problem;   // block_error's problem
    const char* words;     // the start of its sentence after the car
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class CliListDamagedSizeTest : public CliTest, public ::testing::WithParamInterface<DamagedSize> {};

// A size that would put its block outside the entry is not reported as data;
// set, which needs the whole block as export and import do, refuses that block too.
TEST_P(CliListDamagedSizeTest, IsLeftOutAndTheReasonGiven)
{
    const DamagedSize& c = GetParam();
    Bytes damaged = original_;
    // A block's size field is the four bytes before the block. For the second block that is body +
    // 40 + 4381, since BlockOffset gives body + 40 + 4381 + 4. The offset comes from the car specs
    // and not from the file, so the damage cannot shift it.
    PutInt32(damaged, BlockOffset(1, c.block) - 4, c.size);
    WriteFileBytes(database_, damaged);

    const CliRun run = RunTavoCli({"list", Db(), "--json"});
    // One bad size does not fail the command: list still exits with 0 and reports three cars, and
    // the damage is described inside the entry it belongs to.
    ASSERT_EQ(run.status, 0) << run.err;
    const Json list = Json::parse(run.out);
    ASSERT_EQ(list.size(), 3u);
    // With the second size damaged the array is [4381]. With the first damaged it is empty,
    // although the second block is intact, because the second block's place follows from the first
    // one's size.
    EXPECT_EQ(list[1]["block_sizes"], Json(std::vector<int>(c.sizesLeft, static_cast<int>(RecordLength))));
    // The reason as the error's facts and its sentence.
    const Json& error = list[1]["block_error"];
    ASSERT_TRUE(error.is_object()) << error;
    EXPECT_EQ(error["problem"], c.problem);
    EXPECT_EQ(error["kind"], "malformed");
    EXPECT_EQ(error["file"], Db());
    EXPECT_EQ(error["car"], (Json{{"position", 2}, {"name", "CAR_B"}}));
    // Blocks count from 0 in the test data and from 1 in the JSON, so damage in block 1 is
    // reported as block 2.
    EXPECT_EQ(error["block"], c.block + 1);
    EXPECT_EQ(error["size"], c.size);
    const std::string start = AboutCar(Db(), 2, "CAR_B") + c.words;
    // rfind with position 0 can match at the very start alone, which makes this a prefix test. The
    // table gives just the opening words, so the rest of the sentence may vary.
    EXPECT_EQ(error["message"].get<std::string>().rfind(start, 0), 0u) << error["message"];
    EXPECT_TRUE(list[0]["block_error"].is_null());
    EXPECT_EQ(list[2]["block_sizes"], Json::array({4421}));

    // Without --second, set works on the first block, so the option has to be added when the
    // second one is damaged; otherwise the edit would go to an intact block and succeed.
    std::vector<std::string> set{"set", Db(), "2", "1=1"};
    if (c.block == 1)
        set.push_back("--second");
    EXPECT_EQ(RunTavoCli(set).status, 1);
    EXPECT_EQ(FileBytes(), damaged);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, CliListDamagedSizeTest,
    ::testing::Values(DamagedSize{"SecondSizePastTheEntry", 1, 0x7FFFFFFF, 1, "block_past_entry",
                                  "второй блок характеристики (2147483647 байт) выходит за конец данных машины"},
                      DamagedSize{"SecondSizeOneByteTooLong", 1, static_cast<std::int32_t>(RecordLength) + 1, 1,
                                  "block_past_entry", "второй блок характеристики (4382 байт) выходит за конец"},
                      DamagedSize{"SecondSizeNegative", 1, -5, 1, "block_shorter_than_record",
                                  "второй блок характеристики (-5 байт) короче записи"},
                      DamagedSize{"FirstSizePastTheEntry", 0, 1 << 20, 0, "block_past_entry",
                                  "первый блок характеристики (1048576 байт) выходит за конец данных машины"}),
    tavo::testing::CaseName{});

// The expected text is decoded from the block the fixture built, not from the program's output.
// Values are cut at their first NUL, so leftover bytes behind a text must not be printed.
TEST_F(CliTest, ShowPrintsTheHundredParametersAsThePageShowsThem)
{
    const CliRun run = RunTavoCli({"show", Db(), "1"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, ShowText(ValuesOf(0, 0)));
    EXPECT_EQ(FileBytes(), original_);
}

TEST_F(CliTest, ShowSecondReadsTheSecondBlock)
{
    const CliRun run = RunTavoCli({"show", Db(), "2", "--second"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, ShowText(ValuesOf(1, 1)));
    // Guards the line above: if the two blocks held equal values, a show that ignored --second
    // would pass as well.
    EXPECT_NE(run.out, ShowText(ValuesOf(1, 0)));
}

TEST_F(CliTest, ShowFindsACarByItsNameIgnoringCase)
{
    // Case is ignored for Latin and Cyrillic letters alike. Without --second a car with two
    // characteristics shows its first.
    EXPECT_EQ(RunTavoCli({"show", Db(), "car_b"}).out, ShowText(ValuesOf(1, 0)));
    EXPECT_EQ(RunTavoCli({"show", Db(), "жИГУЛИ"}).out, ShowText(ValuesOf(2, 0)));
}

TEST_F(CliTest, ShowJsonHasTheDocumentedKeys)
{
    const CliRun run = RunTavoCli({"show", Db(), "CAR_B", "--second", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Json shown = Json::parse(run.out);
    EXPECT_EQ(shown["position"], 2);
    EXPECT_EQ(shown["name"], "CAR_B");
    EXPECT_EQ(shown["characteristic"], 2);
    ASSERT_EQ(shown["parameters"].size(), 100u);
    const ValueTable values = ValuesOf(1, 1);
    // Array index i holds row i + 1, so the order of the array is checked along with the numbers
    // in it. Labels and values must equal those of the text form.
    for (int i = 0; i < ParameterCount; ++i) {
        EXPECT_EQ(shown["parameters"][i]["row"], i + 1);
        EXPECT_EQ(shown["parameters"][i]["label"], BuiltInLabels()[i]);
        EXPECT_EQ(shown["parameters"][i]["value"], std::string(UpToFirstNul(values[i])));
    }
}

TEST_F(CliTest, ShowUsesTheLabelsOfALabelFileThatSwitchesThemOn)
{
    const std::string labels = InDir("text.tavo");
    // The file gives one label, the text after "##" up to the CR LF. It belongs to row 1, so the
    // other rows have none.
    WriteFileBytes(labels, Bytes{' ', ' ', ' ', '0', '0', '1', '\r', '\n', '#', '#', 'M', 'a', 's', 's', '\r', '\n'});
    const CliRun run = RunTavoCli({"show", Db(), "1", "--labels", labels});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "1\tMass\t" + ValuesOf(0, 0)[0]);
    EXPECT_NE(run.out.find("\n2\t\t"), std::string::npos);  // labels the file does not give stay empty
}

// Every record of the tab-separated listings stays one line of three fields.
TEST_F(CliTest, TabsLineEndsAndBackslashesInNamesLabelsAndValuesAreEscaped)
{
    // The fixture's constructor has already written the database, so the file must be written
    // again after a car is added. Adding it to cars_ also lets BodyOffsetOf and ValuesOf reach it
    // as index 3; original_ still describes three cars.
    cars_.push_back(MakeCar("T\tR\rN\nB\\", 1, RecordLength, 44));
    WriteFileBytes(database_, BuildDatabase(cars_));
    const std::string escaped = "T\\tR\\rN\\nB\\\\";
    const CliRun list = RunTavoCli({"list", Db()});
    ASSERT_EQ(list.status, 0) << list.err;
    // The output ends with a line feed, so the search for the previous one starts at size - 2,
    // just before it. What follows the one found is the whole last line.
    EXPECT_EQ(list.out.substr(list.out.rfind('\n', list.out.size() - 2) + 1), "4\t1\t" + escaped + "\n");
    // JSON needs no such escape of its own: its strings hold the name as it is.
    EXPECT_EQ(Json::parse(RunTavoCli({"list", Db(), "--json"}).out)[3]["name"], "T\tR\rN\nB\\");

    // A value box holds one line, so set refuses a CR; the field is written here as another program might.
    Bytes withText = BuildDatabase(cars_);
    const char text[16] = "a\tb\\c\rd";  // NULs after it
    // Body + 40 is the start of the car's first block. Parameter counts from 0, so Parameter(74)
    // is the field shown as row 75. All 16 bytes are copied, so the NULs end the new text whatever
    // the field held before.
    std::copy_n(text, sizeof text, withText.begin() + static_cast<std::ptrdiff_t>(BodyOffsetOf(cars_, 3) + 40 + Parameter(74).offset));
    WriteFileBytes(database_, withText);
    const std::string labels = InDir("text.tavo");
    // The label runs on to the CR LF: the tab and the lone line feed inside it belong to the label
    // and must come out escaped.
    WriteFileBytes(labels, Bytes{' ', ' ', ' ', '0', '0', '1', '#', '#', 'M', '\t', 'k', 'g', '\n', 'x', '\r', '\n'});
    const CliRun show = RunTavoCli({"show", Db(), "4", "--labels", labels});
    ASSERT_EQ(show.status, 0) << show.err;
    // A hundred rows with two separators each give 100 line feeds and 200 tabs. A single unescaped
    // tab or line feed in a label or value would raise one of the counts.
    EXPECT_EQ(std::count(show.out.begin(), show.out.end(), '\n'), 100);
    EXPECT_EQ(std::count(show.out.begin(), show.out.end(), '\t'), 200);
    EXPECT_EQ(show.out.substr(0, show.out.find('\n') + 1), "1\tM\\tkg\\nx\t" + ValuesOf(3, 0)[0] + "\n");
    EXPECT_NE(show.out.find("\n75\t\ta\\tb\\\\c\\rd\n"), std::string::npos) << show.out;

    const std::string def = InDir("CARINDEX.DEF");
    // This list names none of the cars, so make-names falls back to the car's own name and the
    // escaped name appears in both columns.
    WriteFileBytes(def, Bytes(168, 0));
    const CliRun names = RunTavoCli({"make-names", Db(), def});
    ASSERT_EQ(names.status, 0) << names.err;
    EXPECT_EQ(names.out.substr(names.out.rfind('\n', names.out.size() - 2) + 1),
              "4\t" + escaped + "\t" + escaped + "\n");
}

TEST_F(CliTest, SecondOnAOneCharacteristicCarIsRefused)
{
    const CliRun run = RunTavoCli({"show", Db(), "1", "--second"});
    EXPECT_EQ(run.out, "");
    // The first check builds its sentence with the same function the program uses, so it proves
    // the facts but not the wording. The literal text after it pins the wording too.
    ExpectRefusal(run, Error(Problem::NoSecondCharacteristic).InFile(Db()).OfCar(CarNumber(1, "CAR_A")));
    EXPECT_NE(run.err.find(AboutCar(Db(), 1, "CAR_A") + "у машины только одна характеристика"), std::string::npos)
        << run.err;
}

// A car argument as typed and the problem it must lead to, which tells whether the text was taken
// for a position or for a name.
struct UnknownCar {
    const char* car;
    Problem problem;
};

class CliUnknownCarTest : public CliTest, public ::testing::WithParamInterface<tavo::testing::NamedRow<UnknownCar>> {};

std::vector<tavo::testing::NamedRow<UnknownCar>> UnknownCars(std::initializer_list<UnknownCar> rows)
{
    return tavo::testing::NameRows(rows, [](const UnknownCar& c) { return tavo::testing::Quoted(c.car); });
}

TEST_P(CliUnknownCarTest, IsRefusedWithOneLineNamingTheFileAndTheCar)
{
    const UnknownCar& c = GetParam();
    const CliRun run = RunTavoCli({"show", Db(), c.car});
    EXPECT_EQ(run.out, "");
    Error expected(c.problem);
    expected.InFile(Db()).WithValue(c.car);
    // A wrong position is reported together with the number of cars in the file; an unknown name
    // is not, so the count is added in this case alone.
    if (c.problem == Problem::NoCarAtPosition)
        expected.Against(3);
    ExpectRefusal(run, expected);
    // The car as typed, and how many the file holds.
    const std::string named = c.problem == Problem::NoCarAtPosition
                                  ? "нет машины № " + std::string(c.car) + ": машин в нём 3."
                                  : "нет машины с именем «" + std::string(c.car) + "».";
    EXPECT_EQ(run.err, "tavo-cli: В файле «" + Db() + "» " + named + "\n");
}

INSTANTIATE_TEST_SUITE_P(Cars, CliUnknownCarTest,
                         ::testing::ValuesIn(UnknownCars({{"0", Problem::NoCarAtPosition},
                                                          {"4", Problem::NoCarAtPosition},
                                                          {"99999999999999999999", Problem::NoCarAtPosition},
                                                          {"NO_SUCH_CAR", Problem::NoCarNamed}})));

TEST(CliNames, ANameSharedByTwoCarsIsRefusedWithTheirPositions)
{
    TempDir dir;
    const auto db = dir / "vehicles.bin";
    // TWIN and twin differ in case alone, so «Twin» fits both and show must not pick one. The
    // position stays a way to reach either car.
    WriteFileBytes(db, BuildDatabase({MakeCar("SOLO", 1), MakeCar("TWIN", 1, 4381, 2), MakeCar("twin", 2, 4381, 3)}));
    const CliRun run = RunTavoCli({"show", db.string(), "Twin"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tavo-cli: В файле «" + db.string() +
                           "» имя «Twin» носят несколько машин (№ 2, № 3); укажите номер машины.\n");
    EXPECT_EQ(RunTavoCli({"show", db.string(), "3"}).status, 0);
}

TEST(CliNames, MakeNamesShowsTheListWithTheNamesOfCarIndexDef)
{
    TempDir dir;
    const auto db = dir / "vehicles.bin";
    WriteFileBytes(db, BuildDatabase({MakeCar("CAR_A", 1), MakeCar("CAR_B", 1), MakeCar("CAR_C", 1)}));
    Bytes def(168, 0);
    // Builds a 168-byte record with the system name at offset 0 and the displayed name at 96. The
    // rest stays zero, so a shorter text is followed by NULs.
    const auto addRecord = [&def](const std::string& system, const std::string& make) {
        Bytes record(168, 0);
        std::copy(system.begin(), system.end(), record.begin());
        std::copy(make.begin(), make.end(), record.begin() + 96);
        def.insert(def.end(), record.begin(), record.end());
    };
    // The records stand in another order than the cars, and car_c differs in case from CAR_C, so
    // matching has to go by name without regard to case. CAR_B has no record and is shown under
    // its own name.
    addRecord("car_c", Utf8ToCp1251("Чайка"));
    addRecord("CAR_A", "Roadster Deluxe");
    const auto defPath = dir / "CARINDEX.DEF";
    WriteFileBytes(defPath, def);

    const CliRun run = RunTavoCli({"make-names", db.string(), defPath.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "1\tRoadster Deluxe\tCAR_A\n2\tCAR_B\tCAR_B\n3\tЧайка\tCAR_C\n");

    const Json names = Json::parse(RunTavoCli({"make-names", db.string(), defPath.string(), "--json"}).out);
    EXPECT_EQ(names[2], (Json{{"position", 3}, {"name", "CAR_C"}, {"display_name", "Чайка"}}));
}

} // namespace
} // namespace tavo::testing

namespace tavo::testing {
namespace {

TEST(CliCarTypes, ACarOfAnotherTypeIsListedButHasNoCharacteristic)
{
    TempDir dir;
    const auto db = dir / "vehicles.bin";
    CarSpec odd = MakeCar("ODD", 1, RecordLength, 5);
    // The 3 sits in the second byte and must not count: 0x0300 has a lowest byte of 0, so list
    // shows type 0.
    odd.typeField = 0x0300;  // the type byte, the lowest, is 0
    WriteFileBytes(db, BuildDatabase({MakeCar("CAR_A", 1), odd}));

    EXPECT_EQ(RunTavoCli({"list", db.string()}).out, "1\t1\tCAR_A\n2\t0\tODD\n");
    const auto list = nlohmann::json::parse(RunTavoCli({"list", db.string(), "--json"}).out);
    // With an unsupported type there are no blocks to measure, so the array is empty while the car
    // itself keeps its place in the list.
    EXPECT_TRUE(list[1]["block_sizes"].empty());
    const CliRun show = RunTavoCli({"show", db.string(), "ODD"});
    ExpectRefusal(show,
                  Error(Problem::UnsupportedCarType).InFile(db.string()).OfCar(CarNumber(2, "ODD")).WithValue("0"));
    EXPECT_NE(show.err.find(AboutCar(db.string(), 2, "ODD") + "у машины тип 0"), std::string::npos) << show.err;
    const CliRun dump = RunTavoCli({"dump", db.string()});
    EXPECT_EQ(dump.status, 0) << dump.err;
    // dump leaves such a car out without failing, so the cars after or before it can still be
    // exported.
    EXPECT_EQ(std::count(dump.out.begin(), dump.out.end(), '\n'), 2);  // the header and CAR_A
}

TEST(CliCarTypes, AnEmptyDatabaseListsNothing)
{
    TempDir dir;
    const auto db = dir / "empty.bin";
    ASSERT_EQ(RunTavoCli({"sample", db.string(), "--cars", "0"}).status, 0);
    EXPECT_EQ(ReadFileBytes(db).size(), 8u);
    EXPECT_EQ(RunTavoCli({"list", db.string()}).out, "");
    // Without cars the JSON forms still print an empty array, which a reader can parse, whereas
    // the text listing prints nothing at all.
    EXPECT_EQ(RunTavoCli({"list", db.string(), "--json"}).out, "[]\n");
    EXPECT_EQ(RunTavoCli({"dump", db.string(), "--format", "json"}).out, "[]\n");
    EXPECT_EQ(RunTavoCli({"show", db.string(), "1"}).status, 1);
}

} // namespace
} // namespace tavo::testing
