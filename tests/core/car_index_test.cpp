// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/database/car_index.h"
#include "core/messages/error_message.h"

#include "tests/support/case_name.h"
#include "tests/support/database_builder.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace tavo {
namespace {

using testing::Bytes;
using testing::CarSpec;

// Runs the scan over bytes held in memory. No path is involved, so an error message from this
// route begins with the car and names no file; the tests that need a file name call the overload
// taking a file system and a path.
Result<CarIndex> Scan(const Bytes& bytes)
{
    return BuildCarIndex(MemorySource(bytes));
}

// Counts the reads a scan makes, to show that it reads names only, never blocks.
class CountingSource final : public ByteSource {
public:
    // The parameter is moved into bytes_ first and inner_ is then built from the member, not from
    // the emptied parameter. This relies on bytes_ being declared before inner_, because members
    // are initialised in declaration order whatever the initialiser list says.
    explicit CountingSource(Bytes bytes) : bytes_(std::move(bytes)), inner_(bytes_) {}
    std::uint64_t Size() const override { return inner_.Size(); }
    Status ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const override
    {
        // Counted before the call is forwarded, so a read that fails counts too, and bytesRead
        // sums the bytes asked for.
        ++reads;
        bytesRead += out.size();
        return inner_.ReadAt(offset, out);
    }
    // Mutable because ReadAt is const in ByteSource, yet has to update the counters.
    mutable std::uint64_t reads = 0;
    mutable std::uint64_t bytesRead = 0;

private:
    Bytes bytes_;
    MemorySource inner_;
};

TEST(BuildCarIndex, ThreeCarsInFileOrderWithTheirOffsets)
{
    const std::vector<CarSpec> cars = {testing::MakeCar("CAR_A", 1), testing::MakeCar("CAR_B", 2),
                                       testing::MakeCar("CAR_C", 1)};
    // With an 8-byte header, a 4-byte size field before each body and 4381-byte blocks, the first
    // body starts at 8 + 4 = 12 and holds 40 + 4381 = 4421 bytes. The next size field is therefore
    // at 12 + 4421 = 4433 and its body at 4437. A car of type 2 has 44 bytes besides its two
    // blocks, 8806 in all, which puts the third body at 4437 + 8806 + 4 = 13247.
    const Bytes db = testing::BuildDatabase(cars, Bytes(100, 0x77));
    const Result<CarIndex> index = Scan(db);
    ASSERT_TRUE(index.ok()) << ErrorMessage(index.error());
    EXPECT_EQ(index->carCount, 3);
    ASSERT_EQ(index->cars.size(), 3u);
    EXPECT_EQ(index->cars[0].bodyOffset, 12);
    EXPECT_EQ(index->cars[0].entrySize, 4421);
    EXPECT_EQ(testing::GetInt32(db, 4433), index->cars[1].entrySize);
    EXPECT_EQ(index->cars[1].bodyOffset, 4437);
    EXPECT_EQ(index->cars[1].entrySize, 44 + 2 * 4381);
    EXPECT_EQ(index->cars[2].bodyOffset, 4437 + 44 + 2 * 4381 + 4);
    // The literal offsets above are checked against the builder's own arithmetic as well, so a
    // change of layout in one place shows up here.
    for (std::size_t k = 0; k < cars.size(); ++k)
        EXPECT_EQ(static_cast<std::uint64_t>(index->cars[k].bodyOffset), testing::BodyOffsetOf(cars, k));
    EXPECT_EQ(index->cars[0].systemName, "CAR_A");
    EXPECT_EQ(index->cars[1].systemName, "CAR_B");
    EXPECT_EQ(index->cars[2].systemName, "CAR_C");
}

TEST(BuildCarIndex, ReadsEachEntryInOnePiece)
{
    std::vector<CarSpec> cars;
    for (int k = 0; k < 50; ++k)
        cars.push_back(testing::MakeCar("CAR" + std::to_string(k), 1 + k % 2));
    const CountingSource source(testing::BuildDatabase(cars));
    const Result<CarIndex> index = BuildCarIndex(source);
    ASSERT_TRUE(index.ok()) << ErrorMessage(index.error());
    EXPECT_EQ(index->cars.size(), 50u);
    // One read fetches the count, then one read per car fetches the size field together with the
    // start of the body.
    EXPECT_EQ(source.reads, 1u + 50u);
    // The count takes 2 bytes. An entry takes its 4-byte size field plus the body up to and
    // including the type byte, hence TypeOffset + 1. Reading any part of a block, or splitting the
    // size from the name, would break one of these two sums.
    EXPECT_EQ(source.bytesRead, 2u + 50u * (4u + TypeOffset + 1u));
    for (int k = 0; k < 50; ++k)
        EXPECT_EQ(index->cars[k].typeAtScan, 1 + k % 2) << k;
}

TEST(BuildCarIndex, CountOfZeroOrLessIsAnEmptyDatabase)
{
    // The count is a signed 16-bit number. The lowest value, -32768, is stored as the bytes 00 80,
    // and -1 as FF FF; read as unsigned they would claim 32768 and 65535 cars.
    for (const std::int16_t count : {std::int16_t{0}, std::int16_t{-1}, std::numeric_limits<std::int16_t>::min()}) {
        Bytes db = testing::BuildDatabase({testing::MakeCar("CAR_A", 1)});
        // The count sits at offset 4, low byte first. The car built above stays in the file, so an
        // empty list here comes from the count and not from a lack of data.
        db[4] = static_cast<std::uint8_t>(count);
        db[5] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(count) >> 8);
        const Result<CarIndex> index = Scan(db);
        ASSERT_TRUE(index.ok()) << count;
        // The count is reported as stored, even when negative, so code that needs the number of
        // cars listed has to use cars.size().
        EXPECT_EQ(index->carCount, count);
        EXPECT_TRUE(index->cars.empty());
    }
    // Eight bytes are a complete database without cars; one byte less is refused as shorter than
    // the header.
    const Result<CarIndex> headerOnly = Scan(Bytes(8, 0));
    ASSERT_TRUE(headerOnly.ok());
    EXPECT_TRUE(headerOnly->cars.empty());
}

