// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/io/file_system.h"

#include "core/io/internal/file_system_platform.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace tavo {
inline namespace io {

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

} // namespace io

namespace detail {

Error FileError(FileOperation operation, const stdfs::path& path, const SystemReason& reason, const stdfs::path& other)
{
    Error error(Problem::FileOperationFailed);
    error.InFile(PathToUtf8(path)).Because(reason.code, Translated("SystemReason", reason.text.c_str()));
    error.operation = operation;
    error.otherFile = other.empty() ? std::string() : PathToUtf8(other);
    return error;
}

Error FileError(FileOperation operation, const stdfs::path& path, const std::string& reason, const stdfs::path& other)
{
    return FileError(operation, path, SystemReason{0, reason}, other);
}

Error FileError(FileOperation operation, const stdfs::path& path, const std::error_code& code, const stdfs::path& other)
{
    return FileError(operation, path, SystemReason{code.value(), ReasonOf(code)}, other);
}

Error OutOfRange(const stdfs::path& path, std::uint64_t offset, std::uint64_t length, std::uint64_t size)
{
    return Error(Problem::FileShorterThanRead)
        .InFile(PathToUtf8(path))
        .At(offset)
        .Sized(static_cast<std::int64_t>(length))
        .Against(static_cast<std::int64_t>(size));
}

Error EndedEarly(const stdfs::path& path)
{
    return FileError(FileOperation::Read, path, ShorterThanOpenedReason);
}

std::string UnknownReason(int code)
{
    return Filled(TAVO_TR("SystemReason", "системная ошибка с кодом %1"), {std::to_string(code)});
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

bool IsInUse(const Error& error)
{
    return error.problem == Problem::FileOperationFailed && error.systemText == InUseReason;
}

bool IsEndedEarly(const Error& error)
{
    return error.problem == Problem::FileOperationFailed && error.operation == FileOperation::Read &&
           error.systemText == ShorterThanOpenedReason;
}

// The bytes past the range's end, hashed into the piece they fall in.
void ReadRecord::Extend(Range& range, std::span<const std::uint8_t> bytes)
{
    while (!bytes.empty()) {
        if (range.end % PieceSize == 0 && range.end != range.lastPiece) {
            range.pieces.push_back({range.end, range.hash.Value()});
            range.hash = {};
            range.lastPiece = range.end;
        }
        const auto taken = static_cast<std::size_t>(std::min<std::uint64_t>(PieceSize - range.end % PieceSize, bytes.size()));
        range.hash.Add(bytes.first(taken));
        range.end += taken;
        bytes = bytes.subspan(taken);
    }
}

// The pieces of `next`, which begins where `range` ends at the start of a piece, after those of `range`.
void ReadRecord::Append(Range& range, Range&& next)
{
    range.pieces.push_back({range.end, range.hash.Value()});
    range.pieces.insert(range.pieces.end(), next.pieces.begin(), next.pieces.end());
    range.lastPiece = next.lastPiece;
    range.hash = next.hash;
    range.end = next.end;
}

// A range that has grown up to the next one at the start of a piece becomes
// one with it, as one read through both would have made it.
void ReadRecord::JoinNext(Ranges::iterator at)
{
    const auto next = std::next(at);
    if (next == ranges_.end() || next->first != at->second.end || at->second.end % PieceSize != 0)
        return;
    Append(at->second, std::move(next->second));
    ranges_.erase(next);
}

bool ReadRecord::Overlaps(std::uint64_t offset, std::uint64_t end) const
{
    const auto after = ranges_.lower_bound(end);
    return after != ranges_.begin() && std::prev(after)->second.end > offset;
}

// The bytes no range holds yet, into the range they go on from or a new one;
// ranges never overlap, so a read across several fills only the gaps between them.
void ReadRecord::NoteInOrder(std::uint64_t offset, std::span<const std::uint8_t> bytes)
{
    const std::uint64_t end = offset + bytes.size();
    auto next = ranges_.upper_bound(offset);
    auto before = next == ranges_.begin() ? ranges_.end() : std::prev(next);
    std::uint64_t at = offset;
    while (at < end) {
        if (before != ranges_.end() && before->second.end >= at)
            at = before->second.end;
        if (at >= end)
            return;
        const std::uint64_t upTo = next == ranges_.end() ? end : std::min(end, next->first);
        const auto fresh = bytes.subspan(static_cast<std::size_t>(at - offset), static_cast<std::size_t>(upTo - at));
        if (before != ranges_.end() && before->second.end == at) {
            Extend(before->second, fresh);
        } else {
            Range range;
            range.end = at;
            range.lastPiece = at;
            Extend(range, fresh);
            before = ranges_.emplace_hint(next, at, std::move(range));
        }
        at = upTo;
        if (next != ranges_.end() && at == next->first) {
            JoinNext(before);
            if (before->second.end == at)
                before = next;  // met it within a piece: they stay two ranges
            next = std::next(before);
        }
    }
}

// New bytes from the start of a piece up to `end`, within that piece, hashed already.
void ReadRecord::NoteStartOfPiece(std::uint64_t offset, std::uint64_t end, const ContentHash& hash)
{
    Range range;
    range.end = end;
    range.lastPiece = offset;
    range.hash = hash;
    const auto at = ranges_.upper_bound(offset);
    if (at != ranges_.begin() && std::prev(at)->second.end == offset) {
        const auto before = std::prev(at);
        Append(before->second, std::move(range));
        JoinNext(before);
        return;
    }
    JoinNext(ranges_.emplace_hint(at, offset, std::move(range)));
}

void ReadRecord::Note(std::uint64_t offset, std::span<const std::uint8_t> bytes)
{
    if (bytes.empty())
        return;
    const std::uint64_t end = offset + bytes.size();
    std::unique_lock lock(mutex_);
    // A piece read ahead on one of several threads is hashed while the others note theirs.
    if (offset % PieceSize == 0 && bytes.size() <= PieceSize && !Overlaps(offset, end)) {
        lock.unlock();
        ContentHash hash;
        hash.Add(bytes);
        lock.lock();
        // Unless another thread noted some of these bytes meanwhile.
        if (!Overlaps(offset, end)) {
            NoteStartOfPiece(offset, end, hash);
            return;
        }
    }
    NoteInOrder(offset, bytes);
}

bool ReadRecord::SameRanges(const Ranges& a, const Ranges& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.first == y.first && x.second.end == y.second.end && x.second.lastPiece == y.second.lastPiece &&
               x.second.hash.Value() == y.second.hash.Value() && x.second.pieces == y.second.pieces;
    });
}

