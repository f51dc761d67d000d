// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/base/result.h"
#include "core/messages/error_message.h"
#include "core/names/label_table.h"
#include "core/record/characteristic_record.h"
#include "core/table/csv_dump.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <string_view>

namespace tavo::cli {
inline namespace common {

// A field of the tab-separated listings (list, show, make-names) and of the
// lines apply prints: TAB, CR, LF, the backslash and NUL are written \t, \r,
// \n, \\ and \0, so that every record stays one line of fields whatever a
// name, label or value holds.
std::string TabField(std::string_view text);

// A JSON text that never throws: bytes that are not UTF-8 become U+FFFD.
using Json = nlohmann::ordered_json;  // keys in the documented order
std::string JsonText(const Json& value, int indent = -1);

// A value as the page's value box shows it: up to its first NUL.
std::string ShownText(std::string_view value);

// An error's facts as keys beside its sentence: {"message", "kind", "problem",
// and each fact it has: "file", "car": {"position", "name"}, "block", "row", …};
// positions, blocks and rows count from 1.
Json ErrorJson(const Error& error);

// The 100 parameters as objects {"row", "label", "value"}, rows counting from 1.
Json ParametersJson(const ValueTable& values, const LabelTable& labels);

} // namespace common
} // namespace tavo::cli
