#include "file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>
#include <utility>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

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

namespace {

std::string Quoted(const stdfs::path& path)
{
    return "«" + PathToUtf8(path) + "»";
}

Error IoError(const std::string& what, const stdfs::path& path, const std::string& reason)
{
    return MakeError(ErrorKind::Io, what + " " + Quoted(path) + ": " + reason);
}

#ifdef _WIN32
// The system's description of a Windows error code, in UTF-8 from the wide text of its messages.
std::string SystemReason(DWORD code)
{
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    if (length == 0 || buffer == nullptr)
        return "код ошибки " + std::to_string(code);
    std::wstring wide(buffer, length);
    LocalFree(buffer);
    while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L'.'))
        wide.pop_back();
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string out(static_cast<std::size_t>(std::max(size, 0)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), size, nullptr,
                        nullptr);
    return out;
}

// The system's description of the last failure of a system call.
std::string LastSystemReason()
{
    return SystemReason(GetLastError());
}
#else
// The system's description of the last failure of a system call.
std::string LastSystemReason()
{
    return std::generic_category().message(errno);
}
#endif

// The reason of a failed std::filesystem call.
std::string ReasonOf(const std::error_code& code)
{
#ifdef _WIN32
    // The message of a Windows error code comes in the ANSI code page, not in
    // UTF-8: a Russian system's text would be garbled, so it is asked for again.
    if (code.category() == std::system_category())
        return SystemReason(static_cast<DWORD>(code.value()));
#endif
    return code.message();
}

Error RenameError(const stdfs::path& from, const stdfs::path& to, const std::string& reason)
{
    return MakeError(ErrorKind::Io, "Не удалось переименовать файл " + Quoted(from) + " в " + Quoted(to) + ": " +
                                        reason);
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
    return IoError("Не удалось прочитать файл", path, "файл оказался короче, чем при открытии");
}

// Largest piece handed to one system read or write call.
constexpr std::uint64_t MaxSystemChunk = 1u << 30;

#ifdef _WIN32

using Handle = HANDLE;
const Handle NoHandle = INVALID_HANDLE_VALUE;

bool CloseHandleOf(Handle handle)
{
    return CloseHandle(handle) != 0;
}

#else

using Handle = int;
constexpr Handle NoHandle = -1;

// A close interrupted by a signal has released the descriptor all the same.
bool CloseHandleOf(Handle fd)
{
    return ::close(fd) == 0 || errno == EINTR;
}

#endif

// Closes an open file's handle and marks it closed. The handle is released even
// when the close reports an error, so it is never closed twice.
Status CloseOnce(Handle& handle, const stdfs::path& path)
{
    if (handle == NoHandle)
        return Ok();
    if (!CloseHandleOf(std::exchange(handle, NoHandle)))
        return IoError("Не удалось закрыть файл", path, LastSystemReason());
    return Ok();
}

#ifdef _WIN32

class WindowsReadableFile final : public ReadableFile {
public:
    WindowsReadableFile(stdfs::path path, Handle handle, std::uint64_t size)
        : path_(std::move(path)), handle_(handle), size_(size) {}
    ~WindowsReadableFile() override
    {
        if (handle_ != NoHandle)
            CloseHandleOf(handle_);
    }

    std::uint64_t Size() const override { return size_; }

    Status ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const override
    {
        if (handle_ == NoHandle)
            return IoError("Не удалось прочитать файл", path_, "файл уже закрыт");
        if (!RangeWithin(offset, out.size(), size_))
            return OutOfRange(path_, offset, out.size(), size_);
        std::uint64_t done = 0;
        while (done < out.size()) {
            const auto chunk = static_cast<DWORD>(std::min<std::uint64_t>(out.size() - done, MaxSystemChunk));
            OVERLAPPED at{};
            const std::uint64_t position = offset + done;
            at.Offset = static_cast<DWORD>(position);
            at.OffsetHigh = static_cast<DWORD>(position >> 32);
            DWORD got = 0;
            if (!ReadFile(handle_, out.data() + done, chunk, &got, &at))
                return IoError("Не удалось прочитать файл", path_, LastSystemReason());
            if (got == 0)
                return EndedEarly(path_);
            done += got;
        }
        return Ok();
    }

