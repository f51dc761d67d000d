// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A vehicles.bin built from car specs in a temporary folder, for the tests of
// the commands that read and rewrite it.

#include "core/database/car_database.h"
#include "core/database/car_index.h"
#include "core/database/characteristic_file.h"
#include "tests/support/database_builder.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace tavo::testing {

// The index entry of car k, taken from the built bytes (independent of the scan).
inline CarEntry EntryOf(const std::vector<CarSpec>& cars, const Bytes& database, std::size_t k)
{
    const std::uint64_t body = BodyOffsetOf(cars, k);
    CarEntry entry;
    entry.position = k;
    entry.bodyOffset = static_cast<std::int64_t>(body);
    entry.entrySize = GetInt32(database, body - 4);
    entry.systemName = cars[k].name;
    return entry;
}

// The characteristic a command works on, as a load would have found it; the
// commands that read the whole block themselves need no record.
inline Characteristic Target(const CarEntry& car, std::uint8_t carType,
                             CharacteristicChoice choice = CharacteristicChoice::First)
{
    return Characteristic{car, choice, carType, 0, std::nullopt};
}

// A failure of a test's own file system.
inline Error TestFailure(const std::string& what)
{
    return Error(Problem::FileOperationFailed).Because(0, what);
}

struct DatabaseFile {
    TempDir dir;
    std::vector<CarSpec> cars;
    Bytes bytes;
    std::filesystem::path path;

    explicit DatabaseFile(std::vector<CarSpec> specs, const Bytes& trailer = {})
        : cars(std::move(specs)), bytes(BuildDatabase(cars, trailer)), path(dir / "vehicles.bin")
    {
        WriteFileBytes(path, bytes);
    }

    // Writes changed bytes (a damaged file) and keeps them as the expected content.
    void Replace(Bytes changed)
    {
        bytes = std::move(changed);
        WriteFileBytes(path, bytes);
    }

    CarEntry Car(std::size_t k) const { return EntryOf(cars, bytes, k); }
    Bytes Content() const { return ReadFileBytes(path); }
    std::vector<std::string> Files() const { return dir.FileNames(); }
};

// The real file system, except that one file reads as if it went on with zeros
// up to `paddedSize` bytes (a database of gigabytes without the disk space), and
// that no file can be created: a command that gets as far as writing records
// the attempt and fails.
class PaddedFileSystem final : public FileSystem {
public:
    PaddedFileSystem(std::filesystem::path padded, std::uint64_t paddedSize)
        : padded_(std::move(padded)), paddedSize_(paddedSize) {}

    std::vector<std::filesystem::path> created;

    Result<std::unique_ptr<ReadableFile>> OpenForReading(const std::filesystem::path& path) override
    {
        auto file = real().OpenForReading(path);
        if (!file.ok() || path != padded_)
            return file;
        return std::unique_ptr<ReadableFile>(std::make_unique<PaddedFile>(std::move(*file), paddedSize_));
    }
    Result<std::unique_ptr<WritableFile>> CreateNew(const std::filesystem::path& path) override
    {
        created.push_back(path);
        return TestFailure("no file is written in this test");
    }
    Status Rename(const std::filesystem::path& from, const std::filesystem::path& to) override
    {
        return real().Rename(from, to);
    }
    Status Remove(const std::filesystem::path& path) override { return real().Remove(path); }
    Status SyncDirectory(const std::filesystem::path& directory) override { return real().SyncDirectory(directory); }
    Status CopyPermissions(const std::filesystem::path& from, const std::filesystem::path& to) override
    {
        return real().CopyPermissions(from, to);
    }
    bool Exists(const std::filesystem::path& path) override { return real().Exists(path); }

private:
    class PaddedFile final : public ReadableFile {
    public:
        PaddedFile(std::unique_ptr<ReadableFile> real, std::uint64_t size) : real_(std::move(real)), size_(size) {}
        std::uint64_t Size() const override { return size_; }
        Status ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const override
        {
            if (!RangeWithin(offset, out.size(), size_))
                return Error(Problem::ReadPastEndOfData).At(offset);
            std::fill(out.begin(), out.end(), std::uint8_t{0});
            const std::uint64_t realSize = real_->Size();
            if (offset >= realSize)
                return Ok();
            const auto inFile = static_cast<std::size_t>(std::min<std::uint64_t>(out.size(), realSize - offset));
            return real_->ReadAt(offset, out.first(inFile));
        }
        Status Close() override { return real_->Close(); }

    private:
        std::unique_ptr<ReadableFile> real_;
        std::uint64_t size_;
    };

    static FileSystem& real() { return DefaultFileSystem(); }
    std::filesystem::path padded_;
    std::uint64_t paddedSize_;
};

// Asserts the facts a refused command reports: what went wrong, in which file
// and, unless the refusal is about the file alone, the car it was asked to change.
inline void ExpectRefusal(const Error& error, ErrorKind kind, Problem problem, const std::filesystem::path& file,
                          const CarEntry* car)
{
    EXPECT_EQ(error.kind, kind);
    EXPECT_EQ(error.problem, problem);
    EXPECT_EQ(error.file, PathToUtf8(file));
    ASSERT_EQ(error.car.has_value(), car != nullptr);
    if (car) {
        EXPECT_EQ(error.car->position, car->position);
        EXPECT_EQ(error.car->name, car->systemName);
    }
}

// Asserts that a refused command left vehicles.bin as it was and no temporary file behind.
inline void ExpectUntouched(const DatabaseFile& db, const std::vector<std::string>& files)
{
    EXPECT_EQ(db.Content(), db.bytes);
    EXPECT_EQ(db.Files(), files);
}

} // namespace tavo::testing
