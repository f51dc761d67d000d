// SPDX-License-Identifier: GPL-3.0-or-later
/* Loads each DLL named on the command line, as Windows loads it for a program
   in the same folder (its imports found there first), and says which one fails
   and why. The smoke test runs it beside tavo.exe on every DLL of the zip.
   Exits 1 when one fails. */
#include <stdio.h>
#include <windows.h>

int wmain(int argc, wchar_t** argv)
{
    int failed = 0;
    for (int i = 1; i < argc; ++i) {
        HMODULE library = LoadLibraryW(argv[i]);
        if (library == NULL) {
            fwprintf(stderr, L"%ls: LoadLibrary failed with error %lu\n", argv[i], GetLastError());
            failed = 1;
        }
    }
    return failed;
}
