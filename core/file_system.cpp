// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_system.h"

#include "internal/file_system_platform.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>

namespace tavo {

namespace stdfs = std::filesystem;

// Implements the platform-neutral half of the file layer: path conversion, error building,
// detection of changed bytes, and the real file system object. Calls on that object pass mostly
// straight to platform functions, whose failures come back as errors made by the FileError
// overloads with a reason text chosen from the system code. Readable files check their range and
// fetch bytes in the platform code, while ReadAt here records small reads in a log, which can
// later be replayed against the open file. ReadWholeFile ties the parts together by opening,
// checking the size, reading and closing through whichever FileSystem it is given.
std::filesystem::path PathFromUtf8(std::string_view utf8)
{
    std::u8string text(utf8.size(), u8'\0');
    // Only the character type changes, each byte being kept as it is. A path built from char8_t
    // text is taken as UTF-8 on every platform, while plain char text would be read in the
    // system's narrow encoding on Windows.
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

// The other overloads end here, so every file error carries the same fields. `other` is the second
// path of a rename or permission copy; when it is empty, otherFile stays empty too.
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
    // Code 0 goes with a reason the program found itself, without a system error number behind it.
    return FileError(operation, path, SystemReason{0, reason}, other);
}

Error FileError(FileOperation operation, const stdfs::path& path, const std::error_code& code, const stdfs::path& other)
{
    return FileError(operation, path, SystemReason{code.value(), ReasonOf(code)}, other);
}

// For a range refused before any byte is read: the error carries the offset, the wanted length and
// the size it was checked against.
Error OutOfRange(const stdfs::path& path, std::uint64_t offset, std::uint64_t length, std::uint64_t size)
{
    return Error(Problem::FileShorterThanRead)
        .InFile(PathToUtf8(path))
        .At(offset)
        .Sized(static_cast<std::int64_t>(length))
        .Against(static_cast<std::int64_t>(size));
}

// For a read that passed the range check but met the end of the file, because the file shrank
// after it was opened.
Error EndedEarly(const stdfs::path& path)
{
    return FileError(FileOperation::Read, path, "файл оказался короче, чем при открытии");
}

std::string UnknownReason(int code)
{
    return "системная ошибка с кодом " + std::to_string(code);
}

// Several codes share one text on purpose: callers can tell a kind of failure by its reason, as
// IsInUse does, without knowing the platform's numbers.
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
    case ELOOP:
        return LinkLoopReason;
    case ENAMETOOLONG:
        return NameTooLongReason;
    case EILSEQ:
        return BadNameReason;
    case EEXIST:
        return ExistsReason;
    case EMFILE:
    case ENFILE:
        return TooManyFilesReason;
    case ENOMEM:
        return NoMemoryReason;
    case EFBIG:
    case EOVERFLOW:
        return TooLargeReason;
    case EXDEV:
        return OtherDiskReason;
    case ENXIO:
    case ENODEV:
        return NoDeviceReason;
    case ENOTSUP:
#if defined(EOPNOTSUPP) && EOPNOTSUPP != ENOTSUP
    // Where both names have the same value, as on Linux, a second case label would not compile,
    // hence the condition around it.
    case EOPNOTSUPP:
#endif
    case ENOSYS:
        return NotSupportedReason;
    case EMLINK:
        return TooManyLinksReason;
    case ENOTEMPTY:
        return FolderNotEmptyReason;
    case EINTR:
        return InterruptedReason;
    case ETIMEDOUT:
        return TimedOutReason;
#ifdef ESTALE
    case ESTALE:
#endif
    case ENETDOWN:
    case ENETUNREACH:
    case EHOSTUNREACH:
    case ECONNRESET:
        return NetworkReason;
    case EINVAL:
        return InvalidRequestReason;
    case EBADF:
        return BadHandleReason;
    default:
        return UnknownReason(value);
    }
}

// Compares the text, not the code, so the platform's reason lookup must return exactly InUseReason
// for a busy file.
bool IsInUse(const Error& error)
{
    return error.problem == Problem::FileOperationFailed && error.systemText == InUseReason;
}

