// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/base/result.h"
#include "core/database/car_database.h"
#include "core/io/file_system.h"
#include "core/record/characteristic_record.h"
#include "core/record/raw_field.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavo {
inline namespace mods {

// A mod as a patch: what it changed against the file it was made from (the
// base), carried as bytes, so that a patch applied to its base gives the mod's
// bytes in every field it changed, and its additions. The document that holds
// it (JSON) is the command line's; this is the model both sides share.

// A car of the base that the patch refers to.
struct PatchCar {
    std::size_t position = 0;  // in the base, from 0
    std::string name;          // its system name
    // The positions of every car of the base with this name (letter case
    // ignored), in order, when several share it, so that the "same car" rule
    // finds it in another file as it would among all the base's cars; empty
    // when the name is the car's alone.
    std::vector<std::size_t> sameName;
    int characteristics = 0;  // in the base: 1, 2, or 0 for a type other than 1 and 2
};

struct PatchField {
    std::size_t car = 0;  // index into Patch::cars
    CharacteristicChoice choice = CharacteristicChoice::First;
    int index = 0;  // 0..99
    RawField before;
    RawField after;
};

// A second characteristic that the mod gives a car with one.
struct PatchSecond {
    std::size_t car = 0;              // index into Patch::cars
    std::vector<std::uint8_t> block;  // the block, its record first; its size field holds its length
    // The car's first record in the base: a file whose values differ from it
    // was changed by another mod too.
    CharacteristicRecord baseFirst;
};

// A car that only the mod has.
struct PatchAddedCar {
    std::size_t position = 0;  // in the mod, from 0
    std::string name;          // its system name
    // Index into Patch::cars: the base car it follows in the mod; none: it
    // comes before every car of the base.
    std::optional<std::size_t> after;
    std::vector<std::size_t> sameName;  // the positions of the base's cars of its name, in order
    std::vector<std::uint8_t> entry;    // the entry's body; its size field holds its length
};

inline constexpr int PatchFormatVersion = 1;

struct Patch {
    std::string base;  // the files it was made from, as named then
    std::string mod;
    std::vector<PatchCar> cars;             // in the base's order, each once
    std::vector<PatchField> fields;         // in file order: car, characteristic, row
    std::vector<PatchSecond> seconds;       // in file order
    std::vector<PatchAddedCar> addedCars;   // in the mod's order
};

// The patch of `mod` against `base`: every field whose bytes differ, with the
// cars matched by the "same car" rule, and every second characteristic and car
// the mod adds. A mod that removes a car or changes a car's type otherwise is
// refused (see FindModChanges).
Result<Patch> MakePatch(FileSystem& fs, const std::filesystem::path& base, const std::filesystem::path& mod);

} // namespace mods
} // namespace tavo
