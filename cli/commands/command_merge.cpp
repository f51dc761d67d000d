// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands/commands.h"
#include "cli/common/cli_problem.h"
#include "cli/common/labels_option.h"
#include "cli/reports/patch_report.h"

#include "core/mods/merge.h"

namespace tavo::cli {
inline namespace commands {

namespace {

MergeRequest Request(const MergeOptions& options)
{
    MergeRequest request;
    request.files = {PathFromUtf8(options.base), PathFromUtf8(options.a), PathFromUtf8(options.b)};
    request.out = PathFromUtf8(options.out);
    request.dryRun = options.dryRun;
    if (options.prefer)
        request.prefer = *options.prefer == 'a' ? MergeSide::A : MergeSide::B;
    return request;
}

const char* SideName(MergeSide side)
{
    return side == MergeSide::A ? "A" : side == MergeSide::B ? "B" : "the original";
}

Json CountsJson(const MergeItemCounts& counts)
{
    return Json{{"fields", counts.fields},
                {"second_characteristics", counts.secondCharacteristics},
                {"cars", counts.cars}};
}

// {base, a, b, out, dry_run, written, counts: {a, b, both: {fields,
// second_characteristics, cars}, decided}, conflicts: [...]}.
Json OutcomeJson(const MergeOutcome& outcome, const MergeOptions& options, const LabelTable& labels)
{
    Json conflicts = Json::array();
    for (const Conflict& conflict : outcome.conflicts)
        conflicts.push_back(ConflictJson(conflict, labels, "a", "b"));
    const MergeCounts& counts = outcome.counts;
    return Json{{"base", options.base},
                {"a", options.a},
                {"b", options.b},
                {"out", options.out},
                {"dry_run", options.dryRun},
                {"written", outcome.written},
                {"counts",
                 {{"a", CountsJson(counts.a)},
                  {"b", CountsJson(counts.b)},
                  {"both", CountsJson(counts.both)},
                  {"decided", counts.decided}}},
                {"conflicts", std::move(conflicts)}};
}

void PrintCounts(const char* what, std::size_t MergeItemCounts::*count, const MergeCounts& counts, std::ostream& out)
{
    out << what << ": " << counts.a.*count << " from A, " << counts.b.*count << " from B, " << counts.both.*count
        << " from both\n";
}

// The conflicts --prefer decided, then how many items came from where.
void PrintSummary(const MergeOutcome& outcome, const MergeOptions& options, const LabelTable& labels,
                  std::ostream& out)
{
    for (const Conflict& conflict : outcome.conflicts)
        out << ConflictLine(conflict, labels) << ": " << SideName(*conflict.taken) << " taken\n";
    PrintCounts("fields", &MergeItemCounts::fields, outcome.counts, out);
    PrintCounts("second characteristics", &MergeItemCounts::secondCharacteristics, outcome.counts, out);
    PrintCounts("cars", &MergeItemCounts::cars, outcome.counts, out);
    out << "conflicts decided by --prefer: " << outcome.counts.decided << '\n';
    if (outcome.written)
        out << "written: " << options.out << '\n';
    else
        out << "dry run: nothing written\n";
}

// Beside A, so that the rename into A stays in one folder.
std::string GitDriverOut(const MergeOptions& options)
{
    return options.a + ".tavo-merge";
}

// git hands the merge driver its three versions as temporary files and takes
// the merge from A: the merge is written beside A and then renamed over it, so
// that A is either the merge or, on a conflict or a failure, as git gave it.
Status MergeForGit(FileSystem& fs, MergeOptions options, std::ostream& err)
{
    options.out = GitDriverOut(options);
    TAVO_TRY_ASSIGN(const LabelTable labels, LoadLabels(fs, options.labelFile));
    TAVO_TRY_ASSIGN(const MergeOutcome outcome, MergeMods(fs, Request(options)));
    const std::size_t undecided = outcome.Undecided();
    if (undecided > 0) {
        for (const Conflict& conflict : outcome.conflicts)
            err << ConflictLine(conflict, labels) << '\n';
        return CliError(CliProblem::MergeConflicts).InFile(options.a).Sized(static_cast<std::int64_t>(undecided));
    }
    if (!outcome.written)
        return Ok();
    const Status renamed = fs.Rename(PathFromUtf8(options.out), PathFromUtf8(options.a));
    if (!renamed)
        (void)fs.Remove(PathFromUtf8(options.out));
    return renamed;
}

} // namespace

Status MergeDatabases(FileSystem& fs, const MergeOptions& options, std::ostream& out, std::ostream& err)
{
    if (options.gitDriver)
        return MergeForGit(fs, options, err);
    TAVO_TRY_ASSIGN(const LabelTable labels, LoadLabels(fs, options.labelFile));
    TAVO_TRY_ASSIGN(const MergeOutcome outcome, MergeMods(fs, Request(options)));
    const std::size_t undecided = outcome.Undecided();
    if (options.json)
        out << JsonText(OutcomeJson(outcome, options, labels), 2) << '\n';
    else if (undecided > 0)
        for (const Conflict& conflict : outcome.conflicts)
            err << ConflictLine(conflict, labels) << '\n';
    else
        PrintSummary(outcome, options, labels, out);
    if (undecided == 0)
        return Ok();
    return CliError(CliProblem::MergeConflicts).InFile(options.out).Sized(static_cast<std::int64_t>(undecided));
}

} // namespace commands
} // namespace tavo::cli