    Status Close() override { return CloseOnce(handle_, path_); }

private:
    stdfs::path path_;
    Handle handle_;
    std::uint64_t size_;
};

class WindowsWritableFile final : public WritableFile {
public:
    WindowsWritableFile(stdfs::path path, Handle handle) : path_(std::move(path)), handle_(handle) {}
    ~WindowsWritableFile() override
    {
        if (handle_ != NoHandle)
            CloseHandleOf(handle_);
    }

    Status Write(std::span<const std::uint8_t> bytes) override
    {
        if (handle_ == NoHandle)
            return IoError("Не удалось записать файл", path_, "файл уже закрыт");
        std::uint64_t done = 0;
        while (done < bytes.size()) {
            const auto chunk = static_cast<DWORD>(std::min<std::uint64_t>(bytes.size() - done, MaxSystemChunk));
            DWORD written = 0;
            if (!WriteFile(handle_, bytes.data() + done, chunk, &written, nullptr))
                return IoError("Не удалось записать файл", path_, LastSystemReason());
            if (written == 0)
                return IoError("Не удалось записать файл", path_, "на диске нет места");
            done += written;
        }
        return Ok();
    }

    Status Sync() override
    {
        if (handle_ == NoHandle || !FlushFileBuffers(handle_))
            return IoError("Не удалось сбросить на диск файл", path_, LastSystemReason());
        return Ok();
    }

    Status Close() override { return CloseOnce(handle_, path_); }

private:
    stdfs::path path_;
    Handle handle_;
};

Result<std::unique_ptr<ReadableFile>> OpenReadable(const stdfs::path& path)
{
    // Sharing delete lets the file be replaced by a rename while it is still open.
    const Handle handle = CreateFileW(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == NoHandle)
        return IoError("Не удалось открыть файл", path, LastSystemReason());
    // A device or a pipe ("NUL", "\\.\pipe\...") is no file to read at offsets.
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandleOf(handle);
        return IoError("Не удалось открыть файл", path, "это не обычный файл");
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handle, &size)) {
        Error error = IoError("Не удалось открыть файл", path, LastSystemReason());
        CloseHandleOf(handle);
        return error;
    }
    return std::unique_ptr<ReadableFile>(
        new WindowsReadableFile(path, handle, static_cast<std::uint64_t>(size.QuadPart)));
}

Result<std::unique_ptr<WritableFile>> CreateWritable(const stdfs::path& path)
{
    const Handle handle = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == NoHandle)
        return IoError("Не удалось создать файл", path, LastSystemReason());
    return std::unique_ptr<WritableFile>(new WindowsWritableFile(path, handle));
}

Status RenameReplacing(const stdfs::path& from, const stdfs::path& to)
{
    // Write-through: the call returns only when the replacement is on the disk,
    // so that a reported success is durable (Windows has no flush of a folder).
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return RenameError(from, to, LastSystemReason());
    return Ok();
}

Status SyncFolder(const stdfs::path&)
{
    // Nothing to do: RenameReplacing writes the rename through to the disk itself.
    return Ok();
}

#else

class PosixReadableFile final : public ReadableFile {
public:
    PosixReadableFile(stdfs::path path, int fd, std::uint64_t size) : path_(std::move(path)), fd_(fd), size_(size) {}
    ~PosixReadableFile() override
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    std::uint64_t Size() const override { return size_; }