bool operator==(const ReadRecord& a, const ReadRecord& b)
{
    if (&a == &b)
        return true;
    const std::scoped_lock lock(a.mutex_, b.mutex_);
    return ReadRecord::SameRanges(a.ranges_, b.ranges_);
}

unsigned HashingThreads(std::uint64_t bytes)
{
    // The hash, not the reads, is the slower part: a few threads where there is much to read.
    constexpr std::uint64_t fewBytes = std::uint64_t{8} << 20;
    constexpr unsigned mostThreads = 4;
    return bytes < fewBytes ? 1u : std::clamp(std::thread::hardware_concurrency(), 1u, mostThreads);
}

namespace {

// One piece of a recorded range to read again, and the hash it gave.
struct RecordedPiece {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
    std::uint64_t hash = 0;
};

Result<bool> PieceUnchanged(const ByteSource& file, const RecordedPiece& piece, std::vector<std::uint8_t>& buffer)
{
    constexpr std::uint64_t chunkSize = 256u << 10;
    buffer.resize(static_cast<std::size_t>(std::min(piece.length, chunkSize)));
    ContentHash hash;
    for (std::uint64_t at = piece.offset; at < piece.offset + piece.length;) {
        const auto chunk = static_cast<std::size_t>(std::min<std::uint64_t>(piece.offset + piece.length - at, buffer.size()));
        const std::span<std::uint8_t> part = std::span(buffer).first(chunk);
        TAVO_TRY(file.ReadAt(at, part));
        hash.Add(part);
        at += chunk;
    }
    return hash.Value() == piece.hash;
}

// Compares the pieces on up to `threads` threads, this one included. Each
// thread takes the next piece in order; once one differs or fails, no further
// piece is taken, and every piece before it has been compared.
Result<bool> PiecesUnchanged(const ByteSource& file, const std::vector<RecordedPiece>& pieces, unsigned threads)
{
    std::vector<std::optional<Result<bool>>> results(pieces.size());
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    const auto work = [&] {
        std::vector<std::uint8_t> buffer;
        while (!stop.load(std::memory_order_relaxed)) {
            const std::size_t k = next.fetch_add(1);
            if (k >= pieces.size())
                return;
            Result<bool> same = PieceUnchanged(file, pieces[k], buffer);
            if (!same || !*same)
                stop = true;
            results[k] = std::move(same);
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (unsigned t = 1; t < threads; ++t) {
            try {
                helpers.emplace_back(work);
            } catch (const std::system_error&) {
                break;  // no more threads now: fewer do the work
            }
        }
        work();
    }
    for (std::optional<Result<bool>>& result : results) {
        if (!result)
            break;  // not compared: a piece before it decided
        if (!*result || !**result)
            return std::move(*result);
    }
    return true;
}

} // namespace

Result<bool> ReadRecord::Unchanged(const ByteSource& file) const
{
    std::vector<RecordedPiece> pieces;
    std::uint64_t bytes = 0;
    {
        const std::scoped_lock lock(mutex_);
        for (const auto& [offset, range] : ranges_) {
            if (!RangeWithin(offset, range.end - offset, file.Size()))
                return false;
            std::uint64_t at = offset;
            for (const Piece& piece : range.pieces) {
                pieces.push_back({at, piece.end - at, piece.hash});
                at = piece.end;
            }
            pieces.push_back({at, range.end - at, range.hash.Value()});
            bytes += range.end - offset;
        }
    }
    return PiecesUnchanged(file, pieces, HashingThreads(bytes));
}

// The platform's reads without the record, to compare the recorded ranges with.
class PlatformReadableFile::Unrecorded final : public ByteSource {
public:
    explicit Unrecorded(const PlatformReadableFile& file) : file_(file) {}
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
    TAVO_TRY(ReadRange(offset, out));
    record_.Note(offset, out);
    return Ok();
}

// A file another program has shortened no longer holds what was read from its end.
Result<bool> PlatformReadableFile::ReadsUnchanged() const
{
    Result<bool> unchanged = record_.Unchanged(Unrecorded(*this));
    if (!unchanged && IsEndedEarly(unchanged.error()))
        return false;
    return unchanged;
}

} // namespace detail

