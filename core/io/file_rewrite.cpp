// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/io/file_rewrite.h"

#include "core/io/binary.h"
#include "core/io/internal/file_system_platform.h"
#include "core/io/internal/file_system_temporary.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

namespace tavo {
inline namespace io {

namespace stdfs = std::filesystem;
using detail::TemporaryFile;

namespace {

Status CheckPieces(const stdfs::path& path, std::span<const Piece> pieces)
{
    for (const Piece& piece : pieces) {
        if (piece.source == nullptr || !RangeWithin(piece.offset, piece.length, piece.source->Size()))
            return Error(Problem::PieceOutsideSource)
                .InFile(PathToUtf8(path))
                .At(piece.offset)
                .Sized(static_cast<std::int64_t>(piece.length));
    }
    return Ok();
}

std::uint64_t TotalLength(std::span<const Piece> pieces)
{
    std::uint64_t total = 0;
    for (const Piece& piece : pieces)
        total += piece.length;
    return total;
}

// Streams the pieces through one buffer, so that memory does not grow with the content.
Status CopyPieces(std::span<const Piece> pieces, WritableFile& out)
{
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::min<std::uint64_t>(TotalLength(pieces), RewriteBufferSize)));
    std::size_t filled = 0;
    for (const Piece& piece : pieces) {
        std::uint64_t done = 0;
        while (done < piece.length) {
            const auto chunk = static_cast<std::size_t>(std::min<std::uint64_t>(piece.length - done, buffer.size() - filled));
            TAVO_TRY(piece.source->ReadAt(piece.offset + done, std::span(buffer).subspan(filled, chunk)));
            filled += chunk;
            done += chunk;
            if (filled == buffer.size()) {
                TAVO_TRY(out.Write(buffer));
                filled = 0;
            }
        }
    }
    if (filled > 0)
        TAVO_TRY(out.Write(std::span(buffer).first(filled)));
    return Ok();
}

// True when the pieces put together are the original's bytes. A piece that
// copies the original to where it already stands needs no comparison, so a
// rewrite that changes a few fields compares only those.
Result<bool> SameAsOriginal(const ReadableFile& original, std::span<const Piece> pieces)
{
    if (TotalLength(pieces) != original.Size())
        return false;
    constexpr std::size_t chunkSize = 64 * 1024;
    std::vector<std::uint8_t> ours(chunkSize);
    std::vector<std::uint8_t> theirs(chunkSize);
    std::uint64_t at = 0;
    for (const Piece& piece : pieces) {
        if (piece.source != &original || piece.offset != at) {
            for (std::uint64_t done = 0; done < piece.length;) {
                const auto chunk = static_cast<std::size_t>(std::min<std::uint64_t>(piece.length - done, chunkSize));
                TAVO_TRY(piece.source->ReadAt(piece.offset + done, std::span(ours).first(chunk)));
                TAVO_TRY(original.ReadAt(at + done, std::span(theirs).first(chunk)));
                if (!std::equal(ours.begin(), ours.begin() + static_cast<std::ptrdiff_t>(chunk), theirs.begin()))
                    return false;
                done += chunk;
            }
        }
        at += piece.length;
    }
    return true;
}

// `kept`, where given, receives the original's content (CloseKeepingContent).
Status CloseAll(const RewriteSources& sources, ContentHold* kept = nullptr)
{
    Status first = Ok();
    if (sources.original && kept) {
        Result<ContentHold> closed = sources.original->CloseKeepingContent();
        if (closed)
            *kept = std::move(*closed);
        else
            first = closed.error();
    } else if (sources.original) {
        first = sources.original->Close();
    }
    for (const SourceFile& source : sources.others) {
        Status closed = source.file->Close();
        if (!closed && first)
            first = std::move(closed);
    }
    return first;
}

Error ChangedWhileWriting(const stdfs::path& path)
{
    return Error(Problem::FileChangedWhileWriting).InFile(PathToUtf8(path));
}

// True when the file at `path` is the one opened, of the same size and time of change.
Result<bool> SameFactsAsOpened(FileSystem& fs, const stdfs::path& path, const FileFacts& opened)
{
    if (!fs.Exists(path))
        return false;
    TAVO_TRY_ASSIGN(const FileFacts now, fs.Inspect(path));
    return SameFileUnchanged(opened, now);
}

Status CheckFacts(FileSystem& fs, const stdfs::path& path, const FileFacts& opened)
{
    TAVO_TRY_ASSIGN(const bool same, SameFactsAsOpened(fs, path, opened));
    return same ? Ok() : Status(ChangedWhileWriting(path));
}

// The file at `path` is still the one the command opened, unwritten since: the
// same file, size and time of change, and every byte the command read (which a
// program writing in place within one tick of a coarse clock, or putting the
// time back, leaves no other trace of). Another program that wrote it meanwhile
// would otherwise lose its change, or the new file would blend both. The
// facts are asked again just before the rename (ReplaceWhenFree): a write
// while the bytes are read again gives the file a new time of change.
Status CheckUnchanged(FileSystem& fs, const stdfs::path& path, const ReadableFile& original)
{
    const std::optional<FileFacts> opened = original.OpenedFacts();
    if (opened)
        TAVO_TRY(CheckFacts(fs, path, *opened));
    else if (!fs.Exists(path))
        return ChangedWhileWriting(path);
    TAVO_TRY_ASSIGN(const bool same, original.ReadsUnchanged());
    if (!same)
        return ChangedWhileWriting(path);
    return Ok();
}

// Every other file the new content came from still holds what was read from
// it, and is still the file opened, of the same size and time of change (asked
// after the bytes, so that a write while they are read again shows too): the
// new file is made from one version of each. A program that writes a file in
// pieces may have written only some when the command read it; its later
// writes, of the same bytes or not, give the file a new time of change.
Status CheckSourcesUnchanged(FileSystem& fs, const stdfs::path& target, std::span<const SourceFile> others)
{
    for (const SourceFile& source : others) {
        TAVO_TRY_ASSIGN(bool same, source.file->ReadsUnchanged());
        const std::optional<FileFacts> opened = source.file->OpenedFacts();
        if (same && opened) {
            TAVO_TRY_ASSIGN(same, SameFactsAsOpened(fs, source.path, *opened));
        }
        if (!same) {
            Error error(Problem::SourceChangedWhileReading);
            error.InFile(PathToUtf8(source.path));
            error.otherFile = PathToUtf8(target);
            return error;
        }
    }
    return Ok();
}

// Another program (the game, an antivirus scanner) may hold the file for a
// moment: the replacement is tried again for about a second, then refused with
// the user's file named, not the hidden temporary one. Each attempt is preceded
// by the check that the file is still the one opened (`opened`, where the
// command read the file it replaces): the last moment a change can be seen.
Status ReplaceWhenFree(FileSystem& fs, const stdfs::path& temporary, const stdfs::path& path,
                       const std::optional<FileFacts>& opened)
{
    constexpr int attempts = 11;
    constexpr auto pause = std::chrono::milliseconds(100);
    for (int attempt = 1;; ++attempt) {
        if (opened)
            TAVO_TRY(CheckFacts(fs, path, *opened));
        Status renamed = fs.Rename(temporary, path);
        if (renamed || !detail::IsInUse(renamed.error()))
            return renamed;
        if (attempt == attempts)
            return Error(Problem::FileInUse).InFile(PathToUtf8(path));
        std::this_thread::sleep_for(pause);
    }
}

// A failure while the file was being replaced (a read past the end of a file
// that another program shortened, the permissions of a file it removed) is
// told as that program's change where the check finds one.
Error Explained(FileSystem& fs, const stdfs::path& path, const ReadableFile* original, Error error)
{
    if (original == nullptr || error.problem == Problem::FileChangedWhileWriting)
        return error;
    const Status check = CheckUnchanged(fs, path, *original);
    if (!check && check.error().problem == Problem::FileChangedWhileWriting)
        return check.error();
    return error;
}

// The temporary files of one rewrite: the new content, and the backup of the old.
struct Temporaries {
    TemporaryFile content;
    std::optional<TemporaryFile> backup;

