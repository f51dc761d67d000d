// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/fault_injection.h"

#include <algorithm>
#include <mutex>

namespace tavo {

namespace stdfs = std::filesystem;

namespace {

// Builds the error of a failed operation without touching the disk. The second path is given only
// for operations between two files, such as a rename.
Error Injected(FileOperation operation, const stdfs::path& path, const stdfs::path& other = {})
{
    Error error(Problem::FileOperationFailed);
    error.InFile(PathToUtf8(path)).Because(0, "сбой, вызванный проверкой");
    error.operation = operation;
    error.otherFile = other.empty() ? std::string() : PathToUtf8(other);
    return error;
}

// A file of the real file system whose operations, its close included, count
// as operations. Its destructor closes the real file without counting: an
// abandoned file is always released, never failed.
template <class File>
class FaultyFile : public File {
public:
    // Takes over the real file but only refers to the file system, which must therefore outlive
    // the files it opened.
    FaultyFile(const FaultInjectingFileSystem& owner, stdfs::path path, std::unique_ptr<File> real)
        : owner_(owner), path_(std::move(path)), real_(std::move(real)) {}

    Status Close() override
    {
        // Asked before the real close, so that an action set with BeforeOperation runs while the
        // file is still open.
        const bool fails = owner_.NextOperationFails("close");
        // The real file is closed either way, as a failing close(2) releases the descriptor too.
        const Status closed = real_->Close();
        if (fails)
            return Injected(FileOperation::Close, path_);
        return closed;
    }

protected:
    const FaultInjectingFileSystem& owner_;
    stdfs::path path_;
    std::unique_ptr<File> real_;
};

class FaultyReadableFile final : public FaultyFile<ReadableFile> {
public:
    using FaultyFile::FaultyFile;

    // Size and OpenedFacts are passed on without counting, so calls to them do not shift the
    // numbers of the later operations.
    std::uint64_t Size() const override { return real_->Size(); }

    Status ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const override
    {
        // An injected failure returns before the real read, so the caller's buffer is left as it
        // was.
        if (owner_.NextOperationFails("read"))
            return Injected(FileOperation::Read, path_);
        return real_->ReadAt(offset, out);
    }

    std::optional<FileFacts> OpenedFacts() const override { return real_->OpenedFacts(); }

    // The reads again, as one operation.
    Result<bool> ReadsUnchanged() const override
    {
        if (owner_.NextOperationFails("read"))
            return Injected(FileOperation::Read, path_);
        return real_->ReadsUnchanged();
    }
};

class FaultyWritableFile final : public FaultyFile<WritableFile> {
public:
    using FaultyFile::FaultyFile;

    Status Write(std::span<const std::uint8_t> bytes) override
    {
        if (owner_.NextOperationFails("write")) {
            // A short write: half of the bytes reach the file before the failure.
            (void)real_->Write(bytes.first(bytes.size() / 2));
            return Injected(FileOperation::Write, path_);
        }
        return real_->Write(bytes);
    }

    Status Sync() override
    {
        if (owner_.NextOperationFails("sync"))
            return Injected(FileOperation::Sync, path_);
        return real_->Sync();
    }

