#include "cli/cli_app.h"

#include <iostream>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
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
    return tavo::cli::RunCli(argc, argv, std::cout, std::cerr);
}
