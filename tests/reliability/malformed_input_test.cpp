// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged copies of a small vehicles.bin through every reader: each one gives a
// defined error or a valid result, reads nothing outside its buffer (the
// sanitizer build checks this; each input is an exactly sized vector) and
// allocates no more than a small multiple of the file size.
#include "tests/reliability/allocation_meter.h"

#include "core/database/car_database.h"
#include "core/database/car_index.h"
#include "core/database/characteristic_file.h"
#include "core/io/binary.h"
#include "core/io/byte_source.h"
#include "core/io/file_system.h"
#include "core/messages/error_message.h"
#include "tests/support/case_name.h"
#include "tests/support/database_builder.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace tavo::testing {
namespace {

// The flat 1 MiB covers small files, for which 64 times the size would be next to nothing. A file
// of 8 bytes may cost 512 + 1,048,576 = 1,049,088 bytes, so a huge count or size field in it
// cannot be answered by reserving what it claims.
constexpr std::size_t MemoryBound(std::size_t fileSize)
{
    return 64 * fileSize + (std::size_t{1} << 20);
}

// Three cars of both types, blocks a record long.
struct Seed {
    std::vector<CarSpec> cars;
    Bytes bytes;
    // The index of the undamaged bytes, which the tests pass to ReadersHold as the stale index
    // beside a damaged copy.
    CarIndex index;
};

const Seed& TheSeed()
{
    // Built on the first call and shared from then on. The case generators below call this as well
    // as the test bodies, so the seed cannot depend on a fixture; tests change copies of it.
    static const Seed seed = [] {
        Seed s;
        s.cars = {MakeCar("CAR_A", 1, RecordLength, 1), MakeCar("CAR_B", 2, RecordLength, 2),
                  MakeCar("CAR_C", 1, RecordLength, 3)};
        s.bytes = BuildDatabase(s.cars);
        s.index = BuildCarIndex(MemorySource(s.bytes)).value();
        return s;
    }();
    return seed;
}

// The offset counts from the start of the seed file. The name becomes part of a GoogleTest case
// name, so it may hold only letters, digits and underscores.
struct Field {
    std::string name;
    std::size_t offset = 0;
};

// Every Int32 size field of the seed: entry sizes, S1 of every car, S2 of the type 2 car.
std::vector<Field> SizeFields()
{
    const Seed& seed = TheSeed();
    std::vector<Field> fields;
    for (std::size_t k = 0; k < seed.cars.size(); ++k) {
        const std::size_t body = BodyOffsetOf(seed.cars, k);
        const std::string car = seed.cars[k].name;
        // The entry size is stored right before the body it measures: for CAR_A the body starts at
        // 12 and its size field at 8.
        fields.push_back({car + "_EntrySize", body - 4});
        fields.push_back({car + "_S1", body + FirstBlockSizeOffset});
        // S2 sits right behind the first block, so its place depends on the length of that block.
        // Only a car with two blocks has one.
        if (seed.cars[k].blocks.size() == 2)
            fields.push_back({car + "_S2", body + FirstBlockOffset + seed.cars[k].blocks[0].size()});
    }
    return fields;
}

// The type is changed as a whole Int32, like the sizes: for CAR_A the body starts at 12 and the
// type takes bytes 44 to 47.
std::vector<Field> TypeFields()
{
    const Seed& seed = TheSeed();
    std::vector<Field> fields;
    for (std::size_t k = 0; k < seed.cars.size(); ++k)
        fields.push_back({seed.cars[k].name + "_type", BodyOffsetOf(seed.cars, k) + TypeOffset});
    return fields;
}

// An error with its sentence, carrying every fact the sentence needs: a fact the
// sentence wants but the error lacks is written as "?".
::testing::AssertionResult DefinedError(const Error& error)
{
    const std::string message = ErrorMessage(error);
    if (message.empty())
        return ::testing::AssertionFailure() << "an error without a sentence: " << ProblemName(error.problem);
    // Names and texts taken from the damaged file may hold a "?" of their own.
    Error facts = error;
    // File and value are filled in even where they were empty, so the search for "?" below speaks
    // for the remaining facts only.
    facts.file = "F";
    facts.value = "V";
    if (facts.car) {
        facts.car->name = "N";
        facts.car->previous.reset();
    }
    if (ErrorMessage(facts).find('?') != std::string::npos)
        return ::testing::AssertionFailure() << "a fact is missing from the error: " << message;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ValidIndex(const CarIndex& index, std::size_t fileSize)
{
    // A count of zero or below makes a valid index as long as no car is listed with it.
    if (index.carCount <= 0)
        return index.cars.empty() ? ::testing::AssertionSuccess()
                                  : ::testing::AssertionFailure() << "cars listed for count " << index.carCount;
    if (index.cars.size() != static_cast<std::size_t>(index.carCount))
        return ::testing::AssertionFailure() << index.cars.size() << " cars for count " << index.carCount;
    // p is where the next entry's size field must stand. Each body starts 4 bytes behind it and
    // the next entry starts where that body ends, so a gap or an overlap between two listed cars
    // fails. In the seed p starts at 8 and the first body at 12.
    std::int64_t p = static_cast<std::int64_t>(FirstEntryOffset);
    for (const CarEntry& car : index.cars) {
        // The order of the tests matters: a negative entry size is turned away before the casts,
        // which would make a huge unsigned number of it. The body offset cannot be negative once
        // it equals p + 4.
        if (car.bodyOffset != p + 4 || car.entrySize < 0 ||
            !RangeWithin(static_cast<std::uint64_t>(car.bodyOffset), static_cast<std::uint64_t>(car.entrySize),
                         fileSize))
            return ::testing::AssertionFailure() << "entry of " << car.systemName << " at " << car.bodyOffset
                                                 << " size " << car.entrySize << " in a file of " << fileSize;
        p = car.bodyOffset + car.entrySize;
    }
    return ::testing::AssertionSuccess();
}

// A loaded record is the file's bytes at its block, inside the car's entry and
// the file: the first block at B + 40, the second behind the S1 the load read.
::testing::AssertionResult ValidLoad(const Result<Characteristic>& loaded, const Bytes& file, const CarEntry& car,
                                     CharacteristicChoice choice)
{
    // A refused load is a good outcome for a damaged file, provided that the error is complete.
    if (!loaded.ok())
        return DefinedError(loaded.error());
    if (loaded->choice != choice || loaded->car.bodyOffset != car.bodyOffset)
        return ::testing::AssertionFailure() << "the load describes another characteristic";
    // A load may succeed without a record only when the type is unknown. For a known type the
    // reader has to give the record or an error.
    if (!loaded->record)
        return loaded->knownType() ? ::testing::AssertionFailure() << "no record for type " << int(loaded->carType)
                                   : ::testing::AssertionSuccess();
    const std::int64_t body = car.bodyOffset;
    const std::int64_t s1 = loaded->firstBlockSize;
    const auto s1Field = static_cast<std::size_t>(body) + FirstBlockSizeOffset;
    // Only a car with two characteristics needs S1 to find a block; the first block starts at B +
    // 40 whatever S1 says.
    if (loaded->carType == TwoCharacteristics && s1 != GetInt32(file, s1Field))
        return ::testing::AssertionFailure() << "S1 " << s1 << " is not the file's";
    const bool second = loaded->block() == Block::Second;
    // 44 is the 40 bytes before the first block plus the 4 bytes of S2. With a body at 12 and an
    // S1 of 100 the second block starts at 12 + 44 + 100 = 156. The sum is made in 64 bits, so an
    // S1 of 0x7FFFFFFF does not overflow it.
    const std::int64_t at = body + (second ? 44 + s1 : static_cast<std::int64_t>(FirstBlockOffset));
    // The smaller of the two ends counts, because an entry of the stale index may reach past the
    // end of a truncated file.
    const std::int64_t end = std::min<std::int64_t>(body + car.entrySize, std::int64_t(file.size()));
    // The first half catches a negative S1 that leads back before the entry: -100 gives body - 56.
    // This check has to come before the memcmp, which would otherwise read outside the file's
    // vector itself.
    if (at < body || at + static_cast<std::int64_t>(RecordLength) > end)
        return ::testing::AssertionFailure() << "record at " << at << " outside the entry or file (end " << end << ")";
    if (std::memcmp(file.data() + at, loaded->record->bytes.data(), RecordLength) != 0)
        return ::testing::AssertionFailure() << "record differs from the file's bytes at " << at;
    return ::testing::AssertionSuccess();
}

// Both characteristics of every car, each loaded in one sequence, and all of
// them at once as dump and diff load them.
::testing::AssertionResult ValidLoads(const MemorySource& source, const Bytes& file, const CarIndex& index)
{
    for (const CarEntry& car : index.cars) {
        // The second characteristic is asked of one-characteristic cars too; whatever comes back
        // has to pass the same checks.
        for (const auto choice : {CharacteristicChoice::First, CharacteristicChoice::Second}) {
            const auto loaded = LoadCharacteristic(source, "vehicles.bin", car, choice);
            if (auto ok = ValidLoad(loaded, file, car, choice); !ok)
                return ok << " (" << car.systemName
                          << (choice == CharacteristicChoice::First ? ", first)" : ", second)");
        }
        // Loading all at once is checked apart from the single loads above. It may fail as a
        // whole, and then only its error is judged and the next car follows.
        const auto all = LoadAllCharacteristics(source, "vehicles.bin", car);
        if (!all.ok()) {
            if (auto ok = DefinedError(all.error()); !ok)
                return ok << " (" << car.systemName << ", all)";
            continue;
        }
        for (const Characteristic& each : *all)
            if (auto ok = ValidLoad(each, file, car, each.choice); !ok)
                return ok << " (" << car.systemName << ", all)";
    }
    return ::testing::AssertionSuccess();
}

// The scan and, where it succeeds, every load; with `staleIndex` also the loads
// through an index taken before the file changed, as a command finds it.
::testing::AssertionResult ReadersHold(const Bytes& input, const CarIndex* staleIndex = nullptr)
{
    const Bytes file(input.begin(), input.end());  // capacity == size: the end is a sanitizer fence
    // Made after the copy and before the first read, so that the peak is about what the readers
    // allocate and not about the test's own copy of the input.
    const AllocationMeter meter;
    const MemorySource source(file);
    {
        const Result<CarIndex> index = BuildCarIndex(source);
        if (!index.ok()) {
            if (auto ok = DefinedError(index.error()); !ok)
                return ok << " (scan)";
        } else {
            if (auto ok = ValidIndex(*index, file.size()); !ok)
                return ok;
            if (auto ok = ValidLoads(source, file, *index); !ok)
                return ok;
        }
        // This stands outside the branches of the scan: a file whose scan is refused, such as one
        // cut to 0 bytes, is still read through the old offsets, which may now point past its end.
        if (staleIndex)
            if (auto ok = ValidLoads(source, file, *staleIndex); !ok)
                return ok << " (index of the undamaged file)";
    }
    if (meter.PeakBytes() > MemoryBound(file.size()))
        return ::testing::AssertionFailure() << "peak of " << meter.PeakBytes() << " bytes allocated for a file of "
                                             << file.size() << " bytes";
    return ::testing::AssertionSuccess();
}

// The export of every car's shown characteristic: a refusal with a message, or
// a file of S + 20 bytes holding the block; vehicles.bin stays as it was.
::testing::AssertionResult ExportHolds(const Bytes& file)
{
    TempDir dir;
    const auto database = dir / "vehicles.bin";
    WriteFileBytes(database, file);
    const MemorySource source(file);
    const Result<CarIndex> index = BuildCarIndex(source);
    // Without an index there is no car to export. The scan's error is not judged here, since
    // ReadersHold does that.
    if (!index.ok())
        return ::testing::AssertionSuccess();
    for (const CarEntry& car : index->cars) {
        for (const auto choice : {CharacteristicChoice::First, CharacteristicChoice::Second}) {
            // As the editor has it: the load's characteristic, or the bare type where no record loads.
            const auto loaded = LoadCharacteristic(source, "vehicles.bin", car, choice);
            // Type 0 and no record remain if neither the load nor the type can be read, and the
            // export is still tried with them.
            Characteristic shown{car, choice, 0, 0, std::nullopt};
            if (loaded.ok())
                shown = *loaded;
            else if (const auto type = ReadCarType(source, "vehicles.bin", car); type.ok())
                shown.carType = *type;
            // The name is the same for each export, so after the first success the later ones meet
            // a target that already exists.
            const auto out = dir / "out.tavc";
            const Status exported = ExportCharacteristic(DefaultFileSystem(), database, shown, out);
            if (!exported.ok()) {
                if (auto ok = DefinedError(exported.error()); !ok)
                    return ok << " (export)";
                continue;
            }
            const Bytes tavc = ReadFileBytes(out);
            // The length test comes first so that the Int32 at 16, the block size S, is there to
            // be read. With an S of 4381 the file must be 4401 bytes long. A negative S becomes a
            // huge number in the cast and cannot match.
            if (tavc.size() < CharacteristicFileHeaderLength + RecordLength ||
                tavc.size() != std::size_t(GetInt32(tavc, 16)) + CharacteristicFileHeaderLength)
                return ::testing::AssertionFailure() << "exported file of " << tavc.size() << " bytes";
            // The block is looked for anywhere in the database, which shows that its bytes were
            // copied from there without working out its offset a second time.
            if (std::search(file.begin(), file.end(), tavc.begin() + 20, tavc.end()) == file.end())
                return ::testing::AssertionFailure() << "exported block not taken from the database";
        }
    }
    // Read back from disk after the last export, because the copy in memory could not show a
    // change to the file.
    if (ReadFileBytes(database) != file)
        return ::testing::AssertionFailure() << "export changed vehicles.bin";
    return ::testing::AssertionSuccess();
}

// Takes the bytes by value, so the caller's seed stays as it is. The value is a bit pattern:
// 0x80000000 is stored as the lowest Int32.
Bytes WithInt32(Bytes bytes, std::size_t offset, std::uint32_t value)
{
    PutInt32(bytes, offset, static_cast<std::int32_t>(value));
    return bytes;
}

// The baseline: the undamaged file passes the same checks, so a failure in the other tests can be
// put down to the damage.
TEST(MalformedInput, SeedDatabaseReadsCleanly)
{
    const Seed& seed = TheSeed();
    ASSERT_EQ(seed.index.cars.size(), 3u);
    EXPECT_TRUE(ReadersHold(seed.bytes, &seed.index));
    EXPECT_TRUE(ExportHolds(seed.bytes));
}

TEST(MalformedInput, EveryTruncation)
{
    const Seed& seed = TheSeed();
    // Both ends are included, from the empty file to the whole seed. The ASSERT stops at the first
    // bad length instead of reporting thousands.
    for (std::size_t length = 0; length <= seed.bytes.size(); ++length) {
        const Bytes cut(seed.bytes.begin(), seed.bytes.begin() + static_cast<std::ptrdiff_t>(length));
        ASSERT_TRUE(ReadersHold(cut, &seed.index)) << "truncated to " << length << " bytes";
    }
}

// Every byte of the header and of each size and type field set to each of its 256 values.
TEST(MalformedInput, EverySingleByteChangeOfHeaderAndFields)
{
    const Seed& seed = TheSeed();
    // 8 header bytes, 7 size fields and 3 type fields of 4 bytes make 48 positions. With 255
    // changed values each, that is 12,240 runs of ReadersHold.
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < FirstEntryOffset; ++i)
        positions.push_back(i);
    for (const auto& fields : {SizeFields(), TypeFields()})
        for (const Field& field : fields)
            for (std::size_t i = 0; i < 4; ++i)
                positions.push_back(field.offset + i);
    // One working copy serves all runs. The old byte is put back after each position, so each run
    // differs from the seed in exactly one byte.
    Bytes changed = seed.bytes;
    for (const std::size_t at : positions) {
        const std::uint8_t old = seed.bytes[at];
        for (int value = 0; value < 256; ++value) {
            if (value == old)
                continue;
            changed[at] = static_cast<std::uint8_t>(value);
            ASSERT_TRUE(ReadersHold(changed, &seed.index)) << "byte " << at << " set to " << value;
        }
        changed[at] = old;
    }
}

// Named after the field and the value it is given.
struct SizeCase : tavo::testing::NamedCase {
    Field field;
    std::uint32_t value = 0;
};

class ExtremeSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ExtremeSize, GivesAnErrorOrAValidResult)
{
    const Seed& seed = TheSeed();
    const Bytes changed = WithInt32(seed.bytes, GetParam().field.offset, GetParam().value);
    EXPECT_TRUE(ReadersHold(changed, &seed.index));
    EXPECT_TRUE(ExportHolds(changed));
}

