// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/io/file_system.h"
#include "core/record/characteristic_record.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace tavo {
inline namespace names {

// The 100 parameter labels, UTF-8.
using LabelTable = std::array<std::string, ParameterCount>;

// The labels the program carries, in the chosen language, used unless the
// label file switches custom labels on (those stay as the user wrote them).
LabelTable BuiltInLabels();

// The optional label file beside the program.
inline constexpr const char* LabelFileName = "text.tavo";
inline constexpr std::size_t MinimumLabelFileLength = 5;
inline constexpr std::size_t MaxLabelLength = 100;

struct LabelFile {
    std::array<char, 3> switches{};  // bytes 3, 4 and 5 (0 where the file ends earlier)
    bool customLabelsOn = false;     // at least one switch is "1"
    LabelTable labels;               // the labels of the file; all empty unless custom labels are on
};

// The switches and the "##" entries of a label file's bytes: Windows-1251 text,
// or UTF-8 where the file begins with its byte order mark.
LabelFile ScanLabelFile(std::span<const std::uint8_t> bytes);

// Reads programDirectory/text.tavo once at start-up. A missing or unreadable
// file means built-in labels; a file shorter than 5 bytes is deleted.
LabelFile ReadLabelFile(FileSystem& fs, const std::filesystem::path& programDirectory);

// What the label setup puts on the page: the built-in labels unless custom
// labels are on, else the labels of the file.
LabelTable LabelsFor(const LabelFile& file);

} // namespace names
} // namespace tavo