TEST(BuildCarIndex, FewerCarsThanTheChainHoldsIgnoresTheRest)
{
    Bytes db = testing::BuildDatabase(
        {testing::MakeCar("ONE", 1), testing::MakeCar("TWO", 1), testing::MakeCar("THREE", 1)});
    // Lowers the count from 3 to 2. The high byte at offset 5 is already 0, so one byte is enough.
    db[4] = 2;
    const Result<CarIndex> index = Scan(db);
    ASSERT_TRUE(index.ok());
    ASSERT_EQ(index->cars.size(), 2u);
    EXPECT_EQ(index->cars[1].systemName, "TWO");
}

struct NameCase {
    std::string field;   // the raw bytes of the 32-byte name field
    std::string listed;  // UTF-8 as listed
};

class SystemNameTest : public ::testing::TestWithParam<testing::NamedRow<NameCase>> {};

std::vector<testing::NamedRow<NameCase>> SystemNames(std::initializer_list<NameCase> rows)
{
    return testing::NameRows(rows, [](const NameCase& c) { return tavo::testing::Quoted(c.field); });
}

TEST_P(SystemNameTest, TrimsSpacesThenCutsAtTheFirstNul)
{
    const Result<CarIndex> index = Scan(testing::BuildDatabase({testing::MakeCar(GetParam().field, 1)}));
    ASSERT_TRUE(index.ok());
    EXPECT_EQ(index->cars.at(0).systemName, GetParam().listed);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SystemNameTest,
    ::testing::ValuesIn(SystemNames({{"CAR_A", "CAR_A"}, {"  CAR_B", "CAR_B"},
                                     // The trim sees the NULs at the end of the 25 bytes, not the spaces.
                                     {"CAR_C  ", "CAR_C  "},
                                     // 25 characters and more: only bytes 0..24 count, 25..31 never.
                                     {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "ABCDEFGHIJKLMNOPQRSTUVWXY"},
                                     {std::string("SHORT") + std::string(20, '\0') + "garbage", "SHORT"},
                                     {std::string(25, ' ') + "1234567", ""}, {"", ""},
                                     {"   " + std::string(22, 'x') + "  ", std::string(22, 'x')},
                                     {"\xCC\xE0\xF4\xE8\xFF", "Мафия"}, {"a\x98z", "a\xEF\xBF\xBDz"}})));

