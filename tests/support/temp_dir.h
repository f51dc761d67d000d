// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/support/database_builder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tavo::testing {

// A fresh folder under the system's temporary folder, removed with its content.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // A path, not a std::string: on Windows a path does not convert to one.
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }
    // Names of the files in the folder, sorted.
    std::vector<std::string> FileNames() const;

private:
    std::filesystem::path path_;
};

void WriteFileBytes(const std::filesystem::path& path, const Bytes& bytes);
Bytes ReadFileBytes(const std::filesystem::path& path);

} // namespace tavo::testing
