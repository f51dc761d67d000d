// SPDX-License-Identifier: GPL-3.0-or-later
// vehicles.bin kept in git: dump --format lines as the diff's textconv and
// merge --git-driver as the merge driver, run by a real git in a fresh repository.
#ifndef _WIN32
#include "tests/cli/mods_fixture.h"

#include <fstream>
#include <sstream>

namespace tavo::testing {
namespace {

class CliGitTest : public CliModsTest {
protected:
    void SetUp() override
    {
        if (std::system("command -v git >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "git is not installed";
        std::filesystem::create_directory(repo_);
        const std::string cli = TavoCliProgram();
        Git("init -q -b main");
        Git("config user.name Tester");
        Git("config user.email tester@example.org");
        Git("config diff.tavo.textconv '" + cli + " dump --format lines'");
        Git("config merge.tavo.driver '" + cli + " merge --git-driver %O %A %B'");
        std::ofstream(repo_ / ".gitattributes") << "*.bin diff=tavo merge=tavo\n";
        WriteFileBytes(repo_ / "vehicles.bin", original_);
        Commit("the original");
    }

    CliRun Git(const std::string& arguments) const
    {
        const CliRun run = RunShell("git " + arguments, PathToUtf8(repo_));
        EXPECT_TRUE(run.status == 0 || arguments.starts_with("merge")) << arguments << ": " << run.err;
        return run;
    }

    void Commit(const std::string& message) const
    {
        Git("add -A");
        Git("commit -q -m '" + message + "'");
    }

    // A branch from main whose vehicles.bin is the original edited by `edit`.
    void Branch(const std::string& name, const Edit& edit) const
    {
        Git("checkout -q -b " + name + " main");
        WriteFileBytes(repo_ / "vehicles.bin", ModBytes(edit));
        Commit(name);
        Git("checkout -q main");
    }

    // The line of dump --format lines for one field of a file.
    static std::string FieldLine(const std::string& file, const std::string& car, int row)
    {
        const CliRun run = RunTavoCli({"dump", "--format", "lines", file});
        EXPECT_EQ(run.status, 0) << run.err;
        std::istringstream lines(run.out);
        const std::string head = car + " " + std::to_string(row) + " ";
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with(head))
                return line;
        ADD_FAILURE() << "no line " << head;
        return {};
    }

    // The lines a diff removes or adds, its file headers left out.
    static int ChangedLines(const std::string& diff)
    {
        std::istringstream lines(diff);
        int changed = 0;
        for (std::string line; std::getline(lines, line);)
            if ((line.starts_with('+') || line.starts_with('-')) && !line.starts_with("+++") && !line.starts_with("---"))
                ++changed;
        return changed;
    }

    Bytes InRepo() const { return ReadFileBytes(repo_ / "vehicles.bin"); }

    std::filesystem::path repo_ = dir_ / "repo";
};

TEST_F(CliGitTest, DiffShowsTheChangedFieldsByName)
{
    const std::string before = FieldLine(Db(), "car 1 CAR_A [1]", 1);
    const std::string mod = WriteMod("mod.bin", [](auto& c) { SetSingle(c, 0, 0, 1, 1500.0f); });
    const std::string after = FieldLine(mod, "car 1 CAR_A [1]", 1);
    ASSERT_NE(before, after);
    std::filesystem::copy_file(dir_ / "mod.bin", repo_ / "vehicles.bin",
                               std::filesystem::copy_options::overwrite_existing);
    const CliRun diff = Git("diff --no-color");
    EXPECT_NE(diff.out.find("\n-" + before + "\n"), std::string::npos) << diff.out;
    EXPECT_NE(diff.out.find("\n+" + after + "\n"), std::string::npos) << diff.out;
    EXPECT_EQ(ChangedLines(diff.out), 2) << diff.out;
}

TEST_F(CliGitTest, BranchesChangingDifferentCarsMergeAsTavoCliMerges)
{
    const Edit a = [](auto& c) { SetSingle(c, 0, 0, 1, 1500.0f); };
    const Edit b = [](auto& c) { SetSingle(c, 1, 1, 22, 2.5f); };
    Branch("a", a);
    Branch("b", b);
    Git("checkout -q a");
    const CliRun merged = Git("merge -q --no-edit b");
    EXPECT_EQ(merged.status, 0) << merged.out << merged.err;

    const std::string modA = WriteMod("a.bin", a);
    const std::string modB = WriteMod("b.bin", b);
    const CliRun cli = RunTavoCli({"merge", Db(), modA, modB, "-o", InDir("out.bin")});
    ASSERT_EQ(cli.status, 0) << cli.err;
    EXPECT_EQ(InRepo(), ReadFileBytes(dir_ / "out.bin"));
    EXPECT_NE(InRepo(), ReadFileBytes(dir_ / "a.bin"));
}

TEST_F(CliGitTest, OneFieldChangedDifferentlyStopsWithAConflict)
{
    Branch("a", [](auto& c) { SetSingle(c, 0, 0, 1, 1500.0f); });
    Branch("b", [](auto& c) { SetSingle(c, 0, 0, 1, 1600.0f); });
    Git("checkout -q a");
    const Bytes ours = InRepo();
    const CliRun merged = Git("merge --no-edit b");
    EXPECT_NE(merged.status, 0);
    EXPECT_NE((merged.out + merged.err).find("CONFLICT"), std::string::npos) << merged.out << merged.err;
    EXPECT_NE(merged.err.find("CAR_A"), std::string::npos) << merged.err;
    EXPECT_EQ(InRepo(), ours);
    const CliRun status = Git("status --porcelain");
    EXPECT_NE(status.out.find("UU vehicles.bin"), std::string::npos) << status.out;
    EXPECT_FALSE(std::filesystem::exists(repo_ / "vehicles.bin.tavo-merge"));
}

} // namespace
} // namespace tavo::testing
#endif