namespace {

// FNV-1a: cheap, and enough to tell bytes that another program changed.
constexpr std::uint64_t HashStart = 0xCBF29CE484222325u;

// Takes the running hash, so hashing two pieces in turn equals hashing them joined. Unchanged
// relies on this when its chunks differ from the original reads. The multiplication wraps modulo
// 2^64.
std::uint64_t Hashed(std::uint64_t hash, std::span<const std::uint8_t> bytes)
{
    for (const std::uint8_t b : bytes)
        hash = (hash ^ b) * 0x100000001B3u;
    return hash;
}

} // namespace

void ReadLog::Note(std::uint64_t offset, std::span<const std::uint8_t> bytes)
{
    // Reads above SmallRead, the bulk of a copy, are left out, so checking again stays cheap.
    if (bytes.empty() || bytes.size() > SmallRead)
        return;
    if (ranges_.empty())
        hash_ = HashStart;
    else if (ranges_.back().offset == offset && ranges_.back().length == bytes.size())
        return;  // the same range read twice: once is enough to compare
    // One hash covers all ranges in the order they were noted. Reading 4 bytes at 100 and then 20
    // at 104 leaves the single range {100, 24}, with the 24 bytes hashed in sequence.
    hash_ = Hashed(hash_, bytes);
    // A read that goes on where the last one ended (a size field, then the name behind it) extends it.
    if (!ranges_.empty() && ranges_.back().offset + ranges_.back().length == offset)
        ranges_.back().length += bytes.size();
    else
        ranges_.push_back({offset, bytes.size()});
}

Result<bool> ReadLog::Unchanged(const ByteSource& file) const
{
    std::uint64_t hash = HashStart;
    std::vector<std::uint8_t> buffer(SmallRead);
    for (const Range& range : ranges_) {
        // A range that no longer fits counts as a change, while a read that fails below is
        // returned as an error.
        if (!RangeWithin(range.offset, range.length, file.Size()))
            return false;
        // Joined reads can make a range longer than SmallRead, so it is read through the buffer in
        // chunks.
        for (std::uint64_t done = 0; done < range.length;) {
            const auto chunk = static_cast<std::size_t>(std::min<std::uint64_t>(range.length - done, buffer.size()));
            const std::span<std::uint8_t> part = std::span(buffer).first(chunk);
            TAVO_TRY(file.ReadAt(range.offset + done, part));
            hash = Hashed(hash, part);
            done += chunk;
        }
    }
    // hash_ is set only by the first noted read; with no ranges there is nothing to compare.
    return ranges_.empty() || hash == hash_;
}

// The platform's reads without the log, to compare the logged ranges with.
class PlatformReadableFile::Unlogged final : public ByteSource {
public:
    explicit Unlogged(const PlatformReadableFile& file) : file_(file) {}
    std::uint64_t Size() const override { return file_.Size(); }
    Status ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const override
    {
        return file_.ReadRange(offset, out);
    }

private:
    const PlatformReadableFile& file_;
};

Status PlatformReadableFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const
{
    // Only a read that succeeded in full is logged, since a failed one may leave `out` partly
    // filled.
    TAVO_TRY(ReadRange(offset, out));
    log_.Note(offset, out);
    return Ok();
}

Result<bool> PlatformReadableFile::SmallReadsUnchanged() const
{
    // Replaying through ReadAt would note each chunk again and alter the ranges while Unchanged
    // walks over them.
    return log_.Unchanged(Unlogged(*this));
}

} // namespace detail

bool SameFileUnchanged(const FileFacts& before, const FileFacts& now)
{
    return before.identity == now.identity && before.size == now.size && before.modified == now.modified;
}

// The answer for a file that was created with a name; the POSIX class also falls back to it.
Status WritableFile::Link(const std::filesystem::path& path)
{
    return detail::FileError(FileOperation::Create, path, "у файла уже есть имя");
}

