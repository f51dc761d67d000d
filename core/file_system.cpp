#include "file_system.h"

#include "internal/file_system_platform.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace tavo {

namespace stdfs = std::filesystem;

std::filesystem::path PathFromUtf8(std::string_view utf8)
{
    std::u8string text(utf8.size(), u8'\0');
    std::transform(utf8.begin(), utf8.end(), text.begin(), [](char c) { return static_cast<char8_t>(c); });
    return stdfs::path(text);
}

std::string PathToUtf8(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    std::string out(text.size(), '\0');
    std::transform(text.begin(), text.end(), out.begin(), [](char8_t c) { return static_cast<char>(c); });
    return out;
}

namespace detail {

Error FileError(FileOperation operation, const stdfs::path& path, const SystemReason& reason, const stdfs::path& other)
{
    Error error(Problem::FileOperationFailed);
    error.InFile(PathToUtf8(path)).Because(reason.code, reason.text);
    error.operation = operation;
    error.otherFile = other.empty() ? std::string() : PathToUtf8(other);
    return error;
}

Error FileError(FileOperation operation, const stdfs::path& path, const std::string& reason, const stdfs::path& other)
{
    return FileError(operation, path, SystemReason{0, reason}, other);
}

Error FileError(FileOperation operation, const stdfs::path& path, const std::error_code& code, const stdfs::path& other)
{
    return FileError(operation, path, SystemReason{code.value(), ReasonOf(code)}, other);
}

Error OutOfRange(const stdfs::path& path, std::uint64_t offset, std::uint64_t length, std::uint64_t size)
{
    return Error(Problem::FileShorterThanRead)
        .InFile(PathToUtf8(path))
        .At(offset)
        .Sized(static_cast<std::int64_t>(length))
        .Against(static_cast<std::int64_t>(size));
}

Error EndedEarly(const stdfs::path& path)
{
    return FileError(FileOperation::Read, path, "файл оказался короче, чем при открытии");
}

std::string ErrnoReasonText(int value)
{
    switch (value) {
    case ENOENT:
        return NotFoundReason;
    case EACCES:
    case EPERM:
        return AccessDeniedReason;
    case EROFS:
        return ReadOnlyDiskReason;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return DiskFullReason;
    case EBUSY:
    case ETXTBSY:
    case EAGAIN:  // a lock held by another process
        return InUseReason;
    case EISDIR:
        return FolderReason;
    case ENOTDIR:
        return NotAFolderReason;
    case EIO:
        return InputOutputReason;
    default:
        return std::generic_category().message(value);
    }
}

bool IsInUse(const Error& error)
{
    return error.problem == Problem::FileOperationFailed && error.systemText == InUseReason;
}

} // namespace detail

namespace {

using namespace detail;

class RealFileSystem final : public FileSystem {
public:
    Result<std::unique_ptr<ReadableFile>> OpenForReading(const stdfs::path& path) override
    {
        return OpenReadable(path);
    }

    Result<std::unique_ptr<WritableFile>> CreateNew(const stdfs::path& path) override
    {
        return CreateWritable(path);
    }

    Status Rename(const stdfs::path& from, const stdfs::path& to) override
    {
        return RenameReplacing(from, to);
    }

    Status Remove(const stdfs::path& path) override
    {
        std::error_code code;
        stdfs::remove(path, code);
        if (code)
            return FileError(FileOperation::Remove, path, code);
        return Ok();
    }

    Status SyncDirectory(const stdfs::path& directory) override
    {
        return SyncFolder(directory);
    }

    Status CopyPermissions(const stdfs::path& from, const stdfs::path& to) override
    {
        std::error_code code;
        const stdfs::file_status status = stdfs::status(from, code);
        if (!code)
            stdfs::permissions(to, status.permissions() & stdfs::perms::mask, stdfs::perm_options::replace, code);
        if (code)
            return FileError(FileOperation::CopyPermissions, from, code, to);
        return Ok();
    }

    bool Exists(const stdfs::path& path) override
    {
        std::error_code code;
        return stdfs::exists(path, code);
    }
};

} // namespace

bool FileSystem::IsReadOnly(const std::filesystem::path& path)
{
    std::error_code code;
    const stdfs::file_status status = stdfs::status(path, code);
    if (code || !stdfs::exists(status))
        return false;
    constexpr auto anyWrite = stdfs::perms::owner_write | stdfs::perms::group_write | stdfs::perms::others_write;
    return (status.permissions() & anyWrite) == stdfs::perms::none;
}

FileSystem& DefaultFileSystem()
{
    static RealFileSystem fileSystem;
    return fileSystem;
}

Result<std::vector<std::uint8_t>> ReadWholeFile(FileSystem& fs, const std::filesystem::path& path,
                                                std::uint64_t maxSize)
{
    TAVO_TRY_ASSIGN(auto opened, fs.OpenForReading(path));
    ReadableFile& file = *opened;
    if (file.Size() > maxSize) {
        (void)file.Close();
        return Error(Problem::FileTooLarge)
            .InFile(PathToUtf8(path))
            .Sized(static_cast<std::int64_t>(file.Size()))
            .Against(static_cast<std::int64_t>(maxSize));
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.Size()));
    TAVO_TRY(file.ReadAt(0, bytes));
    TAVO_TRY(file.Close());
    return bytes;
}

} // namespace tavo
