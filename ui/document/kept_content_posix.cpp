// SPDX-License-Identifier: GPL-3.0-or-later
// On POSIX the document keeps the open file: another program may still delete
// it or put another file under its name, and the content read stays readable
// through the descriptor, at no cost of memory whatever the file's size.
#include "ui/document/kept_content.h"

namespace tavo::ui {
inline namespace document {

std::shared_ptr<KeptContent> TakeContent(const std::filesystem::path& database, std::stop_token stop,
                                         std::shared_ptr<const KeptContent> earlier)
{
    // Let go of here, on the reading's thread, not the window's.
    earlier.reset();
    if (stop.stop_requested())
        return nullptr;
    Result<std::unique_ptr<ReadableFile>> file = DefaultFileSystem().OpenForReading(database);
    if (!file)
        return nullptr;
    return std::make_shared<KeptContent>(std::move(*file));
}

} // namespace document
} // namespace tavo::ui
