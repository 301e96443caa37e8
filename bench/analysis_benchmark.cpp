// The whole analysis of a balanced equation (oxidation states, electron
// transfer, steps, summary and mass ratio) on the textbook table, and on the
// redox equations of the oxidation-state tests one by one.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "result_text_terms.h"
#include "explain/balancingsteps.h"
#include "chemistry/electrontransfer.h"
#include "chemistry/formulamass.h"

namespace {

std::size_t Analyse(const ResultTextTerms& balanced)
{
    const korvel::ElectronTransfer transfer = korvel::AnalyseElectronTransfer(balanced.terms);
    const auto steps = korvel::BalancingSteps(balanced.terms, transfer);
    const auto summary = korvel::TransferSummary(balanced.terms, transfer);
    const auto masses = korvel::EquationMassRatio(balanced.terms);
    return steps.size() + summary.size() + (masses ? masses->lowest.size() : 0);
}

// Time per iteration is for the whole table; items/s is equations a second.
void BM_AnalysisTextbook(benchmark::State& state)
{
    std::vector<std::unique_ptr<ResultTextTerms>> table;
    for (const std::string& equation : BalancedTextbookEquations())
        table.push_back(std::make_unique<ResultTextTerms>(equation));
    for (auto _ : state)
        for (const auto& balanced : table)
            benchmark::DoNotOptimize(Analyse(*balanced));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(table.size()));
}
BENCHMARK(BM_AnalysisTextbook)->Unit(benchmark::kMicrosecond);

void BM_AnalysisOne(benchmark::State& state, const char* equation)
{
    const ResultTextTerms balanced(equation);
    for (auto _ : state)
        benchmark::DoNotOptimize(Analyse(balanced));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

#define ANALYSIS(name, equation) BENCHMARK_CAPTURE(BM_AnalysisOne, name, equation)->Unit(benchmark::kMicrosecond)
ANALYSIS(permanganate_hydrochloric_acid, "2KMnO4+16HCl=2KCl+2MnCl2+5Cl2+8H2O");
ANALYSIS(permanganate_peroxide, "2KMnO4+5H2O2+3H2SO4=K2SO4+2MnSO4+5O2+8H2O");
ANALYSIS(pyrite_roasted, "4FeS2+11O2=2Fe2O3+8SO2");
ANALYSIS(ammonium_nitrate_two_sites, "5NH4NO3=2HNO3+4N2+9H2O");
ANALYSIS(phosphorus_copper_sulfate, "11P+15CuSO4+24H2O=5Cu3P+6H3PO4+15H2SO4");
ANALYSIS(nested_cyanide_groups, "4Fe(NO3)3+3K4(Fe(CN)6)=Fe4(Fe(CN)6)3+12KNO3");
ANALYSIS(ionic_equation, "MnO4^-+5Fe^2++8H^+=Mn^2++5Fe^3++4H2O");
ANALYSIS(hydrate_without_redox, "2KAl(SO4)2·12H2O=K2SO4+Al2(SO4)3+24H2O");
#undef ANALYSIS

}   // namespace
