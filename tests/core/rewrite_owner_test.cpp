// SPDX-License-Identifier: GPL-3.0-or-later
// A rewrite replaces the file by a new one: the new file keeps the old one's
// owner and group where the system lets this user give them, and a file this
// user may not write is refused, whatever the folder allows.
#include "core/io/file_rewrite.h"
#include "core/messages/error_message.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>

#include <vector>
#endif

namespace tavo {
namespace {

using namespace tavo::testing;
namespace stdfs = std::filesystem;

#ifndef _WIN32
// Owners and the system's answer about writing exist on POSIX systems only;
// Windows refuses by the read-only attribute (RewriteFile.RefusesAReadOnlyFile).

constexpr uid_t Nobody = 65534;

Status RewriteWhole(const stdfs::path& path, const Bytes& content)
{
    auto opened = DefaultFileSystem().OpenForReading(path);
    if (!opened)
        return opened.error();
    PieceList pieces;
    pieces.Bytes(content);
    return RewriteFile(DefaultFileSystem(), path, pieces.pieces(), RewriteSources{opened->get(), {}});
}

struct stat StatOf(const stdfs::path& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return info;
}

// A group of this user other than its own, or nothing.
std::optional<gid_t> OtherGroup()
{
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
    groups.resize(static_cast<std::size_t>(std::max(::getgroups(static_cast<int>(groups.size()), groups.data()), 0)));
    for (const gid_t group : groups)
        if (group != ::getegid())
            return group;
    return std::nullopt;
}

TEST(RewriteOwner, KeepsTheOwnerAndGroupOfTheOldFile)
{
    TempDir dir;
    const stdfs::path path = dir / "vehicles.bin";
    WriteFileBytes(path, Bytes(100, 1));
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path.c_str(), Nobody, Nobody), 0);
    } else {
        // This user cannot give a file away, only to one of its groups.
        const std::optional<gid_t> group = OtherGroup();
        if (!group)
            GTEST_SKIP() << "this user belongs to one group only: nothing to keep";
        ASSERT_EQ(::chown(path.c_str(), static_cast<uid_t>(-1), *group), 0);
    }
    const struct stat before = StatOf(path);
    const Status status = RewriteWhole(path, Bytes(50, 2));
    ASSERT_TRUE(status.ok()) << ErrorMessage(status.error());
    const struct stat after = StatOf(path);
    EXPECT_NE(after.st_ino, before.st_ino) << "a new file";
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(ReadFileBytes(path), Bytes(50, 2));
}

// Runs the scope as user nobody (the effective user, which the system judges access by).
class AsNobody {
public:
    AsNobody() { ok_ = ::seteuid(Nobody) == 0; }
    ~AsNobody()
    {
        if (ok_)
            (void)::seteuid(0);
    }
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

// The folder lets anyone replace the file by a rename; the file's own
// permission says who may change it.
TEST(RewriteOwner, AnotherUsersFileIsRefusedEvenInAFolderEveryoneMayWrite)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs a file of another user: run as root, which acts as nobody here";
    TempDir dir;
    stdfs::permissions(dir.path(), stdfs::perms::all, stdfs::perm_options::replace);
    const stdfs::path path = dir / "vehicles.bin";
    WriteFileBytes(path, Bytes(100, 1));
    stdfs::permissions(path, stdfs::perms::owner_read | stdfs::perms::owner_write | stdfs::perms::group_read |
                                 stdfs::perms::others_read, stdfs::perm_options::replace);
    Status status = Ok();
    {
        const AsNobody nobody;
        ASSERT_TRUE(nobody.ok());
        EXPECT_TRUE(DefaultFileSystem().IsReadOnly(path));
        status = RewriteWhole(path, Bytes(50, 2));
    }
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().problem, Problem::FileReadOnly) << ErrorMessage(status.error());
    EXPECT_EQ(ReadFileBytes(path), Bytes(100, 1));
    EXPECT_EQ(StatOf(path).st_uid, 0u);
    EXPECT_EQ(dir.FileNames(), std::vector<std::string>{"vehicles.bin"});
    EXPECT_FALSE(DefaultFileSystem().IsReadOnly(path)) << "its owner may write it";
}
#endif

} // namespace
} // namespace tavo
