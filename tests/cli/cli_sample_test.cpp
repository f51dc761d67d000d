// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/cli_fixture.h"

#include "cli/commands/sample_database.h"
#include "core/database/car_database.h"
#include "core/database/car_index.h"
#include "core/io/file_system.h"
#include "core/messages/error_message.h"
#include "core/record/typed_text.h"
#include "core/text/number_text.h"
#include "tests/support/fault_injection.h"

#include <charconv>
#include <set>

namespace tavo::testing {
namespace {

// Checks the sample database that tavo-cli generates: that the core can index, load and re-encode
// its cars, that the values are plausible, and that writing it never harms an existing file. The
// first tests run the program and read the result back through the core. The failure tests call
// WriteSampleDatabase in this process instead, because a fault-injecting file system cannot be
// handed to a separate program. They first make an undisturbed run to learn its file operations,
// delete its result, and then repeat the write with a disturbance at a chosen operation.
double Number(const std::string& text)
{
    // from_chars accepts only a point as the decimal mark and would stop at a comma, so the shown
    // text is normalized first. A text that cannot be normalized fails the test and counts as 0.
    auto normal = NormalizeNumberForm(text);
    EXPECT_TRUE(normal.has_value()) << text;
    double value = 0;
    if (normal)
        std::from_chars(normal->data(), normal->data() + normal->size(), value);
    return value;
}

class CliSampleTest : public ::testing::Test {
protected:
    TempDir dir_;
    // Must follow dir_, from which it is initialized. The folder "demo" does not exist at first:
    // tests that run the program straight away also show that it creates the folder, while those
    // that place or inspect files there create it themselves.
    std::filesystem::path out_ = dir_ / "demo" / "vehicles.bin";
};

TEST_F(CliSampleTest, WritesNCarsThatTheIndexScanFindsAndThatAllLoad)
{
    const CliRun run = RunTavoCli({"sample", out_.string(), "--cars", "30"});
    ASSERT_EQ(run.status, 0) << run.err;
    FileSystem& fs = DefaultFileSystem();
    auto index = BuildCarIndex(fs, out_);
    ASSERT_TRUE(index.ok()) << ErrorMessage(index.error());
    ASSERT_EQ(index->cars.size(), 30u);

    std::set<std::string> names;
    std::set<int> types;
    bool russianName = false;
    for (const CarEntry& car : index->cars) {
        names.insert(car.systemName);
        // Fewer characters than bytes means that the UTF-8 name has characters outside ASCII: a
        // Cyrillic letter is one character but two bytes.
        russianName = russianName || Utf8Length(car.systemName) < car.systemName.size();
        auto first = LoadCharacteristic(fs, out_, car, CharacteristicChoice::First);
        ASSERT_TRUE(first.ok()) << ErrorMessage(first.error());
        ASSERT_TRUE(first->record.has_value()) << car.systemName;
        types.insert(first->carType);
        // Only a car of type 2 has to have a second characteristic to load.
        if (first->carType == 2) {
            auto second = LoadCharacteristic(fs, out_, car, CharacteristicChoice::Second);
            ASSERT_TRUE(second.ok() && second->record.has_value()) << car.systemName;
        }
    }
    // The set drops duplicates, so 30 entries mean 30 different names.
    EXPECT_EQ(names.size(), 30u);  // every car reachable by its name
    EXPECT_EQ(types, (std::set<int>{1, 2}));
    EXPECT_TRUE(russianName);
}

TEST_F(CliSampleTest, EveryCharacteristicIsPlausibleAndRoundTripsThroughSave)
{
    ASSERT_EQ(RunTavoCli({"sample", out_.string()}).status, 0);
    FileSystem& fs = DefaultFileSystem();
    auto index = BuildCarIndex(fs, out_);
    ASSERT_TRUE(index.ok());
    ASSERT_EQ(index->cars.size(), 40u);  // the default count
    bool russianText = false;
    for (const CarEntry& car : index->cars) {
        auto loaded = LoadCharacteristic(fs, out_, car, CharacteristicChoice::First);
        ASSERT_TRUE(loaded.ok() && loaded->record);
        ValueTable values = DecodeRecord(*loaded->record);
        EXPECT_FALSE(FindInvalidValue(values, *loaded->record).has_value()) << car.systemName;
        CharacteristicRecord again = *loaded->record;
        ASSERT_TRUE(EncodeRecord(values, again).ok());
        EXPECT_EQ(again.bytes, loaded->record->bytes) << car.systemName;  // an untouched save changes nothing

        EXPECT_GE(Number(values[0]), 900) << car.systemName;
        EXPECT_LE(Number(values[0]), 2500) << car.systemName;
        const int gears = static_cast<int>(Number(values[19]));
        EXPECT_GE(gears, 3);
        EXPECT_LE(gears, 6);
        for (int gear = 2; gear <= gears; ++gear)
            EXPECT_LT(Number(values[23 + 3 * (gear - 1)]), Number(values[23 + 3 * (gear - 2)])) << car.systemName;
        EXPECT_GT(Number(values[4]), Number(values[5]));  // maximum rpm above idling rpm
        russianText = russianText || Utf8Length(values[76]) < values[76].size();
    }
    EXPECT_TRUE(russianText);
}

TEST_F(CliSampleTest, AnUntouchedSetOfTheSampleLeavesItByteIdentical)
{
    ASSERT_EQ(RunTavoCli({"sample", out_.string(), "--cars", "3"}).status, 0);
    const Bytes before = ReadFileBytes(out_);
    // Car 2 must have a second characteristic in a sample of three cars, or this test has nothing
    // to show and set.
    const std::string shown = RunTavoCli({"show", out_.string(), "2", "--second"}).out;
    const std::string firstRow = "1\tВес\t";
    // rfind with position 0 can match only at the very start, so this tests the prefix.
    ASSERT_EQ(shown.rfind(firstRow, 0), 0u) << shown;
    // Cuts out the text between the prefix and the line's end. With "1300" as the weight, the
    // prefix takes 9 bytes, as the Cyrillic letters take two each, the newline is at 13, and 4
    // characters remain.
    const std::string weight = shown.substr(firstRow.size(), shown.find('\n') - firstRow.size());
    ASSERT_EQ(RunTavoCli({"set", out_.string(), "2", "--second", "1=" + weight}).status, 0);
    EXPECT_EQ(ReadFileBytes(out_), before);
}

TEST_F(CliSampleTest, NeverReplacesAnExistingFile)
{
    // The folder is needed before the program runs, because the file that must survive is placed
    // in it first.
    std::filesystem::create_directories(out_.parent_path());
    WriteFileBytes(out_, Bytes{1, 2, 3});
    const CliRun run = RunTavoCli({"sample", out_.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tavo-cli: Файл «" + out_.string() +
                           "» уже существует; пример базы пишется только в новый файл.\n");
    EXPECT_EQ(ReadFileBytes(out_), (Bytes{1, 2, 3}));
}

TEST_F(CliSampleTest, TheSameCountGivesTheSameFile)
{
    const auto other = dir_ / "other.bin";
    ASSERT_EQ(RunTavoCli({"sample", out_.string(), "--cars", "7"}).status, 0);
    ASSERT_EQ(RunTavoCli({"sample", other.string(), "--cars", "7"}).status, 0);
    // The content may depend only on the count, not on the time, the path or a random seed.
    EXPECT_EQ(ReadFileBytes(out_), ReadFileBytes(other));
}

// The file gets its name only once it is complete and on the disk: whatever
// fails, no file of that name is left, and no temporary file either.
TEST_F(CliSampleTest, EveryFailureLeavesNoFileOfThatName)
{
    using Mode = FaultInjectingFileSystem::Mode;
    std::filesystem::create_directories(out_.parent_path());
    std::uint64_t operations = 0;
    {
        FaultInjectingFileSystem counting(DefaultFileSystem());
        // The undisturbed run gives the number of operations, which bounds the loop below.
        ASSERT_TRUE(cli::WriteSampleDatabase(counting, out_, 5).ok());
        operations = counting.OperationCount();
        // The finished file has to go, or the later runs would fail because it exists and not
        // because of the injected fault.
        std::filesystem::remove(out_);
    }
    // Guards against a loop that would pass after trying hardly any operation.
    ASSERT_GT(operations, 4u);
    for (const Mode mode : {Mode::Once, Mode::FromThenOn}) {
        // The last operation flushes the folder: the file is complete by then.
        for (std::uint64_t k = 1; k < operations; ++k) {
            // Adds the number of the failing operation to the messages of the checks below.
            SCOPED_TRACE("operation " + std::to_string(k));
            FaultInjectingFileSystem fs(DefaultFileSystem(), k, mode);
            const Status status = cli::WriteSampleDatabase(fs, out_, 5);
            ASSERT_FALSE(status.ok());
            // The user knows nothing of the temporary file, so its name must not appear in the
            // message.
            EXPECT_EQ(ErrorMessage(status.error()).find(".tavo-"), std::string::npos) << ErrorMessage(status.error());
            // An empty folder rules out both the named file and a leftover temporary one.
            EXPECT_TRUE(std::filesystem::is_empty(out_.parent_path()));
        }
    }
}

// Another program creates the file while the sample is written: its file stays.
TEST_F(CliSampleTest, AFileMadeMeanwhileIsNotReplaced)
{
    std::filesystem::create_directories(out_.parent_path());
    std::vector<std::string> operations;
    {
        FaultInjectingFileSystem counting(DefaultFileSystem());
        ASSERT_TRUE(cli::WriteSampleDatabase(counting, out_, 3).ok());
        operations = counting.Operations();
        std::filesystem::remove(out_);
    }
    // Finds the step that gives the finished file its name, which may be a link or a rename.
    const auto naming = std::find_if(operations.begin(), operations.end(),
                                     [](const std::string& op) { return op == "link" || op == "rename"; });
    ASSERT_NE(naming, operations.end());
    FaultInjectingFileSystem fs(DefaultFileSystem());
    // Operations are numbered from 1 and the list is indexed from 0, hence the + 1: a "link" at
    // index 5 is operation 6. The other file thus appears at the last moment, when a check made
    // earlier for an existing file has already passed.
    fs.BeforeOperation(static_cast<std::uint64_t>(naming - operations.begin()) + 1,
                       [&] { WriteFileBytes(out_, Bytes{1, 2, 3}); });
    const Status status = cli::WriteSampleDatabase(fs, out_, 3);
    ASSERT_FALSE(status.ok());
    // The text says that a file of that name already exists, so the failure comes from the name
    // being taken and not from something else.
    EXPECT_EQ(status.error().systemText, "файл с таким именем уже существует");
    EXPECT_EQ(ReadFileBytes(out_), (Bytes{1, 2, 3}));
    // The one entry left is the other program's file; the temporary file is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out_.parent_path()), {}), 1);
}

} // namespace
} // namespace tavo::testing
