#include "cli_process.h"

#include "support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#ifndef _WIN32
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
#else
std::string Quoted(const std::string& arg)
{
    std::string quoted = "'";
    for (const char c : arg)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

int ExitStatus(int raw) { return raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1; }
#endif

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
    std::string command = Quoted(TAVO_CLI_PATH);
    for (const std::string& arg : args)
        command += " " + Quoted(arg);
    command += " >" + Quoted(outPath.string()) + " 2>" + Quoted(errPath.string());
#ifdef _WIN32
    command = "\"" + command + "\"";  // cmd.exe strips one pair of quotes around the whole line
#endif
    CliRun run;
    run.status = ExitStatus(std::system(command.c_str()));
    run.out = Slurp(outPath);
    run.err = Slurp(errPath);
    return run;
}

} // namespace tavo::testing
