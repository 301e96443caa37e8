#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "chemistry/formulareader.h"
#include "core/elementsymbol.h"
#include "core/fraction.h"

namespace korvel {

// The oxidation state of the atoms of one element at one site of a term: a
// polyatomic ion the formula is written with, or the rest of the formula.
// Sites of one element with the same state are one entry.
struct SiteState {
    ElementSymbol symbol = {};
    bool decided = false;   // false: the rules cannot tell, and `state` means nothing
    Fraction state;
    std::int64_t atoms = 0;      // in one formula unit
    const char* ion = nullptr;   // the ion of the site as written ("NH4", "NO3"), if one
    std::int32_t ionCharge = 0;
    // An average over atoms that need not share one state: carbon in organic
    // compounds, a metal's fractional state (Fe3O4).
    bool averaged = false;
};

// The oxidation states of every element of a term with the given charge, in
// the order in which the sites appear in the formula. The rules, in order: an
// element alone has its charge per atom; F -1; group 1 and 2 metals and Al by
// their group; H +1, or -1 beside metals, B and Si only; N -3 in organic
// compounds; and then the sum over the formula equals the charge. Oxygen is
// -2 only while another element is still open, so that peroxides and
// superoxides follow from the sum. Where two elements stay open, the
// polyatomic ions the formula is written with decide, then a halogen more
// electronegative than the rest is -1, and without oxygen the most
// electronegative non-metal takes its lowest state. A few compounds the rules
// cannot reach have their states in a table (FeS2). A result outside the
// states an element takes leaves its elements undecided.
std::vector<SiteState> OxidationStates(const Formula& formula, std::int32_t charge);
// The same into `sites`, whose storage a loop over terms reuses.
void OxidationStates(const Formula& formula, std::int32_t charge, std::vector<SiteState>& sites);

// Whether every site of a term has its state.
bool AllDecided(const std::vector<SiteState>& states);

// The atoms of `element` with the decided state `state` in one formula unit.
std::int64_t AtomsInState(const std::vector<SiteState>& states, ElementSymbol element, const Fraction& state);

}   // namespace korvel
