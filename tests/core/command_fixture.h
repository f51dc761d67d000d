#pragma once

// A vehicles.bin built from car specs in a temporary folder, for the tests of
// the commands that read and rewrite it.

#include "core/car_index.h"
#include "core/characteristic_file.h"
#include "support/database_builder.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavo::testing {

// The index entry of car k, taken from the built bytes (independent of the scan).
inline CarEntry EntryOf(const std::vector<CarSpec>& cars, const Bytes& database, std::size_t k)
{
    const std::uint64_t body = BodyOffsetOf(cars, k);
    CarEntry entry;
    entry.bodyOffset = static_cast<std::int64_t>(body);
    entry.entrySize = GetInt32(database, body - 4);
    entry.systemName = cars[k].name;
    return entry;
}

// The .tavc of a block as the exchange format defines it, assembled by hand.
inline Bytes TavcOf(const Bytes& block)
{
    Bytes file{'T', 'A', 'V', 'O', 0x6C, 0xC6, 0xFA, 0x44};
    Bytes numbers(12);
    PutInt32(numbers, 0, static_cast<std::int32_t>(block.size() + 40));
    PutInt32(numbers, 4, 1);
    PutInt32(numbers, 8, static_cast<std::int32_t>(block.size()));
    file.insert(file.end(), numbers.begin(), numbers.end());
    file.insert(file.end(), block.begin(), block.end());
    return file;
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

// Asserts that a refused command left vehicles.bin as it was and no temporary file behind.
inline void ExpectUntouched(const DatabaseFile& db, const std::vector<std::string>& files)
{
    EXPECT_EQ(db.Content(), db.bytes);
    EXPECT_EQ(db.Files(), files);
}

} // namespace tavo::testing
