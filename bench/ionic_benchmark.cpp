// 离子方程式 and the textbook's marks over the shared table of everyday
// equations, after 配平 and on their own: the tables are asked for every
// term, the split species gathered, the spectators removed and the steps
// written. items/s is equations a second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "balance/chemequation.h"
#include "explain/ionicequation.h"
#include "explain/textbookmarks.h"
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

std::vector<std::unique_ptr<CChemEquation>> BalancedTable()
{
    std::vector<std::unique_ptr<CChemEquation>> balanced;
    for (const char* equation : kTextbookEquations) {
        balanced.push_back(std::make_unique<CChemEquation>());
        balanced.back()->SetEquation(equation);
        balanced.back()->Balance();
    }
    return balanced;
}

// The ionic equation alone, over equations balanced once beforehand.
void BM_IonicOfBalanced(benchmark::State& state)
{
    const std::vector<std::unique_ptr<CChemEquation>> balanced = BalancedTable();
    for (auto _ : state)
        for (const std::unique_ptr<CChemEquation>& chem : balanced)
            benchmark::DoNotOptimize(korvel::WriteIonicEquation(*chem).text.size());
    SetItems(state);
}
BENCHMARK(BM_IonicOfBalanced)->Unit(benchmark::kMicrosecond);

// The textbook's ↑ and ↓ written into the answer of equations balanced beforehand.
void BM_MarksOfBalanced(benchmark::State& state)
{
    const std::vector<std::unique_ptr<CChemEquation>> balanced = BalancedTable();
    for (auto _ : state)
        for (const std::unique_ptr<CChemEquation>& chem : balanced)
            benchmark::DoNotOptimize(korvel::MarkedAnswer(*chem).size());
    SetItems(state);
}
BENCHMARK(BM_MarksOfBalanced)->Unit(benchmark::kMicrosecond);

}   // namespace
