// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/base/result.h"
#include "core/io/byte_source.h"
#include "core/io/file_system.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace tavo {
inline namespace io {

// One piece of a file's new content: `length` bytes of `source` from `offset`.
struct Piece {
    const ByteSource* source = nullptr;
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

// What the user chose about a write of the file.
struct WriteOptions {
    // Keep the file as it was as NAME.bak beside it (the file a link names, for
    // a symbolic link), replacing an older NAME.bak only once the new copy is
    // complete and on the disk. The copy is taken from the file as the command
    // read it, after the check that no other program changed it.
    bool backup = false;
    // Called once the new content is decided and differs from the file, just
    // before anything is written, with the facts of the file to be replaced
    // (only when it exists): the command line warns there of a file that has
    // several names (links), of which only this one gets the new content.
    std::function<void(const std::filesystem::path& file, const FileFacts& facts)> beforeWriting;
};

// A file that a rewrite's pieces read from, other than the one it replaces,
// and its name for the errors.
struct SourceFile {
    ReadableFile* file = nullptr;
    std::filesystem::path path;
};

// The files a rewrite's pieces read from. Each must still hold every byte the
// command read from it once the new content is complete, so that the new file
// is made from one whole version of each, never from pieces of two.
struct RewriteSources {
    // The file being replaced, as the command opened it and read it to decide
    // the new content. Before the rename it must still be the file at the path,
    // of the same size and time of change, holding the bytes of every read the
    // command made; else the rewrite is refused (FileChangedWhileWriting).
    ReadableFile* original = nullptr;
    // Every other file the pieces read from or the command decided on (a .tavc
    // being imported, the database exported or saved under another name, the
    // original and the mods of a merge); one that another program changed
    // meanwhile refuses the rewrite (SourceChangedWhileReading).
    std::span<const SourceFile> others;
};

// Replaces the file at `path` with the concatenation of `pieces`, so that a
// failure or a kill at any moment leaves either the old file or the new one:
// the content is streamed into a temporary file in the same folder (unnamed
// until it is complete, where the system allows), flushed to the disk, given
// the old file's permissions, owner and group, and renamed over the old file,
// and the folder is flushed. The temporary file is removed on every failure
// path, and a failure names the user's file, not the temporary one; hidden
// temporary files of the same file that a killed run left are removed first.
// The sources are closed after the new content is on the disk and before the
// rename: no file stays open across the replacement, which Windows needs, and
// a failing close still aborts it. Content that equals the original's bytes is
// not written at all. Memory use does not grow with the size of the content.
// Only a regular file is replaced: a FIFO, a device, a socket or a folder at
// `path` is refused as the readers refuse it. A `path` that is a symbolic link
// replaces the file the link names; the link stays. A file with several hard links keeps them only under its other names:
// this name gets the new file (see WriteOptions::beforeWriting).
Status RewriteFile(FileSystem& fs, const std::filesystem::path& path, std::span<const Piece> pieces,
                   const RewriteSources& sources = {}, const WriteOptions& options = {});

// Writes a new file at `path` through a temporary file, flushed and then given
// its name only where no file has it: a failure or a kill leaves no file of
// that name, never a half-written one, and an existing file is never replaced.
Status WriteNewFile(FileSystem& fs, const std::filesystem::path& path,
                    const std::function<Status(WritableFile& file)>& write);

// The name of the backup of `path`: "vehicles.bin" -> "vehicles.bin.bak".
std::filesystem::path BackupPath(const std::filesystem::path& path);

// The largest buffer the rewrite uses, whatever the size of the content.
inline constexpr std::size_t RewriteBufferSize = 1u << 20;

// Helpers for building piece lists from bytes held in memory.
class PieceList {
public:
    void Copy(const ByteSource& source, std::uint64_t offset, std::uint64_t length);
    void Bytes(std::vector<std::uint8_t> bytes);
    void Int32(std::int32_t value);
    std::span<const Piece> pieces();
    // The length of the content: the sum of the pieces' lengths.
    std::uint64_t Length() const;

private:
    std::vector<Piece> pieces_;
    std::vector<std::unique_ptr<std::vector<std::uint8_t>>> literals_;
    std::vector<std::unique_ptr<MemorySource>> literalSources_;
};

} // namespace io
} // namespace tavo
