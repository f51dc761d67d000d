// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/base/result.h"
#include "core/io/file_system.h"
#include "core/mods/merge_conflict.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

namespace tavo {
inline namespace mods {

// The three-way merge of two mods made from the same original: for each item
// (a field, a second characteristic given to a car, a car added) changed in
// one mod only, that mod's version; changed in both the same way, that
// version once; changed in both differently, a conflict, which a choice or a
// preference decides (the original's version is a choice too). A conflict of
// a car's second characteristic (added in one mod where the other changed the
// car's values, or added differently in both) takes the whole car of the side
// chosen: its values and its second characteristic as that file has them. The new file
// is the original with the items taken: every other byte of it stays.
//
// Run it first as a dry run to list the conflicts with their three versions,
// then again with a choice per conflict, named by its key. A conflict the
// second run finds without a choice (the files changed since) leaves it
// undecided, and nothing is written.

struct MergeFiles {
    std::filesystem::path base;  // the original
    std::filesystem::path a;     // the two mods
    std::filesystem::path b;
};

struct MergeRequest {
    MergeFiles files;
    std::filesystem::path out;  // the file to write, never one of the three (OutputIsInput); may be empty for a dry run
    bool dryRun = false;
    std::map<ConflictKey, MergeSide> choices;  // the version each conflict takes
    std::optional<MergeSide> prefer;           // the version of every conflict without a choice
};

// How many items came from where. An item both mods changed the same way
// counts once, in `both`; a decided conflict counts for the side it took (none
// for the original) and in `decided`.
struct MergeItemCounts {
    std::size_t fields = 0;
    std::size_t secondCharacteristics = 0;
    std::size_t cars = 0;
};

struct MergeCounts {
    MergeItemCounts a;
    MergeItemCounts b;
    MergeItemCounts both;
    std::size_t decided = 0;
};

struct MergeOutcome {
    // Every conflict in file order: the fields first, then the second
    // characteristics, then the cars. The car is the original's (an added
    // car: by its place and name in B).
    std::vector<Conflict> conflicts;
    MergeCounts counts;
    bool written = false;

    std::size_t Undecided() const;
};

// The merge, written crash-safely to `request.out` unless it is a dry run or a
// conflict stays undecided. Memory grows with the number of changed fields,
// not with the files: the three are read a piece at a time, and the new file
// is streamed from pieces of the original, the new field bytes and the blocks
// and cars of the mods. A mod that removes a car or changes a car's type other
// than from one characteristic to two is refused, as are a file that cannot be
// read and a block that the checks of Save refuse.
Result<MergeOutcome> MergeMods(FileSystem& fs, const MergeRequest& request);

// The merge's own first check, for a caller that asks before it replaces a
// file: the new file may not be one of the three (OutputIsInput).
Status CheckMergeOutput(const MergeRequest& request);

} // namespace mods
} // namespace tavo
