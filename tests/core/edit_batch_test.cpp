// SPDX-License-Identifier: GPL-3.0-or-later
// The batch that the window's Save, set and apply write through.
#include "core/database/edit_batch.h"

#include "core/messages/error_message.h"
#include "core/text/cp1251.h"
#include "tests/core/command_fixture.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tavo {
namespace {

using namespace tavo::testing;
using Choice = CharacteristicChoice;

// Drives an EditBatch over a small database file and compares the file on disk with a copy patched
// by hand. A batch is opened on a path, collects edits of characteristic texts through Add or of
// raw byte ranges through ReplaceBytes, and touches the disk when Write or WriteTo is called.
// Texts that cannot be stored gather as refusals, and one refusal keeps the whole batch from being
// written. The tests also check what must not happen: a needless rewrite, a changed file after a
// failure, or a stray file beside the database.
CharacteristicEdits Edits(std::size_t car, Choice choice, std::initializer_list<std::pair<int, std::string>> texts)
{
    CharacteristicEdits edits;
    edits.car = car;
    edits.choice = choice;
    for (const auto& [index, text] : texts)
        edits.texts.at(static_cast<std::size_t>(index)) = text;
    return edits;
}

// The tests rely on how these cars differ: CAR_A has no second characteristic, CAR_B has one, and
// CAR_Z is of a type whose edits are refused.
std::vector<CarSpec> ThreeCars()
{
    return {MakeCar("CAR_A", 1, 4381, 1), MakeCar("CAR_B", 2, 4390, 2), MakeCar("CAR_Z", 0, 4381, 3)};
}

// Uses EXPECT because the ASSERT macros return without a value and so cannot stand in a function
// that returns one.
EditBatch OpenBatch(const DatabaseFile& db)
{
    Result<EditBatch> batch = EditBatch::Open(DefaultFileSystem(), db.path);
    EXPECT_TRUE(batch.ok()) << ErrorMessage(batch.error());
    return std::move(*batch);
}

// An hour back, so that a rewrite would show in the file's time.
void AgeFile(const std::filesystem::path& path)
{
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::hours(1));
}

TEST(EditBatch, WritesTheChangedFieldsOfSeveralCharacteristicsInOneRewrite)
{
    DatabaseFile db(ThreeCars(), Bytes{1, 2, 3});
    EditBatch batch = OpenBatch(db);
    ASSERT_TRUE(batch.Add(Edits(0, Choice::First, {{0, "1.5"}, {74, "window.bmp"}, {1, "7"}})).ok());
    ASSERT_TRUE(batch.Add(Edits(1, Choice::Second, {{69, "200"}})).ok());
    EXPECT_TRUE(batch.refusals().empty());
    // Three fields of CAR_A and one of CAR_B, in the order they were added.
    ASSERT_EQ(batch.changes().size(), 4u);
    EXPECT_EQ(batch.changes()[0].after, "1,5");  // as typed, the point turned into a comma
    ASSERT_TRUE(batch.Write().ok());

    // The expected file starts as the bytes the fixture wrote and gets the four values by hand, so
    // a change to some other byte fails the comparison too.
    Bytes expected = db.bytes;
    const std::uint64_t first = BodyOffsetOf(db.cars, 0) + 40;
    // 4390 is the number ThreeCars gives CAR_B; the two have to change together.
    const std::uint64_t second = BodyOffsetOf(db.cars, 1) + 44 + 4390;
    PutFloat(expected, first + Parameter(0).offset, 1.5f);
    PutFloat(expected, first + Parameter(1).offset, 7.0f);
    // The text field is 16 bytes: the 10 of "window.bmp", then 6 NULs over whatever was stored
    // there.
    Bytes text(16, 0);
    std::copy_n("window.bmp", 10, text.begin());
    std::copy(text.begin(), text.end(), expected.begin() + static_cast<std::ptrdiff_t>(first + Parameter(74).offset));
    expected[second + Parameter(69).offset] = 200;
    EXPECT_EQ(db.Content(), expected);
    // No temporary file may stay beside the database.
    EXPECT_EQ(db.Files(), std::vector<std::string>{"vehicles.bin"});
}

