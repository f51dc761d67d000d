// SPDX-License-Identifier: GPL-3.0-or-later
// The file layer on POSIX systems: positioned reads, fsync of files and
// folders, unnamed temporary files (O_TMPFILE) on Linux, renameat2 that
// replaces nothing, the owner kept by chown where the system allows it, the
// ACL (libacl) and the extended attributes kept.
#include "core/io/internal/file_system_platform.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#ifdef __linux__
#include <acl/libacl.h>
#include <sys/acl.h>
#include <sys/xattr.h>
#endif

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

// The last descriptor of a file that a rename has replaced frees the file's
// blocks and cached pages as it closes: about 20 ms for 200 MB, which nothing
// needs to wait for. A large file's is closed on a thread of its own; a
// read-only descriptor's close has nothing to report.
void CloseReplacedFile(int fd, std::uint64_t size)
{
    constexpr std::uint64_t closedApartFrom = std::uint64_t{32} << 20;
    if (size >= closedApartFrom) {
        try {
            std::thread([fd] { ::close(fd); }).detach();
            return;
        } catch (const std::system_error&) {
            // no thread to be had now: closed here
        }
    }
    ::close(fd);
}

class PosixReadableFile final : public PlatformReadableFile {
public:
    PosixReadableFile(stdfs::path path, int fd, const FileFacts& facts)
        : PlatformReadableFile(facts), path_(std::move(path)), fd_(fd) {}
    ~PosixReadableFile() override
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    Status Close() override { return CloseOnce(fd_, path_); }

    // A file whose name another one takes keeps its content while a descriptor is open.
    Result<ContentHold> CloseKeepingContent() override
    {
        if (fd_ < 0)
            return ContentHold();
        return ContentHold([fd = std::exchange(fd_, -1), size = Size()] { CloseReplacedFile(fd, size); });
    }

private:
    Status ReadRange(std::uint64_t offset, std::span<std::uint8_t> out) const override
    {
        if (fd_ < 0)
            return FileError(FileOperation::Read, path_, ClosedFileReason);
        if (!RangeWithin(offset, out.size(), Size()))
            return OutOfRange(path_, offset, out.size(), Size());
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

    stdfs::path path_;
    int fd_;
};

class PosixWritableFile final : public WritableFile {
public:
    // An unnamed file (O_TMPFILE) is known by its folder until Link names it.
    PosixWritableFile(stdfs::path path, int fd, bool unnamed = false) : path_(std::move(path)), fd_(fd), unnamed_(unnamed) {}
    ~PosixWritableFile() override
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    Status Write(std::span<const std::uint8_t> bytes) override
    {
        if (fd_ < 0)
            return FileError(FileOperation::Write, path_, ClosedFileReason);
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
            return FileError(FileOperation::Sync, path_, ClosedFileReason);
        // A failed fsync is final: the kernel may have dropped the dirty pages, so it is never retried.
        if (::fsync(fd_) != 0)
            return FileError(FileOperation::Sync, path_, LastSystemReason());
        return Ok();
    }

    Status Close() override { return CloseOnce(fd_, path_); }

    // linkat through /proc/self/fd needs no privilege, unlike AT_EMPTY_PATH.
    Status Link(const stdfs::path& path) override
    {
        if (!unnamed_ || fd_ < 0)
            return WritableFile::Link(path);
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) != 0)
            return FileError(FileOperation::Create, path, LastSystemReason());
        path_ = path;
        unnamed_ = false;
        return Ok();
    }

private:
    stdfs::path path_;
    int fd_;
    bool unnamed_;
};

int OpenRetrying(const char* path, int flags, mode_t mode = 0)
{
    int fd = -1;
    do {
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

FileFacts FactsOf(const struct stat& info)
{
    FileFacts facts;
    facts.kind = S_ISREG(info.st_mode) ? FileKind::Regular : S_ISDIR(info.st_mode) ? FileKind::Folder : FileKind::Other;
    facts.identity = FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
    facts.size = static_cast<std::uint64_t>(info.st_size);
    facts.modified = std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec);
    facts.links = static_cast<std::uint64_t>(info.st_nlink);
    return facts;
}

// Why an open descriptor is no file to read from, or nothing when it is one; `facts` get its facts.
std::optional<std::string> NotARegularFile(int fd, FileFacts& facts)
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
    facts = FactsOf(info);
    return std::nullopt;
}

