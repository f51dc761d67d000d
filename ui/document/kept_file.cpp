// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/document/kept_file.h"

namespace tavo::ui {
inline namespace document {

namespace {

// The kept content as a file of no name: nothing to close, no facts to ask
// of a name again. A write is checked against what the content still reads:
// the bytes of everything read from it since it was kept.
class KeptFile final : public ReadableFile {
public:
    explicit KeptFile(std::shared_ptr<const KeptContent> content) : content_(std::move(content)) {}

    std::uint64_t Size() const override { return content_->Size(); }
    Status ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const override
    {
        return content_->ReadAt(offset, out);
    }
    Status Close() override { return Ok(); }
    Result<bool> ReadsUnchanged() const override { return content_->ReadsUnchanged(); }

private:
    std::shared_ptr<const KeptContent> content_;
};

} // namespace

Result<std::unique_ptr<ReadableFile>> KeptFileSystem::OpenForReading(const std::filesystem::path& path)
{
    if (path == database_)
        return std::unique_ptr<ReadableFile>(std::make_unique<KeptFile>(content_));
    return real_.OpenForReading(path);
}

} // namespace document
} // namespace tavo::ui
