// SPDX-License-Identifier: GPL-3.0-or-later
// The file layer on Windows: overlapped positioned reads, FlushFileBuffers, a
// write-through replacement instead of a flush of the folder, and the facts of
// GetFileInformationByHandle. No file without a name, no owner to keep.
#include "core/io/internal/file_system_platform.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <system_error>
#include <utility>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace tavo::detail {

namespace stdfs = std::filesystem;

namespace {

// The reason for the last failure of a system call.
SystemReason LastSystemReason()
{
    const auto code = static_cast<int>(GetLastError());
    return SystemReason{code, SystemReasonText(code)};
}

using Handle = HANDLE;
const Handle NoHandle = INVALID_HANDLE_VALUE;

bool CloseHandleOf(Handle handle)
{
    return CloseHandle(handle) != 0;
}

// Closes an open file's handle and marks it closed. The handle is released even
// when the close reports an error, so it is never closed twice.
Status CloseOnce(Handle& handle, const stdfs::path& path)
{
    if (handle == NoHandle)
        return Ok();
    if (!CloseHandleOf(std::exchange(handle, NoHandle)))
        return FileError(FileOperation::Close, path, LastSystemReason());
    return Ok();
}

class WindowsReadableFile final : public PlatformReadableFile {
public:
    WindowsReadableFile(stdfs::path path, Handle handle, const FileFacts& facts)
        : PlatformReadableFile(facts), path_(std::move(path)), handle_(handle) {}
    ~WindowsReadableFile() override
    {
        if (handle_ != NoHandle)
            CloseHandleOf(handle_);
    }

    Status Close() override { return CloseOnce(handle_, path_); }

private:
    Status ReadRange(std::uint64_t offset, std::span<std::uint8_t> out) const override
    {
        if (handle_ == NoHandle)
            return FileError(FileOperation::Read, path_, ClosedFileReason);
        if (!RangeWithin(offset, out.size(), Size()))
            return OutOfRange(path_, offset, out.size(), Size());
        std::uint64_t done = 0;
        while (done < out.size()) {
            const auto chunk = static_cast<DWORD>(std::min<std::uint64_t>(out.size() - done, MaxSystemChunk));
            OVERLAPPED at{};
            const std::uint64_t position = offset + done;
            at.Offset = static_cast<DWORD>(position);
            at.OffsetHigh = static_cast<DWORD>(position >> 32);
            DWORD got = 0;
            if (!ReadFile(handle_, out.data() + done, chunk, &got, &at)) {
                // A positioned read past the end fails instead of reading nothing.
                if (GetLastError() == ERROR_HANDLE_EOF)
                    return EndedEarly(path_);
                return FileError(FileOperation::Read, path_, LastSystemReason());
            }
            if (got == 0)
                return EndedEarly(path_);
            done += got;
        }
        return Ok();
    }

    stdfs::path path_;
    Handle handle_;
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
            return FileError(FileOperation::Write, path_, ClosedFileReason);
        std::uint64_t done = 0;
        while (done < bytes.size()) {
            const auto chunk = static_cast<DWORD>(std::min<std::uint64_t>(bytes.size() - done, MaxSystemChunk));
            DWORD written = 0;
            if (!WriteFile(handle_, bytes.data() + done, chunk, &written, nullptr))
                return FileError(FileOperation::Write, path_, LastSystemReason());
            if (written == 0)
                return FileError(FileOperation::Write, path_, DiskFullReason);
            done += written;
        }
        return Ok();
    }

    Status Sync() override
    {
        if (handle_ == NoHandle || !FlushFileBuffers(handle_))
            return FileError(FileOperation::Sync, path_, LastSystemReason());
        return Ok();
    }

    Status Close() override { return CloseOnce(handle_, path_); }

private:
    stdfs::path path_;
    Handle handle_;
};