#ifdef __linux__

// The errors of a call on an ACL or an extended attribute that mean the file system has none.
bool AttributesUnsupported(int code)
{
    return code == ENOTSUP || code == EOPNOTSUPP || code == ENOSYS;
}

// The ACL's own attributes, which CopyAcl carries; a file has no default ACL.
bool IsAclAttribute(std::string_view name)
{
    return name == "system.posix_acl_access" || name == "system.posix_acl_default";
}

// Labels a security module gives new files by its own rules (security.selinux),
// and may refuse to let this user set: the new file then keeps the label the
// rules gave it. Every other attribute is kept or the rewrite refused.
bool LeftToThePolicy(std::string_view name, int code)
{
    return name.starts_with("security.") && (code == EPERM || code == EACCES || AttributesUnsupported(code));
}

// Reads a list or a value of the size the system reports; a value that grows
// between the two calls (ERANGE) is asked for again.
template <class Call>
std::optional<std::vector<char>> SizedRead(Call call)
{
    for (;;) {
        const ssize_t size = call(nullptr, 0);
        if (size < 0)
            return std::nullopt;
        std::vector<char> bytes(static_cast<std::size_t>(size));
        const ssize_t got = call(bytes.data(), bytes.size());
        if (got >= 0) {
            bytes.resize(static_cast<std::size_t>(got));
            return bytes;
        }
        if (errno != ERANGE)
            return std::nullopt;
    }
}

// The access ACL of `from` on `to`. Without it a file whose ACL grants a user
// or a group more (setfacl -m u:NAME:rw) would lose that, and its group bits,
// which then show the ACL's mask, would widen the owning group's access. A
// plain file's ACL is its mode: set all the same, so that an ACL the new file
// inherited from its folder's default does not stay on it.
Status CopyAcl(const stdfs::path& from, const stdfs::path& to)
{
    const acl_t acl = ::acl_get_file(from.c_str(), ACL_TYPE_ACCESS);
    if (acl == nullptr) {
        if (AttributesUnsupported(errno))
            return Ok();
        return FileError(FileOperation::CopyPermissions, from, LastSystemReason(), to);
    }
    const bool set = ::acl_set_file(to.c_str(), ACL_TYPE_ACCESS, acl) == 0;
    const SystemReason reason = set ? SystemReason{} : LastSystemReason();
    // 1: the ACL holds entries beyond those of the mode.
    const bool extended = ::acl_equiv_mode(acl, nullptr) == 1;
    ::acl_free(acl);
    if (!set && extended)
        return FileError(FileOperation::CopyPermissions, from, reason, to);
    return Ok();
}

Status CopyAttribute(const stdfs::path& from, const stdfs::path& to, const std::string& name)
{
    const std::optional<std::vector<char>> value =
        SizedRead([&](char* out, std::size_t size) { return ::getxattr(from.c_str(), name.c_str(), out, size); });
    // Removed since it was listed: nothing to keep.
    if (!value && errno == ENODATA)
        return Ok();
    if (value && ::setxattr(to.c_str(), name.c_str(), value->data(), value->size(), 0) == 0)
        return Ok();
    if (LeftToThePolicy(name, errno))
        return Ok();
    return FileError(FileOperation::CopyPermissions, from, LastSystemReason(), to);
}

// The extended attributes of `from` on `to`: the tags and notes other programs
// keep there (user.*), and those of the system, which a new file would not have.
Status CopyExtendedAttributes(const stdfs::path& from, const stdfs::path& to)
{
    const std::optional<std::vector<char>> names =
        SizedRead([&](char* out, std::size_t size) { return ::listxattr(from.c_str(), out, size); });
    if (!names) {
        if (AttributesUnsupported(errno))
            return Ok();
        return FileError(FileOperation::CopyPermissions, from, LastSystemReason(), to);
    }
    // The names follow one another, each ended by a NUL.
    for (auto at = names->begin(); at < names->end();) {
        const auto end = std::find(at, names->end(), '\0');
        const std::string name(at, end);
        at = end == names->end() ? end : end + 1;
        if (!name.empty() && !IsAclAttribute(name))
            TAVO_TRY(CopyAttribute(from, to, name));
    }
    return Ok();
}

#endif

