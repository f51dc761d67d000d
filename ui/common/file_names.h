// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace tavo::ui {
inline namespace common {

// `name` made fit to be a file's name on Windows and Linux alike: the
// characters no folder takes (\ / : * ? " < > | and the control characters)
// become "_", the spaces and dots Windows drops from its end go, and a device
// name (CON, NUL, COM1 …) gets "_" after it. Empty when nothing is left.
QString SafeFileName(const QString& name);

} // namespace common
} // namespace tavo::ui
