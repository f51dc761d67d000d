#include "cli_process.h"

#include "core/file_system.h"
#include "support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#endif

namespace tavo::testing {

namespace {

#ifdef _WIN32
std::string Quoted(const std::string& arg)
{
    std::string quoted = "\"";
    for (const char c : arg)
        quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
    return quoted + "\"";
}

int ExitStatus(int raw) { return raw; }

std::filesystem::path OwnFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return std::filesystem::path(path).parent_path();
        }
        path.resize(path.size() * 2);
    }
}

// The command line in UTF-16: std::system would pass it through the ANSI code
// page, which cannot hold every name the tests use.
int RunCommand(const std::string& utf8)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    if (size <= 0)
        return -1;
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide.data(), size);
    return _wsystem(wide.c_str());
}
#else
std::string Quoted(const std::string& arg)
{
    std::string quoted = "'";
    for (const char c : arg)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

int ExitStatus(int raw) { return raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1; }

std::filesystem::path OwnFolder()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

int RunCommand(const std::string& command) { return std::system(command.c_str()); }
#endif

// The build puts tavo-cli beside the tests, so that the two can be run from
// any folder they are copied to (a Windows machine, a Wine prefix).
std::string TavoCliPath()
{
    return PathToUtf8(OwnFolder() / ("tavo-cli" TAVO_EXECUTABLE_SUFFIX));
}

std::string Slurp(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

CliRun RunTavoCli(const std::vector<std::string>& args)
{
    const TempDir capture;
    const auto outPath = capture / "stdout.txt";
    const auto errPath = capture / "stderr.txt";
    std::string command = Quoted(TavoCliPath());
    for (const std::string& arg : args) {
        command += ' ';  // not " " + Quoted(arg): g++ 12 -O3 warns about that sum (a false -Wrestrict)
        command += Quoted(arg);
    }
    command += " >" + Quoted(PathToUtf8(outPath)) + " 2>" + Quoted(PathToUtf8(errPath));
#ifdef _WIN32
    command = "\"" + command + "\"";  // cmd.exe strips one pair of quotes around the whole line
#endif
    CliRun run;
    run.status = ExitStatus(RunCommand(command));
    run.out = Slurp(outPath);
    run.err = Slurp(errPath);
    return run;
}

} // namespace tavo::testing
