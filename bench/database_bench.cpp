// SPDX-License-Identifier: GPL-3.0-or-later
// The commands on vehicles.bin, on generated databases of 100, 10 000 and
// 32 767 cars (the most the Int16 car count holds).
#include "bench/bench_database.h"
#include "bench/bench_files.h"

#include "core/database/car_database.h"
#include "core/database/car_index.h"
#include "core/database/characteristic_file.h"
#include "core/database/edit_batch.h"
#include "core/database/second_characteristic.h"
#include "core/io/binary.h"
#include "core/io/byte_source.h"
#include "core/io/file_system.h"
#include "core/io/parallel_read_ahead_source.h"
#include "core/io/read_ahead_source.h"
#include "core/record/value_check.h"
#include "tests/support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <optional>
#include <string>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tavo::bench {

namespace {

int Cars(const benchmark::State& state)
{
    return static_cast<int>(state.range(0));
}

// One scan's result kept from being optimised away; false when the scan failed.
bool Scanned(benchmark::State& state, Result<CarIndex>&& index)
{
    if (!Check(state, index))
        return false;
    benchmark::DoNotOptimize(index);
    return true;
}

// A scan's speed counted per car of the database.
void CountCars(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * Cars(state));
    state.SetComplexityN(Cars(state));
}

void SetFileBytes(benchmark::State& state, const std::filesystem::path& database)
{
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(database)));
}

// Opening a database: the index scan of the whole chain, names included.
void BM_BuildCarIndex(benchmark::State& state)
{
    const auto& database = PristineDatabase(Cars(state));
    for (auto _ : state) {
        if (!Scanned(state, BuildCarIndex(DefaultFileSystem(), database)))
            return;
    }
    CountCars(state);
}
BENCHMARK(BM_BuildCarIndex)->Apply(DatabaseSizes)->Complexity()->Unit(benchmark::kMicrosecond);

// The same scan on the file's bytes held in memory: what the scan costs
// without one system call per car.
void BM_BuildCarIndexInMemory(benchmark::State& state)
{
    const testing::Bytes bytes = testing::ReadFileBytes(PristineDatabase(Cars(state)));
    const MemorySource database(bytes);
    for (auto _ : state) {
        if (!Scanned(state, BuildCarIndex(database)))
            return;
    }
    CountCars(state);
}
BENCHMARK(BM_BuildCarIndexInMemory)->Apply(DatabaseSizes)->Complexity()->Unit(benchmark::kMicrosecond);

// The scan of a command that then writes: the whole file read through and
// hashed for the check before the rename, each iteration on a newly opened
// file (its record of reads empty). Through a window on one thread, as the
// batch scanned before, or read ahead in pieces on a few threads, as it does.
template <class Source>
void ScanOfACommandThatWrites(benchmark::State& state)
{
    const auto& path = PristineDatabase(Cars(state));
    for (auto _ : state) {
        auto file = DefaultFileSystem().OpenForReading(path);
        if (!Check(state, file) || !Scanned(state, BuildCarIndex(Source(**file))))
            return;
        (void)(*file)->Close();
    }
    CountCars(state);
    SetFileBytes(state, path);
}

void BM_ScanThroughAWindow(benchmark::State& state)
{
    ScanOfACommandThatWrites<ReadAheadSource>(state);
}
BENCHMARK(BM_ScanThroughAWindow)->Apply(DatabaseSizes)->Complexity()->Unit(benchmark::kMillisecond);

void BM_ScanReadAheadInPieces(benchmark::State& state)
{
    ScanOfACommandThatWrites<ParallelReadAheadSource>(state);
}
BENCHMARK(BM_ScanReadAheadInPieces)->Apply(DatabaseSizes)->Complexity()->Unit(benchmark::kMillisecond);

// The floor of a scan by positioned reads: only the 29-byte reads at the
// entries' offsets, without decoding anything.
void BM_PositionedReadFloor(benchmark::State& state)
{
    const auto& path = PristineDatabase(Cars(state));
    const CarIndex& index = PristineIndex(Cars(state));
    std::array<std::uint8_t, 4 + SystemNameLength> head{};
    for (auto _ : state) {
        auto file = DefaultFileSystem().OpenForReading(path);
        if (!Check(state, file))
            return;
        for (const CarEntry& car : index.cars) {
            if (!Check(state, (*file)->ReadAt(static_cast<std::uint64_t>(car.bodyOffset) - 4, head)))
                return;
        }
        benchmark::DoNotOptimize(head);
        (void)(*file)->Close();
    }
    CountCars(state);
}
BENCHMARK(BM_PositionedReadFloor)->Apply(DatabaseSizes)->Complexity()->Unit(benchmark::kMicrosecond);

