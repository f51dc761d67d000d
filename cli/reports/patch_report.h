// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/common/output_format.h"

#include "core/mods/merge_conflict.h"
#include "core/names/label_table.h"

#include <string>

namespace tavo::cli {
inline namespace reports {

// How apply (of a patch) and merge name their items and conflicts.

// "car 3 taxi [1] 4 Красная зона оборотов", "car 3 taxi [2] second
// characteristic", or for a car "car 5 NEW_CAR"; positions count from 1.
std::string ItemTitle(ItemKind kind, const CarRef& car, CharacteristicChoice choice, int index,
                      const LabelTable& labels);

// A version as the lines show it: a field's value as the page shows it, or
// what a file did with an addition: "none", "added", "values changed".
std::string ItemText(ItemKind kind, const ItemValue& value);

// "car 3 taxi [1] 4 LABEL: base → A | B".
std::string ConflictLine(const Conflict& conflict, const LabelTable& labels);

// "field", "second_characteristic", "car".
const char* ItemKindName(ItemKind kind);

// {kind, position, name, characteristic, row, label, base, <aKey>, <bKey>,
// taken}; row and label are null but for a field, taken is the version's key
// ("base", aKey or bKey) or null while undecided.
Json ConflictJson(const Conflict& conflict, const LabelTable& labels, const char* aKey, const char* bKey);

// The item's facts: {kind, position, name, characteristic, row, label}.
Json ItemJson(ItemKind kind, const CarRef& car, CharacteristicChoice choice, int index, const LabelTable& labels);

} // namespace reports
} // namespace tavo::cli
