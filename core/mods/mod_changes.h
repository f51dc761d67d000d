// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/base/result.h"
#include "core/database/car_database.h"
#include "core/database/car_index.h"
#include "core/database/field_key.h"
#include "core/io/byte_source.h"
#include "core/io/file_rewrite.h"
#include "core/io/file_system.h"
#include "core/io/read_ahead_source.h"
#include "core/names/car_matching.h"
#include "core/record/raw_field.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tavo {
inline namespace mods {

// A vehicles.bin being read for a comparison: its bytes, its name in
// messages and its index.
struct DatabaseSource {
    const ByteSource& bytes;
    const std::string& name;
    const CarIndex& index;
};

// A vehicles.bin opened to be compared, read through a window, and its index.
struct ReadOnlyDatabase {
    std::string name;
    std::unique_ptr<ReadableFile> file;
    std::unique_ptr<ReadAheadSource> bytes;  // on the heap, so that it stays where pieces point when this moves
    CarIndex index;

    DatabaseSource source() const { return {*bytes, name, index}; }
};
Result<ReadOnlyDatabase> OpenReadOnlyDatabase(FileSystem& fs, const std::filesystem::path& path);

// A field whose bytes a mod changed.
struct ModField {
    FieldKey key;  // the car's position is the base's
    RawField before;
    RawField after;
};

// A second characteristic that a mod gives a car with one.
struct ModSecond {
    std::size_t car = 0;  // index into the base's cars
    Piece block;          // in the mod: the block's size field and the block
};

// A car that only the mod has.
struct ModAddedCar {
    std::size_t car = 0;               // index into the mod's cars
    std::optional<std::size_t> after;  // the nearest base car before it in the mod; none: it comes first
    Piece entry;                       // in the mod: the entry's size field and body
};

// What a mod changed against the file it was made from, as the patch and the
// merge carry it: the fields of every characteristic both have whose bytes
// differ, a second characteristic given to a car with one, and the cars the
// mod adds, placed behind the car they follow. Cars are matched by the "same
// car" rule. Nothing else is carried: bytes that no field covers, the order of
// the cars, their names' letter case. The additions are not read, only found:
// the memory grows with the number of changed fields, not with the files.
struct ModChanges {
    CarMatching matching;              // base → mod
    std::vector<ModField> fields;      // in the base's order: car, characteristic, row
    std::vector<ModSecond> seconds;    // in the base's order
    std::vector<ModAddedCar> added;    // in the mod's order

    bool ChangesValuesOf(std::size_t baseCar) const;
};

// A mod that drops a car of the base (ModRemovesCar), or changes a car's type
// in any other way than from one characteristic to two (ModChangesCarType), is
// refused: a patch and a merge carry no removals; so is a car whose blocks do
// not lie inside its entry and the file, as the commands that write require.
Result<ModChanges> FindModChanges(const DatabaseSource& base, const DatabaseSource& mod);
// The same for several mods of one base, which is read once.
Result<std::vector<ModChanges>> FindModChanges(const DatabaseSource& base, std::span<const DatabaseSource> mods);

// The second block of a two-characteristic car as the file holds it: its size
// field and the block, each checked to lie inside the entry and the file.
Result<Piece> SecondBlockOf(const DatabaseSource& database, std::size_t car);

// The entry of car `car`: its size field and its body.
Piece EntryOf(const DatabaseSource& database, std::size_t car);

// Whether two pieces hold the same bytes, read a part at a time.
Result<bool> SameBytes(const Piece& a, const Piece& b);

} // namespace mods
} // namespace tavo
