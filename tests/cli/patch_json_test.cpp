// SPDX-License-Identifier: GPL-3.0-or-later
// The patch document's reader and writer, in process.
#include "cli/common/cli_problem.h"
#include "cli/tables/patch_json.h"

#include "tests/support/case_name.h"
#include "tests/support/database_builder.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavo::testing {
namespace {

using Document = nlohmann::json;
using cli::PatchFromJson;
using cli::PatchJson;
using cli::ReadPatch;

// Wraps a float as the four raw bytes of a field, the form in which a patch keeps old and new
// values.
RawField SingleField(float value)
{
    Bytes bytes(4);
    PutFloat(bytes, 0, value);
    return MakeRawField(bytes);
}

// Two cars, one of a name two cars share, a field, a second characteristic and an added car.
Patch SamplePatch()
{
    // The refusal cases edit this patch by position, so a change here can shift what they test.
    // Positions count from 0 in these structs and from 1 in the document: car 0 is written as
    // position 1 and row index 3 as row 4.
    Patch patch;
    patch.base = "original.bin";
    patch.mod = "mod.bin";
    // TAXI shares its name with the car at index 2 and has two characteristics, which its changed
    // field in the second one requires. POLICE has one, so it can be given a second.
    patch.cars = {PatchCar{0, "TAXI", {0, 2}, 2}, PatchCar{1, "POLICE", {}, 1}};
    patch.fields = {PatchField{0, CharacteristicChoice::Second, 3, SingleField(5.0f), SingleField(6.5f)}};
    PatchSecond second;
    second.car = 1;
    // Four bytes longer than a record, so the round trip also covers a block with data behind its
    // record.
    second.block = MakeBlock(RecordLength + 4, 7);
    patch.seconds = {second};
    // The entry starts with the car's name, and the reader compares it with the name given beside
    // it.
    Bytes entry(60, 0);
    std::copy_n("NEW_CAR", 7, entry.begin());
    patch.addedCars = {PatchAddedCar{3, "NEW_CAR", 1, {}, entry}};
    return patch;
}

std::string Text(const Patch& patch)
{
    return cli::JsonText(PatchJson(patch, BuiltInLabels()));
}

// Equal texts show that the reader loses nothing the writer put out. The single checks below cover
// what a comparison of texts cannot show: a value that the writer left out or that both sides
// misplace.
TEST(PatchJson, ReadsBackWhatItWrites)
{
    const std::string written = Text(SamplePatch());
    const Result<Patch> read = ReadPatch(written, "p.tavopatch");
    ASSERT_TRUE(read.ok()) << cli::CliErrorMessage(read.error());
    EXPECT_EQ(Text(*read), written);
    EXPECT_EQ(read->cars[0].sameName, (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(read->fields[0].after, SingleField(6.5f));
    EXPECT_EQ(read->seconds[0].block, MakeBlock(RecordLength + 4, 7));
    EXPECT_EQ(read->addedCars[0].after, std::optional<std::size_t>(1));
}

struct RefusalCase : tavo::testing::NamedCase {
    std::function<void(Document&)> edit;
    Problem problem;
    const char* place;
};

class PatchJsonRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(PatchJsonRefusalTest, NamesTheValueItRefuses)
{
    // Each case parses a fresh document, so an edit does not reach the next one.
    Document document = Document::parse(Text(SamplePatch()));
    GetParam().edit(document);
    const Result<Patch> read = PatchFromJson(document, "p.tavopatch");
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().problem, GetParam().problem) << cli::CliErrorMessage(read.error());
    EXPECT_EQ(read.error().value, GetParam().place);
    EXPECT_EQ(read.error().file, "p.tavopatch");
}

// The one changed field of TAXI: row 4 of the second characteristic, from 5 to 6.5.
Document& Field(Document& d)
{
    return d["cars"][0]["fields"][0];
}

INSTANTIATE_TEST_SUITE_P(
    Values, PatchJsonRefusalTest,
    ::testing::Values(
        RefusalCase{"NoVersion", [](Document& d) { d.erase("version"); }, cli::AsProblem(cli::CliProblem::PatchValueMissing), "version"},
        RefusalCase{"ARowBeyond100", [](Document& d) { Field(d)["row"] = 101; }, cli::AsProblem(cli::CliProblem::PatchValueInvalid),
                    "cars[0].fields[0].row"},
        RefusalCase{"ARowAsText", [](Document& d) { Field(d)["row"] = "4"; }, cli::AsProblem(cli::CliProblem::PatchValueInvalid),
                    "cars[0].fields[0].row"},
        RefusalCase{"ACharacteristicTheCarLacks", [](Document& d) { d["cars"][0]["characteristics"] = 1; },
                    cli::AsProblem(cli::CliProblem::PatchValueInvalid), "cars[0].fields[0].characteristic"},
        RefusalCase{"BytesOfAnotherLength", [](Document& d) { Field(d)["new_bytes"] = "0000d040aa"; },
                    cli::AsProblem(cli::CliProblem::PatchValueInvalid), "cars[0].fields[0].new_bytes"},
        RefusalCase{"BytesThatAreNoHex", [](Document& d) { Field(d)["new_bytes"] = "0000d04g"; },
                    cli::AsProblem(cli::CliProblem::PatchValueInvalid), "cars[0].fields[0].new_bytes"},
        RefusalCase{"ATextOtherThanItsBytes", [](Document& d) { Field(d)["old"] = "5,0"; },
                    cli::AsProblem(cli::CliProblem::PatchTextMismatch), "cars[0].fields[0].old"},
        RefusalCase{"NoChange", [](Document& d) { Field(d)["new_bytes"] = Field(d)["old_bytes"]; Field(d)["new"] = "5"; },
                    cli::AsProblem(cli::CliProblem::PatchValueInvalid), "cars[0].fields[0].new_bytes"},
        RefusalCase{"CarsOutOfOrder", [](Document& d) { d["cars"][1]["position"] = 1; }, cli::AsProblem(cli::CliProblem::PatchValueInvalid),
                    "cars[1].position"},
        RefusalCase{"ASameNameListWithoutTheCar", [](Document& d) { d["cars"][0]["same_name"] = {2, 3}; },
                    cli::AsProblem(cli::CliProblem::PatchValueInvalid), "cars[0].same_name"},
        RefusalCase{"APlaceGivenTwoNames", [](Document& d) { d["cars"][0]["same_name"] = {1, 2}; },
                    cli::AsProblem(cli::CliProblem::PatchValueInvalid), "cars[1].name"},
        RefusalCase{"ASecondCharacteristicOfACarWithTwo",
                    [](Document& d) { d["cars"][0]["second_characteristic"] = d["cars"][1]["second_characteristic"]; },
                    cli::AsProblem(cli::CliProblem::PatchValueInvalid), "cars[0].second_characteristic"},
        RefusalCase{"ABlockShorterThanARecord",
                    [](Document& d) { d["cars"][1]["second_characteristic"]["block"] = "00"; },
                    cli::AsProblem(cli::CliProblem::PatchValueInvalid), "cars[1].second_characteristic.block"},
        RefusalCase{"AnAddedCarBehindNoListedCar", [](Document& d) { d["added_cars"][0]["after"] = 3; },
                    cli::AsProblem(cli::CliProblem::PatchValueInvalid), "added_cars[0].after"},
        RefusalCase{"AnAddedCarNamedOtherwiseThanItsEntry", [](Document& d) { d["added_cars"][0]["name"] = "BUS"; },
                    cli::AsProblem(cli::CliProblem::PatchValueInvalid), "added_cars[0].name"}),
    tavo::testing::CaseName{});

TEST(PatchJson, RefusesALaterVersion)
{
    Document document = Document::parse(Text(SamplePatch()));
    // A higher version gets a message of its own that names both versions and advises an update,
    // unlike a missing version, which is reported as a missing value.
    document["version"] = 2;
    const Result<Patch> read = PatchFromJson(document, "p.tavopatch");
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(cli::CliErrorMessage(read.error()),
              "Патч «p.tavopatch» записан в версии 2 формата, а программа читает версии до 1; обновите программу.");
}

TEST(PatchJson, RefusesATextThatIsNoJsonNamingWhere)
{
    // The text has 24 characters and breaks off after the comma. The offset counts from 1, so 25
    // is the place just behind the last character, where the parser met the end.
    const Result<Patch> read = ReadPatch("{\"format\": \"tavo-patch\",", "p.tavopatch");
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().problem, cli::AsProblem(cli::CliProblem::PatchNotJson));
    EXPECT_EQ(read.error().offset, 25u);
}

TEST(PatchJson, RefusesAKeyGivenTwiceInOneObject)
{
    std::string text = Text(SamplePatch());
    const std::size_t version = text.find("\"version\"");
    ASSERT_NE(version, std::string::npos);
    text.insert(version, "\"version\": 1, ");
    const Result<Patch> read = ReadPatch(text, "p.tavopatch");
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().problem, cli::AsProblem(cli::CliProblem::PatchKeyRepeated));
    EXPECT_EQ(read.error().value, "version");
    EXPECT_FALSE(cli::PatchDocument(text).has_value());
    // The same key in two objects is no repetition.
    EXPECT_TRUE(ReadPatch(Text(SamplePatch()), "p.tavopatch").ok());
}