// Texts over a characteristic the batch loaded before (the window's Save
// loads it once for its own check) are judged and written as they are when the
// batch loads it itself: the same changes, refusals and bytes.
TEST(EditBatch, TextsOverACharacteristicLoadedBeforeAreTakenAsAnyOther)
{
    const std::vector<CharacteristicEdits> given{Edits(0, Choice::First, {{0, "1.5"}, {74, "window.bmp"}}),
                                                 Edits(1, Choice::Second, {{69, "200"}, {3, "abc"}}),
                                                 Edits(0, Choice::Second, {{3, "1"}})};
    DatabaseFile loadedBefore(ThreeCars());
    DatabaseFile loadedByTheBatch(ThreeCars());
    {
        // Closed before the files are written: Windows replaces no file another handle holds open.
        EditBatch before = OpenBatch(loadedBefore);
        EditBatch itself = OpenBatch(loadedByTheBatch);
        for (const CharacteristicEdits& edits : given) {
            const Result<Characteristic> read = before.Load(edits.car, edits.choice);
            ASSERT_TRUE(read.ok());
            ASSERT_TRUE(before.Add(*read, edits).ok());
            ASSERT_TRUE(itself.Add(edits).ok());
        }
        ASSERT_EQ(before.changes().size(), itself.changes().size());
        for (std::size_t k = 0; k < before.changes().size(); ++k) {
            EXPECT_EQ(before.changes()[k].key, itself.changes()[k].key);
            EXPECT_EQ(before.changes()[k].after, itself.changes()[k].after);
        }
        ASSERT_EQ(before.refusals().size(), 2u);
        ASSERT_EQ(itself.refusals().size(), 2u);
        for (std::size_t k = 0; k < 2; ++k) {
            EXPECT_EQ(before.refusals()[k].problem, itself.refusals()[k].problem);
            EXPECT_EQ(before.refusals()[k].row, itself.refusals()[k].row);
        }
    }
    // Without the refused characteristics both write the same bytes.
    EditBatch again = OpenBatch(loadedBefore);
    EditBatch againItself = OpenBatch(loadedByTheBatch);
    const Result<Characteristic> read = again.Load(0, Choice::First);
    ASSERT_TRUE(read.ok());
    ASSERT_TRUE(again.Add(*read, given[0]).ok());
    ASSERT_TRUE(againItself.Add(given[0]).ok());
    ASSERT_TRUE(again.Write().ok());
    ASSERT_TRUE(againItself.Write().ok());
    EXPECT_EQ(loadedBefore.Content(), loadedByTheBatch.Content());
    EXPECT_NE(loadedBefore.Content(), loadedBefore.bytes);
}

