// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/document/kept_file.h"

namespace tavo::ui {
inline namespace document {

namespace {

// The kept bytes as a file that is never changed by anyone: nothing to close,
// nothing to check again.
class KeptFile final : public ReadableFile {
public:
    explicit KeptFile(std::span<const std::uint8_t> bytes) : source_(bytes) {}

    std::uint64_t Size() const override { return source_.Size(); }
    Status ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const override
    {
        return source_.ReadAt(offset, out);
    }
    Status Close() override { return Ok(); }

private:
    MemorySource source_;
};

} // namespace

Result<std::unique_ptr<ReadableFile>> KeptFileSystem::OpenForReading(const std::filesystem::path& path)
{
    if (path == database_)
        return std::unique_ptr<ReadableFile>(std::make_unique<KeptFile>(bytes_));
    return real_.OpenForReading(path);
}

} // namespace document
} // namespace tavo::ui
