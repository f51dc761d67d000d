// The file layer on Windows: overlapped positioned reads, FlushFileBuffers, and
// a write-through replacement instead of a flush of the folder.
#include "internal/file_system_platform.h"

#include <algorithm>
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

// The system's own text for a Windows error code, in UTF-8 from the wide text of its messages.
std::string SystemText(DWORD code)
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
            return FileError(FileOperation::Read, path_, "файл уже закрыт");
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
            return FileError(FileOperation::Write, path_, "файл уже закрыт");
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
        return AccessDeniedReason;
    case ERROR_WRITE_PROTECT:
        return ReadOnlyDiskReason;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return DiskFullReason;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return InUseReason;
    case ERROR_DIRECTORY:
        return NotAFolderReason;
    case ERROR_CRC:
    case ERROR_IO_DEVICE:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
        return InputOutputReason;
    default:
        return SystemText(static_cast<DWORD>(code));
    }
}

std::string ReasonOf(const std::error_code& code)
{
    // std::filesystem reports Win32 codes in the system category and the C
    // runtime's errno values (of _wstat, _wchmod) in the generic one. The
    // system category's own message comes in the ANSI code page, which would
    // garble a Russian system's text; SystemText asks for the wide text.
    if (code.category() == std::system_category())
        return SystemReasonText(code.value());
    if (code.category() == std::generic_category())
        return ErrnoReasonText(code.value());
    return code.message();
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
    if (GetFileType(handle) != FILE_TYPE_DISK)
        notAFile = NotARegularFileReason;
    else if (GetFileInformationByHandle(handle, &information) &&
             (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        notAFile = FolderReason;
    if (notAFile != nullptr) {
        CloseHandleOf(handle);
        return FileError(FileOperation::Open, path, notAFile);
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handle, &size)) {
        Error error = FileError(FileOperation::Open, path, LastSystemReason());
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
        return FileError(FileOperation::Create, path, LastSystemReason());
    return std::unique_ptr<WritableFile>(new WindowsWritableFile(path, handle));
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

Status SyncFolder(const stdfs::path&)
{
    // Nothing to do: RenameReplacing writes the rename through to the disk itself.
    return Ok();
}

} // namespace tavo::detail
