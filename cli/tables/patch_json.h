// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/common/output_format.h"

#include "core/base/result.h"
#include "core/mods/patch.h"
#include "core/names/label_table.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace tavo::cli {
inline namespace tables {

// The patch document, a .tavopatch file: one JSON object
//   {"format": "tavo-patch", "version": 1, "base": FILE, "mod": FILE,
//    "cars": [{"position", "name", "characteristics", "same_name",
//              "fields": [{"characteristic", "row", "label", "old", "new", "old_bytes", "new_bytes"}],
//              "second_characteristic": {"block", "first_in_base"}}],
//    "added_cars": [{"position", "name", "after", "same_name", "entry"}]}
// Positions and rows count from 1; "same_name" is left out where a car's name
// is its own; bytes are hexadecimal. What a patch does is in its bytes: "old"
// and "new" show them as the page does, and must agree with them; "label" is
// not read.
inline constexpr std::string_view PatchFormatName = "tavo-patch";

// The longest patch document read. Its values are held whole, at some twenty
// times the bytes of the text, and a patch of every field of several hundred
// cars takes a few megabytes: a longer one is refused (PatchTooLarge) before
// it is parsed, rather than let the memory run out.
inline constexpr std::size_t LargestPatchDocument = std::size_t{32} << 20;
// The most JSON values a patch document holds, for the same reason: each field
// takes eight, so these are the fields of some two thousand characteristics.
inline constexpr std::size_t MostPatchValues = std::size_t{1} << 21;

Json PatchJson(const Patch& patch, const LabelTable& labels);

// The document when `text` is one, a JSON object whose "format" names it (a
// byte order mark in front is skipped); nothing for a text that is no object
// (a table) or an object of another format. A text that begins as an object
// but is no JSON (a patch cut short), or gives a key twice in one object, is
// a patch refused (PatchNotJson, PatchKeyRepeated), as is one longer than
// LargestPatchDocument or of more than MostPatchValues values (PatchTooLarge):
// a table is never an object.
std::optional<Result<nlohmann::json>> ParsePatchDocument(std::string_view text, const std::string& fileName);
// The same without the refusals: the document of a sound patch, else nothing.
std::optional<nlohmann::json> PatchDocument(std::string_view text);

// The patch a document holds, every value checked: a value missing or out of
// place is refused with its place in the document ("cars[0].fields[2].row").
// `fileName` names the patch in errors.
Result<Patch> PatchFromJson(const nlohmann::json& document, const std::string& fileName);

// The same from the text of a patch file; a text that is no JSON is refused
// (PatchNotJson), and so is a key given twice in one object (PatchKeyRepeated).
Result<Patch> ReadPatch(std::string_view text, const std::string& fileName);

} // namespace tables
} // namespace tavo::cli