std::vector<SizeCase> ExtremeSizeCases()
{
    const std::uint32_t values[] = {0,          0xFFFFFFFF /* -1 */,   0x7FFFFFFF,
                                    0x80000000, RecordLength - 1,      RecordLength,
                                    static_cast<std::uint32_t>(TheSeed().bytes.size())};
    std::vector<SizeCase> cases;
    for (const Field& field : SizeFields())
        for (const std::uint32_t value : values) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "%08X", value);
            cases.push_back({{field.name + "_" + hex}, field, value});
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EverySizeField, ExtremeSize, ::testing::ValuesIn(ExtremeSizeCases()),
                         tavo::testing::CaseName{});

TEST(MalformedInput, ExtremeCarCounts)
{
    const Seed& seed = TheSeed();
    // The seed has 3 cars, so 4 is the first count too high; 0x7FFF and 0x8000 lie on either side
    // of the 16-bit sign. The low byte is stored first: 0x7FFF becomes FF 7F.
    for (const std::uint16_t count : {0x0000, 0xFFFF, 0x7FFF, 0x8000, 0x0004}) {
        Bytes changed = seed.bytes;
        changed[CarCountOffset] = static_cast<std::uint8_t>(count);
        changed[CarCountOffset + 1] = static_cast<std::uint8_t>(count >> 8);
        EXPECT_TRUE(ReadersHold(changed, &seed.index)) << "count " << count;
        // With the entries gone the memory bound is at its tightest: about 1 MiB, or some 16 bytes
        // for each of 65,535 claimed cars.
        changed.resize(FirstEntryOffset);
        EXPECT_TRUE(ReadersHold(changed)) << "count " << count << ", header only";
    }
}

