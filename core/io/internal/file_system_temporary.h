// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#ifndef TAVO_CORE_INTERNALS
#error "core/internal headers belong to the core library; use its public headers"
#endif

// The temporary file through which every write of a whole file goes: beside
// the file it is to become, so that the rename never crosses file systems.

#include "core/io/file_system.h"

#include <filesystem>
#include <memory>

namespace tavo::detail {

class TemporaryFile {
public:
    // Unnamed where the file system allows it (O_TMPFILE: a kill before it is
    // complete leaves nothing), else named ".NAME.tavo-XXXXXX.tmp": hidden, and
    // plainly TAVO's own. `target` is the file the content is to become.
    static Result<TemporaryFile> Create(FileSystem& fs, const std::filesystem::path& target);

    WritableFile& file() { return *file_; }
    // Empty while the file has no name.
    const std::filesystem::path& path() const { return path_; }

    // Flushes the content to the disk, names an unnamed file, and closes it.
    Status Finish();
    // Flushes the content and gives it the target's name, which no file may
    // have: an unnamed file is linked there, a named one renamed without replacing.
    Status FinishAsTarget();
    // Closes and removes the file after a failure. The error is told about the
    // target, not the temporary file the user never chose, and names the file
    // left behind where it could not be removed.
    Error Discard(Error error);

private:
    TemporaryFile() = default;
    Status GiveName();
    bool IsMine(const std::string& utf8) const;

    FileSystem* fs_ = nullptr;
    std::filesystem::path target_;
    std::filesystem::path folder_;  // what an unnamed file's errors name
    std::filesystem::path path_;
    std::filesystem::path tried_;  // the last name a link was tried under
    std::unique_ptr<WritableFile> file_;
    bool unnamed_ = false;
};

// Removes the temporary files of `target` that killed runs left behind: only
// names of the exact form ".NAME.tavo-XXXXXX.tmp", and only those unchanged for
// a minute, so that another run writing the same file at this moment keeps its own.
void RemoveStaleTemporaries(const std::filesystem::path& target);

} // namespace tavo::detail
