// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands/apply_patch.h"
#include "cli/common/cli_problem.h"
#include "cli/reports/patch_report.h"
#include "cli/tables/patch_json.h"

#include "core/base/translation.h"
#include "core/mods/patch_apply.h"

namespace tavo::cli {
inline namespace commands {

namespace {

std::string ChangeLine(const PatchChange& change, const LabelTable& labels)
{
    std::string line = ItemTitle(change.kind, change.car, change.choice, change.index, labels) + ": " +
                       ItemText(change.kind, change.before) + " → " + ItemText(change.kind, change.after);
    return change.decided ? line + " (conflict, the patch's version taken)" : line;
}

Json ChangeJson(const PatchChange& change, const LabelTable& labels)
{
    Json json = ItemJson(change.kind, change.car, change.choice, change.index, labels);
    const bool field = change.kind == ItemKind::Field;
    json["old"] = field ? change.before.text : ItemText(change.kind, change.before);
    json["new"] = field ? change.after.text : ItemText(change.kind, change.after);
    json["decided"] = change.decided;
    return json;
}

// {database, patch, dry_run, written, changes, conflicts, refusals, already}; a
// refused patch reports no change, as it writes none.
Json OutcomeJson(const PatchOutcome& outcome, const ApplyOptions& options, const LabelTable& labels)
{
    Json changes = Json::array();
    if (!outcome.Refused())
        for (const PatchChange& change : outcome.changes)
            changes.push_back(ChangeJson(change, labels));
    Json conflicts = Json::array();
    for (const Conflict& conflict : outcome.conflicts)
        conflicts.push_back(ConflictJson(conflict, labels, "patch", "database"));
    Json refusals = Json::array();
    for (const Error& refusal : outcome.refusals)
        refusals.push_back(ErrorJson(refusal));
    return Json{{"database", options.database},
                {"patch", options.table},
                {"dry_run", options.dryRun},
                {"written", outcome.written},
                {"changes", std::move(changes)},
                {"conflicts", std::move(conflicts)},
                {"refusals", std::move(refusals)},
                {"already", outcome.already}};
}

void PrintRefusals(const PatchOutcome& outcome, const ApplyOptions& options, const LabelTable& labels,
                   std::ostream& err)
{
    for (const Conflict& conflict : outcome.conflicts)
        if (!conflict.taken)
            err << ConflictLine(conflict, labels) << '\n';
    for (const Error& refusal : outcome.refusals)
        err << options.table << ": " << CliErrorMessage(refusal) << '\n';
}

void PrintChanges(const PatchOutcome& outcome, const LabelTable& labels, std::ostream& out)
{
    if (outcome.changes.empty())
        out << TAVO_TR("ApplyReport", "no changes") << '\n';
    for (const PatchChange& change : outcome.changes)
        out << ChangeLine(change, labels) << '\n';
}

} // namespace

Status ApplyPatchDocument(EditBatch& batch, const nlohmann::json& document, const ApplyOptions& options,
                          const LabelTable& labels, std::ostream& out, std::ostream& err)
{
    TAVO_TRY_ASSIGN(const Patch patch, PatchFromJson(document, options.table));
    PatchOptions patchOptions;
    patchOptions.patchName = options.table;
    patchOptions.dryRun = options.dryRun;
    patchOptions.preferPatch = options.preferPatch;
    patchOptions.write = options.write;
    TAVO_TRY_ASSIGN(const PatchOutcome outcome, ApplyPatch(batch, patch, patchOptions));
    if (options.json)
        out << JsonText(OutcomeJson(outcome, options, labels), 2) << '\n';
    else if (outcome.Refused())
        PrintRefusals(outcome, options, labels, err);
    else
        PrintChanges(outcome, labels, out);
    if (!outcome.Refused())
        return Ok();
    Error error = CliError(CliProblem::PatchConflicts);
    error.InFile(options.table).Sized(static_cast<std::int64_t>(outcome.Undecided()));
    error.Against(static_cast<std::int64_t>(outcome.refusals.size()));
    error.otherFile = options.database;
    return error;
}

} // namespace commands
} // namespace tavo::cli
