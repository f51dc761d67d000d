// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/document/first_writes.h"

namespace tavo::ui {
inline namespace document {

std::filesystem::path FirstWrites::Key(const std::filesystem::path& file)
{
    std::error_code code;
    const std::filesystem::path full = std::filesystem::weakly_canonical(file, code);
    return code ? std::filesystem::absolute(file, code) : full;
}

std::uint64_t FirstWrites::UnconfirmedOtherNames(const std::filesystem::path& file) const
{
    if (confirmed_.contains(Key(file)))
        return 0;
    const Result<FileFacts> facts = fs_.Inspect(file);
    // A file that cannot be looked at is the write's to report.
    return facts && facts->links > 1 ? facts->links - 1 : 0;
}

void FirstWrites::ConfirmOtherNames(const std::filesystem::path& file)
{
    confirmed_.insert(Key(file));
}

WriteOptions FirstWrites::OptionsFor(const std::filesystem::path& file)
{
    WriteOptions options;
    backedUpNow_ = backup_ && !backedUp_.contains(Key(file));
    options.backup = backedUpNow_;
    rewrote_ = false;
    // Called only when the new content differs from the file: a write that
    // changes no byte makes no backup either.
    options.beforeWriting = [this](const std::filesystem::path&, const FileFacts&) { rewrote_ = true; };
    return options;
}

std::optional<std::filesystem::path> FirstWrites::Written(const std::filesystem::path& file)
{
    if (!rewrote_ || !backedUpNow_)
        return std::nullopt;
    backedUpNow_ = false;
    backedUp_.insert(Key(file));
    return BackupPath(Key(file));  // beside the file a symbolic link names
}

} // namespace document
} // namespace tavo::ui
