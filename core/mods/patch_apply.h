// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/base/result.h"
#include "core/database/edit_batch.h"
#include "core/io/file_rewrite.h"
#include "core/io/file_system.h"
#include "core/mods/merge_conflict.h"
#include "core/mods/patch.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tavo {
inline namespace mods {

// What applying a patch does to an item.
struct PatchChange {
    ItemKind kind = ItemKind::Field;
    // The database's car; a car added, by its place in the new file and its name.
    CarRef car;
    CharacteristicChoice choice = CharacteristicChoice::First;
    int index = 0;  // a field's row, 0..99
    ItemValue before;
    ItemValue after;
    bool decided = false;  // a conflict decided for the patch
};

struct PatchOutcome {
    std::vector<PatchChange> changes;  // what is written (or, in a dry run, would be), in file order
    // Every item the database holds otherwise than the patch's base and the
    // patch: A is the patch, B the database; `taken` is A where the patch was preferred.
    std::vector<Conflict> conflicts;
    // A car the database lacks (PatchCarMissing), or a characteristic
    // (NoSecondCharacteristic, UnsupportedCarType).
    std::vector<Error> refusals;
    std::size_t already = 0;  // items the database holds as the patch has them
    bool written = false;

    std::size_t Undecided() const;
    // Nothing is written while there is a refusal or an undecided conflict.
    bool Refused() const { return !refusals.empty() || Undecided() > 0; }
};

struct PatchOptions {
    std::string patchName;  // names the patch in errors
    bool dryRun = false;
    bool preferPatch = false;  // decides every conflict for the patch
    WriteOptions write;        // the backup, the word before a file with other names is written
};

// Applies a patch to a vehicles.bin. Each car of the patch is found by the
// "same car" rule, as among all the cars of its base. For each field: the
// database holding the old bytes gets the new ones; holding the new ones,
// nothing; anything else is a conflict. A second characteristic the patch adds
// is added to the car as it is in the base, is already there when the
// database's second block is the patch's, and is a conflict where the database
// has another second block or changed the car's values; a car the patch
// changes the values of while the database gave it a second characteristic is
// a conflict too. An added car goes behind the car it follows in the patch's
// mod, and is already there when the database added a car of its name with the
// same bytes (a conflict with other bytes). With `preferPatch` each conflict
// takes the patch's version. Everything is written in one crash-safe rewrite,
// or nothing is: the outcome lists why. An error is a file that cannot be read
// or written, or a block the checks of Save refuse.
Result<PatchOutcome> ApplyPatch(FileSystem& fs, const std::filesystem::path& database, const Patch& patch,
                                const PatchOptions& options);
// The same on a batch opened on the database, which it writes.
Result<PatchOutcome> ApplyPatch(EditBatch& batch, const Patch& patch, const PatchOptions& options);

} // namespace mods
} // namespace tavo
