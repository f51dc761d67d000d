// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/io/file_system.h"
#include "ui/document/kept_content.h"

#include <filesystem>
#include <memory>

namespace tavo::ui {
inline namespace document {

// The machine's file system, except that the open database is read from the
// content the document kept of it: Save as and the export of a file deleted or
// moved away under the window work from what was read. Everything else (the
// file written, its folder) goes to the real file system.
class KeptFileSystem final : public FileSystem {
public:
    KeptFileSystem(FileSystem& real, std::filesystem::path database, std::shared_ptr<const KeptContent> content)
        : real_(real), database_(std::move(database)), content_(std::move(content))
    {
    }

    Result<std::unique_ptr<ReadableFile>> OpenForReading(const std::filesystem::path& path) override;
    Result<std::unique_ptr<WritableFile>> CreateNew(const std::filesystem::path& path) override
    {
        return real_.CreateNew(path);
    }
    Result<std::unique_ptr<WritableFile>> CreateUnnamed(const std::filesystem::path& folder) override
    {
        return real_.CreateUnnamed(folder);
    }
    Status Rename(const std::filesystem::path& from, const std::filesystem::path& to) override
    {
        return real_.Rename(from, to);
    }
    Status RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) override
    {
        return real_.RenameNoReplace(from, to);
    }
    Status Remove(const std::filesystem::path& path) override { return real_.Remove(path); }
    Status SyncDirectory(const std::filesystem::path& directory) override { return real_.SyncDirectory(directory); }
    Status CopyPermissions(const std::filesystem::path& from, const std::filesystem::path& to) override
    {
        return real_.CopyPermissions(from, to);
    }
    bool Exists(const std::filesystem::path& path) override { return real_.Exists(path); }
    bool IsReadOnly(const std::filesystem::path& path) override { return real_.IsReadOnly(path); }
    Result<FileFacts> Inspect(const std::filesystem::path& path) override { return real_.Inspect(path); }

private:
    FileSystem& real_;
    std::filesystem::path database_;
    std::shared_ptr<const KeptContent> content_;
};

} // namespace document
} // namespace tavo::ui