// The errors of an O_TMPFILE open that mean only that this kernel or file system cannot make unnamed files.
bool UnnamedFilesRefused(int code)
{
    return code == EOPNOTSUPP || code == EISDIR || code == EINVAL || code == ENOSYS;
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
    return UnknownReason(code.value());
}

Result<std::unique_ptr<ReadableFile>> OpenReadable(const stdfs::path& path)
{
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever.
    const int fd = OpenRetrying(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return FileError(FileOperation::Open, path, LastSystemReason());
    FileFacts facts;
    if (const std::optional<std::string> reason = NotARegularFile(fd, facts)) {
        ::close(fd);
        return FileError(FileOperation::Open, path, *reason);
    }
    return std::unique_ptr<ReadableFile>(new PosixReadableFile(path, fd, facts));
}

Result<std::unique_ptr<WritableFile>> CreateWritable(const stdfs::path& path)
{
    // 0666 as for every new file; the process's umask takes away what the user does not grant.
    const int fd = OpenRetrying(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0)
        return FileError(FileOperation::Create, path, LastSystemReason());
    return std::unique_ptr<WritableFile>(new PosixWritableFile(path, fd));
}

Result<std::unique_ptr<WritableFile>> CreateUnnamedWritable(const stdfs::path& directory)
{
#ifdef O_TMPFILE
    const stdfs::path folder = directory.empty() ? stdfs::path(".") : directory;
    // The name is given through /proc/self/fd; without it the file could not be named.
    if (::access("/proc/self/fd", X_OK) != 0)
        return std::unique_ptr<WritableFile>();
    const int fd = OpenRetrying(folder.c_str(), O_WRONLY | O_TMPFILE, 0666);
    if (fd < 0) {
        if (UnnamedFilesRefused(errno))
            return std::unique_ptr<WritableFile>();
        return FileError(FileOperation::Create, folder, LastSystemReason());
    }
    return std::unique_ptr<WritableFile>(new PosixWritableFile(folder, fd, true));
#else
    (void)directory;
    return std::unique_ptr<WritableFile>();
#endif
}

Status RenameReplacing(const stdfs::path& from, const stdfs::path& to)
{
    std::error_code code;
    stdfs::rename(from, to, code);
    if (code)
        return FileError(FileOperation::Rename, from, code, to);
    return Ok();
}

// renameat2 where the kernel and the file system have it; else a new link and
// the removal of the old name, which cannot replace a file either.
Status RenameNotReplacing(const stdfs::path& from, const stdfs::path& to)
{
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return Ok();
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return FileError(FileOperation::Rename, from, LastSystemReason(), to);
#endif
    if (::link(from.c_str(), to.c_str()) != 0)
        return FileError(FileOperation::Rename, from, LastSystemReason(), to);
    if (::unlink(from.c_str()) != 0)
        return FileError(FileOperation::Remove, from, LastSystemReason());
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

Result<FileFacts> InspectPath(const stdfs::path& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return FileError(FileOperation::Open, path, LastSystemReason());
    return FactsOf(info);
}

bool SystemDeniesWriting(const stdfs::path& path)
{
    // The effective ids, as the open for writing would be judged.
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0)
        return false;
    return errno == EACCES || errno == EPERM;
}

// Another user's file can keep its owner only where this user may give files
// away (root); its group where this user belongs to it. Either refusal leaves
// the new file this user's own, as a copy would be.
Status CopyOwner(const stdfs::path& from, const stdfs::path& to)
{
    struct stat info {};
    if (::stat(from.c_str(), &info) != 0)
        return FileError(FileOperation::CopyPermissions, from, LastSystemReason(), to);
    if (::chown(to.c_str(), info.st_uid, info.st_gid) == 0)
        return Ok();
    if (errno == EPERM && ::chown(to.c_str(), static_cast<uid_t>(-1), info.st_gid) == 0)
        return Ok();
    if (errno == EPERM)
        return Ok();
    return FileError(FileOperation::CopyPermissions, from, LastSystemReason(), to);
}

// Linux's ACLs and extended attributes; other systems' are not carried over.
Status CopyAccessControl(const stdfs::path& from, const stdfs::path& to)
{
#ifdef __linux__
    TAVO_TRY(CopyAcl(from, to));
    return CopyExtendedAttributes(from, to);
#else
    (void)from;
    (void)to;
    return Ok();
#endif
}

} // namespace tavo::detail
