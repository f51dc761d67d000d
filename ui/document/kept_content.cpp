// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/document/kept_content.h"

namespace tavo::ui {
inline namespace document {

KeptContent::~KeptContent()
{
    if (file_) {
        // A failed hold leaves the descriptor to the file's own destructor.
        Result<ContentHold> hold = file_->CloseKeepingContent();
        (void)hold;
    }
}

std::uint64_t KeptContent::Size() const
{
    return file_ ? file_->Size() : bytes_.size;
}

Status KeptContent::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const
{
    if (file_)
        return file_->ReadAt(offset, out);
    return MemorySource({bytes_.data.get(), bytes_.size}).ReadAt(offset, out);
}

Result<bool> KeptContent::ReadsUnchanged() const
{
    return file_ ? file_->ReadsUnchanged() : Result<bool>(true);
}

} // namespace document
} // namespace tavo::ui
