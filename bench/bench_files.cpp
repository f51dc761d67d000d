// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/bench_files.h"

#include "bench/bench_database.h"
#include "core/io/file_system.h"
#include "core/messages/error_message.h"
#include "tests/support/temp_dir.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace tavo::bench {

namespace {

// The folder is made on the first call, and all later calls share it.
testing::TempDir& Folder()
{
    // Destroyed at exit, which removes the generated files.
    static testing::TempDir folder;
    return folder;
}

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "benchmark set-up failed: %s\n", what.c_str());
    // std::exit destroys static objects, so a folder already made is removed on this path too.
    std::exit(1);
}

} // namespace

void DatabaseSizes(benchmark::internal::Benchmark* b)
{
    b->Arg(100)->Arg(10000)->Arg(MostCars);
}

std::filesystem::path ScratchPath(const std::string& name)
{
    return Folder() / name;
}

const std::filesystem::path& GeneratedFile(const std::string& stem, const std::string& extension, int cars,
                                           GenerateFile generate)
{
    // Set nodes do not move on insertion, so references returned earlier stay valid. The path
    // alone is the key: a second call with the same stem, extension and count gets the first file,
    // whatever generator it passes.
    static std::set<std::filesystem::path> made;
    const auto path = ScratchPath(stem + "_" + std::to_string(cars) + extension);
    if (const auto found = made.find(path); found != made.end())
        return *found;
    // The path is recorded only after a successful write.
    if (!generate(path, cars))
        Fail("cannot write " + path.string());
    return *made.insert(path).first;
}

const std::filesystem::path& PristineDatabase(int cars)
{
    // The lambda captures nothing and so converts to GenerateFile; it also supplies the default
    // block size, which a function pointer cannot carry.
    return GeneratedFile("pristine", ".bin", cars,
                         [](const std::filesystem::path& path, int n) { return WriteGeneratedDatabase(path, n); });
}

// The offsets also hold for a fresh WorkingCopy, which has the same bytes.
const CarIndex& PristineIndex(int cars)
{
    static std::map<int, CarIndex> made;
    auto found = made.find(cars);
    if (found != made.end())
        return found->second;
    Result<CarIndex> index = BuildCarIndex(DefaultFileSystem(), PristineDatabase(cars));
    if (!index.ok())
        Fail(ErrorMessage(index.error()));
    return made.emplace(cars, std::move(index).value()).first->second;
}

void CopyFlushed(const std::filesystem::path& from, const std::filesystem::path& to)
{
    FileSystem& fs = DefaultFileSystem();
    auto source = fs.OpenForReading(from);
    if (!source.ok())
        Fail(ErrorMessage(source.error()));
    // A copy left by an earlier iteration is removed, so that CreateNew starts from an absent
    // path.
    if (fs.Exists(to) && !fs.Remove(to).ok())
        Fail("cannot remove " + to.string());
    auto target = fs.CreateNew(to);
    if (!target.ok())
        Fail(ErrorMessage(target.error()));
    std::vector<std::uint8_t> buffer(8u << 20);
    const std::uint64_t size = (*source)->Size();
    for (std::uint64_t at = 0; at < size;) {
        // The last piece is only what remains: 20 MiB goes as 8, 8 and 4. An empty source skips
        // the loop.
        const auto piece = std::span(buffer).first(static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), size - at)));
        if (!(*source)->ReadAt(at, piece).ok() || !(*target)->Write(piece).ok())
            Fail("cannot copy " + from.string());
        at += piece.size();
    }
    // Sync comes before Close because it needs the open file; the first failure ends the run.
    if (!(*target)->Sync().ok() || !(*target)->Close().ok() || !(*source)->Close().ok())
        Fail("cannot flush " + to.string());
}

// Calling again with the same name and count replaces the earlier copy, so benchmarks that must
// not share a file need different names.
std::filesystem::path WorkingCopy(int cars, const std::string& name)
{
    const auto path = ScratchPath(name + "_" + std::to_string(cars) + ".bin");
    CopyFlushed(PristineDatabase(cars), path);
    return path;
}

} // namespace tavo::bench
