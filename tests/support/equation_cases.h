/*
 * Tables of equations paired with the exact text expected once balanced and, for many rows, the
 * point at which the search reaches it. The rows are filled by position, so a change to the order
 * of the fields must be made in both tables. The long searches sit in a second table of the same
 * row type, so one loop body can serve both.
 */
#pragma once

#include <cstdint>

// Equations with the answer of the counting search: the hit, the candidate
// it was found at, and its sweep and sub-search. Shared by the engine tests
// and the benchmarks.
struct SearchCase {
    // Describes the case in words. This and the two texts below point at string literals, which
    // live for the whole program and are not freed.
    const char* name;
    // The input as typed, which may be untidy: "H2++O2=H2O" holds an empty piece and "Ca(OH)02" a
    // leading zero.
    const char* equation;
    // The full expected text. A coefficient of 1 is not written, empty pieces are gone, but a
    // formula keeps its spelling, so "Ca(OH)02" stays. Where several balances exist, as for
    // "H2O+C=H2+CO2+O2", it names just one of them.
    const char* result;
    // Counted from 1, so 1 means the first candidate was the hit. Rows with -1 here have -1 in the
    // next two fields as well and give no position, only a result.
    std::int64_t candidates;
    // 0 in the rows whose hit comes before any later sweep; copper and nitric acid has 1, at
    // candidate 656. It shares its type with the next field, so swapping the two would still
    // compile.
    int sweep;
    // 0 exactly where `sweep` is 0, and 2 to 4 in the rows with a later sweep.
    int subSearch;
};

// clang-format off
inline constexpr SearchCase kSearchCases[] = {
    {"hydroxide neutralised", "Ca(OH)2+HCl=CaCl2+H2O", "Ca(OH)2+2HCl=CaCl2+2H2O", 1, 0, 0},
    {"water from elements", "H2+O2=H2O", "2H2+O2=2H2O", 1, 0, 0},
    {"magnetite", "Fe+O2=Fe3O4", "3Fe+2O2=Fe3O4", 1, 0, 0},
    {"propane burns", "C3H8+O2=CO2+H2O", "C3H8+5O2=3CO2+4H2O", 5, 0, 0},
    {"link reduced by gcd", "S8=S6", "3S8=4S6", 1, 0, 0},
    {"ozone", "O2=O3", "3O2=2O3", 1, 0, 0},
    {"alumina", "Al+O2=Al2O3", "4Al+3O2=2Al2O3", 1, 0, 0},
    {"haematite", "Fe+O2=Fe2O3", "4Fe+3O2=2Fe2O3", 1, 0, 0},
    {"ammonia", "N2+H2=NH3", "N2+3H2=2NH3", 1, 0, 0},
    {"thermite", "Al+Fe3O4=Al2O3+Fe", "8Al+3Fe3O4=4Al2O3+9Fe", 1, 0, 0},
    {"permanganate and hydrochloric acid", "KMnO4+HCl=KCl+MnCl2+Cl2+H2O", "2KMnO4+16HCl=2KCl+2MnCl2+5Cl2+8H2O", 299, 1, 4},
    {"copper and nitric acid", "Cu+HNO3=Cu(NO3)2+NO+H2O", "3Cu+8HNO3=3Cu(NO3)2+2NO+4H2O", 656, 1, 3},
    {"octane burns", "C8H18+O2=CO2+H2O", "2C8H18+25O2=16CO2+18H2O", 3523, 4, 2},
    {"hexadecane burns", "C16H34+O2=CO2+H2O", "2C16H34+49O2=32CO2+34H2O", 23263, 8, 2},
    {"links fix large coefficients", "H202+O2=H2O", "2H202+101O2=202H2O", 1, 0, 0},
    {"links fix four-digit coefficients", "H999+O2=H2O", "4H999+999O2=1998H2O", 1, 0, 0},
    {"first hit written in lowest terms", "XY2+Z3=X+YZ", "3XY2+2Z3=3X+6YZ", 5, 0, 0},
    {"several independent balances", "H2O+C=H2+CO2+O2", "4H2O+C=4H2+CO2+O2", 109, 0, 0},
    {"hydrogen sulfide in lowest terms", "H2S+O2=S+H2O", "2H2S+O2=2S+2H2O", 8, 0, 0},
    {"ammonia burns in lowest terms", "NH3+O2=N2+H2O", "4NH3+3O2=2N2+6H2O", 4, 0, 0},
    {"five-digit coefficient written whole", "C9999O3=C+O2", "2C9999O3=19998C+3O2", 1, 0, 0},
    {"nested groups", "Fe(NO3)3+K4(Fe(CN)6)=Fe4(Fe(CN)6)3+KNO3", "4Fe(NO3)3+3K4(Fe(CN)6)=Fe4(Fe(CN)6)3+12KNO3", 1, 0, 0},
    {"ferric sulfate", "Fe2(SO4)3+NaOH=Fe(OH)3+Na2SO4", "Fe2(SO4)3+6NaOH=2Fe(OH)3+3Na2SO4", -1, -1, -1},
    {"ammonium sulfate", "(NH4)2SO4+NaOH=Na2SO4+NH3+H2O", "(NH4)2SO4+2NaOH=Na2SO4+2NH3+2H2O", -1, -1, -1},
    {"copper nitrate decomposes", "Cu(NO3)2=CuO+NO2+O2", "2Cu(NO3)2=2CuO+4NO2+O2", -1, -1, -1},
    {"tert-butanol burns", "(CH3)3COH+O2=CO2+H2O", "(CH3)3COH+6O2=4CO2+5H2O", -1, -1, -1},
    {"multiplier with leading zero", "Ca(OH)02+HCl=CaCl2+H2O", "Ca(OH)02+2HCl=CaCl2+2H2O", -1, -1, -1},
    {"empty piece after equals", "H2+O2=+H2O", "2H2+O2=2H2O", -1, -1, -1},
    {"empty piece before equals", "H2++O2=H2O", "2H2+O2=2H2O", -1, -1, -1},
    {"trailing plus on the left", "H2+=H2", "H2=H2", -1, -1, -1},
    {"all coefficients one", "NaOH+HCl=NaCl+H2O", "NaOH+HCl=NaCl+H2O", -1, -1, -1},
    {"one element unchanged", "Cu=Cu", "Cu=Cu", -1, -1, -1},
    {"one term a side", "H2=H", "H2=2H", -1, -1, -1},
    {"thousand atoms", "H1000=H2", "H1000=500H2", -1, -1, -1},
    {"twenty terms", "H+H+H+H+H+H+H+H+H+H+H+H+H+H+H+H+H+H+H=H19", "H+H+H+H+H+H+H+H+H+H+H+H+H+H+H+H+H+H+H=H19", -1, -1, -1},
    {"ratio needs 64 bits", "A9973C9973B9999=C5000+B+A7919", "39595000A9973C9973B9999=78976187C5000+395910405000B+49865000A7919", 1, 0, 0},
    {"three coprime links", "ABC=A9973+B9967+C9949", "988939464559ABC=99161683A9973+99221377B9967+99400891C9949", 1, 0, 0},
};
// clang-format on

// The heavy searches, kept apart so that quick test runs can skip them.
// clang-format off
inline constexpr SearchCase kHeavySearchCases[] = {
    {"C50 alkane burns", "C50H102+O2=CO2+H2O", "2C50H102+151O2=100CO2+102H2O", 609457, 25, 2},
    {"C199 alkane burns", "C199H400+O2=CO2+H2O", "C199H400+299O2=199CO2+200H2O", 4415591, 49, 2},
};
// clang-format on
