// The whole path the command-line tool takes for one line (construct,
// SetEquation, Balance, result text) on a table of everyday equations, and
// the slowest inputs known, each answered through the same path.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <iterator>
#include <string>

#include "balance/balancingpolicy.h"
#include "balance/chemequation.h"
#include "balance/textbookbalance.h"
#include "solve/coefficientsearch.h"
#include "solve/exactbalance.h"
#include "textbook_equations.h"

namespace {

void Answer(const char* equation)
{
    CChemEquation chem;
    chem.SetEquation(equation);
    chem.Balance();
    benchmark::DoNotOptimize(chem.m_error == 0 ? chem.GetResult()[0] : '\0');
}

// Time per iteration is for the whole table; items/s is equations a second.
void BM_Textbook(benchmark::State& state)
{
    for (auto _ : state)
        for (const char* equation : kTextbookEquations)
            Answer(equation);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations())
                            * static_cast<std::int64_t>(std::size(kTextbookEquations)));
}
BENCHMARK(BM_Textbook)->Unit(benchmark::kMicrosecond);

// Equations as copied from pages and documents beside their plain forms.
void BM_Copied(benchmark::State& state, const char* equation)
{
    for (auto _ : state)
        Answer(equation);
}
BENCHMARK_CAPTURE(BM_Copied, permanganate_plain, "KMnO4+HCl=KCl+MnCl2+Cl2+H2O")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Copied, permanganate_copied, "KMnO\u2084 + HCl(\u6D53) = KCl + MnCl\u2082 + Cl\u2082\u2191 + H\u2082O")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Copied, nitric_acid_plain, "Cu+HNO3=Cu(NO3)2+NO+H2O")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Copied, nitric_acid_copied, "Cu + HNO3(\u7A00) = Cu(NO3)2 + NO\u2191 + H2O")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Copied, ions_plain, "Fe^3++Cu=Fe^2++Cu^2+")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Copied, ions_copied, "Fe\u00B3\u207A + Cu = Fe\u00B2\u207A + Cu\u00B2\u207A")
    ->Unit(benchmark::kMicrosecond);

void BM_Slowest(benchmark::State& state, const char* equation)
{
    for (auto _ : state)
        Answer(equation);
}

