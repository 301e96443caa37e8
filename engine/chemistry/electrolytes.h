#pragma once

#include <cstdint>
#include <string_view>

#include "chemistry/knownions.h"

namespace korvel {

// An acid of the syllabus: its anion and how many protons it gives.
struct AcidFacts {
    std::string_view formula;   // "H2SO4", "CH3COOH"
    KnownIon anion;             // {"SO4", -2}
    std::int32_t protons;
    bool strong;
};

// The acids the syllabus names, strong and weak; nullptr for another formula.
const AcidFacts* FindAcid(std::string_view formula);

// The strong bases of the syllabus: NaOH, KOH, Ba(OH)2 and the 微溶 Ca(OH)2.
bool IsStrongBase(std::string_view formula);

// 一水合氨 in the forms it is typed: "NH3·H2O" (any hydrate dot) or "NH4OH".
bool IsAmmoniaWater(std::string_view formula);

// Whether an 酸式酸根 stays whole in solution (HCO3⁻, HSO3⁻, HS⁻, H2PO4⁻,
// HPO4²⁻, HC2O4⁻: the acid anions of weak acids); HSO4⁻, of a strong acid,
// splits into H⁺ and SO4²⁻.
bool StaysWholeInSolution(const KnownIon& ion);

}   // namespace korvel
