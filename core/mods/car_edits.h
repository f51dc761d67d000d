// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/base/result.h"
#include "core/database/edit_batch.h"
#include "core/io/file_rewrite.h"

#include <cstddef>
#include <optional>

namespace tavo {
inline namespace mods {

// The changes of a car's structure that a patch or a merge makes, as byte
// edits of a batch: each reads the car as the batch's file holds it, checks
// what Save and the "2" button check there, and adds its edits; the bytes of
// `block` and `entry` are copied when the batch writes. Cars are indices into
// the batch's index.

// Gives a one-characteristic car the second block `block` (its size field and
// the block): the type byte becomes 2, the entry size grows by the block, and
// the block follows the first, where the game reads it. Call it before a car
// is inserted behind the same car, so that the block stays inside its entry.
Status AddSecondBlock(EditBatch& batch, std::size_t car, const Piece& block);

// Puts `block` in place of the second block of a two-characteristic car.
Status ReplaceSecondBlock(EditBatch& batch, std::size_t car, const Piece& block);

// Takes the second block out of a two-characteristic car: the type byte becomes 1.
Status RemoveSecondBlock(EditBatch& batch, std::size_t car);

// Puts `entry` (a size field and a body) behind car `after`, or in front of
// the first car; several behind one car keep their order.
void InsertCar(EditBatch& batch, std::optional<std::size_t> after, const Piece& entry);

// Puts `entry` in place of the car's entry.
void ReplaceCar(EditBatch& batch, std::size_t car, const Piece& entry);

// Writes the header's car count for `added` cars more than the file has; a
// count beyond what its Int16 holds is refused (TooManyCars).
Status CountAddedCars(EditBatch& batch, std::size_t added);

} // namespace mods
} // namespace tavo
