#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "chemistry/knownions.h"

namespace korvel {

struct IonCount {
    KnownIon ion;
    std::int64_t count;   // in one formula unit
};

// The ions of one formula unit, in the order written.
using CompoundIons = std::vector<IonCount>;

// How a compound reads as the known ions: `Fe2(SO4)3` as 2Fe³⁺ + 3SO4²⁻,
// `NH4HCO3` as NH4⁺ + HCO3⁻, `KAl(SO4)2` as K⁺ + Al³⁺ + 2SO4²⁻, `CH3COONa` as
// CH3COO⁻ + Na⁺. Of the readings with no charge left, cations and anions
// both, the one with the fewest ions (HCO3⁻ whole rather than H⁺ + CO3²⁻);
// nullopt when the formula reads as none (an oxide or an organic
// compound may still read: the callers ask those first).
std::optional<CompoundIons> ReadCompoundIons(std::string_view formula);

}   // namespace korvel