#ifndef _WIN32
// An experiment, not the program's code: the scan on a read-only memory map of
// the file, mapped and unmapped in every iteration. It shows what the scan
// would cost without one system call per car (page faults instead).
class MappedSource final : public ByteSource {
public:
    explicit MappedSource(const std::filesystem::path& path)
    {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        struct stat info{};
        if (::fstat(fd, &info) == 0 && info.st_size > 0) {
            void* map = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (map != MAP_FAILED) {
                data_ = static_cast<const std::uint8_t*>(map);
                size_ = static_cast<std::uint64_t>(info.st_size);
            }
        }
        ::close(fd);
    }
    ~MappedSource() override
    {
        if (data_ != nullptr)
            ::munmap(const_cast<std::uint8_t*>(data_), static_cast<std::size_t>(size_));
    }
    MappedSource(const MappedSource&) = delete;
    MappedSource& operator=(const MappedSource&) = delete;

    bool ok() const { return data_ != nullptr; }
    std::uint64_t Size() const override { return size_; }
    Status ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const override
    {
        if (!RangeWithin(offset, out.size(), size_))
            return Error(Problem::ReadPastEndOfData).At(offset).Sized(static_cast<std::int64_t>(out.size()));
        std::memcpy(out.data(), data_ + offset, out.size());
        return Ok();
    }

private:
    const std::uint8_t* data_ = nullptr;
    std::uint64_t size_ = 0;
};

void BM_BuildCarIndexMappedExperiment(benchmark::State& state)
{
    const auto& path = PristineDatabase(Cars(state));
    for (auto _ : state) {
        const MappedSource database(path);
        if (!database.ok()) {
            state.SkipWithError("cannot map the database");
            return;
        }
        if (!Scanned(state, BuildCarIndex(database)))
            return;
    }
    CountCars(state);
}
BENCHMARK(BM_BuildCarIndexMappedExperiment)->Apply(DatabaseSizes)->Complexity()->Unit(benchmark::kMicrosecond);
#endif

const CarEntry& MiddleCar(int cars)
{
    return PristineIndex(cars).cars[static_cast<std::size_t>(cars / 2)];
}

// Selecting a car: its type byte and record read from the file.
void BM_LoadCharacteristic(benchmark::State& state)
{
    const auto& database = PristineDatabase(Cars(state));
    const CarEntry& car = MiddleCar(Cars(state));
    for (auto _ : state) {
        auto loaded = LoadCharacteristic(DefaultFileSystem(), database, car, CharacteristicChoice::First);
        if (!Check(state, loaded))
            return;
        benchmark::DoNotOptimize(loaded);
    }
    state.SetComplexityN(Cars(state));
}
BENCHMARK(BM_LoadCharacteristic)->Apply(DatabaseSizes)->Complexity()->Unit(benchmark::kMicrosecond);

// Save of one changed value: the check, the record located and compared with
// what was loaded, then the crash-safe rewrite of the whole file. The value
// goes back and forth between two numbers, and the loaded record follows what
// was written, so that every save changes one field.
void BM_SaveCharacteristic(benchmark::State& state)
{
    const auto database = WorkingCopy(Cars(state), "save");
    const CarEntry& car = MiddleCar(Cars(state));
    auto loaded = LoadCharacteristic(DefaultFileSystem(), database, car, CharacteristicChoice::First);
    if (!Check(state, loaded))
        return;
    const ValueTable shown = DecodeRecord(*loaded->record);
    const std::string texts[] = {"1234,5", "1235,5"};
    int turn = 0;
    for (auto _ : state) {
        ValueTable values = shown;
        values[0] = texts[turn];
        if (!Check(state, SaveCharacteristic(DefaultFileSystem(), database, *loaded, values)))
            return;
        StoreCheckedText(*loaded->record, 0, texts[turn]);
        turn = 1 - turn;
    }
    state.SetComplexityN(Cars(state));
    std::filesystem::remove(database);
}
BENCHMARK(BM_SaveCharacteristic)->Apply(DatabaseSizes)->Complexity()->Unit(benchmark::kMicrosecond);

void BM_ExportCharacteristic(benchmark::State& state)
{
    const auto& database = PristineDatabase(Cars(state));
    const CarEntry& car = MiddleCar(Cars(state));
    const auto out = ScratchPath("export_" + std::to_string(Cars(state)) + ".tavc");
    const Characteristic shown{car, CharacteristicChoice::First, OneCharacteristic, 0, std::nullopt};
    for (auto _ : state) {
        if (!Check(state, ExportCharacteristic(DefaultFileSystem(), database, shown, out)))
            return;
    }
    state.SetComplexityN(Cars(state));
}
BENCHMARK(BM_ExportCharacteristic)->Apply(DatabaseSizes)->Complexity()->Unit(benchmark::kMicrosecond);

// The three cases of the import.
struct ImportCase {
    int car;
    std::uint8_t carType;
    CharacteristicChoice choice;

