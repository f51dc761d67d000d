// SPDX-License-Identifier: GPL-3.0-or-later
// A rewrite replaces the file by a new one, which keeps the old one's ACL (its
// entries for named users and groups, and the group bits its mask gives) and
// its extended attributes, as the old file had them. Linux only: elsewhere the
// new file takes the folder's permissions (Windows) or the system has no ACLs
// of this kind.
#include "core/io/file_rewrite.h"
#include "core/messages/error_message.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#ifdef __linux__
#include <acl/libacl.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#endif

namespace tavo {
namespace {

using namespace tavo::testing;
namespace stdfs = std::filesystem;

#ifdef __linux__

Status RewriteWhole(const stdfs::path& path, const Bytes& content, const WriteOptions& options = {})
{
    auto opened = DefaultFileSystem().OpenForReading(path);
    if (!opened)
        return opened.error();
    PieceList pieces;
    pieces.Bytes(content);
    return RewriteFile(DefaultFileSystem(), path, pieces.pieces(), RewriteSources{opened->get(), {}}, options);
}

// The file's access ACL in its long text form ("user::rw-\nuser:65534:rw-\n..."), or nothing.
std::optional<std::string> AclText(const stdfs::path& path)
{
    const acl_t acl = ::acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
    if (acl == nullptr)
        return std::nullopt;
    char* text = ::acl_to_any_text(acl, nullptr, '\n', TEXT_NUMERIC_IDS);
    ::acl_free(acl);
    if (text == nullptr)
        return std::nullopt;
    std::string result(text);
    ::acl_free(text);
    return result;
}

// Sets the ACL given as text; false where the file system has no ACLs.
bool SetAcl(const stdfs::path& path, const char* text)
{
    const acl_t acl = ::acl_from_text(text);
    EXPECT_NE(acl, nullptr) << text;
    const bool set = ::acl_set_file(path.c_str(), ACL_TYPE_ACCESS, acl) == 0;
    ::acl_free(acl);
    return set;
}

std::optional<std::string> Attribute(const stdfs::path& path, const char* name)
{
    char value[256];
    const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof value);
    if (size < 0)
        return std::nullopt;
    return std::string(value, static_cast<std::size_t>(size));
}

mode_t ModeOf(const stdfs::path& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return info.st_mode & 07777;
}

class RewriteAccessControl : public ::testing::Test {
protected:
    RewriteAccessControl() { WriteFileBytes(path_, Bytes(5000, 1)); }

    TempDir dir_;
    stdfs::path path_ = dir_ / "vehicles.bin";
};

// The group may only read; another user (nobody, 65534) may also write; the mask lets both through.
constexpr const char* GrantingAcl = "user::rw-\nuser:65534:rw-\ngroup::r--\nmask::rw-\nother::---\n";

TEST_F(RewriteAccessControl, KeepsTheAclOfTheOldFileAndItsBackup)
{
    if (!SetAcl(path_, GrantingAcl))
        GTEST_SKIP() << "the temporary folder's file system has no ACLs (" << std::strerror(errno) << ")";
    const std::optional<std::string> before = AclText(path_);
    ASSERT_TRUE(before);
    const mode_t mode = ModeOf(path_);
    WriteOptions options;
    options.backup = true;
    const Status status = RewriteWhole(path_, Bytes(6000, 2), options);
    ASSERT_TRUE(status.ok()) << ErrorMessage(status.error());
    EXPECT_EQ(ReadFileBytes(path_), Bytes(6000, 2));
    EXPECT_EQ(AclText(path_), before);
    EXPECT_NE(AclText(path_)->find("user:65534:rw-"), std::string::npos);
    EXPECT_NE(AclText(path_)->find("group::r--"), std::string::npos) << "the group does not get the mask's rights";
    EXPECT_EQ(ModeOf(path_), mode);
    EXPECT_EQ(AclText(BackupPath(path_)), before);
}

// A new file in a folder with a default ACL inherits it; the rewrite of a
// plain file must not leave the folder's entries on it.
TEST_F(RewriteAccessControl, APlainFileStaysPlainInAFolderThatGivesNewFilesAnAcl)
{
    const acl_t folderDefault = ::acl_from_text("user::rwx\nuser:65534:rwx\ngroup::r-x\nmask::rwx\nother::r-x\n");
    ASSERT_NE(folderDefault, nullptr);
    const bool set = ::acl_set_file(dir_.path().c_str(), ACL_TYPE_DEFAULT, folderDefault) == 0;
    ::acl_free(folderDefault);
    if (!set)
        GTEST_SKIP() << "the temporary folder's file system has no ACLs (" << std::strerror(errno) << ")";
    stdfs::permissions(path_, stdfs::perms::owner_read | stdfs::perms::owner_write | stdfs::perms::group_read,
                       stdfs::perm_options::replace);
    const std::optional<std::string> before = AclText(path_);
    ASSERT_TRUE(before);
    const Status status = RewriteWhole(path_, Bytes(10, 3));
    ASSERT_TRUE(status.ok()) << ErrorMessage(status.error());
    EXPECT_EQ(AclText(path_), before);
    EXPECT_EQ(AclText(path_)->find("65534"), std::string::npos);
    EXPECT_EQ(ModeOf(path_), 0640u);
}

TEST_F(RewriteAccessControl, KeepsTheExtendedAttributesOfTheOldFile)
{
    const std::string note = "kept by the mod manager";
    if (::setxattr(path_.c_str(), "user.tavo-test.note", note.data(), note.size(), 0) != 0)
        GTEST_SKIP() << "the temporary folder's file system has no user attributes (" << std::strerror(errno) << ")";
    ASSERT_EQ(::setxattr(path_.c_str(), "user.tavo-test.empty", "", 0, 0), 0);
    const Status status = RewriteWhole(path_, Bytes(7000, 4));
    ASSERT_TRUE(status.ok()) << ErrorMessage(status.error());
    EXPECT_EQ(ReadFileBytes(path_), Bytes(7000, 4));
    EXPECT_EQ(Attribute(path_, "user.tavo-test.note"), note);
    EXPECT_EQ(Attribute(path_, "user.tavo-test.empty"), std::string());
}

#endif

} // namespace
} // namespace tavo