TEST(SystemNameOf, UsesOnlyTheFirst25Bytes)
{
    // Trimming comes before the cut at the NUL. The leading space goes, but the last byte is C, so
    // the space after B is not at the end and survives the cut. Cutting first would give "AB". The
    // field may also be shorter than 25 bytes, here 6.
    const std::vector<std::uint8_t> field = {' ', 'A', 'B', ' ', 0, 'C'};
    EXPECT_EQ(SystemNameOf(field), "AB ");  // the trim sees the C after the NUL
    std::vector<std::uint8_t> full(32, 'q');
    // Bytes 0 to 24 hold no NUL, so a name may use all 25 bytes without a terminator among them.
    full[25] = 0;
    EXPECT_EQ(SystemNameOf(full), std::string(25, 'q'));
}

// A malformed file and what its error must say: the problem, the car counted
// from 0 and the car before it (the scan refuses an entry before it has read the
// car's own name), and the sizes found.
struct MalformedCase : tavo::testing::NamedCase {
    Bytes bytes;
    Problem problem;
    // Empty when the file as a whole is at fault, as with a header cut short.
    std::optional<std::size_t> car;
    // Empty for the first car, which has none before it.
    std::optional<std::string> previous;
    // An empty size or limit means that the case does not check that value, not that the error
    // must leave it out.
    std::optional<std::int64_t> size;
    std::optional<std::int64_t> limit;
};

class MalformedFileTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedFileTest, IsRefusedWithAnErrorNamingTheCar)
{
    const MalformedCase& c = GetParam();
    const Result<CarIndex> index = Scan(c.bytes);
    ASSERT_FALSE(index.ok()) << c.name;
    const Error& error = index.error();
    SCOPED_TRACE(c.name + ": " + ErrorMessage(error));
    EXPECT_EQ(error.kind, ErrorKind::Malformed);
    EXPECT_EQ(error.problem, c.problem);
    ASSERT_EQ(error.car.has_value(), c.car.has_value());
    if (c.car) {
        EXPECT_EQ(error.car->position, *c.car);
        EXPECT_EQ(error.car->name, "") << "the name is not read yet";
        EXPECT_EQ(error.car->previous, c.previous);
    }
    if (c.size) {
        EXPECT_EQ(error.size, c.size);
    }
    if (c.limit) {
        EXPECT_EQ(error.limit, c.limit);
    }
}

// The first entry is 4421 bytes and the second 8806, so the size field of SECOND is at 8 + 4 +
// 4421 = 4433. The cases below depend on these two sizes differing and on the names.
std::vector<CarSpec> TwoCars()
{
    return {testing::MakeCar("FIRST", 1), testing::MakeCar("SECOND", 2)};
}

// Takes the bytes by value, like the two helpers below, so one intact database can serve as the
// base of many damaged ones.
Bytes Truncated(Bytes bytes, std::size_t length)
{
    bytes.resize(length);
    return bytes;
}

// Changes the low byte of the count alone, which suffices for counts up to 255 while the high byte
// is 0. The chain of entries is left as it is.
Bytes WithCount(Bytes bytes, std::uint8_t count)
{
    bytes[4] = count;
    return bytes;
}

// Overwrites the stored size without adding or removing body bytes, so the field and the data
// disagree.
Bytes WithSize(Bytes bytes, std::size_t offset, std::int32_t size)
{
    testing::PutInt32(bytes, offset, size);
    return bytes;
}

