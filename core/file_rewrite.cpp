#include "file_rewrite.h"

#include "binary.h"
#include "internal/file_system_platform.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

namespace tavo {

namespace stdfs = std::filesystem;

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

// ".vehicles.bin.tavo-3fK9aZ.tmp" beside the file: the same folder, so that the
// rename never crosses file systems; hidden, and plainly TAVO's own.
stdfs::path TemporaryName(const stdfs::path& path, std::mt19937& random)
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string suffix(6, 'x');
    for (char& c : suffix)
        c = letters[random() % (sizeof(letters) - 1)];
    stdfs::path name = path.filename();
    name = stdfs::path(u8".") += name;
    name += ".tavo-" + suffix + ".tmp";
    return path.parent_path() / name;
}

struct TemporaryFile {
    stdfs::path path;
    std::unique_ptr<WritableFile> file;
};

// The user never chose the temporary file, so its failure is told about the
// file and the folder the user did choose.
Error NoTemporary(const stdfs::path& path, int code, std::string reason)
{
    const stdfs::path folder = path.parent_path().empty() ? stdfs::path(".") : path.parent_path();
    Error error(Problem::NoTemporaryFile);
    error.InFile(PathToUtf8(path)).Because(code, std::move(reason));
    error.otherFile = PathToUtf8(folder);
    return error;
}

Result<TemporaryFile> CreateTemporary(FileSystem& fs, const stdfs::path& path)
{
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < 100; ++attempt) {
        stdfs::path candidate = TemporaryName(path, random);
        auto created = fs.CreateNew(candidate);
        if (created)
            return TemporaryFile{std::move(candidate), std::move(*created)};
        // Only a name that is taken is worth another try; anything else is the real failure.
        if (!fs.Exists(candidate))
            return NoTemporary(path, created.error().systemCode, created.error().systemText);
    }
    return NoTemporary(path, 0, "все выбранные имена заняты");
}

// Streams the pieces through one buffer, so that memory does not grow with the content.
Status CopyPieces(std::span<const Piece> pieces, WritableFile& out)
{
    std::uint64_t largest = 0;
    for (const Piece& piece : pieces)
        largest = std::max(largest, piece.length);
    std::uint64_t total = 0;
    for (const Piece& piece : pieces)
        total += piece.length;
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::min<std::uint64_t>(total, RewriteBufferSize)));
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

Status CloseAll(std::span<ReadableFile* const> sources)
{
    Status first = Ok();
    for (ReadableFile* source : sources) {
        Status closed = source->Close();
        if (!closed && first)
            first = std::move(closed);
    }
    return first;
}

// Another program (the game, an antivirus scanner) may hold the file for a
// moment: the replacement is tried again for about a second, then refused with
// the user's file named, not the hidden temporary one.
Status ReplaceWhenFree(FileSystem& fs, const stdfs::path& temporary, const stdfs::path& path)
{
    constexpr int attempts = 11;
    constexpr auto pause = std::chrono::milliseconds(100);
    for (int attempt = 1;; ++attempt) {
        Status renamed = fs.Rename(temporary, path);
        if (renamed || !detail::IsInUse(renamed.error()))
            return renamed;
        if (attempt == attempts)
            return Error(Problem::FileInUse).InFile(PathToUtf8(path));
        std::this_thread::sleep_for(pause);
    }
}

// Everything up to the rename; the original is not touched here.
Status WriteTemporary(FileSystem& fs, const stdfs::path& path, std::span<const Piece> pieces,
                      std::span<ReadableFile* const> sources, TemporaryFile& temporary)
{
    TAVO_TRY(CopyPieces(pieces, *temporary.file));
    TAVO_TRY(temporary.file->Sync());
    TAVO_TRY(temporary.file->Close());
    if (fs.Exists(path))
        TAVO_TRY(fs.CopyPermissions(path, temporary.path));
    TAVO_TRY(CloseAll(sources));
    return ReplaceWhenFree(fs, temporary.path, path);
}

Error WithCleanUp(FileSystem& fs, TemporaryFile& temporary, Error error)
{
    (void)temporary.file->Close();
    if (!fs.Remove(temporary.path))
        error.strayFile = PathToUtf8(temporary.path);
    return error;
}

// A symbolic link is followed to the file it names, so that the temporary file
// lies beside that file and the rename replaces it rather than the link (which
// would turn the link into a regular file and leave the game's file as it was).
// Resolved here with std::filesystem directly, outside the counted operations:
// it only reads the folder. A file with several hard links still loses them:
// the rename gives this name a new file and the other names keep the old one.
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

} // namespace

Status RewriteFile(FileSystem& fs, const stdfs::path& requested, std::span<const Piece> pieces,
                   std::span<ReadableFile* const> sources)
{
    TAVO_TRY_ASSIGN(const stdfs::path path, FollowLinks(requested));
    TAVO_TRY(CheckPieces(path, pieces));
    if (fs.IsReadOnly(path))
        return Error(Problem::FileReadOnly).InFile(PathToUtf8(path));
    TAVO_TRY_ASSIGN(TemporaryFile temporary, CreateTemporary(fs, path));
    const Status written = WriteTemporary(fs, path, pieces, sources, temporary);
    if (!written)
        return WithCleanUp(fs, temporary, written.error());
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

Status RewriteFile(FileSystem& fs, const stdfs::path& path, std::span<const Piece> pieces)
{
    return RewriteFile(fs, path, pieces, {});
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
    std::uint64_t total = 0;
    for (const Piece& piece : pieces_)
        total += piece.length;
    return total;
}

} // namespace tavo