// A document one byte longer than the longest read is refused before it is parsed.
TEST(PatchJson, RefusesADocumentLongerThanTheLongestRead)
{
    std::string text = Text(SamplePatch());
    text.resize(cli::LargestPatchDocument + 1, ' ');
    const std::optional<Result<Document>> document = cli::ParsePatchDocument(text, "p.tavopatch");
    ASSERT_TRUE(document.has_value());
    ASSERT_FALSE(document->ok());
    EXPECT_EQ(document->error().problem, cli::AsProblem(cli::CliProblem::PatchTooLarge));
    EXPECT_EQ(document->error().size, static_cast<std::int64_t>(cli::LargestPatchDocument) + 1);
    text.pop_back();
    EXPECT_TRUE(ReadPatch(text, "p.tavopatch").ok());
}

// An object cut short is a patch refused as one: a table is never an object.
TEST(PatchJson, AnObjectCutShortIsARefusedPatch)
{
    const std::string text = Text(SamplePatch());
    const std::optional<Result<Document>> cut = cli::ParsePatchDocument(text.substr(0, text.size() / 2), "p.tavopatch");
    ASSERT_TRUE(cut.has_value());
    ASSERT_FALSE(cut->ok());
    EXPECT_EQ(cut->error().problem, cli::AsProblem(cli::CliProblem::PatchNotJson));
    EXPECT_FALSE(cli::ParsePatchDocument("[{\"format\": \"tavo-patch\"", "t.json").has_value());
    EXPECT_FALSE(cli::ParsePatchDocument("{\"format\": \"tavo-table\"}", "t.json").has_value());
}

TEST(PatchJson, TellsAPatchFromOtherJson)
{
    // A byte order mark and spaces before the object do not hide a patch.
    EXPECT_TRUE(cli::PatchDocument("\xEF\xBB\xBF  {\"format\": \"tavo-patch\"}").has_value());
    EXPECT_FALSE(cli::PatchDocument("[{\"format\": \"tavo-patch\"}]").has_value());
    EXPECT_FALSE(cli::PatchDocument("{\"format\": \"tavo-table\"}").has_value());
    // Naming the format is not enough: the text must also be complete JSON. The same goes for the
    // array above, whose object is not at the top level.
    EXPECT_FALSE(cli::PatchDocument("{\"format\": \"tavo-patch\"").has_value());
    EXPECT_FALSE(cli::PatchDocument("car,name,characteristic").has_value());
}

} // namespace
} // namespace tavo::testing