    Error Discard(Error error)
    {
        if (backup)
            error = backup->Discard(std::move(error));
        return content.Discard(std::move(error));
    }
};

// The whole of the original, as the command read it, in a temporary file beside NAME.bak.
Status WriteBackup(FileSystem& fs, const stdfs::path& path, ReadableFile& original, Temporaries& temporaries)
{
    const stdfs::path backup = BackupPath(path);
    detail::RemoveStaleTemporaries(backup);
    TAVO_TRY_ASSIGN(temporaries.backup, TemporaryFile::Create(fs, backup));
    const Piece whole{&original, 0, original.Size()};
    TAVO_TRY(CopyPieces(std::span(&whole, 1), temporaries.backup->file()));
    TAVO_TRY(temporaries.backup->Finish());
    return fs.CopyPermissions(path, temporaries.backup->path());
}

// Everything up to the rename; the original is not touched here.
Status Replace(FileSystem& fs, const stdfs::path& path, std::span<const Piece> pieces, const RewriteSources& sources,
               const WriteOptions& options, Temporaries& temporaries)
{
    TAVO_TRY(CopyPieces(pieces, temporaries.content.file()));
    TAVO_TRY(temporaries.content.Finish());
    if (fs.Exists(path))
        TAVO_TRY(fs.CopyPermissions(path, temporaries.content.path()));
    if (options.backup && sources.original)
        TAVO_TRY(WriteBackup(fs, path, *sources.original, temporaries));
    // Once the new content is on the disk, while the files are open; a backup is only kept of what the check confirms.
    if (sources.original)
        TAVO_TRY(CheckUnchanged(fs, path, *sources.original));
    TAVO_TRY(CheckSourcesUnchanged(fs, path, sources.others));
    if (temporaries.backup) {
        TAVO_TRY(fs.Rename(temporaries.backup->path(), BackupPath(path)));
        temporaries.backup.reset();
    }
    const std::optional<FileFacts> opened = sources.original ? sources.original->OpenedFacts() : std::nullopt;
    // The replaced file's blocks are freed after the rename, not by it.
    ContentHold replaced;
    TAVO_TRY(CloseAll(sources, &replaced));
    return ReplaceWhenFree(fs, temporaries.content.path(), path, opened);
}

// A symbolic link is followed to the file it names, so that the temporary file
// lies beside that file and the rename replaces it rather than the link (which
// would turn the link into a regular file and leave the game's file as it was).
// Resolved here with std::filesystem directly, outside the counted operations:
// it only reads the folder.
Result<stdfs::path> FollowLinks(const stdfs::path& path)
{
    std::error_code code;
    if (!stdfs::is_symlink(stdfs::symlink_status(path, code)))
        return path;
    stdfs::path target = stdfs::canonical(path, code);
    if (code)
        return Error(Problem::LinkLeadsNowhere).InFile(PathToUtf8(path));
    return target;
}

// The facts of the file to be replaced; nothing where there is none yet. Only
// a file of bytes is replaced: a FIFO, a device or a socket would become a
// regular file under its name (for root, the machine's /dev/null), and a
// folder cannot be.
Result<std::optional<FileFacts>> TargetFacts(FileSystem& fs, const stdfs::path& path)
{
    if (!fs.Exists(path))
        return std::optional<FileFacts>();
    TAVO_TRY_ASSIGN(const FileFacts facts, fs.Inspect(path));
    if (facts.kind == FileKind::Folder)
        return detail::FileError(FileOperation::Write, path, detail::FolderReason);
    if (facts.kind != FileKind::Regular)
        return detail::FileError(FileOperation::Write, path, detail::NotARegularFileReason);
    return std::optional(facts);
}

} // namespace

