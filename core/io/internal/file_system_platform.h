// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#ifndef TAVO_CORE_INTERNALS
#error "core/internal headers belong to the core library; use its public headers"
#endif

// What the shared file layer needs from each platform's file, and the errors
// both write. Not part of the core's public headers.

#include "core/base/translation.h"
#include "core/io/file_system.h"
#include "core/io/internal/content_hash.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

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
// A file that turned out shorter than at its opening (ShorterThanOpenedReason).
Error EndedEarly(const std::filesystem::path& path);

// The words for the causes of a failure, the same on every platform;
// translated where an error takes them.
inline constexpr const char* NotFoundReason = TAVO_TR_NOOP("SystemReason", "файл или папка не найдены");
inline constexpr const char* AccessDeniedReason = TAVO_TR_NOOP("SystemReason", "доступ запрещён");
inline constexpr const char* ReadOnlyDiskReason = TAVO_TR_NOOP("SystemReason", "диск доступен только для чтения");
inline constexpr const char* DiskFullReason = TAVO_TR_NOOP("SystemReason", "на диске нет места");
inline constexpr const char* InUseReason = TAVO_TR_NOOP("SystemReason", "файл занят другой программой");
inline constexpr const char* FolderReason = TAVO_TR_NOOP("SystemReason", "это папка, а не файл");
inline constexpr const char* NotAFolderReason = TAVO_TR_NOOP("SystemReason", "часть пути — файл, а не папка");
inline constexpr const char* NotARegularFileReason = TAVO_TR_NOOP("SystemReason", "это не обычный файл");
inline constexpr const char* InputOutputReason = TAVO_TR_NOOP("SystemReason", "ошибка ввода-вывода");
inline constexpr const char* LinkLoopReason = TAVO_TR_NOOP("SystemReason", "символические ссылки пути ведут по кругу или их слишком много");
inline constexpr const char* NameTooLongReason = TAVO_TR_NOOP("SystemReason", "слишком длинное имя файла или пути");
inline constexpr const char* BadNameReason = TAVO_TR_NOOP("SystemReason", "недопустимое имя файла");
inline constexpr const char* ExistsReason = TAVO_TR_NOOP("SystemReason", "файл с таким именем уже существует");
inline constexpr const char* TooManyFilesReason = TAVO_TR_NOOP("SystemReason", "открыто слишком много файлов");
inline constexpr const char* NoMemoryReason = TAVO_TR_NOOP("SystemReason", "не хватает памяти");
inline constexpr const char* TooLargeReason = TAVO_TR_NOOP("SystemReason", "файл слишком велик для этого диска");
inline constexpr const char* OtherDiskReason = TAVO_TR_NOOP("SystemReason", "файлы лежат на разных дисках");
inline constexpr const char* NoDeviceReason = TAVO_TR_NOOP("SystemReason", "диск или устройство недоступно");
inline constexpr const char* NotSupportedReason = TAVO_TR_NOOP("SystemReason", "файловая система не поддерживает это действие");
inline constexpr const char* TooManyLinksReason = TAVO_TR_NOOP("SystemReason", "у файла слишком много жёстких ссылок");
inline constexpr const char* FolderNotEmptyReason = TAVO_TR_NOOP("SystemReason", "папка не пуста");
inline constexpr const char* InterruptedReason = TAVO_TR_NOOP("SystemReason", "действие прервано");
inline constexpr const char* TimedOutReason = TAVO_TR_NOOP("SystemReason", "истекло время ожидания");
inline constexpr const char* NetworkReason = TAVO_TR_NOOP("SystemReason", "сетевой диск недоступен");
inline constexpr const char* InvalidRequestReason = TAVO_TR_NOOP("SystemReason", "система отвергла запрос как недопустимый");
inline constexpr const char* BadHandleReason = TAVO_TR_NOOP("SystemReason", "файл не открыт для этого действия");
inline constexpr const char* ClosedFileReason = TAVO_TR_NOOP("SystemReason", "файл уже закрыт");
inline constexpr const char* ShorterThanOpenedReason = TAVO_TR_NOOP("SystemReason", "файл оказался короче, чем при открытии");

// The words for a code no other words are given for: "системная ошибка с кодом 71".
std::string UnknownReason(int code);

// The reason for an errno value, which the C runtime sets on every platform:
// Russian words for the common causes, UnknownReason for the rest.
std::string ErrnoReasonText(int value);

// True when the failure was that another program holds the file: a file
// error whose reason is InUseReason.
bool IsInUse(const Error& error);
// True when a read failed because the file had become shorter (EndedEarly).
bool IsEndedEarly(const Error& error);

// Largest piece handed to one system read or write call.
inline constexpr std::uint64_t MaxSystemChunk = 1u << 30;