bool IsFolder(const stdfs::path& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Another program that holds the file open without sharing its deletion (the
// game, an antivirus scanner) makes the replacement fail with "access denied",
// as a missing right would. Asking for the right to delete the file tells the
// two apart: only the first is a sharing violation.
bool HeldOpenElsewhere(const stdfs::path& path)
{
    const Handle handle = CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == NoHandle)
        return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandleOf(handle);
    return false;
}

// FILETIME counts 100 ns from 1601; the facts count from 1970.
std::chrono::nanoseconds SinceUnixEpoch(const FILETIME& time)
{
    constexpr std::int64_t From1601To1970 = 116444736000000000;
    const auto ticks = static_cast<std::int64_t>((std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime);
    return std::chrono::nanoseconds((ticks - From1601To1970) * 100);
}

FileFacts FactsOf(const BY_HANDLE_FILE_INFORMATION& information)
{
    FileFacts facts;
    facts.kind = (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileKind::Folder : FileKind::Regular;
    facts.identity = FileIdentity{information.dwVolumeSerialNumber,
                                  (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
    facts.size = (std::uint64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow;
    facts.modified = SinceUnixEpoch(information.ftLastWriteTime);
    facts.links = information.nNumberOfLinks == 0 ? 1 : information.nNumberOfLinks;
    return facts;
}

} // namespace

std::string SystemReasonText(int code)
{
    switch (static_cast<DWORD>(code)) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
        return NotFoundReason;
    case ERROR_ACCESS_DENIED:
    case ERROR_NETWORK_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
        return AccessDeniedReason;
    case ERROR_WRITE_PROTECT:
        return ReadOnlyDiskReason;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return DiskFullReason;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_DELETE_PENDING:
        return InUseReason;
    case ERROR_DIRECTORY:
        return NotAFolderReason;
    case ERROR_CRC:
    case ERROR_IO_DEVICE:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
        return InputOutputReason;
    case ERROR_CANT_RESOLVE_FILENAME:
        return LinkLoopReason;
    case ERROR_FILENAME_EXCED_RANGE:
        return NameTooLongReason;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
        return BadNameReason;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return ExistsReason;
    case ERROR_TOO_MANY_OPEN_FILES:
        return TooManyFilesReason;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return NoMemoryReason;
    case ERROR_FILE_TOO_LARGE:
        return TooLargeReason;
    case ERROR_NOT_SAME_DEVICE:
        return OtherDiskReason;
    case ERROR_NOT_READY:
    case ERROR_DEV_NOT_EXIST:
        return NoDeviceReason;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
        return NotSupportedReason;
    case ERROR_TOO_MANY_LINKS:
        return TooManyLinksReason;
    case ERROR_DIR_NOT_EMPTY:
        return FolderNotEmptyReason;
    case ERROR_OPERATION_ABORTED:
        return InterruptedReason;
    case ERROR_SEM_TIMEOUT:
        return TimedOutReason;
    case ERROR_NETNAME_DELETED:
    case ERROR_UNEXP_NET_ERR:
    case ERROR_BAD_NET_NAME:
    case ERROR_NETWORK_UNREACHABLE:
        return NetworkReason;
    case ERROR_INVALID_PARAMETER:
        return InvalidRequestReason;
    case ERROR_INVALID_HANDLE:
        return BadHandleReason;
    default:
        // The system's own text comes in the language of the installed
        // Windows; the program speaks Russian on every one.
        return UnknownReason(code);
    }
}

std::string ReasonOf(const std::error_code& code)
{
    // std::filesystem reports Win32 codes in the system category and the C
    // runtime's errno values (of _wstat, _wchmod) in the generic one.
    if (code.category() == std::system_category())
        return SystemReasonText(code.value());
    if (code.category() == std::generic_category())
        return ErrnoReasonText(code.value());
    return UnknownReason(code.value());
}

Result<std::unique_ptr<ReadableFile>> OpenReadable(const stdfs::path& path)
{
    // Sharing delete lets the file be replaced by a rename while it is still open.
    const Handle handle = CreateFileW(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == NoHandle) {
        // Windows refuses to open a folder as a file with "access denied".
        const DWORD code = GetLastError();
        if (code == ERROR_ACCESS_DENIED && IsFolder(path))
            return FileError(FileOperation::Open, path, FolderReason);
        return FileError(FileOperation::Open, path, SystemReasonText(static_cast<int>(code)));
    }
    // A device or a pipe ("NUL", "\\.\pipe\...") is no file to read at offsets.
    BY_HANDLE_FILE_INFORMATION information{};
    const char* notAFile = nullptr;
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        notAFile = NotARegularFileReason;
    } else if (!GetFileInformationByHandle(handle, &information)) {
        Error error = FileError(FileOperation::Open, path, LastSystemReason());
        CloseHandleOf(handle);
        return error;
    } else if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        notAFile = FolderReason;
    }
    if (notAFile != nullptr) {
        CloseHandleOf(handle);
        return FileError(FileOperation::Open, path, notAFile);
    }
    return std::unique_ptr<ReadableFile>(new WindowsReadableFile(path, handle, FactsOf(information)));
}

Result<std::unique_ptr<WritableFile>> CreateWritable(const stdfs::path& path)
{
    const Handle handle = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == NoHandle)
        return FileError(FileOperation::Create, path, LastSystemReason());
    return std::unique_ptr<WritableFile>(new WindowsWritableFile(path, handle));
}

Result<std::unique_ptr<WritableFile>> CreateUnnamedWritable(const stdfs::path&)
{
    // Windows has no file without a name; the caller makes a named one.
    return std::unique_ptr<WritableFile>();
}

Status RenameReplacing(const stdfs::path& from, const stdfs::path& to)
{
    // Write-through: the call returns only when the replacement is on the disk,
    // so that a reported success is durable (Windows has no flush of a folder).
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return Ok();
    DWORD code = GetLastError();
    if (code == ERROR_ACCESS_DENIED && HeldOpenElsewhere(to))
        code = ERROR_SHARING_VIOLATION;
    return FileError(FileOperation::Rename, from, SystemReasonText(static_cast<int>(code)), to);
}

// Without MOVEFILE_REPLACE_EXISTING the move fails where `to` exists.
Status RenameNotReplacing(const stdfs::path& from, const stdfs::path& to)
{
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH))
        return Ok();
    return FileError(FileOperation::Rename, from, LastSystemReason(), to);
}

