// SPDX-License-Identifier: GPL-3.0-or-later
// On Windows the document keeps the bytes of the open file, not the file: a
// handle kept open would keep other programs (the game, the tools of mods)
// from replacing or deleting the file for as long as the window has it open.
#include "ui/document/kept_content.h"

#include <algorithm>

namespace tavo::ui {
inline namespace document {

namespace {

// The largest file whose bytes are kept: the game's files are far smaller.
constexpr std::uint64_t LargestKeptFile = std::uint64_t{512} << 20;

// The bytes an earlier reading kept are read into again where nothing else
// holds them and the size is the same: giving hundreds of megabytes back to
// the system and taking them again takes a while, and holds up the window's
// thread, whose own memory requests wait for the system meanwhile.
KeptContent::Bytes BytesFor(std::size_t size, std::shared_ptr<const KeptContent> earlier)
{
    if (earlier && earlier.use_count() == 1 && earlier->bytesHeld() == size) {
        // Made by TakeContent, and no one else holds it.
        KeptContent::Bytes bytes = std::const_pointer_cast<KeptContent>(earlier)->TakeBytes();
        if (bytes.data)
            return bytes;
    }
    earlier.reset();
    KeptContent::Bytes bytes;
    bytes.size = size;
    bytes.data.reset(new std::uint8_t[size]);
    return bytes;
}

} // namespace

// Read in pieces, so that a stop waits for one piece at most.
std::shared_ptr<KeptContent> TakeContent(const std::filesystem::path& database, std::stop_token stop,
                                         std::shared_ptr<const KeptContent> earlier)
{
    Result<std::unique_ptr<ReadableFile>> file = DefaultFileSystem().OpenForReading(database);
    if (!file || (*file)->Size() > LargestKeptFile)
        return nullptr;
    constexpr std::uint64_t Piece = std::uint64_t{4} << 20;
    KeptContent::Bytes bytes = BytesFor(static_cast<std::size_t>((*file)->Size()), std::move(earlier));
    for (std::uint64_t offset = 0; offset < bytes.size; offset += Piece) {
        if (stop.stop_requested())
            return nullptr;
        const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(Piece, bytes.size - offset));
        if (!(*file)->ReadAt(offset, std::span(bytes.data.get() + offset, length)))
            return nullptr;
    }
    if (!(*file)->Close())
        return nullptr;
    return std::make_shared<KeptContent>(std::move(bytes));
}

} // namespace document
} // namespace tavo::ui
