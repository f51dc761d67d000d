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

// "Не удалось прочитать файл «path»: reason"; Rename and CopyPermissions name
// the second file too.
Error FileError(FileOperation operation, const std::filesystem::path& path, const std::string& reason,
                const std::filesystem::path& other = {});

// A read that leaves the file as it was opened.
Error OutOfRange(const std::filesystem::path& path, std::uint64_t offset, std::uint64_t length, std::uint64_t size);
// A file that turned out shorter than at its opening.
Error EndedEarly(const std::filesystem::path& path);

// Largest piece handed to one system read or write call.
inline constexpr std::uint64_t MaxSystemChunk = 1u << 30;

// The platform's part, in file_system_posix.cpp or file_system_windows.cpp.
std::string ReasonOf(const std::error_code& code);
Result<std::unique_ptr<ReadableFile>> OpenReadable(const std::filesystem::path& path);
Result<std::unique_ptr<WritableFile>> CreateWritable(const std::filesystem::path& path);
Status RenameReplacing(const std::filesystem::path& from, const std::filesystem::path& to);
Status SyncFolder(const std::filesystem::path& directory);

} // namespace tavo::detail
