// 检查 against 配平 of the same equation, over the shared table of everyday
// equations: the check reads the typed coefficients, balances the equation
// without them and checks the student's coefficients, so it costs what 配平
// costs plus the check itself. Each benchmark's items/s is equations a second.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "balance/chemequation.h"
#include "balance/equationcheck.h"
#include "explain/checkwording.h"
#include "textbook_equations.h"

namespace {

// The table as a student hands it in: balanced, coefficients typed.
const std::vector<std::string>& Answered()
{
    static const std::vector<std::string> answered = [] {
        std::vector<std::string> lines;
        for (const char* equation : kTextbookEquations) {
            CChemEquation chem;
            chem.SetEquation(equation);
            chem.Balance();
            lines.emplace_back(chem.m_error == 0 ? chem.GetResult() : equation);
        }
        return lines;
    }();
    return answered;
}

void Balance(const char* equation)
{
    CChemEquation chem;
    chem.SetEquation(equation);
    chem.Balance();
    benchmark::DoNotOptimize(chem.m_error == 0 ? chem.GetResult()[0] : '\0');
}

// The check as korvel-cli --check answers it: the line included.
void Check(const char* equation)
{
    CChemEquation chem;
    chem.SetEquation(equation);
    chem.ReadTypedCoefficients();
    chem.Balance();
    const korvel::EquationCheck check = korvel::CheckEquation(chem);
    benchmark::DoNotOptimize(korvel::CheckLine(check, chem).size());
}

void SetItems(benchmark::State& state)
{
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations())
                            * static_cast<std::int64_t>(std::size(kTextbookEquations)));
}

// 配平 of each equation as the table has it, without coefficients.
void BM_BalanceTable(benchmark::State& state)
{
    for (auto _ : state)
        for (const char* equation : kTextbookEquations)
            Balance(equation);
    SetItems(state);
}
BENCHMARK(BM_BalanceTable)->Unit(benchmark::kMicrosecond);

// 检查 of each equation balanced by the student: correct, the common case.
void BM_CheckAnswered(benchmark::State& state)
{
    const std::vector<std::string>& answered = Answered();
    for (auto _ : state)
        for (const std::string& equation : answered)
            Check(equation.c_str());
    SetItems(state);
}
BENCHMARK(BM_CheckAnswered)->Unit(benchmark::kMicrosecond);

// 检查 of each equation left unbalanced: every element named, and the
// electrons of a redox equation under the coefficients 1.
void BM_CheckUnbalanced(benchmark::State& state)
{
    for (auto _ : state)
        for (const char* equation : kTextbookEquations)
            Check(equation);
    SetItems(state);
}
BENCHMARK(BM_CheckUnbalanced)->Unit(benchmark::kMicrosecond);

}   // namespace