// Inputs that once took the engine far longer than the rest: several
// independent balances over many free terms, and the fuzz findings that ran
// the search to its full budget.
// clang-format off
constexpr const char* kSlowest[] = {
    "O2+O3+C+NO+N2O+NO2+N2O4=CO+CO2+N2",
    "C200H402+ArO+LiO+BO+FO=CO2+H2O+Ar30+Li+B7+F97",
    "H+H+H+H+H+H+H+H+H+H=H19+H+H+H+H+H+H+H+H",
    "H+H+H+H+H+H+H+H+H1000=H09",
    "C200H402+O2=CO2+H2O",
    // The slowest found by generating equations: hits rare among the lattice
    // points that the bounds cannot rule out, so the counter walks many
    // short passes.
    "P10+(Ca(P3Ca)2Ca2)6P11Ca10+PCa11P=P+Ca161+(Ca)3P102",
    "(N11CaN3)3+((Ca5N7)3Ca7)6=Ca+N235(Ca3)3+(Ca57)5N227",
    "O2C+O+O3+H3O+O=O2+OC2+O3+H2O3C+H3O3",
    "C3+Fe7C(Fe(Fe10)2)5=Fe+(C)2+CFe112",
    // Budgets spent over several balances, settled by the exact block search.
    "(N631)2HN114+N14N22+N138N38+N2+Ca48NN8=HN96+N10Ca1820+N1628",
    "(N577)2HN114+N10N46+N4+Ca16NN10=HN96+N11Ca1820+N1304",
    // The slowest searches the hard-input generator found (--search): many
    // sub-searches, each settled by a few exact block questions.
    "OLi+OB2420+O4Ar7+O4F5017+C12H799=Li20+O7C+F3016+OH10+OAr71+B8758",
    "Ar8605O+OB12+O2Li2+O6F5017+C12H799=OH10+Li17+Ar71+F3016+O7C+B9999",
    "ArO2+OLi+O5B2422+C12H799+OF=B4368+OH2+OC+Li36+Ar36O2+F3016",
    "C413H7200+F6K2247+OB12+O9999Li43+Ar2O19=O2633B20+CO12+O4F168+K+H6744+Li47+Ar646",
    "C1238H792+Ar64O1872+O3Li4+O9172B56+O15F16=O2543B39+F166+O8581Li34+Ar2496+C10O40+H3360O24",
    // The slowest whole path it found: the search takes a tenth of a
    // millisecond, the exact balance and the textbook choice's 27 augmented
    // matrices (all past 128 bits) the rest.
    "C6693F+C398H9981+OLi102+F437+O6668CB4778+O24Ar+H5=O20Ar4991H+F25B2+Li+B9+O104CF3+F17+O44Li35+Li2+H9",
    // The slowest it found later: climbing on the whole path from the known
    // inputs, and with atom counts capped at 20 (--largest 20), where the
    // search spends its whole budget in many sub-searches.
    "O2F5849+OAr2+C188H406+O20B11+OLi1369=OH2+Ar146+F129+O2C11+Li9999+B16",
    "C20H7+Ar20O20+O2Li2+N20+O19F2Cl9+OB17=Cl18+O20F97+O16B9+Ar19+C14O9N20+H18OLi8",
    "O2Li2+C20H7+Ar17O20+N20+O19F2Cl9+OB17=H18OLi8+O20F97+O16B9+Ar19+C14O9N20+Cl18",
    // Found once the sub-searches and sweeps were settled in one question
    // each: with atom counts capped at 20, the slowest search (31 million
    // candidates); and on the whole path, seventeen terms whose ten
    // spectator states the textbook choice weighs after a spent budget, in
    // augmented matrices past 128 bits.
    "C5H+C5O19+C2H+O16+H6O11+C+C2O20+C2+H+H+C17H16=C19H17O2+C+C7+C7H18+O15+C6O11+O6+O20+H3",
    "C4054+H574+F97+B8507+O3F9923H6+Ar9987+LiH+Li2064=OC7F11LiH18+H4+B9H22+F13+Li6926+C17+B28+C2H7+Ar2",
    "F9501+H9+HB8722+C18+F9999O9997+Ar68+H2CLi2+Li9999=HB7+FC4B596Li+H29O3Li+B4+Li2+H5+C+Ar12+Li7+F2+F2",
    // The slowest after that: a search that finds its hit after 36 million
    // candidates (--search), and a whole path whose textbook choice weighs
    // six spectator states in 19 solves past 128 bits.
    "F6927+N12H+N+N6+N2+N1262+N6716+N30+N2H4+H4+N9Ca48=N3264H+N2F2+N1379H+N9Ca15+N8374+N6140H2",
    "H732B2+B3101FAr+HBOAr80Li4+F6451+F12O23C19+O188=Li9999+HBF72Ar935Li2+O16+H8677B37O20Li37C3+HB",
    // And the slowest of the last climbs: a search of many sub-searches
    // whose covering questions fail (--search); with atom counts capped at
    // 20; and on the whole path, the exact balance and the textbook choice
    // past 128 bits after a spent budget.
    "N14+N13+B4370+N1677+N20+N9Ca48+N62+N2H2=B5609+N110H3787+N8+N28Ca7280+N1634",
    "H14+O7Cu2+Cu5+O+O10+O17+H2+H2Cu20+N+O19+O4HCu4=OH2Cu14+O17+H5+O11N15+OH10+O7Cu19+H12Cu5",
    "H9999BLi8023+C4+B2O8Ar99+H3B9999LiFAr+O2066+F9990=H8568B9998+HB25F4C18Ar7625+H12B3O2Ar12+Li4503+O84",
};
// clang-format on

// Everyday equations whose atoms allow several independent balances: the
// textbook choice weighs their spectator states in several augmented
// matrices, which makes them the slowest of everyday input.
// clang-format off
constexpr const char* kSeveralBalances[] = {
    "O2+Fe+Al+Cr=FeO+Fe2O3+Fe3O4+Al2O3+Cr2O3+CrO3",
    "Fe+HNO3=Fe(NO3)2+Fe(NO3)3+NO+H2O",
    "K4Fe(CN)6+KMnO4+H2SO4=KHSO4+Fe2(SO4)3+MnSO4+HNO3+CO2+H2O",
    "Cl2+NaOH=NaCl+NaClO+NaClO3+H2O",
    "NaHCO3+Ca(OH)2=CaCO3+NaOH+Na2CO3+H2O",
};
// clang-format on