std::vector<MalformedCase> MalformedCases()
{
    const Bytes two = testing::BuildDatabase(TwoCars());
    const std::size_t second = testing::BodyOffsetOf(TwoCars(), 1) - 4;  // its size field
    const auto secondSize = testing::GetInt32(two, second);
    const std::optional<std::string> none;
    // Bytes available behind a size field, which is the limit reported for an entry that is too
    // long. The subtraction is unsigned, so the file must reach at least to the end of that field.
    const auto left = [&](std::size_t fileLength, std::size_t sizeField) {
        return static_cast<std::int64_t>(fileLength - sizeField - 4);
    };
    // With one byte cut off, the second body needs 8806 bytes and 8805 are left. The huge size is
    // reported as past the end of the file, not as beyond 2 GB, so the file length decides first;
    // 12 + 2147483647 does not fit an int32, so the end needs wider arithmetic. In the last case
    // the size of 10 matches the 10 bytes left and passes that check, but the body is too short to
    // hold the name.
    std::vector<MalformedCase> cases = {
        {"empty file", {}, Problem::DatabaseShorterThanHeader, std::nullopt, none, 0, std::nullopt},
        {"shorter than the header", Truncated(two, 7), Problem::DatabaseShorterThanHeader, std::nullopt, none, 7,
         std::nullopt},
        {"count larger than the chain", WithCount(two, 3), Problem::FileEndsBeforeEntry, 2, "SECOND", std::nullopt, 3},
        {"chain ends after the header", Truncated(two, 8), Problem::FileEndsBeforeEntry, 0, none, std::nullopt, 2},
        {"size field cut short", Truncated(two, second + 2), Problem::FileEndsBeforeEntry, 1, "FIRST", std::nullopt,
         2},
        {"negative size", WithSize(two, second, -5), Problem::NegativeEntrySize, 1, "FIRST", -5, std::nullopt},
        {"negative size of the first car", WithSize(two, 8, -1), Problem::NegativeEntrySize, 0, none, -1,
         std::nullopt},
        {"body past the end", Truncated(two, two.size() - 1), Problem::EntryPastEndOfFile, 1, "FIRST", secondSize,
         left(two.size() - 1, second)},
        {"huge size", WithSize(two, 8, std::numeric_limits<std::int32_t>::max()), Problem::EntryPastEndOfFile, 0, none,
         std::numeric_limits<std::int32_t>::max(), left(two.size(), 8)},
        {"name past the end", WithSize(Truncated(two, second + 4 + 10), second, 10), Problem::NamePastEndOfFile, 1,
         "FIRST", std::nullopt, std::nullopt},
    };
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Files, MalformedFileTest, ::testing::ValuesIn(MalformedCases()));

TEST(BuildCarIndex, EveryTruncationIsRefusedOrAShorterChain)
{
    const Bytes db = testing::BuildDatabase({testing::MakeCar("A", 1, 100), testing::MakeCar("B", 1, 100)});
    // The header still promises two cars at any length that keeps it whole, so even a cut exactly
    // behind the first entry, at 8 + 4 + 140 = 152 bytes, is refused.
    for (std::size_t length = 0; length < db.size(); ++length) {
        const Result<CarIndex> index = Scan(Truncated(db, length));
        EXPECT_FALSE(index.ok()) << length;
    }
    // The intact file passes although its blocks are just 100 bytes long: the scan does not judge
    // block sizes, which is left to the code that reads a block.
    EXPECT_TRUE(Scan(db).ok());
}

// A source far larger than 2 GiB, made of empty entries, without holding the bytes.
class HugeSource final : public ByteSource {
public:
    static constexpr std::int32_t Step = 1 << 30;  // each entry: 4 + (Step - 4) bytes
    // 8 GiB, enough for five entries of 1 GiB, so the refusal cannot come from the end of the
    // file.
    std::uint64_t Size() const override { return std::uint64_t{1} << 33; }
    Status ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const override
    {
        // Bytes are computed from their offset on demand. The range is not checked against Size(),
        // so the caller has to stay inside it.
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = ByteAt(offset + i);
        return Ok();
    }

private:
    static std::uint8_t ByteAt(std::uint64_t at)
    {
        if (at < 8)
            return at == 4 ? 5 : 0;  // five cars
        // Entries start behind the 8-byte header and repeat with period Step. Remainders 0 to 3
        // fall in the size field, the rest in the body.
        const std::uint64_t inEntry = (at - 8) % Step;
        if (inEntry < 4)
            return Int32Bytes(Step - 4)[inEntry];
        return 'H';
    }
    // Low byte first, the order in which the database stores its numbers.
    static std::array<std::uint8_t, 4> Int32Bytes(std::int32_t v)
    {
        return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
    }
};

