// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/database/car_index.h"
#include "core/io/byte_source.h"

#include <filesystem>
#include <string>

namespace tavo {
inline namespace table {

// The vehicles.bin a table of all cars is written from: its bytes, read with
// positioned reads, and its index. The writers read one car at a time, so
// that a table of any length needs only one car's records in memory.
struct TableSource {
    const ByteSource& file;
    std::string fileName;        // names the database in errors
    std::filesystem::path path;  // a table is never written over it
    const CarIndex& index;
};

} // namespace table
} // namespace tavo
