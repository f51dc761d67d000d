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

namespace {

std::string Quoted(const stdfs::path& path)
{
    return "«" + PathToUtf8(path) + "»";
}

// The words a failure of each operation begins with; the file (and the second
// file of a rename or a permission copy) follows them.
std::string OperationText(FileOperation operation, const stdfs::path& path, const stdfs::path& other)
{
    switch (operation) {
    case FileOperation::Open:
        return "Не удалось открыть файл " + Quoted(path);
    case FileOperation::Create:
        return "Не удалось создать файл " + Quoted(path);
    case FileOperation::Read:
        return "Не удалось прочитать файл " + Quoted(path);
    case FileOperation::Write:
        return "Не удалось записать файл " + Quoted(path);
    case FileOperation::Sync:
        return "Не удалось сбросить на диск файл " + Quoted(path);
    case FileOperation::Close:
        return "Не удалось закрыть файл " + Quoted(path);
    case FileOperation::Remove:
        return "Не удалось удалить файл " + Quoted(path);
    case FileOperation::SyncFolder:
        return "Не удалось сбросить на диск папку " + Quoted(path);
    case FileOperation::Rename:
        return "Не удалось переименовать файл " + Quoted(path) + " в " + Quoted(other);
    case FileOperation::CopyPermissions:
        return "Не удалось перенести права доступа файла " + Quoted(path) + " на " + Quoted(other);
    }
    return {};
}

} // namespace

Error FileError(FileOperation operation, const stdfs::path& path, const std::string& reason, const stdfs::path& other)
{
    return MakeError(ErrorKind::Io, OperationText(operation, path, other) + ": " + reason);
}

Error OutOfRange(const stdfs::path& path, std::uint64_t offset, std::uint64_t length, std::uint64_t size)
{
    return MakeError(ErrorKind::Malformed, "Файл " + Quoted(path) + " короче, чем нужно: нет " +
                                               std::to_string(length) + " байт со смещения " +
                                               std::to_string(offset) + " (длина файла " +
                                               std::to_string(size) + " байт).");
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
    return error.message.ends_with(std::string(": ") + InUseReason);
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
            return FileError(FileOperation::Remove, path, ReasonOf(code));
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
            return FileError(FileOperation::CopyPermissions, from, ReasonOf(code), to);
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
    auto opened = fs.OpenForReading(path);
    if (!opened)
        return opened.error();
    ReadableFile& file = **opened;
    if (file.Size() > maxSize) {
        (void)file.Close();
        return MakeError(ErrorKind::Malformed, "Файл " + Quoted(path) + " слишком велик: " +
                                                   std::to_string(file.Size()) + " байт, а прочитать можно не больше " +
                                                   std::to_string(maxSize) + " байт.");
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.Size()));
    TAVO_TRY(file.ReadAt(0, bytes));
    TAVO_TRY(file.Close());
    return bytes;
}

} // namespace tavo
