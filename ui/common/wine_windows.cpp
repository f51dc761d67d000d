// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/wine.h"

#include <windows.h>

namespace tavo::ui {
inline namespace common {

bool RunsUnderWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

} // namespace common
} // namespace tavo::ui