Status RewriteFile(FileSystem& fs, const stdfs::path& requested, std::span<const Piece> pieces,
                   const RewriteSources& sources, const WriteOptions& options)
{
    TAVO_TRY_ASSIGN(const stdfs::path path, FollowLinks(requested));
    TAVO_TRY_ASSIGN(const std::optional<FileFacts> target, TargetFacts(fs, path));
    TAVO_TRY(CheckPieces(path, pieces));
    if (sources.original) {
        TAVO_TRY_ASSIGN(const bool same, SameAsOriginal(*sources.original, pieces));
        if (same)
            return CloseAll(sources);
    }
    if (fs.IsReadOnly(path))
        return Error(Problem::FileReadOnly).InFile(PathToUtf8(path));
    if (target && options.beforeWriting)
        options.beforeWriting(path, *target);
    detail::RemoveStaleTemporaries(path);
    TAVO_TRY_ASSIGN(TemporaryFile content, TemporaryFile::Create(fs, path));
    Temporaries temporaries{std::move(content), std::nullopt};
    const Status written = Replace(fs, path, pieces, sources, options, temporaries);
    if (!written)
        return temporaries.Discard(Explained(fs, path, sources.original, written.error()));
    // The new content is in place; only the folder's record of the rename may still be in memory.
    const Status synced = fs.SyncDirectory(path.parent_path());
    if (!synced) {
        Error error(Problem::ReplacementNotConfirmed);
        error.InFile(PathToUtf8(path)).Because(synced.error().systemCode, synced.error().systemText);
        error.otherFile = synced.error().file;
        return error;
    }
    return Ok();
}

Status WriteNewFile(FileSystem& fs, const stdfs::path& path, const std::function<Status(WritableFile& file)>& write)
{
    detail::RemoveStaleTemporaries(path);
    TAVO_TRY_ASSIGN(TemporaryFile temporary, TemporaryFile::Create(fs, path));
    Status written = write(temporary.file());
    if (written)
        written = temporary.FinishAsTarget();
    if (!written)
        return temporary.Discard(written.error());
    return fs.SyncDirectory(path.parent_path());
}

stdfs::path BackupPath(const stdfs::path& path)
{
    stdfs::path backup = path;
    backup += ".bak";
    return backup;
}

void PieceList::Copy(const ByteSource& source, std::uint64_t offset, std::uint64_t length)
{
    pieces_.push_back(Piece{&source, offset, length});
}

void PieceList::Bytes(std::vector<std::uint8_t> bytes)
{
    literals_.push_back(std::make_unique<std::vector<std::uint8_t>>(std::move(bytes)));
    literalSources_.push_back(std::make_unique<MemorySource>(*literals_.back()));
    pieces_.push_back(Piece{literalSources_.back().get(), 0, literals_.back()->size()});
}

void PieceList::Int32(std::int32_t value)
{
    const auto bytes = Int32Bytes(value);
    Bytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

std::span<const Piece> PieceList::pieces()
{
    return pieces_;
}

std::uint64_t PieceList::Length() const
{
    return TotalLength(pieces_);
}

} // namespace io
} // namespace tavo
