#pragma once

#include "byte_source.h"
#include "file_system.h"
#include "result.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

namespace tavo {

// One piece of a file's new content: `length` bytes of `source` from `offset`.
struct Piece {
    const ByteSource* source = nullptr;
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

// Replaces the file at `path` with the concatenation of `pieces`, so that a
// failure or a kill at any moment leaves either the old file or the new one:
// the content is streamed into a temporary file in the same folder, flushed to
// the disk, given the old file's permissions and renamed over the old file, and
// the folder is flushed. The temporary file is removed on every failure path.
// The pieces may read from the file being replaced. Memory use does not grow
// with the size of the content. A `path` that is a symbolic link replaces the
// file the link names; the link stays.
Status RewriteFile(FileSystem& fs, const std::filesystem::path& path, std::span<const Piece> pieces);
// The same, closing `sources` (the files the pieces read from) after the new
// content is on the disk and before the rename: no file stays open across the
// replacement, which Windows needs, and a failing close still aborts it.
Status RewriteFile(FileSystem& fs, const std::filesystem::path& path, std::span<const Piece> pieces,
                   std::span<ReadableFile* const> sources);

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

} // namespace tavo
