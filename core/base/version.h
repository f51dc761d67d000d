// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tavo {
inline namespace base {

inline constexpr int VersionMajor = 3;
inline constexpr int VersionMinor = 0;

} // namespace base
} // namespace tavo
