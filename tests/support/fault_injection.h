// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/io/file_system.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tavo {

// A file system that passes every operation to a real one and fails the k-th
// operation (counting from 1: open, read, write, sync, close, link, rename,
// remove, directory sync, permission copy, inspection) once or from then on. A failed write writes
// half of its bytes first, as a full disk would. Reads and closes of the files
// it opened count too; a file's destructor closes it without counting. A removal
// fails only when it is the k-th operation itself (a disk that refuses new data
// still deletes), so that the clean-up after a failure can be checked.
class FaultInjectingFileSystem final : public FileSystem {
public:
    enum class Mode { Once, FromThenOn };

    explicit FaultInjectingFileSystem(FileSystem& real, std::uint64_t failAt = 0, Mode mode = Mode::Once);

    // Operations seen so far; a run with failAt = 0 counts the operations of a command.
    std::uint64_t OperationCount() const { return count_; }
    std::uint64_t FailuresInjected() const { return failures_; }
    // What each operation was, in order: "open", "read", "create", "write",
    // "sync", "link", "close", "rename", "remove", "sync folder", "permissions", "inspect".
    const std::vector<std::string>& Operations() const { return operations_; }

    // Runs `action` just before the k-th operation (another program at work
    // while the command runs); the operation itself then goes on as usual.
    void BeforeOperation(std::uint64_t k, std::function<void()> action);

    Result<std::unique_ptr<ReadableFile>> OpenForReading(const std::filesystem::path& path) override;
    Result<std::unique_ptr<WritableFile>> CreateNew(const std::filesystem::path& path) override;
    Result<std::unique_ptr<WritableFile>> CreateUnnamed(const std::filesystem::path& folder) override;
    Status Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    Status RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) override;
    Status Remove(const std::filesystem::path& path) override;
    Status SyncDirectory(const std::filesystem::path& directory) override;
    Status CopyPermissions(const std::filesystem::path& from, const std::filesystem::path& to) override;
    bool Exists(const std::filesystem::path& path) override;
    bool IsReadOnly(const std::filesystem::path& path) override;
    Result<FileFacts> Inspect(const std::filesystem::path& path) override;

    // True when the next operation, of the kind named, is to fail; counts it. Used by the wrapped files.
    bool NextOperationFails(const char* kind) const;

private:
    FileSystem& real_;
    std::uint64_t failAt_;
    Mode mode_;
    mutable std::mutex mutex_;
    mutable std::uint64_t count_ = 0;
    mutable std::uint64_t failures_ = 0;
    mutable std::vector<std::string> operations_;
    std::uint64_t actionAt_ = 0;
    std::function<void()> action_;
};

// Where an operation stands in a run's Operations(), counting from 1: the first
// of `kind` after position `after`, the last of `kind` before position
// `before`; 0 when there is none.
std::uint64_t FirstOperation(const std::vector<std::string>& operations, std::string_view kind, std::uint64_t after = 0);
std::uint64_t LastOperation(const std::vector<std::string>& operations, std::string_view kind, std::uint64_t before);

} // namespace tavo
