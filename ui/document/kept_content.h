// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/io/file_system.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stop_token>
#include <utility>

namespace tavo::ui {
inline namespace document {

// The content of the open database as the reading of its ranges read it: what
// the views read the stored records of any car from, and what Save as and the
// export of a file deleted or moved away under the window work from. Where the
// system lets other programs delete or replace an open file (POSIX), it is the
// open file itself, read-only: the content stays readable through it whatever
// becomes of the name, and costs no memory. Elsewhere (Windows) it is the
// file's bytes, read into memory.
class KeptContent final : public ByteSource {
public:
    struct Bytes {
        std::unique_ptr<std::uint8_t[]> data;  // not zeroed first: a stop never waits for that
        std::size_t size = 0;
    };

    explicit KeptContent(std::unique_ptr<ReadableFile> file) : file_(std::move(file)) {}
    explicit KeptContent(Bytes bytes) : bytes_(std::move(bytes)) {}
    // The file's descriptor ends through CloseKeepingContent: where it is the
    // last one of a file deleted or replaced since, the freeing of its blocks
    // is done out of the way of the thread that lets go of it.
    ~KeptContent() override;
    KeptContent(const KeptContent&) = delete;
    KeptContent& operator=(const KeptContent&) = delete;

    std::uint64_t Size() const override;
    Status ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const override;

    // Whether every byte read from it so far still reads the same: another
    // program may write an open file in place (a file moved away keeps a name
    // that can be written); bytes in memory stay as read.
    Result<bool> ReadsUnchanged() const;
    // The memory it takes for the content: the size of the bytes, nothing for an open file.
    std::size_t bytesHeld() const { return bytes_.size; }
    // The bytes, for a reading that reads into them again; none for an open file.
    Bytes TakeBytes() { return std::exchange(bytes_, {}); }

private:
    std::unique_ptr<ReadableFile> file_;
    Bytes bytes_;
};

// The content of `database` taken for keeping, as this system allows (see
// KeptContent); null where it cannot be read, is too large to hold in memory,
// or `stop` was requested. `earlier`, the content an earlier reading kept, is
// let go of, or read into again where that saves taking its memory anew.
std::shared_ptr<KeptContent> TakeContent(const std::filesystem::path& database, std::stop_token stop,
                                         std::shared_ptr<const KeptContent> earlier);

} // namespace document
} // namespace tavo::ui
