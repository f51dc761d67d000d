// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What another program does to a file while TAVO works on it: the changes a
// command must notice before it replaces the file.

#include "tests/support/database_builder.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace tavo::testing {

// Writes `bytes` over the file at `offset` without truncating it, as
// `dd conv=notrunc` does; the file keeps its identity and, unless the bytes
// reach past its end, its size.
inline void OverwriteInPlace(const std::filesystem::path& path, std::uint64_t offset, const Bytes& bytes)
{
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(offset));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file)
        throw std::runtime_error("cannot overwrite " + path.string());
}

// Moves the file's time of change an hour back, so that any later write gives
// it a new one even where the clock of the file system is coarse.
inline void SetTimeOfChangeBack(const std::filesystem::path& path)
{
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::hours(1));
}

} // namespace tavo::testing
