// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/cli/cli_process.h"

#include "core/io/file_system.h"
#include "tests/support/temp_dir.h"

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

namespace stdfs = std::filesystem;

#ifdef _WIN32
std::wstring Wide(const std::string& utf8)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

// One argument as the C runtime's parser of the command line reads it back:
// quoted, with backslashes doubled where a quote follows them.
std::wstring Quoted(const std::wstring& arg)
{
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

stdfs::path OwnFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return stdfs::path(path).parent_path();
        }
        path.resize(path.size() * 2);
    }
}

HANDLE InheritableFile(const stdfs::path& path, DWORD access, DWORD disposition)
{
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, disposition,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The exit status, or -1 when the process could not be created.
int StartAndWait(std::wstring commandLine, const stdfs::path& out, const stdfs::path& err)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = InheritableFile(L"NUL", GENERIC_READ, OPEN_EXISTING);
    startup.hStdOutput = InheritableFile(out, GENERIC_WRITE, CREATE_ALWAYS);
    startup.hStdError = InheritableFile(err, GENERIC_WRITE, CREATE_ALWAYS);
    PROCESS_INFORMATION process{};
    const bool started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                        &startup, &process);
    for (HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError})
        CloseHandle(handle);
    if (!started)
        return -1;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return static_cast<int>(code);
}

// tavo-cli never ends with an error without saying why on stderr: a run that
// did is one that never got to start.
bool NeverStarted(int status, const stdfs::path& out, const stdfs::path& err)
{
    std::error_code ignored;
    return status == -1 ||
           (status != 0 && stdfs::file_size(out, ignored) == 0 && stdfs::file_size(err, ignored) == 0);
}

// Started directly, without cmd.exe, with the arguments in UTF-16: the ANSI
// code page cannot hold every name the tests use. Under load Wine now and then
// fails to create a process, or to set one up ("failed to map the shared user
// data"); such a run, and only such a run, is tried again.
int RunProgram(const stdfs::path& program, const std::vector<std::string>& args, const stdfs::path& out,
               const stdfs::path& err)
{
    std::wstring commandLine = Quoted(program.wstring());
    for (const std::string& arg : args)
        commandLine += L" " + Quoted(Wide(arg));
    int status = -1;
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (attempt > 0)
            Sleep(200);
        status = StartAndWait(commandLine, out, err);
        if (!NeverStarted(status, out, err))
            break;
    }
    return status;
}
#else
std::string Quoted(const std::string& arg)
{
    std::string quoted = "'";
    for (const char c : arg)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

stdfs::path OwnFolder()
{
    return stdfs::read_symlink("/proc/self/exe").parent_path();
}

// `prefix`: a command that runs the program (setpriv and its options), or nothing.
int RunProgram(const stdfs::path& program, const std::vector<std::string>& args, const stdfs::path& out,
               const stdfs::path& err, const std::string& prefix = {})
{
    std::string command = prefix + Quoted(program.string());
    for (const std::string& arg : args) {
        command += ' ';  // not " " + Quoted(arg): g++ 12 -O3 warns about that sum (a false -Wrestrict)
        command += Quoted(arg);
    }
    command += " >" + Quoted(out.string()) + " 2>" + Quoted(err.string());
    const int raw = std::system(command.c_str());
    return raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}
#endif

// The build puts tavo-cli beside the tests, so that the two can be run from
// any folder they are copied to (a Windows machine, a Wine prefix).
stdfs::path TavoCliPath()
{
    return OwnFolder() / ("tavo-cli" TAVO_EXECUTABLE_SUFFIX);
}

std::string Slurp(const stdfs::path& path)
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
    CliRun run;
    run.status = RunProgram(TavoCliPath(), args, outPath, errPath);
    run.out = Slurp(outPath);
    run.err = Slurp(errPath);
#ifdef _WIN32
    // stderr is a text stream on Windows (stdout is written in binary): its
    // lines end in CR LF there, which the tests compare as the one line end.
    for (std::size_t at = run.err.find("\r\n"); at != std::string::npos; at = run.err.find("\r\n", at))
        run.err.erase(at, 1);
#endif
    return run;
}

#ifndef _WIN32
std::string TavoCliProgram()
{
    return TavoCliPath().string();
}

CliRun RunShell(const std::string& command, const std::string& folder)
{
    const TempDir capture;
    const auto outPath = capture / "stdout.txt";
    const auto errPath = capture / "stderr.txt";
    const std::string line = "cd " + Quoted(folder) + " && { " + command + "; } >" + Quoted(outPath.string()) +
                             " 2>" + Quoted(errPath.string());
    const int raw = std::system(line.c_str());
    CliRun run;
    run.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = Slurp(outPath);
    run.err = Slurp(errPath);
    return run;
}

namespace {

CliRun RunTavoCliAfter(const std::vector<std::string>& args, const std::string& prefix)
{
    const TempDir capture;
    const auto outPath = capture / "stdout.txt";
    const auto errPath = capture / "stderr.txt";
    CliRun run;
    run.status = RunProgram(TavoCliPath(), args, outPath, errPath, prefix);
    run.out = Slurp(outPath);
    run.err = Slurp(errPath);
    return run;
}

} // namespace

CliRun RunTavoCliAsNobody(const std::vector<std::string>& args)
{
    // The shell opens the capture files before setpriv gives up root's rights.
    return RunTavoCliAfter(args, "setpriv --reuid=65534 --regid=65534 --clear-groups ");
}

CliRun RunTavoCliWithMemoryLimit(const std::vector<std::string>& args, std::size_t kilobytes)
{
    return RunTavoCliAfter(args, "ulimit -v " + std::to_string(kilobytes) + " && exec ");
}
#endif

} // namespace tavo::testing
