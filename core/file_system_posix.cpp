// The file layer on POSIX systems: positioned reads, fsync of files and folders.
#include "internal/file_system_platform.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace tavo::detail {

namespace stdfs = std::filesystem;

namespace {

// The reason for the last failure of a system call.
SystemReason LastSystemReason()
{
    const int code = errno;
    return SystemReason{code, SystemReasonText(code)};
}

// A close interrupted by a signal has released the descriptor all the same.
bool CloseHandleOf(int fd)
{
    return ::close(fd) == 0 || errno == EINTR;
}

// Closes an open file's descriptor and marks it closed. The descriptor is
// released even when the close reports an error, so it is never closed twice.
Status CloseOnce(int& fd, const stdfs::path& path)
{
    if (fd < 0)
        return Ok();
    if (!CloseHandleOf(std::exchange(fd, -1)))
        return FileError(FileOperation::Close, path, LastSystemReason());
    return Ok();
}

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
            return FileError(FileOperation::Read, path_, "файл уже закрыт");
        if (!RangeWithin(offset, out.size(), size_))
            return OutOfRange(path_, offset, out.size(), size_);
        std::uint64_t done = 0;
        while (done < out.size()) {
            const auto chunk = static_cast<std::size_t>(std::min<std::uint64_t>(out.size() - done, MaxSystemChunk));
            const ssize_t got = ::pread(fd_, out.data() + done, chunk, static_cast<off_t>(offset + done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return FileError(FileOperation::Read, path_, LastSystemReason());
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
            return FileError(FileOperation::Write, path_, "файл уже закрыт");
        std::uint64_t done = 0;
        while (done < bytes.size()) {
            const auto chunk = static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size() - done, MaxSystemChunk));
            const ssize_t written = ::write(fd_, bytes.data() + done, chunk);
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0)
                return FileError(FileOperation::Write, path_, LastSystemReason());
            if (written == 0)
                return FileError(FileOperation::Write, path_, DiskFullReason);
            done += static_cast<std::uint64_t>(written);
        }
        return Ok();
    }

    Status Sync() override
    {
        if (fd_ < 0)
            return FileError(FileOperation::Sync, path_, "файл уже закрыт");
        // A failed fsync is final: the kernel may have dropped the dirty pages, so it is never retried.
        if (::fsync(fd_) != 0)
            return FileError(FileOperation::Sync, path_, LastSystemReason());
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
        return LastSystemReason().text;
    if (S_ISDIR(info.st_mode))
        return FolderReason;
    if (!S_ISREG(info.st_mode))
        return NotARegularFileReason;
    // The descriptor was opened without blocking only to get past a FIFO; reads of a file may block.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return LastSystemReason().text;
    size = static_cast<std::uint64_t>(info.st_size);
    return std::nullopt;
}

} // namespace

std::string SystemReasonText(int code)
{
    return ErrnoReasonText(code);
}

std::string ReasonOf(const std::error_code& code)
{
    // Both categories hold errno values here.
    if (code.category() == std::generic_category() || code.category() == std::system_category())
        return SystemReasonText(code.value());
    return code.message();
}

Result<std::unique_ptr<ReadableFile>> OpenReadable(const stdfs::path& path)
{
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever.
    const int fd = OpenRetrying(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return FileError(FileOperation::Open, path, LastSystemReason());
    std::uint64_t size = 0;
    if (const std::optional<std::string> reason = NotARegularFile(fd, size)) {
        ::close(fd);
        return FileError(FileOperation::Open, path, *reason);
    }
    return std::unique_ptr<ReadableFile>(new PosixReadableFile(path, fd, size));
}

Result<std::unique_ptr<WritableFile>> CreateWritable(const stdfs::path& path)
{
    // 0666 as for every new file; the process's umask takes away what the user does not grant.
    const int fd = OpenRetrying(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0)
        return FileError(FileOperation::Create, path, LastSystemReason());
    return std::unique_ptr<WritableFile>(new PosixWritableFile(path, fd));
}

Status RenameReplacing(const stdfs::path& from, const stdfs::path& to)
{
    std::error_code code;
    stdfs::rename(from, to, code);
    if (code)
        return FileError(FileOperation::Rename, from, code, to);
    return Ok();
}

Status SyncFolder(const stdfs::path& directory)
{
    const stdfs::path folder = directory.empty() ? stdfs::path(".") : directory;
    const int fd = OpenRetrying(folder.c_str(), O_RDONLY);
    if (fd < 0)
        return FileError(FileOperation::SyncFolder, folder, LastSystemReason());
    int result = ::fsync(fd);
    // Some file systems cannot flush a folder at all; there is nothing more to make durable there.
    if (result != 0 && (errno == EINVAL || errno == ENOTSUP))
        result = 0;
    const SystemReason reason = result != 0 ? LastSystemReason() : SystemReason{};
    ::close(fd);
    if (result != 0)
        return FileError(FileOperation::SyncFolder, folder, reason);
    return Ok();
}

} // namespace tavo::detail
