// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands/commands.h"

#include "core/database/edit_batch.h"

namespace tavo::cli {
inline namespace commands {

// What typing into the value boxes and pressing Save does: each typed text
// replaces its whole entry (a text row's box shows its text only up to the first
// NUL, so typing replaces all 16 characters), the points become commas, and
// the batch checks and encodes the texts that differ from the stored values;
// every other field keeps its bytes.
Status SetValues(FileSystem& fs, const CarChoice& target, const Assignments& assignments,
                 const WriteOptions& options)
{
    TAVO_TRY_ASSIGN(EditBatch batch, EditBatch::Open(fs, PathFromUtf8(target.database)));
    TAVO_TRY_ASSIGN(const std::size_t k, FindCar(batch.index(), target.car, target.database));
    CharacteristicEdits edits;
    edits.car = k;
    edits.choice = target.second ? CharacteristicChoice::Second : CharacteristicChoice::First;
    for (const auto& [row, text] : assignments)
        edits.texts.at(static_cast<std::size_t>(row - 1)) = text;
    TAVO_TRY(batch.Add(edits));
    return batch.Write(options);
}

} // namespace commands
} // namespace tavo::cli
