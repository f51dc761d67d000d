// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/table/table_record.h"

#include <string>
#include <variant>

namespace tavo {
inline namespace table {

// The code page of a table that apply reads.
enum class TableEncoding { Utf8, Windows1251 };

// The bytes of a table file as UTF-8 text: a UTF-8 byte order mark is dropped,
// a Windows-1251 table converted. A text that is not valid in its encoding is
// refused naming the first line that is not; so is UTF-16, which neither is.
std::variant<std::string, TableRefusal> DecodeTableText(std::string bytes, TableEncoding encoding);

} // namespace table
} // namespace tavo
