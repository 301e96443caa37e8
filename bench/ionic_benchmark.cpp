// 离子方程式, the textbook's marks and the 基本反应类型 over the shared table
// of everyday equations, after 配平 and on their own: the tables are asked
// for every term, the split species gathered, the spectators removed and the
// steps written. items/s is equations a second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "balance/chemequation.h"
#include "explain/equationanalysis.h"
#include "explain/ionicequation.h"
#include "explain/reactiontype.h"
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

// `work` on each equation of the table, balanced once beforehand.
template <typename Work>
void OverBalanced(benchmark::State& state, Work work)
{
    const std::vector<std::unique_ptr<CChemEquation>> balanced = BalancedTable();
    for (auto _ : state)
        for (const std::unique_ptr<CChemEquation>& chem : balanced)
            work(*chem);
    SetItems(state);
}

// The ionic equation alone.
void BM_IonicOfBalanced(benchmark::State& state)
{
    OverBalanced(state,
                 [](const CChemEquation& chem) { benchmark::DoNotOptimize(korvel::WriteIonicEquation(chem).text.size()); });
}
BENCHMARK(BM_IonicOfBalanced)->Unit(benchmark::kMicrosecond);

// The textbook's ↑ and ↓ written into the answer.
void BM_MarksOfBalanced(benchmark::State& state)
{
    OverBalanced(state, [](const CChemEquation& chem) { benchmark::DoNotOptimize(korvel::MarkedAnswer(chem).size()); });
}
BENCHMARK(BM_MarksOfBalanced)->Unit(benchmark::kMicrosecond);

// Both, as 讲解 of an equation asks them: the ionic equation and the marks.
void BM_IonicAndMarksOfBalanced(benchmark::State& state)
{
    OverBalanced(state, [](const CChemEquation& chem) {
        benchmark::DoNotOptimize(korvel::WriteIonicEquation(chem).text.size());
        benchmark::DoNotOptimize(korvel::MarkedAnswer(chem).size());
    });
}
BENCHMARK(BM_IonicAndMarksOfBalanced)->Unit(benchmark::kMicrosecond);

// The 基本反应类型 with 氧化还原反应 and 离子反应 beside it, as the analysis
// asks for it once it has the electron transfer (the ionic equation included).
void BM_ReactionClassOfBalanced(benchmark::State& state)
{
    OverBalanced(state,
                 [](const CChemEquation& chem) { benchmark::DoNotOptimize(korvel::ClassifyReaction(chem, false).type); });
}
BENCHMARK(BM_ReactionClassOfBalanced)->Unit(benchmark::kMicrosecond);

// The whole analysis that --explain and the record write, that class included.
void BM_AnalyseEquationOfBalanced(benchmark::State& state)
{
    OverBalanced(state, [](const CChemEquation& chem) {
        benchmark::DoNotOptimize(korvel::AnalyseEquation(chem).explanation.size());
    });
}
BENCHMARK(BM_AnalyseEquationOfBalanced)->Unit(benchmark::kMicrosecond);

}   // namespace
