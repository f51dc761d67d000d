// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/base/result.h"
#include "core/io/byte_source.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavo {
inline namespace io {

// Which file a name leads to: the device and inode on POSIX, the volume serial
// number and file index on Windows. Two names of one file (hard links) share it;
// a file replaced by a rename gets another.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t file = 0;

    bool operator==(const FileIdentity&) const = default;
};

// What a name leads to: a file of bytes, a folder, or anything else (a FIFO, a
// device, a socket; on Windows a pipe or a console), which no command may
// replace with a file.
enum class FileKind { Regular, Folder, Other };

// What the system tells about a file without reading it.
struct FileFacts {
    FileKind kind = FileKind::Regular;
    FileIdentity identity;
    std::uint64_t size = 0;
    // The last change of the content, as the file system records it (its
    // resolution is the file system's: nanoseconds on ext4, 2 s on FAT).
    std::chrono::nanoseconds modified{0};
    // The names the file has (hard links); 1 where the system does not count them.
    std::uint64_t links = 1;

    bool operator==(const FileFacts&) const = default;
};

// True when `now` is the same file as `before`, of the same size and last
// changed at the same time: nothing shows that another program wrote it since.
// The count of links may differ: a new name changes no byte.
bool SameFileUnchanged(const FileFacts& before, const FileFacts& now);

// What CloseKeepingContent leaves of a closed file: its content, kept in
// existence until the hold ends, whatever takes the file's name meanwhile.
class ContentHold {
public:
    ContentHold() = default;
    explicit ContentHold(std::function<void()> release) : release_(std::move(release)) {}
    ContentHold(ContentHold&& other) noexcept : release_(std::exchange(other.release_, {})) {}
    ContentHold& operator=(ContentHold&& other) noexcept
    {
        End();
        release_ = std::exchange(other.release_, {});
        return *this;
    }
    ~ContentHold() { End(); }

    void End()
    {
        if (release_)
            std::exchange(release_, {})();
    }

private:
    std::function<void()> release_;
};

// A file opened for reading; closed by Close() or, at the latest, by its destructor.
class ReadableFile : public ByteSource {
public:
    virtual Status Close() = 0;
    // Closed for reading, while the content stays until the hold ends: a rename
    // that replaces the file then leaves the freeing of its blocks to the hold,
    // which does it out of the way. Where the system would refuse to replace a
    // file still open, a plain Close.
    virtual Result<ContentHold> CloseKeepingContent()
    {
        TAVO_TRY(Close());
        return ContentHold();
    }

    // The file's facts as they were when it was opened; nothing where they are not known.
    virtual std::optional<FileFacts> OpenedFacts() const { return std::nullopt; }
    // Reads again every range read so far (what a command decided on and what
    // it copied) and says whether they all still hold the bytes they held then:
    // false also where the file has become too short to hold them.
    virtual Result<bool> ReadsUnchanged() const { return true; }
};

// A new file written from its start, one piece after another.
class WritableFile {
public:
    virtual ~WritableFile() = default;
    virtual Status Write(std::span<const std::uint8_t> bytes) = 0;
    // Flushes the written bytes to the disk; a failure means the data is not safe.
    virtual Status Sync() = 0;
    virtual Status Close() = 0;
    // Gives a file made by FileSystem::CreateUnnamed its name, which must not
    // exist yet; before it, a kill leaves nothing behind. Only for such a file,
    // and before Close, which deletes a file that has no name.
    virtual Status Link(const std::filesystem::path& path);
};

// The file operations of the program, behind one interface so that tests can
// make any operation fail (see FaultInjectingFileSystem).
class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual Result<std::unique_ptr<ReadableFile>> OpenForReading(const std::filesystem::path& path) = 0;
    // Creates a new file; fails when one exists already.
    virtual Result<std::unique_ptr<WritableFile>> CreateNew(const std::filesystem::path& path) = 0;
    // Creates a new file in `folder` that has no name until WritableFile::Link
    // gives it one. Nullptr where the system or the file system cannot (all but
    // Linux, where O_TMPFILE is refused), and by default: the caller then
    // creates a named file.
    virtual Result<std::unique_ptr<WritableFile>> CreateUnnamed(const std::filesystem::path& folder);
    // Replaces `to` with `from` in one step; on Windows the call itself writes the change through to the disk.
    virtual Status Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Gives `from` the name `to` only where no file has that name; never replaces one.
    virtual Status RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);
    virtual Status Remove(const std::filesystem::path& path) = 0;
    // Makes a rename in the folder durable; does nothing where the platform has no such flush.
    virtual Status SyncDirectory(const std::filesystem::path& directory) = 0;
    // Gives `to` the permission bits of `from`, and on POSIX its owner and group
    // as far as the system lets this user give them (the group alone, or neither).
    virtual Status CopyPermissions(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual bool Exists(const std::filesystem::path& path) = 0;
    // True when the file exists and this user may not write it: it carries no
    // write permission (the read-only attribute on Windows), or the system says
    // this user may not write it. A replacement by rename must not overrule either.
    virtual bool IsReadOnly(const std::filesystem::path& path);
    // The facts of the file a path leads to (a symbolic link is followed).
    virtual Result<FileFacts> Inspect(const std::filesystem::path& path);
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

} // namespace io
} // namespace tavo