TEST(EditBatch, CollectsEveryRefusalAndThenWritesNothing)
{
    DatabaseFile db(ThreeCars());
    EditBatch batch = OpenBatch(db);
    // Add succeeds although two of these texts are refused; refusals are collected, not returned.
    // "1200" in row 4 is acceptable and adds none.
    ASSERT_TRUE(batch.Add(Edits(0, Choice::First, {{3, "abc"}, {4, "1200"}, {72, "256"}})).ok());
    ASSERT_TRUE(batch.Add(Edits(0, Choice::Second, {{3, "1"}})).ok());
    ASSERT_TRUE(batch.Add(Edits(2, Choice::First, {{3, "1"}})).ok());
    ASSERT_TRUE(batch.Add(Edits(1, Choice::First, {{3, "1E-46"}})).ok());
    const std::vector<Error>& refused = batch.refusals();
    // Two from the first Add and one from each of the other three, in the order of the calls. 256
    // is one more than a byte holds, and 1E-46 lies below the smallest positive float, about
    // 1.4E-45.
    ASSERT_EQ(refused.size(), 5u);
    EXPECT_EQ(refused[0].row, 3);
    EXPECT_EQ(refused[0].fault, ValueFault::NotANumber);
    EXPECT_EQ(refused[1].row, 72);
    EXPECT_EQ(refused[1].fault, ValueFault::DoesNotFit);
    EXPECT_EQ(refused[2].problem, Problem::NoSecondCharacteristic);
    EXPECT_EQ(refused[3].problem, Problem::UnsupportedCarType);
    EXPECT_EQ(refused[4].fault, ValueFault::TooSmall);
    for (const Error& error : refused) {
        ASSERT_TRUE(error.car.has_value());
        EXPECT_EQ(error.file, PathToUtf8(db.path));
    }
    const Status written = batch.Write();
    ASSERT_FALSE(written.ok());
    // Write answers with the first refusal, the "abc" in row 3. The acceptable "1200" is not
    // written either.
    EXPECT_EQ(written.error().row, 3);
    ExpectUntouched(db, {"vehicles.bin"});
}

// A save, set or apply that changes no byte leaves the file as it is: not even
// rewritten with the same content (which would split its hard links and reset its time).
TEST(EditBatch, AChangeOfNoByteDoesNotRewriteTheFile)
{
    DatabaseFile db(ThreeCars());
    AgeFile(db.path);
    const auto time = std::filesystem::last_write_time(db.path);
    EditBatch batch = OpenBatch(db);
    // The texts must come from the stored record, so that adding them back describes the same
    // bytes.
    const CharacteristicRecord record = *batch.Load(0, Choice::First)->record;
    // The shown text, and another text of the same value: a change that encodes to the stored bytes.
    // Appended piece by piece: mingw-w64's g++ 12 warns about " " + text (a false -Wrestrict).
    std::string spaced = " ";
    spaced += FieldText(record, 1);
    spaced += ' ';
    ASSERT_TRUE(batch.Add(Edits(0, Choice::First, {{0, FieldText(record, 0)}, {1, spaced}})).ok());
    // Field 0 has its shown text and is no change. Field 1 differs as text because of the spaces,
    // so it is listed, but it encodes to the stored bytes and ChangesBytes stays false.
    EXPECT_EQ(batch.changes().size(), 1u);
    EXPECT_FALSE(batch.ChangesBytes());
    ASSERT_TRUE(batch.Write().ok());
    // The time is still the one set an hour back; a rewrite would have moved it forward.
    EXPECT_EQ(std::filesystem::last_write_time(db.path), time);
    ExpectUntouched(db, {"vehicles.bin"});
}

TEST(EditBatch, RefusesATypedNulEvenAfterTheStoredText)
{
    DatabaseFile db(ThreeCars());
    EditBatch batch = OpenBatch(db);
    const std::string stored(UpToFirstNul(FieldText(*batch.Load(0, Choice::First)->record, 80)));
    // The text equals the stored one up to the NUL, so a comparison that stopped there would take
    // it for unchanged. The NUL is built with a count because a "\0" literal would convert to an
    // empty string.
    ASSERT_TRUE(batch.Add(Edits(0, Choice::First, {{80, stored + std::string(1, '\0') + "zz"}})).ok());
    ASSERT_EQ(batch.refusals().size(), 1u);
    EXPECT_EQ(batch.refusals()[0].fault, ValueFault::HoldsNul);
    EXPECT_NE(ErrorMessage(batch.refusals()[0]).find(stored + "\\0zz"), std::string::npos)
        << "the NUL is written visibly: " << ErrorMessage(batch.refusals()[0]);
}

