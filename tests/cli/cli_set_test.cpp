// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/cli_fixture.h"

#include "core/record/value_check.h"
#include "tests/support/case_name.h"

namespace tavo::testing {
namespace {

// The file as Save would leave it: the record of one block re-encoded from
// `values`, every other byte as it was.
Bytes Saved(Bytes file, std::size_t recordOffset, const ValueTable& values)
{
    CharacteristicRecord record;
    std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(recordOffset), RecordLength, record.bytes.begin());
    EXPECT_TRUE(EncodeRecord(values, record).ok());
    std::copy(record.bytes.begin(), record.bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(recordOffset));
    return file;
}

TEST_F(CliTest, SetWritesTheValuesAsSaveWouldAndChangesNothingElse)
{
    const CliRun run = RunTavoCli({"set", Db(), "CAR_A", "1=1300", "2=120.5", "75=glass.bmp", "70=1"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");

    ValueTable expected = ValuesOf(0, 0);
    expected[0] = "1300";
    expected[1] = "120,5";
    expected[74] = "glass.bmp";
    expected[69] = "1";
    EXPECT_EQ(FileBytes(), Saved(original_, BlockOffset(0, 0), expected));
    const std::string shown = RunTavoCli({"show", Db(), "1"}).out;
    EXPECT_NE(shown.find("\n2\tСкорость\t120,5\n"), std::string::npos);
    EXPECT_NE(shown.find("\n75\tСтекло1 (файл текстуры)\tglass.bmp\n"), std::string::npos);
}

TEST_F(CliTest, SetSecondWritesOnlyTheSecondBlock)
{
    const CliRun run = RunTavoCli({"set", Db(), "2", "--second", "19=3"});
    ASSERT_EQ(run.status, 0) << run.err;
    ValueTable expected = ValuesOf(1, 1);
    expected[18] = "3";
    EXPECT_EQ(FileBytes(), Saved(original_, BlockOffset(1, 1), expected));
}

TEST_F(CliTest, ATypedTextReplacesTheWholeTextOfItsRow)
{
    ASSERT_EQ(RunTavoCli({"set", Db(), "1", "76=ab"}).status, 0);
    const Bytes file = FileBytes();
    const std::size_t field = BlockOffset(0, 0) + Parameter(75).offset;
    const Bytes expected{'a', 'b', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Bytes(file.begin() + static_cast<std::ptrdiff_t>(field),
                    file.begin() + static_cast<std::ptrdiff_t>(field + TextFieldLength)),
              expected);
}

TEST_F(CliTest, SetWithoutChangesLeavesTheFileByteIdentical)
{
    const std::string value = ValuesOf(0, 0)[0];
    ASSERT_EQ(RunTavoCli({"set", Db(), "1", "1=" + value}).status, 0);
    EXPECT_EQ(FileBytes(), original_);
}

// Only the rows given with a text other than the one shown are encoded: a row
// not given, or given the text it shows, keeps its bytes however many digits its
// value needs, and a text row keeps the bytes behind its first NUL.
TEST_F(CliTest, SetKeepsTheBytesOfEveryFieldNotGivenOrGivenItsShownText)
{
    Bytes precise = original_;
    const std::size_t record = BlockOffset(0, 0);
    PutFloat(precise, record + Parameter(0).offset, 1234.5678f);      // shown as 1234,568
    PutFloat(precise, record + Parameter(8).offset, -5.7768943e22f);  // shown in 13 characters
    PutFloat(precise, record + Parameter(9).offset, -0.12345671f);    // shown in 10 characters
    const char text[16] = {'a', '.', 'w', 'a', 'v', 0, 'X', 'Y'};
    std::copy_n(text, 16, precise.begin() + static_cast<std::ptrdiff_t>(record + Parameter(80).offset));
    WriteFileBytes(database_, precise);
    const ValueTable shown =
        DecodeRecord(RecordOf(Bytes(precise.begin() + static_cast<std::ptrdiff_t>(record), precise.end())));
    ASSERT_EQ(shown[0], "1234,568");
    ASSERT_EQ(shown[9], "-0,1234567");

    const CliRun run = RunTavoCli({"set", Db(), "1", "2=100", "1=" + shown[0], "10=" + shown[9], "81=a.wav"});
    ASSERT_EQ(run.status, 0) << run.err;
    Bytes expected = precise;
    PutFloat(expected, record + Parameter(1).offset, 100.0f);
    EXPECT_EQ(FileBytes(), expected);
}

struct Refusal {
    std::vector<std::string> assignments;
    const char* row;     // as typed, from 1
    const char* value;   // the entry as Save checks it, points replaced
    const char* reason;
};

class CliSetRefusalTest : public CliTest, public ::testing::WithParamInterface<tavo::testing::NamedRow<Refusal>> {};

std::vector<tavo::testing::NamedRow<Refusal>> Refusals(std::initializer_list<Refusal> rows)
{
    return tavo::testing::NameRows(rows, [](const Refusal& c) {
        return "row " + std::string(c.row) + " " + tavo::testing::Quoted(c.value);
    });
}

// All or nothing: good values before and after the refused one are not written.
TEST_P(CliSetRefusalTest, OneBadValueAmongGoodOnesLeavesTheFileByteIdentical)
{
    std::vector<std::string> args{"set", Db(), "CAR_B"};
    args.insert(args.end(), GetParam().assignments.begin(), GetParam().assignments.end());
    const CliRun run = RunTavoCli(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(FileBytes(), original_);
    // The file, the car by number and name, the parameter, the entry and why.
    EXPECT_EQ(run.err, "tavo-cli: " + AboutCar(Db(), 2, "CAR_B") + "параметр № " + GetParam().row +
                           ": неправильная запись «" + GetParam().value + "». " + GetParam().reason + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Values, CliSetRefusalTest,
    ::testing::ValuesIn(Refusals({
        {{"1=1300", "61=abc", "2=99"}, "61", "abc", "Это не число."},
        {{"5=1234567890", "1=1"}, "5", "1234567890", "Больше 9 знаков."},
        {{"3=1.2.3"}, "3", "1,2,3", "Это не число."},
        {{"74=300", "1=5"}, "74", "300", "Здесь нужно целое число от 0 до 255."},  // a Byte field
        {{"9="}, "9", "", "Это не число."},
        {{"30=x", "20=y"}, "20", "y", "Это не число."},  // the lower index is reported
        {{"1=5", "80=a日b"}, "80", "a日b", "Знак «日» нельзя записать в кодировке Windows-1251."},
        {{"81=ABCDEFGHIJKLMNOPQ"}, "81", "ABCDEFGHIJKLMNOPQ", "Текст длиннее 16 знаков."}
    })));

TEST_F(CliTest, SetSecondOnAOneCharacteristicCarIsRefusedAndTheFileUnchanged)
{
    const CliRun run = RunTavoCli({"set", Db(), "CAR_A", "--second", "1=1300"});
    ExpectRefusal(run, Error(Problem::NoSecondCharacteristic).InFile(Db()).OfCar(CarNumber(1, "CAR_A")));
    EXPECT_NE(run.err.find(AboutCar(Db(), 1, "CAR_A") + "у машины только одна характеристика; второй нет."),
              std::string::npos)
        << run.err;
    EXPECT_EQ(FileBytes(), original_);
}

TEST_F(CliTest, SetOnADamagedDatabaseExitsOneNamingTheFile)
{
    const Bytes cut(original_.begin(), original_.begin() + 6000);
    WriteFileBytes(database_, cut);
    const CliRun run = RunTavoCli({"set", Db(), "1", "1=5"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(Db()), std::string::npos) << run.err;
    EXPECT_EQ(FileBytes(), cut);
}

} // namespace
} // namespace tavo::testing
