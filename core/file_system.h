#pragma once

#include "byte_source.h"
#include "result.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavo {

// A file opened for reading; closed by Close() or, at the latest, by its destructor.
class ReadableFile : public ByteSource {
public:
    virtual Status Close() = 0;
};

// A new file written from its start, one piece after another.
class WritableFile {
public:
    virtual ~WritableFile() = default;
    virtual Status Write(std::span<const std::uint8_t> bytes) = 0;
    // Flushes the written bytes to the disk; a failure means the data is not safe.
    virtual Status Sync() = 0;
    virtual Status Close() = 0;
};

// The file operations of the program, behind one interface so that tests can
// make any operation fail (see FaultInjectingFileSystem).
class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual Result<std::unique_ptr<ReadableFile>> OpenForReading(const std::filesystem::path& path) = 0;
    // Creates a new file; fails when one exists already.
    virtual Result<std::unique_ptr<WritableFile>> CreateNew(const std::filesystem::path& path) = 0;
    // Replaces `to` with `from` in one step; on Windows the call itself writes the change through to the disk.
    virtual Status Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual Status Remove(const std::filesystem::path& path) = 0;
    // Makes a rename in the folder durable; does nothing where the platform has no such flush.
    virtual Status SyncDirectory(const std::filesystem::path& directory) = 0;
    // Gives `to` the permission bits of `from`.
    virtual Status CopyPermissions(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual bool Exists(const std::filesystem::path& path) = 0;
    // True when the file exists and carries no write permission (the read-only
    // attribute on Windows): a replacement by rename must not overrule it.
    virtual bool IsReadOnly(const std::filesystem::path& path);
};

// The real file system of the machine.
FileSystem& DefaultFileSystem();

// Paths cross the program as UTF-8 text.
std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string PathToUtf8(const std::filesystem::path& path);

// The largest file ReadWholeFile takes by default: far above any label file.
inline constexpr std::uint64_t DefaultMaxWholeFileSize = 64u << 20;

// Reads a whole file into memory (small files only: label files, index files).
// A file longer than `maxSize` bytes is an error, not an allocation of its size.
Result<std::vector<std::uint8_t>> ReadWholeFile(FileSystem& fs, const std::filesystem::path& path,
                                                std::uint64_t maxSize = DefaultMaxWholeFileSize);

} // namespace tavo