TEST(BuildCarIndex, RefusesOffsetsBeyondTheInt32Range)
{
    // The first entry ends at 8 + 2^30. The second body would start at 1073741836, which still
    // fits an int32, but end at 2147483656, above the maximum of 2147483647. The end of an entry
    // is therefore checked, not just its start.
    const Result<CarIndex> index = BuildCarIndex(HugeSource());
    ASSERT_FALSE(index.ok());
    const Error& error = index.error();
    EXPECT_EQ(error.kind, ErrorKind::Malformed);
    // Car № 2 starts at 1 GiB + 8 and would end at 2 GiB + 8.
    EXPECT_EQ(error.problem, Problem::EntryEndsBeyond2GB) << ErrorMessage(error);
    ASSERT_TRUE(error.car.has_value());
    EXPECT_EQ(error.car->position, 1u);
    // The body is filled with H, so the name field has no NUL and the name stops at its limit of
    // 25 characters.
    EXPECT_EQ(error.car->previous, "HHHHHHHHHHHHHHHHHHHHHHHHH");
}

TEST(BuildCarIndex, ScansAFileAndNamesItInErrors)
{
    testing::TempDir dir;
    const auto path = dir / "vehicles.bin";
    const Bytes db = testing::BuildDatabase(TwoCars());
    testing::WriteFileBytes(path, db);
    const Result<CarIndex> index = BuildCarIndex(DefaultFileSystem(), path);
    ASSERT_TRUE(index.ok()) << ErrorMessage(index.error());
    ASSERT_EQ(index->cars.size(), 2u);
    EXPECT_EQ(index->cars[1].systemName, "SECOND");
    EXPECT_EQ(index->cars[1].position, 1u);
    // Scanning leaves the file byte for byte as it was.
    EXPECT_EQ(testing::ReadFileBytes(path), db);

    // Nine cars are promised and two exist, so the scan fails on the third: position 2 counted
    // from 0, shown to the user as № 3.
    testing::WriteFileBytes(path, WithCount(db, 9));
    const Result<CarIndex> broken = BuildCarIndex(DefaultFileSystem(), path);
    ASSERT_FALSE(broken.ok());
    EXPECT_EQ(broken.error().file, PathToUtf8(path));
    EXPECT_EQ(broken.error().problem, Problem::FileEndsBeforeEntry);
    ASSERT_TRUE(broken.error().car.has_value());
    EXPECT_EQ(broken.error().car->position, 2u);
    // The sentence of the scan's refusals: the file, the car by number and the car before it.
    EXPECT_EQ(ErrorMessage(broken.error()),
              "Файл «" + PathToUtf8(path) +
                  "», машина № 3 (после машины «SECOND»): файл кончается раньше этой записи, хотя в заголовке "
                  "указано машин: 9. Файл базы машин повреждён.");

    // A failure to open the file arrives as an error value like the scan's own refusals, with the
    // path and the failed operation filled in.
    const Result<CarIndex> missing = BuildCarIndex(DefaultFileSystem(), dir / "missing.bin");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().problem, Problem::FileOperationFailed);
    EXPECT_EQ(missing.error().operation, FileOperation::Open);
    EXPECT_EQ(missing.error().file, PathToUtf8(dir / "missing.bin"));
}

// Without a file name the sentence starts with the car, capitalised.
TEST(BuildCarIndex, SentenceOfAScanWithoutAFileNameStartsWithTheCar)
{
    // Offset 8 is the size field of the first car. No car precedes it, so the sentence also lacks
    // the part about the car before.
    const Result<CarIndex> index = Scan(WithSize(testing::BuildDatabase(TwoCars()), 8, -1));
    ASSERT_FALSE(index.ok());
    EXPECT_EQ(ErrorMessage(index.error()), "Машина № 1: размер записи отрицателен (-1). Файл базы машин повреждён.");
}