Status SyncFolder(const stdfs::path&)
{
    // Nothing to do: RenameReplacing writes the rename through to the disk itself.
    return Ok();
}

Result<FileFacts> InspectPath(const stdfs::path& path)
{
    // No access to the content is asked for, so a file another program holds can still be inspected.
    const Handle handle = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == NoHandle)
        return FileError(FileOperation::Open, path, LastSystemReason());
    // A device or a pipe ("NUL", "\\.\pipe\...") has no file information to give.
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandleOf(handle);
        FileFacts facts;
        facts.kind = FileKind::Other;
        return facts;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = GetFileInformationByHandle(handle, &information) != 0;
    const SystemReason reason = known ? SystemReason{} : LastSystemReason();
    CloseHandleOf(handle);
    if (!known)
        return FileError(FileOperation::Open, path, reason);
    return FactsOf(information);
}

// The read-only attribute is the one refusal Windows has that a rename would
// overrule; FileSystem::IsReadOnly reads it from the permission bits.
bool SystemDeniesWriting(const stdfs::path&)
{
    return false;
}

// A new file on NTFS takes the folder's permissions; there is no owner to keep.
Status CopyOwner(const stdfs::path&, const stdfs::path&)
{
    return Ok();
}

// Nor an ACL of its own: the new file inherits the folder's, as above.
Status CopyAccessControl(const stdfs::path&, const stdfs::path&)
{
    return Ok();
}

} // namespace tavo::detail
