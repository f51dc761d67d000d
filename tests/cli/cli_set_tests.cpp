/*
 * Runs the set command on the fixture's database and compares the file's bytes afterwards with
 * bytes worked out in the test. For accepted values the expected file comes from Saved, which
 * re-encodes one record of original_ and leaves the rest alone; for refused ones it is the file as
 * it stood before the command. Cars, blocks and rows are counted from 1 on the command line but
 * from 0 in the fixture's helpers, so row 75 is index 74 of a ValueTable.
 */
#include "cli_fixture.h"

#include "core/value_check.h"

namespace tavo::testing {
namespace {

// The file as Save would leave it: the record of one block re-encoded from
// `values`, every other byte as it was.
Bytes Saved(Bytes file, std::size_t recordOffset, const ValueTable& values)
{
    // The record is filled from the file before encoding, so a byte that EncodeRecord does not set
    // keeps its old value in the expected file too. `file` is a copy, and original_ stays usable
    // as the reference.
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
    // A point typed as the decimal separator comes back as a comma: 120.5 is expected as 120,5.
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
    // Car 2 with --second is car index 1, block index 1, and row 19 is index 18.
    ValueTable expected = ValuesOf(1, 1);
    expected[18] = "3";
    EXPECT_EQ(FileBytes(), Saved(original_, BlockOffset(1, 1), expected));
}

TEST_F(CliTest, ATypedTextReplacesTheWholeTextOfItsRow)
{
    ASSERT_EQ(RunTavoCli({"set", Db(), "1", "76=ab"}).status, 0);
    const Bytes file = FileBytes();
    // FieldOf counts from 0, so 75 is row 76. The expected field is "ab" and fourteen zeros: a
    // remainder of the old text behind the new one would fail here.
    const std::size_t field = BlockOffset(0, 0) + FieldOf(75).offset;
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

// As Save does, every numeric row is encoded from the text the page shows.
TEST_F(CliTest, SetStoresAnUntouchedSingleAsTheValueOfItsShownText)
{
    // Row 1 holds 1234.5678, which the page shows with seven significant digits. Setting row 2
    // alone still re-encodes row 1 from that text, so 1234.568 is stored.
    Bytes precise = original_;
    const std::size_t weight = BlockOffset(0, 0) + FieldOf(0).offset;
    PutFloat(precise, weight, 1234.5678f);
    WriteFileBytes(database_, precise);
    ASSERT_EQ(RunTavoCli({"set", Db(), "1", "2=100"}).status, 0);
    EXPECT_EQ(GetFloat(FileBytes(), weight), 1234.568f);
}

// `row` is the row number as the message prints it, and `text` is a piece the message must
// contain, mostly the refused value.
struct Refusal {
    std::vector<std::string> assignments;
    const char* row;
    const char* text;
};

class CliSetRefusalTest : public CliTest, public ::testing::WithParamInterface<Refusal> {};

// All or nothing: good values before and after the refused one are not written.
TEST_P(CliSetRefusalTest, OneBadValueAmongGoodOnesLeavesTheFileByteIdentical)
{
    std::vector<std::string> args{"set", Db(), "CAR_B"};
    args.insert(args.end(), GetParam().assignments.begin(), GetParam().assignments.end());
    const CliRun run = RunTavoCli(args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(FileBytes(), original_);
    EXPECT_NE(run.err.find(Db()), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("CAR_B"), std::string::npos) << run.err;
    // The colon ends the number, so "row 5:" is not satisfied by a message about row 50.
    EXPECT_NE(run.err.find(std::string("row ") + GetParam().row + ":"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(GetParam().text), std::string::npos) << run.err;
}

// The value 1.2.3 is reported as 1,2,3 because the message quotes the text after points became
// commas. An empty value leaves nothing to quote, so that case looks for words of the sentence
// instead. In the last case row 30 is typed first and row 20 is still the one named.
INSTANTIATE_TEST_SUITE_P(
    Values, CliSetRefusalTest,
    ::testing::Values(Refusal{{"1=1300", "61=abc", "2=99"}, "61", "abc"},
                      Refusal{{"5=1234567890", "1=1"}, "5", "1234567890"},
                      Refusal{{"3=1.2.3"}, "3", "1,2,3"},
                      Refusal{{"74=300", "1=5"}, "74", "300"},  // a Byte field holds 0..255
                      Refusal{{"9="}, "9", "Неправильная запись"},
                      Refusal{{"30=x", "20=y"}, "20", "y"}));  // the lower index is reported

TEST_F(CliTest, SetSecondOnAOneCharacteristicCarIsRefusedAndTheFileUnchanged)
{
    // The assignment itself is good, which leaves the absent second characteristic as the reason
    // for the refusal.
    const CliRun run = RunTavoCli({"set", Db(), "CAR_A", "--second", "1=1300"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(Db() + ": car 1 CAR_A, characteristic 2"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--second"), std::string::npos) << run.err;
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
