#include "chemistry/knownions.h"

#include <algorithm>
#include <iterator>

namespace korvel {

namespace {

// Cations with their usual charges, then the anions: simple ones, then the
// oxo-anions and the organic ones. Only the charges textbooks print: Fe2+
// and Fe3+, Cu+ and Cu2+, but no Fe+.
// clang-format off
constexpr KnownIon kIons[] = {
    {"H", 1}, {"H3O", 1}, {"NH4", 1}, {"Li", 1}, {"Na", 1}, {"K", 1}, {"Ag", 1}, {"Cu", 1},
    {"Mg", 2}, {"Ca", 2}, {"Ba", 2}, {"Sr", 2}, {"Be", 2}, {"Zn", 2}, {"Fe", 2}, {"Cu", 2},
    {"Mn", 2}, {"Pb", 2}, {"Hg", 2}, {"Sn", 2}, {"Co", 2}, {"Ni", 2},
    {"Al", 3}, {"Fe", 3}, {"Cr", 3}, {"Sn", 4},
    {"OH", -1}, {"F", -1}, {"Cl", -1}, {"Br", -1}, {"I", -1}, {"H", -1},
    {"O", -2}, {"O2", -2}, {"S", -2}, {"HS", -1},
    {"SO4", -2}, {"SO3", -2}, {"HSO3", -1}, {"HSO4", -1}, {"S2O3", -2},
    {"CO3", -2}, {"HCO3", -1}, {"NO3", -1}, {"NO2", -1},
    {"PO4", -3}, {"HPO4", -2}, {"H2PO4", -1},
    {"ClO", -1}, {"ClO2", -1}, {"ClO3", -1}, {"ClO4", -1}, {"BrO3", -1}, {"IO3", -1},
    {"MnO4", -1}, {"MnO4", -2}, {"Cr2O7", -2}, {"CrO4", -2}, {"FeO4", -2},
    {"AlO2", -1}, {"Al(OH)4", -1}, {"SiO3", -2},
    {"C2O4", -2}, {"HC2O4", -1}, {"CH3COO", -1}, {"HCOO", -1}, {"CN", -1}, {"SCN", -1},
};
// clang-format on

}   // namespace

bool IsKnownIon(std::string_view formula, std::int32_t charge)
{
    return std::any_of(std::begin(kIons), std::end(kIons),
                       [&](const KnownIon& ion) { return ion.formula == formula && ion.charge == charge; });
}

std::span<const KnownIon> KnownIons() { return kIons; }

std::string IonText(const KnownIon& ion)
{
    std::string text(ion.formula);
    text += '^';
    const std::int32_t size = ion.charge < 0 ? -ion.charge : ion.charge;
    if (size != 1)
        text += std::to_string(size);
    text += ion.charge < 0 ? '-' : '+';
    return text;
}

}   // namespace korvel
