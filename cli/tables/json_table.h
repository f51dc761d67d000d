// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/table/table_record.h"
#include "core/base/result.h"

#include <string_view>

namespace tavo::cli {
inline namespace tables {

// Reads a table in the form `dump --format json` writes: an array of cars
// {position, name, characteristics: [{characteristic, parameters: [{row,
// label, value}]}]}. The labels are not read; a parameter left out keeps its
// value. The cars are read one at a time, so that a table of any length needs
// only one car in memory; a refusal names the line of the value it is about.
Status ReadJsonTable(std::string_view text, TableSink& sink);

} // namespace tables
} // namespace tavo::cli
