// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/commands/commands.h"

#include "core/database/edit_batch.h"
#include "core/names/label_table.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace tavo::cli {
inline namespace commands {

// apply with a patch document: its items applied to the batch's database (see
// ApplyPatch). The changes go to `out`, one line each, "car N NAME [C] ROW
// LABEL: old → new"; a refusal lists every conflict, "car N NAME [C] ROW
// LABEL: base → patch | database", and every car the database lacks on `err`
// and writes nothing. --json prints one document instead.
Status ApplyPatchDocument(EditBatch& batch, const nlohmann::json& document, const ApplyOptions& options,
                          const LabelTable& labels, std::ostream& out, std::ostream& err);

} // namespace commands
} // namespace tavo::cli