    // The characteristic as the editor has it for the case's car; the import reads the block itself.
    Characteristic Of(const CarEntry& entry) const { return Characteristic{entry, choice, carType, 0, std::nullopt}; }
};
constexpr ImportCase OneCharacteristicCase{FirstOneCharacteristicCar, OneCharacteristic,
                                           CharacteristicChoice::First};
constexpr ImportCase TwoCharacteristicsFirstCase{FirstTwoCharacteristicCar, TwoCharacteristics,
                                                 CharacteristicChoice::First};
constexpr ImportCase TwoCharacteristicsSecondCase{FirstTwoCharacteristicCar, TwoCharacteristics,
                                                  CharacteristicChoice::Second};

// The characteristic file of the case's block as exported, and one whose block
// is 100 bytes longer, so that each import resizes the entry and every second
// import puts the file back as it was.
std::array<std::filesystem::path, 2> ImportFiles(const std::filesystem::path& database, const CarEntry& car,
                                                 const ImportCase& c, const std::string& name)
{
    const auto same = ScratchPath(name + "_same.tavc");
    const auto longer = ScratchPath(name + "_longer.tavc");
    if (!ExportCharacteristic(DefaultFileSystem(), database, c.Of(car), same).ok())
        return {};
    testing::Bytes bytes = testing::ReadFileBytes(same);
    bytes.insert(bytes.end(), 100, 0x5A);
    testing::PutInt32(bytes, 8, testing::GetInt32(bytes, 8) + 100);
    testing::PutInt32(bytes, 16, testing::GetInt32(bytes, 16) + 100);
    testing::WriteFileBytes(longer, bytes);
    return {longer, same};
}

// The entry size the import left in the file: the next import needs it.
std::int32_t EntrySizeInFile(const std::filesystem::path& database, const CarEntry& car)
{
    auto file = DefaultFileSystem().OpenForReading(database);
    if (!file.ok())
        return -1;
    auto size = ReadInt32(**file, static_cast<std::uint64_t>(car.bodyOffset) - 4);
    (void)(*file)->Close();
    return size.ok() ? *size : -1;
}

void RunImport(benchmark::State& state, const ImportCase& c, const std::string& name)
{
    const auto database = WorkingCopy(Cars(state), name);
    Characteristic shown = c.Of(PristineIndex(Cars(state)).cars[static_cast<std::size_t>(c.car)]);
    const auto files = ImportFiles(database, shown.car, c, name);
    if (files[0].empty()) {
        state.SkipWithError("cannot export the block to import");
        return;
    }
    std::size_t next = 0;
    for (auto _ : state) {
        if (!Check(state, ImportCharacteristic(DefaultFileSystem(), database, shown, files[next])))
            return;
        state.PauseTiming();
        next = 1 - next;
        shown.car.entrySize = EntrySizeInFile(database, shown.car);
        state.ResumeTiming();
    }
    SetFileBytes(state, database);
    state.SetComplexityN(Cars(state));
    std::filesystem::remove(database);
}

void BM_ImportOneCharacteristic(benchmark::State& state)
{
    RunImport(state, OneCharacteristicCase, "import1");
}
void BM_ImportTwoCharacteristicsFirst(benchmark::State& state)
{
    RunImport(state, TwoCharacteristicsFirstCase, "import2first");
}
void BM_ImportTwoCharacteristicsSecond(benchmark::State& state)
{
    RunImport(state, TwoCharacteristicsSecondCase, "import2second");
}
BENCHMARK(BM_ImportOneCharacteristic)->Apply(DatabaseSizes)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportTwoCharacteristicsFirst)->Apply(DatabaseSizes)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportTwoCharacteristicsSecond)->Apply(DatabaseSizes)->Complexity()->Unit(benchmark::kMillisecond);

// Adding a second characteristic to car 0; the file is restored from the
// pristine copy before every iteration, outside the timing.
void BM_AddSecondCharacteristic(benchmark::State& state)
{
    const auto& pristine = PristineDatabase(Cars(state));
    const auto database = ScratchPath("second_" + std::to_string(Cars(state)) + ".bin");
    const CarEntry& car = PristineIndex(Cars(state)).cars[FirstOneCharacteristicCar];
    for (auto _ : state) {
        state.PauseTiming();
        CopyFlushed(pristine, database);
        state.ResumeTiming();
        if (!Check(state, AddSecondCharacteristic(DefaultFileSystem(), database, car)))
            return;
    }
    SetFileBytes(state, pristine);
    state.SetComplexityN(Cars(state));
    std::filesystem::remove(database);
}
BENCHMARK(BM_AddSecondCharacteristic)->Apply(DatabaseSizes)->Complexity()->Unit(benchmark::kMillisecond);

} // namespace

} // namespace tavo::bench
