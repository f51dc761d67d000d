// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/common/car_selection.h"
#include "cli/common/output_format.h"
#include "core/table/table_changes.h"

#include "core/names/label_table.h"

#include <ostream>
#include <string>
#include <vector>

namespace tavo::cli {
inline namespace reports {

// What apply found, for its output.
struct ApplyReport {
    const std::string& database;  // as the user named it
    const CarIndex& index;
    const std::string& table;  // the table file as the user named it
    const LabelTable& labels;
    std::vector<ValueChange> changes;  // in file order
    const std::vector<TableRefusal>& refusals;
    std::string sheet;  // a workbook's sheet, whose places are cells (K7); empty for CSV and JSON
};

// One line per change, "car 2 CAR_B [1] 1 Вес: 1000 → 1234,5", or "no changes".
void PrintChanges(const ApplyReport& report, std::ostream& out);

// One line per refusal: "cars.csv, line 5, column 7 (G): car 2 CAR_B [1]
// 4 Красная зона оборотов: «abc»: Это не число."
void PrintRefusals(const ApplyReport& report, std::ostream& err);

// {database, table, dry_run, written, changes: [{position, name, characteristic,
// row, label, old, new}], refusals: [{line, column, position, name,
// characteristic, row, label, value, reason}]}; what is not known is null.
Json ApplyJson(const ApplyReport& report, bool dryRun, bool written);

} // namespace reports
} // namespace tavo::cli
