// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tavo::ui {

// True when the Windows program runs under Wine, whose ntdll has a
// wine_get_version that Windows' own has not; false on every other system.
bool RunsUnderWine();

} // namespace tavo::ui
