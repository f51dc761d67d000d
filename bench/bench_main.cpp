// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmarks' own main: BENCHMARK_MAIN exits 0 even when a benchmark gave
// up (SkipWithError) or the filter matched nothing, so a smoke run could pass
// without measuring anything. This one reports as usual (the command-line flags
// keep working) and exits non-zero in either case.
#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Passes everything to the reporter the flags chose and counts the runs and their errors.
class CountingReporter final : public benchmark::BenchmarkReporter {
public:
    explicit CountingReporter(benchmark::BenchmarkReporter* shown) : shown_(shown) {}

    bool ReportContext(const Context& context) override { return shown_->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            ++runs_;
            if (run.error_occurred)
                failed_.push_back(run.benchmark_name() + ": " + run.error_message);
        }
        shown_->ReportRuns(runs);
    }
    void Finalize() override { shown_->Finalize(); }

    int runs() const { return runs_; }
    const std::vector<std::string>& failed() const { return failed_; }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> shown_;
    int runs_ = 0;
    std::vector<std::string> failed_;
};

bool ListsOnly(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--benchmark_list_tests") == 0 || std::strcmp(arg, "--benchmark_list_tests=true") == 0 ||
            std::strcmp(arg, "--benchmark_list_tests=1") == 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    const bool listsOnly = ListsOnly(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CountingReporter reporter(benchmark::CreateDefaultDisplayReporter());
    const std::size_t matched = benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (matched == 0) {
        std::cerr << "No benchmark matches the filter \"" << benchmark::GetBenchmarkFilter() << "\".\n";
        return 1;
    }
    if (listsOnly)
        return 0;
    if (reporter.runs() == 0) {
        std::cerr << "No benchmark ran.\n";
        return 1;
    }
    for (const std::string& failure : reporter.failed())
        std::cerr << "Benchmark failed: " << failure << "\n";
    return reporter.failed().empty() ? 0 : 1;
}
