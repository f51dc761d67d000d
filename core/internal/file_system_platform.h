#pragma once

#ifndef TAVO_CORE_INTERNALS
#error "core/internal headers belong to the core library; use its public headers"
#endif

// What the shared file layer needs from each platform's file, and the errors
// both write. Not part of the core's public headers.

#include "core/file_system.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace tavo::detail {

// The system's reason for a failed call: its error code (errno, or a Win32 code
// on Windows) and its words.
struct SystemReason {
    int code = 0;
    std::string text;
};

// "Не удалось прочитать файл «path»: reason"; Rename and CopyPermissions name
// the second file too. A reason without a code is the program's own.
Error FileError(FileOperation operation, const std::filesystem::path& path, const SystemReason& reason,
                const std::filesystem::path& other = {});
Error FileError(FileOperation operation, const std::filesystem::path& path, const std::string& reason,
                const std::filesystem::path& other = {});
Error FileError(FileOperation operation, const std::filesystem::path& path, const std::error_code& code,
                const std::filesystem::path& other = {});

// A read that leaves the file as it was opened.
Error OutOfRange(const std::filesystem::path& path, std::uint64_t offset, std::uint64_t length, std::uint64_t size);
// A file that turned out shorter than at its opening.
Error EndedEarly(const std::filesystem::path& path);

// The words for the common causes of a failure, the same on every platform.
inline constexpr const char* NotFoundReason = "файл или папка не найдены";
inline constexpr const char* AccessDeniedReason = "доступ запрещён";
inline constexpr const char* ReadOnlyDiskReason = "диск доступен только для чтения";
inline constexpr const char* DiskFullReason = "на диске нет места";
inline constexpr const char* InUseReason = "файл занят другой программой";
inline constexpr const char* FolderReason = "это папка, а не файл";
inline constexpr const char* NotAFolderReason = "часть пути — файл, а не папка";
inline constexpr const char* NotARegularFileReason = "это не обычный файл";
inline constexpr const char* InputOutputReason = "ошибка ввода-вывода";

// The reason for an errno value, which the C runtime sets on every platform:
// the words above for the common causes, the system's own text for the rest.
std::string ErrnoReasonText(int value);

// True when the failure was that another program holds the file: a file
// error whose reason is InUseReason.
bool IsInUse(const Error& error);

// Largest piece handed to one system read or write call.
inline constexpr std::uint64_t MaxSystemChunk = 1u << 30;

// The platform's part, in file_system_posix.cpp or file_system_windows.cpp.

// The reason for one of the platform's error codes (errno on POSIX, a Win32
// error code on Windows), worded as ErrnoReasonText words it.
std::string SystemReasonText(int code);
// The same for an error code of the standard library, of either category.
std::string ReasonOf(const std::error_code& code);
Result<std::unique_ptr<ReadableFile>> OpenReadable(const std::filesystem::path& path);
Result<std::unique_ptr<WritableFile>> CreateWritable(const std::filesystem::path& path);
Status RenameReplacing(const std::filesystem::path& from, const std::filesystem::path& to);
Status SyncFolder(const std::filesystem::path& directory);

} // namespace tavo::detail
