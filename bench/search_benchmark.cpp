// The balancing pipeline on everyday equations, and the heavy searches with
// the plain and the fast counter side by side, each with candidates per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "balance/chemequation.h"
#include "solve/coefficientsearch.h"
#include "element_matrix.h"
#include "equation_cases.h"

namespace {

// Every iteration builds, balances and destroys its own equation object, so allocation and parsing
// are timed along with the search and nothing carries over between iterations.
void BM_Pipeline(benchmark::State& state, const char* equation)
{
    std::int64_t candidates = 0;
    for (auto _ : state) {
        auto chem = std::make_unique<CChemEquation>();
        chem->SetEquation(equation);
        chem->Balance();
        candidates += chem->Stats().candidates;
        benchmark::DoNotOptimize(chem->GetResult());
    }
    // kIsRate makes the library divide the total over all iterations by the measured time: 6000
    // candidates in 2 seconds are shown as 3000 per second.
    state.counters["candidates/s"] = benchmark::Counter(static_cast<double>(candidates), benchmark::Counter::kIsRate);
}

enum class Counter { Plain, FastRunsOnly, Fast };

void BM_Search(benchmark::State& state, const char* equation, Counter counter)
{
    // Built once outside the loop, so the timed part is only the creation of a search and its run.
    const ElementMatrix heavy(equation);
    std::int64_t candidates = 0;
    for (auto _ : state) {
        // FastRunsOnly starts from the same Search() as Plain and differs only in calling Run,
        // while Fast also starts from InformedSearch(). Comparing neighbouring variants therefore
        // shows the gain of one change at a time.
        CCoefficientSearch search = counter == Counter::Fast ? heavy.InformedSearch() : heavy.Search();
        const auto outcome = counter == Counter::Plain ? search.RunPlain(korvel::kSearchBudget)
                                                       : search.Run(korvel::kSearchBudget);
        benchmark::DoNotOptimize(outcome);
        candidates += search.Candidates();
    }
    state.counters["candidates/s"] = benchmark::Counter(static_cast<double>(candidates), benchmark::Counter::kIsRate);
}

constexpr const char* kHeavy[] = {"C50H102+O2=CO2+H2O", "C199H400+O2=CO2+H2O", "C200H402+O2=CO2+H2O"};

void RegisterAll()
{
    // The equation pointer is kept until the benchmarks run, so it must outlive this function; the
    // name is only needed during the call.
    for (const SearchCase& c : kSearchCases)
        benchmark::RegisterBenchmark((std::string("Pipeline/") + c.equation).c_str(), BM_Pipeline, c.equation)
            ->Unit(benchmark::kMicrosecond);
    for (const char* equation : kHeavy) {
        benchmark::RegisterBenchmark((std::string("Pipeline/") + equation).c_str(), BM_Pipeline, equation)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("PlainSearch/") + equation).c_str(), BM_Search, equation, Counter::Plain)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("FastRunsOnly/") + equation).c_str(), BM_Search, equation,
                                     Counter::FastRunsOnly)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("FastSearch/") + equation).c_str(), BM_Search, equation, Counter::Fast)
            ->Unit(benchmark::kMillisecond);
    }
}

}   // namespace

int main(int argc, char** argv)
{
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows from argv, so whatever is left is a
    // mistyped option and ends the program before anything is measured.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