    Status Link(const stdfs::path& path) override
    {
        // The error names the path to be created, not path_, which for a file from CreateUnnamed
        // is only its folder.
        if (owner_.NextOperationFails("link"))
            return Injected(FileOperation::Create, path);
        return real_->Link(path);
    }
};

} // namespace

// Operations are numbered from 1, so a failAt of 0 lets them all through and the run merely counts
// and lists them.
FaultInjectingFileSystem::FaultInjectingFileSystem(FileSystem& real, std::uint64_t failAt, Mode mode)
    : real_(real), failAt_(failAt), mode_(mode) {}

// Sets one action to run just before operation k; a second call replaces the first.
void FaultInjectingFileSystem::BeforeOperation(std::uint64_t k, std::function<void()> action)
{
    actionAt_ = k;
    action_ = std::move(action);
}

bool FaultInjectingFileSystem::NextOperationFails(const char* kind) const
{
    // A scan reads ahead on several threads: their reads are counted one at a time.
    std::unique_lock lock(mutex_);
    ++count_;
    operations_.emplace_back(kind);
    const bool act = count_ == actionAt_ && action_;
    const bool fails = failAt_ != 0 && (count_ == failAt_ || (mode_ == Mode::FromThenOn && count_ > failAt_));
    if (fails)
        ++failures_;
    lock.unlock();
    if (act)
        action_();
    return fails;
}

Result<std::unique_ptr<ReadableFile>> FaultInjectingFileSystem::OpenForReading(const stdfs::path& path)
{
    if (NextOperationFails("open"))
        return Injected(FileOperation::Open, path);
    // A real failure is passed on as it is. It has been counted as an operation but not among the
    // injected failures.
    auto real = real_.OpenForReading(path);
    if (!real)
        return real.error();
    return std::unique_ptr<ReadableFile>(new FaultyReadableFile(*this, path, std::move(*real)));
}

Result<std::unique_ptr<WritableFile>> FaultInjectingFileSystem::CreateNew(const stdfs::path& path)
{
    if (NextOperationFails("create"))
        return Injected(FileOperation::Create, path);
    auto real = real_.CreateNew(path);
    if (!real)
        return real.error();
    return std::unique_ptr<WritableFile>(new FaultyWritableFile(*this, path, std::move(*real)));
}

Result<std::unique_ptr<WritableFile>> FaultInjectingFileSystem::CreateUnnamed(const stdfs::path& folder)
{
    if (NextOperationFails("create"))
        return Injected(FileOperation::Create, folder);
    auto real = real_.CreateUnnamed(folder);
    // Success can come with a null pointer in place of a file. That is handed on unwrapped,
    // because a wrapper would hide the null from the caller and then call through it.
    if (!real || !*real)
        return real;
    return std::unique_ptr<WritableFile>(new FaultyWritableFile(*this, folder, std::move(*real)));
}

Status FaultInjectingFileSystem::Rename(const stdfs::path& from, const stdfs::path& to)
{
    // The real rename is not tried when the failure is injected, so both paths stay as they were.
    if (NextOperationFails("rename"))
        return Injected(FileOperation::Rename, from, to);
    return real_.Rename(from, to);
}

Status FaultInjectingFileSystem::RenameNoReplace(const stdfs::path& from, const stdfs::path& to)
{
    if (NextOperationFails("rename"))
        return Injected(FileOperation::Rename, from, to);
    return real_.RenameNoReplace(from, to);
}

Status FaultInjectingFileSystem::Remove(const stdfs::path& path)
{
    // A removal fails only as the chosen operation itself: a disk that refuses
    // new data still lets a file be deleted, which is how the program cleans up.
    ++count_;
    // Counted here and not by NextOperationFails. With FromThenOn and a failAt of 3, a removal
    // that comes as operation 5 still goes through. An action set for the number of a removal does
    // not run.
    operations_.emplace_back("remove");
    if (failAt_ != 0 && count_ == failAt_) {
        ++failures_;
        return Injected(FileOperation::Remove, path);
    }
    return real_.Remove(path);
}

Status FaultInjectingFileSystem::SyncDirectory(const stdfs::path& directory)
{
    if (NextOperationFails("sync folder"))
        return Injected(FileOperation::SyncFolder, directory);
    return real_.SyncDirectory(directory);
}

Status FaultInjectingFileSystem::CopyPermissions(const stdfs::path& from, const stdfs::path& to)
{
    if (NextOperationFails("permissions"))
        return Injected(FileOperation::CopyPermissions, from, to);
    return real_.CopyPermissions(from, to);
}

// Exists and IsReadOnly are not operations: they return a plain bool, which has no room for an
// error, and they leave the count alone.
bool FaultInjectingFileSystem::Exists(const stdfs::path& path)
{
    return real_.Exists(path);
}

bool FaultInjectingFileSystem::IsReadOnly(const stdfs::path& path)
{
    return real_.IsReadOnly(path);
}

Result<FileFacts> FaultInjectingFileSystem::Inspect(const stdfs::path& path)
{
    // Counted under its own name, "inspect", but reported as a failed opening of the file.
    if (NextOperationFails("inspect"))
        return Injected(FileOperation::Open, path);
    return real_.Inspect(path);
}

std::uint64_t FirstOperation(const std::vector<std::string>& operations, std::string_view kind, std::uint64_t after)
{
    for (std::uint64_t k = after; k < operations.size(); ++k)
        if (operations[k] == kind)
            return k + 1;
    return 0;
}

std::uint64_t LastOperation(const std::vector<std::string>& operations, std::string_view kind, std::uint64_t before)
{
    for (std::uint64_t k = std::min<std::uint64_t>(before, operations.size() + 1); k > 1; --k)
        if (operations[k - 2] == kind)
            return k - 1;
    return 0;
}

} // namespace tavo