struct ChainCase : tavo::testing::NamedCase {
    Bytes bytes;
};

class OverrunningChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(OverrunningChain, IsRefusedOrReadInsideTheFile)
{
    const Bytes& bytes = GetParam().bytes;
    EXPECT_TRUE(ReadersHold(bytes, &TheSeed().index));
    // Scanned again because ReadersHold tells only whether its checks held, not how the scan
    // ended.
    const Result<CarIndex> index = BuildCarIndex(MemorySource(bytes));
    if (GetParam().name.rfind("Refused", 0) == 0) {
        ASSERT_FALSE(index.ok());
        EXPECT_EQ(index.error().kind, ErrorKind::Malformed);
    }
}

std::vector<ChainCase> ChainCases()
{
    const Seed& seed = TheSeed();
    const Bytes& db = seed.bytes;
    // The size fields of the last and the second entry, each 4 bytes before its body.
    const std::size_t lastSize = BodyOffsetOf(seed.cars, 2) - 4;
    const std::size_t secondSize = BodyOffsetOf(seed.cars, 1) - 4;
    // Both helpers take the bytes by value, so calls can be nested and the seed is not touched.
    auto withCount = [](Bytes b, std::uint16_t count) {
        b[CarCountOffset] = static_cast<std::uint8_t>(count);
        b[CarCountOffset + 1] = static_cast<std::uint8_t>(count >> 8);
        return b;
    };
    auto appended = [](Bytes b, const Bytes& more) {
        b.insert(b.end(), more.begin(), more.end());
        return b;
    };
    const std::uint32_t lastEntry = static_cast<std::uint32_t>(GetInt32(db, lastSize));
    // A count of 4 asks for an entry behind the last: nothing is there, or 3 bytes, too few for a
    // size, or a size of 0 that ends the file. A second entry of 100 bytes puts the third size
    // field inside CAR_B's own block, on pseudo-random bytes. Four bytes too many put it on
    // CAR_C's name, where "CAR_" reads as 0x5F524143, far beyond the file. The last case adds 160
    // zero bytes, forty sizes of 0, and so counts 3 + 40 = 43 cars.
    return {
        {"RefusedCountBeyondChain", withCount(db, 4)},
        {"RefusedCountBeyondChainWithShortTrailer", appended(withCount(db, 4), {1, 2, 3})},
        {"RefusedEmptyEntryAtTheEnd", appended(withCount(db, 4), {0, 0, 0, 0})},
        {"RefusedLastEntryOneBytePastTheEnd", WithInt32(db, lastSize, lastEntry + 1)},
        {"RefusedLastEntryFarPastTheEnd", WithInt32(db, lastSize, 0x7FFFFFF0)},
        {"EntryEndsInsideTheNext", WithInt32(db, secondSize, 100)},
        {"EntryEndsOnTheNextBody", WithInt32(db, secondSize, GetInt32(db, secondSize) + 4)},
        {"ChainOfEmptyEntries", withCount(appended(db, Bytes(4 * 40, 0)), 43)},
    };
}

INSTANTIATE_TEST_SUITE_P(Chains, OverrunningChain, ::testing::ValuesIn(ChainCases()), tavo::testing::CaseName{});

} // namespace
} // namespace tavo::testing
