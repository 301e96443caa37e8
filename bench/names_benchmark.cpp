// Names looked up both ways over the whole table, the naming rules on
// formulas the table lacks, and 讲解 of one substance typed alone. Items/s
// is lookups (or explanations) a second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "chemistry/namingrules.h"
#include "chemistry/substancenames.h"
#include "explain/substanceexplanation.h"

namespace {

void BM_NamesOfTableFormula(benchmark::State& state)
{
    std::vector<std::string> formulas;
    for (const korvel::SubstanceName& entry : korvel::SubstanceNames())
        if (entry.kind != korvel::NameKind::Mixture)
            formulas.emplace_back(korvel::WrittenFormula(entry));
    for (auto _ : state)
        for (const std::string& formula : formulas)
            benchmark::DoNotOptimize(korvel::NamesOfFormula(formula));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(formulas.size()));
}
BENCHMARK(BM_NamesOfTableFormula)->Unit(benchmark::kMicrosecond);

void BM_FormulaOfName(benchmark::State& state)
{
    std::vector<std::string_view> names;
    for (const korvel::SubstanceName& entry : korvel::SubstanceNames()) {
        names.push_back(entry.Name());
        for (std::string_view other : korvel::OtherNames(entry))
            names.push_back(other);
    }
    for (auto _ : state)
        for (std::string_view name : names)
            benchmark::DoNotOptimize(korvel::FindSubstanceByName(name));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(names.size()));
}
BENCHMARK(BM_FormulaOfName)->Unit(benchmark::kMicrosecond);

void BM_NamesByRules(benchmark::State& state)
{
    const std::vector<std::string> formulas = {"V2O5",  "FeBr3",      "Cr2(SO4)3", "Fe(ClO4)3", "Li2HPO4",
                                               "NH4Br", "FeCl2·4H2O", "Sr^2+",     "TiCl4",     "C3H7OH"};
    for (auto _ : state)
        for (const std::string& formula : formulas)
            benchmark::DoNotOptimize(korvel::NamesOfFormula(formula));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(formulas.size()));
}
BENCHMARK(BM_NamesByRules)->Unit(benchmark::kMicrosecond);

// A salt, a hydrate by its 俗名, an ion and an organic acid, each read
// twice by the pipeline (alone, then as its own equation) and explained.
void BM_ExplainSubstance(benchmark::State& state)
{
    const std::vector<std::string> typed = {"NH4NO3", "胆矾", "SO4^2-", "CH3COOH"};
    for (auto _ : state)
        for (const std::string& text : typed)
            benchmark::DoNotOptimize(korvel::ExplainSubstance(text));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(typed.size()));
}
BENCHMARK(BM_ExplainSubstance)->Unit(benchmark::kMicrosecond);

}   // namespace