TEST(EditBatch, AFieldGivenTwiceKeepsItsLastText)
{
    DatabaseFile db(ThreeCars());
    EditBatch batch = OpenBatch(db);
    ASSERT_TRUE(batch.Add(Edits(1, Choice::First, {{2, "5"}})).ok());
    // The second text replaces the first even though it comes in a separate Add.
    ASSERT_TRUE(batch.Add(Edits(1, Choice::First, {{2, "6"}})).ok());
    ASSERT_TRUE(batch.Write().ok());
    Bytes expected = db.bytes;
    PutFloat(expected, BodyOffsetOf(db.cars, 1) + 40 + Parameter(2).offset, 6.0f);
    EXPECT_EQ(db.Content(), expected);
}

// The edits of a patch or a merge: bytes in place of bytes, insertions, and
// bytes copied from another source when the batch writes.
TEST(EditBatchBytes, InsertsInOrderBeforeAReplacementAtTheSameOffsetAndKeepsTheLastBytesOfARange)
{
    DatabaseFile db({MakeCar("CAR_A", 1, 4381, 1)}, Bytes{1, 2, 3});
    EditBatch batch = OpenBatch(db);
    const Bytes other{0xA0, 0xA1, 0xA2, 0xA3};
    const MemorySource source(other);
    // The offset of the first of the three bytes that follow the cars.
    const std::uint64_t end = db.bytes.size() - 3;
    batch.ReplaceBytes(end, 1, Bytes{0x10});
    batch.ReplaceBytes(end, 0, Bytes{0x20, 0x21});
    // Two bytes from offset 1 of the source: A1 A2. They are copied when the batch writes, so the
    // source has to live until then.
    batch.ReplaceBytes(end, 0, Piece{&source, 1, 2});
    batch.ReplaceBytes(end, 1, Bytes{0x11});  // the same range again: its last bytes count
    batch.ReplaceBytes(2, 2, Bytes{});
    ASSERT_TRUE(batch.Write().ok());
    // Patched from the higher offset to the lower, so that inserting and erasing do not shift a
    // position still to be used. The tail 01 02 03 becomes 20 21 A1 A2 11 02 03: insertions in
    // call order, then the replacement.
    Bytes expected = db.bytes;
    expected[end] = 0x11;
    expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(end), {0x20, 0x21, 0xA1, 0xA2});
    expected.erase(expected.begin() + 2, expected.begin() + 4);
    EXPECT_EQ(db.Content(), expected);
}

TEST(EditBatchBytes, RefusesEditsThatOverlapAndWritesNothing)
{
    DatabaseFile db({MakeCar("CAR_A", 1, 4381, 1)});
    EditBatch batch = OpenBatch(db);
    batch.ReplaceBytes(100, 8, Bytes(8, 0));
    // Bytes 104 to 107 also lie in the first range, 100 to 107. The ranges are not identical, so
    // the later one does not simply take over; Write reports the start of the second.
    batch.ReplaceBytes(104, 4, Bytes(4, 1));
    const Status written = batch.Write();
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().problem, Problem::EditsOverlap);
    EXPECT_EQ(written.error().offset, 104u);
    ExpectUntouched(db, {"vehicles.bin"});
}

TEST(EditBatchBytes, WritesToAnotherFileAlsoWithoutEditsAndLeavesTheDatabase)
{
    // Without edits the other file still has to appear, as a plain copy, whereas Write leaves a
    // file alone when no byte changes.
    for (const bool edited : {false, true}) {
        DatabaseFile db({MakeCar("CAR_A", 1, 4381, 1)});
        EditBatch batch = OpenBatch(db);
        if (edited)
            batch.ReplaceBytes(0, 1, Bytes{0x77});
        ASSERT_TRUE(batch.WriteTo(db.dir / "out.bin").ok());
        Bytes expected = db.bytes;
        if (edited)
            expected[0] = 0x77;
        EXPECT_EQ(ReadFileBytes(db.dir / "out.bin"), expected);
        ExpectUntouched(db, {"out.bin", "vehicles.bin"});
    }
}

} // namespace
} // namespace tavo
