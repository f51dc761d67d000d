// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

namespace tavo::ui {
inline namespace common {

// True when the Windows program runs under Wine, whose ntdll has a
// wine_get_version that Windows' own has not; false on every other system.
bool RunsUnderWine();

// `face` in the first sans serif family of Tahoma, DejaVu Sans, Liberation
// Sans, Noto Sans and Arial that the system has, of the same size and weight.
QFont SansSerifLike(const QFont& face);

// Under Wine, the application's face made SansSerifLike; nothing elsewhere.
void UseSansSerifUnderWine();

} // namespace common
} // namespace tavo::ui
