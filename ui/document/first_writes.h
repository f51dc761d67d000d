// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/io/file_rewrite.h"
#include "core/io/file_system.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>

namespace tavo::ui {
inline namespace document {

// What the editor does at its first write of a file in a run: it keeps the
// file as it was beside it as NAME.bak (unless the user turned that off), and
// it asks once before a file with other names (hard links) is written, as the
// new content reaches this name only. Files are told apart by their full path.
class FirstWrites {
public:
    explicit FirstWrites(FileSystem& fs) : fs_(fs) {}

    bool backup() const { return backup_; }
    void SetBackup(bool on) { backup_ = on; }

    // The names the file has besides this one, while the user has not agreed
    // to write it under this name only; 0 when there is nothing to ask.
    std::uint64_t UnconfirmedOtherNames(const std::filesystem::path& file) const;
    void ConfirmOtherNames(const std::filesystem::path& file);

    // The options of the next write of `file`; after it succeeded, Written()
    // says which backup it made, if it made one.
    WriteOptions OptionsFor(const std::filesystem::path& file);
    std::optional<std::filesystem::path> Written(const std::filesystem::path& file);

private:
    static std::filesystem::path Key(const std::filesystem::path& file);

    FileSystem& fs_;
    bool backup_ = true;
    bool rewrote_ = false;  // the last write changed the file's bytes
    bool backedUpNow_ = false;
    std::set<std::filesystem::path> backedUp_;
    std::set<std::filesystem::path> confirmed_;
};

} // namespace document
} // namespace tavo::ui
