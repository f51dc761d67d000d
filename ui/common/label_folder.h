// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <filesystem>

namespace tavo::ui {
inline namespace common {

// The folder where the program looks for text.tavo. The Windows zip and a
// build run from its build folder keep it beside the program, where the user
// unpacked or built it. An installed Linux program lives in a system folder
// (/usr/bin) that is not the user's to write, so there it is the user's
// configuration folder, $XDG_CONFIG_HOME/TAVO (~/.config/TAVO). The start-up
// deletes a too-short text.tavo, so the folder must be one the user owns.
std::filesystem::path LabelFolder(const QString& programFolder, const QString& buildFolder);

} // namespace common
} // namespace tavo::ui
