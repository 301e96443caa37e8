#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvel {

// An ion by its formula without the charge and its charge: {"Cu", 2}, {"SO4", -2}.
struct Ion {
    std::string formula;
    std::int32_t charge = 0;

    bool operator==(const Ion&) const = default;
};

// The ion as typed: "Cu^2+", "Na^+", "SO4^2-".
std::string IonText(const Ion& ion);

// A salt, acid or base of one cation and one anion, as a formula.
struct Electrolyte {
    std::string formula;   // as typed: "CuSO4", "Cu(NO3)2", "HCl", "NaOH", "Al2O3"
    Ion cation;            // the leading element (or NH4), its charge from the oxidation states
    Ion anion;             // the rest
};

// The ions of `formula`, written as textbooks write a salt: the cation's
// element (or NH4) with its count, then the anion, alone with a count
// ("Cl2"), bracketed with a multiplier ("(NO3)2") or once ("SO4"); nullopt
// for another formula or a charge that does not divide.
std::optional<Electrolyte> SplitElectrolyte(std::string_view formula);

// The formula of the neutral compound of two ions: "FeCl2", "Fe2(SO4)3", "Ca(OH)2", "H2SO4".
std::string CompoundOf(const Ion& cation, const Ion& anion);

}   // namespace korvel