// The car the user means: digits are a position from 1, anything else a name
// compared as the editor compares names.
TEST(FindCar, FindsByPositionOrByName)
{
    const Result<CarIndex> index = Scan(testing::BuildDatabase(
        {testing::MakeCar("CAR_A", 1), testing::MakeCar("12", 1), testing::MakeCar("car_b", 2)}));
    ASSERT_TRUE(index.ok());
    // The text counts from 1 and the result from 0, so "1" gives 0. The last argument is the file
    // name to put in an error.
    EXPECT_EQ(FindCar(*index, "1", "db").value(), 0u);
    EXPECT_EQ(FindCar(*index, "3", "db").value(), 2u);
    EXPECT_EQ(FindCar(*index, "CAR_B", "db").value(), 2u);
    EXPECT_EQ(FindCar(*index, "car_a", "db").value(), 0u);
    // A car whose name is made of digits is reached by its position.
    EXPECT_EQ(FindCar(*index, "2", "db").value(), 1u);
}

struct NotFoundCase {
    const char* text;
    Problem problem;
};

class FindCarRefuses : public ::testing::TestWithParam<tavo::testing::NamedRow<NotFoundCase>> {};

std::vector<tavo::testing::NamedRow<NotFoundCase>> NotFound(std::initializer_list<NotFoundCase> rows)
{
    return tavo::testing::NameRows(rows, [](const NotFoundCase& c) { return tavo::testing::Quoted(c.text); });
}

// The index comes from memory while the file name is just text handed to FindCar, so no such file
// has to exist. The typed text must come back unchanged in the error.
TEST_P(FindCarRefuses, WithTheTextAsTypedAndTheFile)
{
    const Result<CarIndex> index =
        Scan(testing::BuildDatabase({testing::MakeCar("CAR_A", 1), testing::MakeCar("CAR_B", 1)}));
    ASSERT_TRUE(index.ok());
    const Result<std::size_t> found = FindCar(*index, GetParam().text, "моды/db.bin");
    ASSERT_FALSE(found.ok());
    EXPECT_EQ(found.error().kind, ErrorKind::Unsupported);
    EXPECT_EQ(found.error().problem, GetParam().problem);
    EXPECT_EQ(found.error().file, "моды/db.bin");
    EXPECT_EQ(found.error().value, GetParam().text);
    // For a position out of range the error also carries the number of cars, here 2, as the
    // highest position allowed.
    if (GetParam().problem == Problem::NoCarAtPosition) {
        EXPECT_EQ(found.error().limit, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, FindCarRefuses,
                         ::testing::ValuesIn(NotFound({{"0", Problem::NoCarAtPosition},
                                                       {"3", Problem::NoCarAtPosition},
                                                       {"99999999999999999999999", Problem::NoCarAtPosition},
                                                       {"CAR_C", Problem::NoCarNamed},
                                                       {"", Problem::NoCarNamed},
                                                       {"-1", Problem::NoCarNamed}})));

TEST(FindCar, ANameSeveralCarsShareIsRefusedWithTheirPositions)
{
    const Result<CarIndex> index = Scan(testing::BuildDatabase(
        {testing::MakeCar("SAME", 1), testing::MakeCar("OTHER", 1), testing::MakeCar("same", 2)}));
    ASSERT_TRUE(index.ok());
    // The spelling matches neither stored name exactly, which shows that letter case is ignored
    // when duplicates are collected too. The caller gets an error instead of the first match.
    const Result<std::size_t> found = FindCar(*index, "Same", "db.bin");
    ASSERT_FALSE(found.ok());
    EXPECT_EQ(found.error().problem, Problem::CarNameShared);
    // Positions in the error count from 0; the sentence below adds 1 to each.
    EXPECT_EQ(found.error().positions, (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(ErrorMessage(found.error()),
              "В файле «db.bin» имя «Same» носят несколько машин (№ 1, № 3); укажите номер машины.");
}

} // namespace
} // namespace tavo
