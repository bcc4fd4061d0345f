// Writing and reading a large project's document, against the JSON library's own dump and parse.

#include "app/model/DataModelJSON.h"
#include "app/model/ProjectDocument.h"
#include "bench/LargeProject.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace
{

using morvane::bench::largeDocument;
using morvane::bench::largeProject;
using morvane::bench::largeText;

// Returns this process's resource usage, so its figures cover the whole run so far, not just one
// benchmark.
rusage resourceUsage()
{
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    return usage;
}

/** Peak memory, and the page faults per iteration since before: memory the allocator takes
    fresh from the system each time, which the kernel must map and clear.
*/
void reportMemory (benchmark::State& state, const rusage& before)
{
    const auto after = resourceUsage();
    // ru_maxrss is the process's peak since it started, including setup and earlier benchmarks;
    // dividing by 1024 treats it as KiB.
    state.counters["peak_rss_MiB"] = static_cast<double> (after.ru_maxrss) / 1024.0;
    state.counters["document_MiB"] = static_cast<double> (largeText().size()) / (1024.0 * 1024.0);
    // kAvgIterations divides the fault difference by the iteration count, e.g. 5000 new faults
    // over 10 iterations reports 500.
    state.counters["page_faults"] = benchmark::Counter (static_cast<double> (after.ru_minflt - before.ru_minflt),
                                                        benchmark::Counter::kAvgIterations);
}

void BM_SaveToJSON (benchmark::State& state)
{
    const auto before = resourceUsage();

    for (auto _ : state)
        benchmark::DoNotOptimize (morvane::ProjectDocument::toJSON (largeProject()));

    reportMemory (state, before);
}

void BM_SaveToText (benchmark::State& state)
{
    const auto before = resourceUsage();

    for (auto _ : state)
        benchmark::DoNotOptimize (morvane::ProjectDocument::toText (largeProject()));

    reportMemory (state, before);
}

void BM_RawDump (benchmark::State& state)
{
    // The first call happens before the baseline, so page_faults leaves out whatever it allocates.
    largeDocument();
    const auto before = resourceUsage();

    for (auto _ : state)
        benchmark::DoNotOptimize (largeDocument().dump (4, ' ', false));

    reportMemory (state, before);
}

void BM_LoadParseAndRead (benchmark::State& state)
{
    // One model is reused, so each iteration reads into a model the previous one already filled.
    morvane::DataModel model;
    largeText();
    const auto before = resourceUsage();

    for (auto _ : state)
        morvane::ProjectDocument::readText (largeText(), model);

    reportMemory (state, before);
}

void BM_RawParse (benchmark::State& state)
{
    largeText();
    const auto before = resourceUsage();

    for (auto _ : state)
        benchmark::DoNotOptimize (nlohmann::json::parse (largeText()));

    reportMemory (state, before);
}

} // namespace

BENCHMARK (BM_SaveToJSON)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_SaveToText)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_RawDump)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_LoadParseAndRead)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_RawParse)->Unit (benchmark::kMillisecond);