// Every range read from an open file and a hash of the bytes it gave, so that
// all a command read can be read again and compared before a file is replaced
// (or a new one made from it is put in place): whatever another program wrote
// over it in the meantime shows, whatever the size and time of change say.
// Only the ranges and their hashes are kept, not the bytes. A read that goes
// on from a recorded range (the next piece of a scan or a copy, a window that
// overlaps the last) extends it, and a read inside one adds nothing, so a
// command that reads the file through once keeps one range. A range is hashed
// in pieces of PieceSize bytes (at offsets that are multiples of it), so that
// the pieces of a large file are read again and compared on several threads.
// Reads may be noted from several threads at once: a read of one whole piece
// (or of the start of one) that no range holds yet is hashed outside the lock,
// and whole pieces noted in any order join into the ranges that noting them
// in order gives.
class ReadRecord {
public:
    // Small enough that a piece read on one thread is still in that core's
    // cache when it is hashed there; large enough that the threads seldom
    // meet at the lock.
    static constexpr std::uint64_t PieceSize = std::uint64_t{2} << 20;

    void Note(std::uint64_t offset, std::span<const std::uint8_t> bytes);
    // Reads each range again through `file` and compares its hashes. `file`
    // must allow reads from several threads at once, as the platform's
    // positioned reads do. The first range in the file's order that differs or
    // cannot be read decides, as if they were compared one after the other.
    Result<bool> Unchanged(const ByteSource& file) const;

    // The same ranges in the same pieces with the same hashes: the same comparison before a rewrite.
    friend bool operator==(const ReadRecord& a, const ReadRecord& b);

private:
    struct Piece {
        std::uint64_t end = 0;
        std::uint64_t hash = 0;

        bool operator==(const Piece&) const = default;
    };
    struct Range {
        std::uint64_t end = 0;
        std::uint64_t lastPiece = 0;  // where the piece still being hashed begins
        ContentHash hash;             // of that piece
        std::vector<Piece> pieces;    // the pieces before it, in order
    };
    using Ranges = std::map<std::uint64_t, Range>;  // by their first offset

    static void Extend(Range& range, std::span<const std::uint8_t> bytes);
    static void Append(Range& range, Range&& next);
    static bool SameRanges(const Ranges& a, const Ranges& b);
    bool Overlaps(std::uint64_t offset, std::uint64_t end) const;
    void NoteInOrder(std::uint64_t offset, std::span<const std::uint8_t> bytes);
    void NoteStartOfPiece(std::uint64_t offset, std::uint64_t end, const ContentHash& hash);
    void JoinNext(Ranges::iterator at);

    mutable std::mutex mutex_;
    Ranges ranges_;
};

// How many threads read and hash `bytes` of a file: one for a small file, a
// few where there is much to read, fewer where the machine has fewer.
unsigned HashingThreads(std::uint64_t bytes);

// The platform's readable file under the shared part: the facts it had when it
// was opened and the record of its reads. ReadRange is the platform's read.
class PlatformReadableFile : public ReadableFile {
public:
    explicit PlatformReadableFile(const FileFacts& facts) : facts_(facts) {}

    std::uint64_t Size() const final { return facts_.size; }
    Status ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const final;
    std::optional<FileFacts> OpenedFacts() const final { return facts_; }
    Result<bool> ReadsUnchanged() const final;

protected:
    virtual Status ReadRange(std::uint64_t offset, std::span<std::uint8_t> out) const = 0;

private:
    class Unrecorded;

    FileFacts facts_;
    mutable ReadRecord record_;
};

// The platform's part, in file_system_posix.cpp or file_system_windows.cpp.

// The reason for one of the platform's error codes (errno on POSIX, a Win32
// error code on Windows), worded as ErrnoReasonText words it.
std::string SystemReasonText(int code);
// The same for an error code of the standard library, of either category.
std::string ReasonOf(const std::error_code& code);
Result<std::unique_ptr<ReadableFile>> OpenReadable(const std::filesystem::path& path);
Result<std::unique_ptr<WritableFile>> CreateWritable(const std::filesystem::path& path);
// Nullptr where the system cannot make a file without a name in `folder`.
Result<std::unique_ptr<WritableFile>> CreateUnnamedWritable(const std::filesystem::path& folder);
Status RenameReplacing(const std::filesystem::path& from, const std::filesystem::path& to);
Status RenameNotReplacing(const std::filesystem::path& from, const std::filesystem::path& to);
Status SyncFolder(const std::filesystem::path& directory);
Result<FileFacts> InspectPath(const std::filesystem::path& path);
// True when the system says this user may not write the file (POSIX access(2)
// with the effective ids); false where it cannot tell.
bool SystemDeniesWriting(const std::filesystem::path& path);
// Gives `to` the owner and group of `from` where the system lets this user (POSIX).
Status CopyOwner(const std::filesystem::path& from, const std::filesystem::path& to);
// Gives `to`, whose permission bits are already those of `from`, the ACL and
// the extended attributes of `from` (POSIX); fails where an ACL that grants
// more than the permission bits, or an attribute, cannot be kept.
Status CopyAccessControl(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace tavo::detail
