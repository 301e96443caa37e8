// 离子方程式 over the shared table of everyday equations, after 配平 and on
// its own: the tables are asked for every term, the split species gathered,
// the spectators removed and the steps written. items/s is equations a second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "balance/chemequation.h"
#include "explain/ionicequation.h"
#include "textbook_equations.h"

namespace {

void SetItems(benchmark::State& state)
{
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations())
                            * static_cast<std::int64_t>(std::size(kTextbookEquations)));
}

// As korvel-cli --ionic answers: 配平, then the ionic equation.
void BM_IonicTable(benchmark::State& state)
{
    for (auto _ : state)
        for (const char* equation : kTextbookEquations) {
            CChemEquation chem;
            chem.SetEquation(equation);
            chem.Balance();
            benchmark::DoNotOptimize(korvel::WriteIonicEquation(chem).text.size());
        }
    SetItems(state);
}
BENCHMARK(BM_IonicTable)->Unit(benchmark::kMicrosecond);

// The ionic equation alone, over equations balanced once beforehand.
void BM_IonicOfBalanced(benchmark::State& state)
{
    std::vector<std::unique_ptr<CChemEquation>> balanced;
    for (const char* equation : kTextbookEquations) {
        balanced.push_back(std::make_unique<CChemEquation>());
        balanced.back()->SetEquation(equation);
        balanced.back()->Balance();
    }
    for (auto _ : state)
        for (const std::unique_ptr<CChemEquation>& chem : balanced)
            benchmark::DoNotOptimize(korvel::WriteIonicEquation(*chem).text.size());
    SetItems(state);
}
BENCHMARK(BM_IonicOfBalanced)->Unit(benchmark::kMicrosecond);

}  // namespace