    Status ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const override
    {
        if (fd_ < 0)
            return IoError("Не удалось прочитать файл", path_, "файл уже закрыт");
        if (!RangeWithin(offset, out.size(), size_))
            return OutOfRange(path_, offset, out.size(), size_);
        std::uint64_t done = 0;
        while (done < out.size()) {
            const auto chunk = static_cast<std::size_t>(std::min<std::uint64_t>(out.size() - done, MaxSystemChunk));
            const ssize_t got = ::pread(fd_, out.data() + done, chunk, static_cast<off_t>(offset + done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return IoError("Не удалось прочитать файл", path_, LastSystemReason());
            if (got == 0)
                return EndedEarly(path_);
            done += static_cast<std::uint64_t>(got);
        }
        return Ok();
    }

    Status Close() override { return CloseOnce(fd_, path_); }

private:
    stdfs::path path_;
    int fd_;
    std::uint64_t size_;
};

class PosixWritableFile final : public WritableFile {
public:
    PosixWritableFile(stdfs::path path, int fd) : path_(std::move(path)), fd_(fd) {}
    ~PosixWritableFile() override
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    Status Write(std::span<const std::uint8_t> bytes) override
    {
        if (fd_ < 0)
            return IoError("Не удалось записать файл", path_, "файл уже закрыт");
        std::uint64_t done = 0;
        while (done < bytes.size()) {
            const auto chunk = static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size() - done, MaxSystemChunk));
            const ssize_t written = ::write(fd_, bytes.data() + done, chunk);
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0)
                return IoError("Не удалось записать файл", path_, LastSystemReason());
            if (written == 0)
                return IoError("Не удалось записать файл", path_, "на диске нет места");
            done += static_cast<std::uint64_t>(written);
        }
        return Ok();
    }

    Status Sync() override
    {
        if (fd_ < 0)
            return IoError("Не удалось сбросить на диск файл", path_, "файл уже закрыт");
        // A failed fsync is final: the kernel may have dropped the dirty pages, so it is never retried.
        if (::fsync(fd_) != 0)
            return IoError("Не удалось сбросить на диск файл", path_, LastSystemReason());
        return Ok();
    }

    Status Close() override { return CloseOnce(fd_, path_); }

private:
    stdfs::path path_;
    int fd_;
};

int OpenRetrying(const char* path, int flags, mode_t mode = 0)
{
    int fd = -1;
    do {
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Why an open descriptor is no file to read from, or nothing when it is one; `size` gets its length.
std::optional<std::string> NotARegularFile(int fd, std::uint64_t& size)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return LastSystemReason();
    if (S_ISDIR(info.st_mode))
        return "это папка, а не файл";
    if (!S_ISREG(info.st_mode))
        return "это не обычный файл";
    // The descriptor was opened without blocking only to get past a FIFO; reads of a file may block.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return LastSystemReason();
    size = static_cast<std::uint64_t>(info.st_size);
    return std::nullopt;
}

Result<std::unique_ptr<ReadableFile>> OpenReadable(const stdfs::path& path)
{
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever.
    const int fd = OpenRetrying(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return IoError("Не удалось открыть файл", path, LastSystemReason());
    std::uint64_t size = 0;
    if (const std::optional<std::string> reason = NotARegularFile(fd, size)) {
        ::close(fd);
        return IoError("Не удалось открыть файл", path, *reason);
    }
    return std::unique_ptr<ReadableFile>(new PosixReadableFile(path, fd, size));
}

Result<std::unique_ptr<WritableFile>> CreateWritable(const stdfs::path& path)
{
    // 0666 as for every new file; the process's umask takes away what the user does not grant.
    const int fd = OpenRetrying(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0)
        return IoError("Не удалось создать файл", path, LastSystemReason());
    return std::unique_ptr<WritableFile>(new PosixWritableFile(path, fd));
}

Status RenameReplacing(const stdfs::path& from, const stdfs::path& to)
{
    std::error_code code;
    stdfs::rename(from, to, code);
    if (code)
        return RenameError(from, to, ReasonOf(code));
    return Ok();
}

Status SyncFolder(const stdfs::path& directory)
{
    const stdfs::path folder = directory.empty() ? stdfs::path(".") : directory;
    const int fd = OpenRetrying(folder.c_str(), O_RDONLY);
    if (fd < 0)
        return IoError("Не удалось сбросить на диск папку", folder, LastSystemReason());
    int result = ::fsync(fd);
    // Some file systems cannot flush a folder at all; there is nothing more to make durable there.
    if (result != 0 && (errno == EINVAL || errno == ENOTSUP))
        result = 0;
    const std::string reason = result != 0 ? LastSystemReason() : std::string();
    ::close(fd);
    if (result != 0)
        return IoError("Не удалось сбросить на диск папку", folder, reason);
    return Ok();
}

#endif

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
            return IoError("Не удалось удалить файл", path, ReasonOf(code));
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
            return MakeError(ErrorKind::Io, "Не удалось перенести права доступа файла " + Quoted(from) + " на " +
                                                Quoted(to) + ": " + ReasonOf(code));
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
