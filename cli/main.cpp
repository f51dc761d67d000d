#include "cli/cli_app.h"

#include <iostream>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

namespace {

std::string Utf8Of(const wchar_t* wide)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
    text.pop_back();  // the terminating NUL
    return text;
}

// The arguments in UTF-8, as the rest of the program reads them: the argv that
// Windows hands to main is in the ANSI code page, which cannot hold every name.
std::vector<std::string> Utf8Arguments()
{
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr)
        return arguments;
    for (int i = 0; i < count; ++i)
        arguments.push_back(Utf8Of(wide[i]));
    LocalFree(wide);
    return arguments;
}

} // namespace
#endif

int main(int argc, char** argv)
{
#ifdef _WIN32
    // The program's texts are UTF-8.
    SetConsoleOutputCP(CP_UTF8);
    // The output is written byte for byte: a text-mode stdout would turn the
    // CR LF that ends every CSV record into CR CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    // One buffered stream, not synchronised with C stdio: large listings stay fast.
    std::ios::sync_with_stdio(false);
#ifdef _WIN32
    const std::vector<std::string> arguments = Utf8Arguments();
    if (!arguments.empty()) {
        std::vector<const char*> utf8;
        for (const std::string& argument : arguments)
            utf8.push_back(argument.c_str());
        utf8.push_back(nullptr);
        return tavo::cli::RunCli(static_cast<int>(arguments.size()), utf8.data(), std::cout, std::cerr);
    }
#endif
    return tavo::cli::RunCli(argc, argv, std::cout, std::cerr);
}
