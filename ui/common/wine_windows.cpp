// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/wine.h"

#include <windows.h>

namespace tavo::ui {

bool RunsUnderWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

} // namespace tavo::ui
