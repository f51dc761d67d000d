// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/base/result.h"
#include "core/database/car_index.h"
#include "core/io/file_rewrite.h"
#include "core/io/file_system.h"

#include <filesystem>

namespace tavo {
inline namespace database {

// Turns a one-characteristic car into a two-characteristic car whose second
// block is a copy of the first: entry size 2 × S1 + 44, the first type byte 2,
// S1 and the block again behind the first block, the rest of the file moved
// S1 + 4 bytes. vehicles.bin is rewritten crash-safely.
Status AddSecondCharacteristic(FileSystem& fs, const std::filesystem::path& database, const CarEntry& car,
                               const WriteOptions& options = {});

} // namespace database
} // namespace tavo