// One of them read once: its matrix, formulas and charges.
struct ReadEquation {
    explicit ReadEquation(const char* equation)
    {
        chem.SetEquation(equation);
        chem.Balance();
        terms = chem.TermCount();
        columns = chem.ElementCount();   // the charge column included
        for (int t = 0; t < terms; ++t) {
            for (int e = 0; e < columns; ++e)
                matrix[t][e] = chem.Matrix(t, e);
            formulas[t] = chem.TermText(t);
            charges[t] = chem.Charge(t);
        }
    }

    CChemEquation chem;
    korvel::CountMatrix matrix = {};
    std::string_view formulas[korvel::kMaxTerms];
    std::int32_t charges[korvel::kMaxTerms] = {};
    int terms = 0;
    int columns = 0;
};

// The parts of the path above alone, each on the matrix built once: the
// exact balance (which tells whether there are several), the textbook
// choice, and the counting search as the policy runs it.
void BM_TextbookChoice(benchmark::State& state, const char* equation)
{
    const ReadEquation read(equation);
    const auto count = static_cast<std::size_t>(read.terms);
    for (auto _ : state)
        benchmark::DoNotOptimize(korvel::FindTextbookBalance(read.matrix, read.chem.Reactants(), read.terms, read.columns,
                                                             read.chem.IndependentBalances(), {read.formulas, count},
                                                             {read.charges, count}));
}

void BM_ExactAlone(benchmark::State& state, const char* equation)
{
    const ReadEquation read(equation);
    for (auto _ : state) {
        CExactBalance exact(read.matrix, read.chem.Reactants(), read.terms, read.columns);
        benchmark::DoNotOptimize(exact.Solve());
    }
}

void BM_SearchAlone(benchmark::State& state, const char* equation)
{
    const ReadEquation read(equation);
    CExactBalance exact(read.matrix, read.chem.Reactants(), read.terms, read.columns);
    exact.Solve();
    for (auto _ : state) {
        CCoefficientSearch search(read.matrix, read.chem.Reactants(), read.terms, read.columns);
        CBalancingPolicy::Inform(exact, read.terms, search);
        benchmark::DoNotOptimize(search.Run(korvel::kSearchBudget));
    }
}

// Forms copied from pages and textbooks, each beside its plain form: the
// caret-less reading and square brackets should cost little on their own.
// clang-format off
constexpr const char* kCopiedForms[][2] = {
    {"Cl2+Fe2+=Fe3++Cl-", "Cl2+Fe^2+=Fe^3++Cl^-"},
    {"MnO4-+Fe2++H+=Mn2++Fe3++H2O", "MnO4^-+Fe^2++H^+=Mn^2++Fe^3++H2O"},
    {"Cu2++NH3=[Cu(NH3)4]2+", "Cu^2++NH3=(Cu(NH3)4)^2+"},
    {"K4[Fe(CN)6]+Cl2=K3[Fe(CN)6]+KCl", "K4(Fe(CN)6)+Cl2=K3(Fe(CN)6)+KCl"},
};
// clang-format on

[[maybe_unused]] const bool kRegistered = [] {
    for (const auto& forms : kCopiedForms) {
        benchmark::RegisterBenchmark((std::string("Copied/") + forms[0]).c_str(), BM_Slowest, forms[0])
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("Plain/") + forms[1]).c_str(), BM_Slowest, forms[1])
            ->Unit(benchmark::kMicrosecond);
    }
    for (const char* equation : kSeveralBalances)
        benchmark::RegisterBenchmark((std::string("SeveralBalances/") + equation).c_str(), BM_Slowest, equation)
            ->Unit(benchmark::kMicrosecond);
    for (const char* equation : kSeveralBalances)
        benchmark::RegisterBenchmark((std::string("SeveralBalances/textbook/") + equation).c_str(), BM_TextbookChoice,
                                     equation)
            ->Unit(benchmark::kMicrosecond);
    for (const char* equation : kSeveralBalances)
        benchmark::RegisterBenchmark((std::string("SeveralBalances/exact/") + equation).c_str(), BM_ExactAlone, equation)
            ->Unit(benchmark::kMicrosecond);
    for (const char* equation : kSeveralBalances)
        benchmark::RegisterBenchmark((std::string("SeveralBalances/search/") + equation).c_str(), BM_SearchAlone, equation)
            ->Unit(benchmark::kMicrosecond);
    for (const char* equation : kSlowest)
        benchmark::RegisterBenchmark((std::string("Slowest/") + equation).c_str(), BM_Slowest, equation)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}   // namespace
