// The 双线桥 and 单线桥 laid out from a balanced equation and its electron
// transfer, as every 讲解 draws them, on the redox equations of the textbook
// table and on a few single equations from simple to crowded; and the SVG
// written from a layout.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "balance/balancedterms.h"
#include "draw/bridgelayout.h"
#include "balance/chemequation.h"
#include "draw/drawlistsvg.h"
#include "textbook_equations.h"

namespace {

// A balanced equation with its transfer, worked out before the clock runs.
struct Prepared {
    std::unique_ptr<CChemEquation> chem = std::make_unique<CChemEquation>();
    korvel::ElectronTransfer transfer;

    explicit Prepared(const char* equation)
    {
        chem->SetEquation(equation);
        chem->Balance();
        const std::vector<korvel::EquationTerm> terms = korvel::BalancedTerms(*chem);
        if (!terms.empty())
            transfer = korvel::AnalyseElectronTransfer(terms);
    }

    bool Drawn(korvel::BridgeKind kind) const
    {
        return korvel::LayoutBridge(*chem, transfer, kind).status == korvel::BridgeStatus::Drawn;
    }
};

// Time per iteration is for the whole table; items/s is pictures a second.
void BM_BridgeTextbook(benchmark::State& state, korvel::BridgeKind kind)
{
    std::vector<std::unique_ptr<Prepared>> table;
    for (const char* equation : kTextbookEquations)
        if (auto prepared = std::make_unique<Prepared>(equation); prepared->Drawn(kind))
            table.push_back(std::move(prepared));
    for (auto _ : state)
        for (const auto& prepared : table)
            benchmark::DoNotOptimize(korvel::LayoutBridge(*prepared->chem, prepared->transfer, kind).drawing.texts.size());
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(table.size()));
}
BENCHMARK_CAPTURE(BM_BridgeTextbook, double_bridge, korvel::BridgeKind::Double)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BridgeTextbook, single_bridge, korvel::BridgeKind::Single)->Unit(benchmark::kMicrosecond);

void BM_BridgeOne(benchmark::State& state, const char* equation)
{
    const Prepared prepared(equation);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            korvel::LayoutBridge(*prepared.chem, prepared.transfer, korvel::BridgeKind::Double).drawing.texts.size());
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

#define BRIDGE(name, equation) BENCHMARK_CAPTURE(BM_BridgeOne, name, equation)->Unit(benchmark::kMicrosecond)
BRIDGE(permanganate_hydrochloric_acid, "KMnO4+HCl=KCl+MnCl2+Cl2+H2O");
BRIDGE(chlorate_with_a_condition, "KClO3=MnO2,△=KCl+O2↑");
BRIDGE(ionic_equation, "MnO4^-+Fe^2++H^+=Mn^2++Fe^3++H2O");
// Seven arrows in rows, spaced out until every label stands over its arrow.
BRIDGE(four_changing_elements, "Cu2S+FeS2+O2=CuO+Fe2O3+SO2");
#undef BRIDGE

void BM_BridgeSvg(benchmark::State& state)
{
    const Prepared prepared("KMnO4+HCl=KCl+MnCl2+Cl2+H2O");
    const korvel::DrawList drawing =
        korvel::LayoutBridge(*prepared.chem, prepared.transfer, korvel::BridgeKind::Double).drawing;
    for (auto _ : state)
        benchmark::DoNotOptimize(korvel::SvgDocument(drawing).size());
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_BridgeSvg)->Unit(benchmark::kMicrosecond);

}   // namespace