inline namespace io {

bool SameFileUnchanged(const FileFacts& before, const FileFacts& now)
{
    return before.identity == now.identity && before.size == now.size && before.modified == now.modified;
}

Status WritableFile::Link(const std::filesystem::path& path)
{
    return detail::FileError(FileOperation::Create, path, TAVO_TR("SystemReason", "у файла уже есть имя"));
}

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
        stdfs::remove(path, code);
        if (code)
            return FileError(FileOperation::Remove, path, code);
        return Ok();
    }

    Status SyncDirectory(const stdfs::path& directory) override
    {
        return SyncFolder(directory);
    }

    // The owner first: a change of owner may clear the set-user-ID bits that
    // the mode then sets. The ACL last: its mask, not the mode, then gives the
    // group bits, as the old file had them.
    Status CopyPermissions(const stdfs::path& from, const stdfs::path& to) override
    {
        TAVO_TRY(CopyOwner(from, to));
        std::error_code code;
        const stdfs::file_status status = stdfs::status(from, code);
        if (!code)
            stdfs::permissions(to, status.permissions() & stdfs::perms::mask, stdfs::perm_options::replace, code);
        if (code)
            return FileError(FileOperation::CopyPermissions, from, code, to);
        return CopyAccessControl(from, to);
    }

    bool Exists(const stdfs::path& path) override
    {
        std::error_code code;
        return stdfs::exists(path, code);
    }
};

} // namespace

Result<std::unique_ptr<WritableFile>> FileSystem::CreateUnnamed(const std::filesystem::path&)
{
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
    if (code || !stdfs::exists(status))
        return false;
    constexpr auto anyWrite = stdfs::perms::owner_write | stdfs::perms::group_write | stdfs::perms::others_write;
    return (status.permissions() & anyWrite) == stdfs::perms::none || SystemDeniesWriting(path);
}

Result<FileFacts> FileSystem::Inspect(const std::filesystem::path& path)
{
    return InspectPath(path);
}

FileSystem& DefaultFileSystem()
{
    static RealFileSystem fileSystem;
    return fileSystem;
}

Result<std::vector<std::uint8_t>> ReadWholeFile(FileSystem& fs, const std::filesystem::path& path,
                                                std::uint64_t maxSize)
{
    TAVO_TRY_ASSIGN(auto opened, fs.OpenForReading(path));
    ReadableFile& file = *opened;
    if (file.Size() > maxSize) {
        (void)file.Close();
        return Error(Problem::FileTooLarge)
            .InFile(PathToUtf8(path))
            .Sized(static_cast<std::int64_t>(file.Size()))
            .Against(static_cast<std::int64_t>(maxSize));
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.Size()));
    TAVO_TRY(file.ReadAt(0, bytes));
    TAVO_TRY(file.Close());
    return bytes;
}

} // namespace io
} // namespace tavo
