// The exact balance alone (construct and solve) over a few element matrices:
// a textbook equation, a large unique balance, balances of several dimensions
// and the case whose ratios need 64 bits; "Exact" as the engine runs it (64-bit
// integers first), "ExactRational" in big rationals only.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "element_matrix.h"
#include "solve/exactbalance.h"

namespace {

void BM_Exact(benchmark::State& state, const char* equation, bool rational)
{
    const ElementMatrix matrix(equation);
    for (auto _ : state) {
        CExactBalance exact = matrix.Exact();
        // Read as the engine reads a unique balance.
        std::int64_t first = 0;
        if (rational ? exact.SolveRational() : exact.Solve())
            benchmark::DoNotOptimize(exact.Coefficient(0, first));
        benchmark::DoNotOptimize(first);
    }
}

// clang-format off
constexpr const char* kExactCases[] = {
    "KMnO4+HCl=KCl+MnCl2+Cl2+H2O",
    "C200H402+O2=CO2+H2O",
    "O2+O3+C+NO+N2O+NO2+N2O4=CO+CO2+N2",
    "C200H402+ArO+LiO+BO+FO=CO2+H2O+Ar30+Li+B7+F97",
    "A9973C9973B9999=C5000+B+A7919",
    // Balances that leave 64 bits part way: a simplex over many free terms.
    "C6693F+C398H9981+OLi102+F437+O6668CB4778+O24Ar+H5=O20Ar4991H+F25B2+Li+B9+O104CF3+F17+O44Li35+Li2+H9",
};
// clang-format on

}   // namespace

// Registered from a static so that the search benchmark's main picks them up.
static const bool kRegistered = [] {
    for (bool rational : {false, true})
        for (const char* equation : kExactCases)
            benchmark::RegisterBenchmark((std::string(rational ? "ExactRational/" : "Exact/") + equation).c_str(), BM_Exact,
                                         equation, rational)
                ->Unit(benchmark::kMicrosecond);
    return true;
}();