namespace {

using namespace detail;

// RenameNoReplace, IsReadOnly and Inspect are not overridden, because the base class versions
// already work on the real disk.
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

    Result<std::unique_ptr<WritableFile>> CreateUnnamed(const stdfs::path& folder) override
    {
        return CreateUnnamedWritable(folder);
    }

    Status Rename(const stdfs::path& from, const stdfs::path& to) override
    {
        return RenameReplacing(from, to);
    }

    Status Remove(const stdfs::path& path) override
    {
        std::error_code code;
        // A path that does not exist sets no error code, so removing it counts as success.
        stdfs::remove(path, code);
        if (code)
            return FileError(FileOperation::Remove, path, code);
        return Ok();
    }

    Status SyncDirectory(const stdfs::path& directory) override
    {
        return SyncFolder(directory);
    }

    // The owner first: a change of owner may clear the set-user-ID bits that the mode then sets.
    Status CopyPermissions(const stdfs::path& from, const stdfs::path& to) override
    {
        TAVO_TRY(CopyOwner(from, to));
        std::error_code code;
        const stdfs::file_status status = stdfs::status(from, code);
        // The mask keeps the set-ID and sticky bits along with the read, write and execute bits.
        // One code variable serves both calls, so a failure of either is reported below.
        if (!code)
            stdfs::permissions(to, status.permissions() & stdfs::perms::mask, stdfs::perm_options::replace, code);
        if (code)
            return FileError(FileOperation::CopyPermissions, from, code, to);
        return Ok();
    }

    bool Exists(const stdfs::path& path) override
    {
        std::error_code code;
        // With an error code passed, a path that cannot be examined yields false instead of an
        // exception.
        return stdfs::exists(path, code);
    }
};

} // namespace

Result<std::unique_ptr<WritableFile>> FileSystem::CreateUnnamed(const std::filesystem::path&)
{
    // A null pointer here is a successful result, so callers must test the pointer as well as the
    // status.
    return std::unique_ptr<WritableFile>();
}

Status FileSystem::RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to)
{
    return RenameNotReplacing(from, to);
}

bool FileSystem::IsReadOnly(const std::filesystem::path& path)
{
    std::error_code code;
    const stdfs::file_status status = stdfs::status(path, code);
    // A missing file, or one whose status cannot be read, is not reported as read-only.
    if (code || !stdfs::exists(status))
        return false;
    constexpr auto anyWrite = stdfs::perms::owner_write | stdfs::perms::group_write | stdfs::perms::others_write;
    // Mode 0444 has no write bit and is read-only at once, even for root, whom the system would
    // let write. Mode 0644 has one, so the system is asked about this user.
    return (status.permissions() & anyWrite) == stdfs::perms::none || SystemDeniesWriting(path);
}

Result<FileFacts> FileSystem::Inspect(const std::filesystem::path& path)
{
    return InspectPath(path);
}

FileSystem& DefaultFileSystem()
{
    // Built on the first call and shared by all callers for the life of the program.
    static RealFileSystem fileSystem;
    return fileSystem;
}

Result<std::vector<std::uint8_t>> ReadWholeFile(FileSystem& fs, const std::filesystem::path& path,
                                                std::uint64_t maxSize)
{
    TAVO_TRY_ASSIGN(auto opened, fs.OpenForReading(path));
    ReadableFile& file = *opened;
    // Checked before the buffer is allocated; a file of exactly maxSize bytes is accepted.
    if (file.Size() > maxSize) {
        (void)file.Close();
        return Error(Problem::FileTooLarge)
            .InFile(PathToUtf8(path))
            .Sized(static_cast<std::int64_t>(file.Size()))
            .Against(static_cast<std::int64_t>(maxSize));
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.Size()));
    TAVO_TRY(file.ReadAt(0, bytes));
    // A failing close discards the bytes and returns the error. If the read above fails, the
    // owning pointer closes the file.
    TAVO_TRY(file.Close());
    return bytes;
}

} // namespace tavo
