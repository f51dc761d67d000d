// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/io/internal/file_system_temporary.h"

#include "core/io/internal/file_system_platform.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <string_view>

namespace tavo::detail {

namespace stdfs = std::filesystem;

namespace {

constexpr std::string_view NameLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t SuffixLength = 6;
constexpr int NameAttempts = 100;

stdfs::path FolderOf(const stdfs::path& path)
{
    return path.parent_path().empty() ? stdfs::path(".") : path.parent_path();
}

// ".vehicles.bin.tavo-" and ".tmp" around the random part.
std::u8string NamePrefix(const stdfs::path& target)
{
    // Appended piece by piece: g++ 12 warns about "." + name (a false -Wrestrict).
    std::u8string prefix = u8".";
    prefix += target.filename().u8string();
    prefix += u8".tavo-";
    return prefix;
}

stdfs::path TemporaryName(const stdfs::path& target, std::mt19937& random)
{
    std::u8string name = NamePrefix(target);
    for (std::size_t i = 0; i < SuffixLength; ++i)
        name += static_cast<char8_t>(NameLetters[random() % NameLetters.size()]);
    name += u8".tmp";
    return target.parent_path() / stdfs::path(name);
}

bool IsTemporaryName(const std::u8string& name, const std::u8string& prefix)
{
    const std::u8string_view suffix = u8".tmp";
    if (name.size() != prefix.size() + SuffixLength + suffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(suffix))
        return false;
    const std::u8string_view random = std::u8string_view(name).substr(prefix.size(), SuffixLength);
    return std::all_of(random.begin(), random.end(),
                       [](char8_t c) { return NameLetters.find(static_cast<char>(c)) != std::string_view::npos; });
}

// The user never chose the temporary file, so its failure is told about the
// file and the folder the user did choose.
Error NoTemporary(const stdfs::path& target, const Error& cause)
{
    Error error(Problem::NoTemporaryFile);
    error.InFile(PathToUtf8(target)).Because(cause.systemCode, cause.systemText);
    error.otherFile = PathToUtf8(FolderOf(target));
    return error;
}

Error AllNamesTaken(const stdfs::path& target)
{
    Error error(Problem::NoTemporaryFile);
    error.InFile(PathToUtf8(target)).Because(0, TAVO_TR("SystemReason", "все выбранные имена заняты"));
    error.otherFile = PathToUtf8(FolderOf(target));
    return error;
}

} // namespace

Result<TemporaryFile> TemporaryFile::Create(FileSystem& fs, const stdfs::path& target)
{
    TemporaryFile temporary;
    temporary.fs_ = &fs;
    temporary.target_ = target;
    temporary.folder_ = FolderOf(target);
    auto unnamed = fs.CreateUnnamed(temporary.folder_);
    if (!unnamed)
        return NoTemporary(target, unnamed.error());
    if (*unnamed) {
        temporary.file_ = std::move(*unnamed);
        temporary.unnamed_ = true;
        return temporary;
    }
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        stdfs::path candidate = TemporaryName(target, random);
        auto created = fs.CreateNew(candidate);
        if (created) {
            temporary.path_ = std::move(candidate);
            temporary.file_ = std::move(*created);
            return temporary;
        }
        // Only a name that is taken is worth another try; anything else is the real failure.
        if (!fs.Exists(candidate))
            return NoTemporary(target, created.error());
    }
    return AllNamesTaken(target);
}

Status TemporaryFile::GiveName()
{
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        stdfs::path candidate = TemporaryName(target_, random);
        tried_ = candidate;
        const Status linked = file_->Link(candidate);
        if (linked) {
            path_ = std::move(candidate);
            unnamed_ = false;
            return Ok();
        }
        if (!fs_->Exists(candidate))
            return linked;
    }
    return AllNamesTaken(target_);
}

Status TemporaryFile::Finish()
{
    TAVO_TRY(file_->Sync());
    if (unnamed_)
        TAVO_TRY(GiveName());
    return file_->Close();
}

Status TemporaryFile::FinishAsTarget()
{
    TAVO_TRY(file_->Sync());
    if (unnamed_) {
        // A link never replaces a file: the no-replace step comes with the name.
        TAVO_TRY(file_->Link(target_));
        unnamed_ = false;
        // Until it is closed the new file is still this write's to remove.
        path_ = target_;
        TAVO_TRY(file_->Close());
        path_.clear();
        return Ok();
    }
    TAVO_TRY(file_->Close());
    TAVO_TRY(fs_->RenameNoReplace(path_, target_));
    path_.clear();
    return Ok();
}

bool TemporaryFile::IsMine(const std::string& utf8) const
{
    const auto is = [&utf8](const stdfs::path& path) { return !path.empty() && utf8 == PathToUtf8(path); };
    return !utf8.empty() && (is(path_) || is(tried_) || is(folder_));
}

Error TemporaryFile::Discard(Error error)
{
    // Closing an unnamed file deletes it; a named one is removed.
    (void)file_->Close();
    if (!path_.empty() && !fs_->Remove(path_))
        error.strayFile = PathToUtf8(path_);
    if (error.problem != Problem::FileOperationFailed)
        return error;
    const std::string target = PathToUtf8(target_);
    const bool aboutMe = IsMine(error.file);
    // The permissions copied onto it, or the rename of it over the target: both are the write of the target.
    if (aboutMe || IsMine(error.otherFile)) {
        error.file = target;
        error.otherFile.clear();
        if (error.operation != FileOperation::Sync)
            error.operation = FileOperation::Write;
    }
    return error;
}

void RemoveStaleTemporaries(const stdfs::path& target)
{
    // Outside the counted operations of the file system: a file that cannot be
    // removed here is no failure of the write.
    const std::u8string prefix = NamePrefix(target);
    const auto oldest = stdfs::file_time_type::clock::now() - std::chrono::minutes(1);
    std::error_code code;
    for (stdfs::directory_iterator it(FolderOf(target), code), end; !code && it != end; it.increment(code)) {
        if (!IsTemporaryName(it->path().filename().u8string(), prefix))
            continue;
        std::error_code ignored;
        if (!stdfs::is_regular_file(it->symlink_status(ignored)))
            continue;
        if (it->last_write_time(ignored) < oldest && !ignored)
            stdfs::remove(it->path(), ignored);
    }
}

} // namespace tavo::detail
