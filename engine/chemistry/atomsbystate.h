#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/elementsymbol.h"
#include "core/equationlimits.h"
#include "core/fraction.h"

namespace korvel {

// The atoms of one element in one oxidation state, term by term.
struct StateAtoms {
    ElementSymbol element;
    Fraction state;
    std::int64_t atoms[kMaxTerms] = {};   // in one formula unit of each term
    bool inReactants = false;
    bool inProducts = false;

    // A state found on both sides, whose atoms textbooks keep in it.
    bool OnBothSides() const { return inReactants && inProducts; }
};

struct AtomsByState {
    std::vector<StateAtoms> states;         // in order of first appearance
    std::vector<ElementSymbol> undecided;   // elements with a site the rules leave undecided

    bool Undecided(ElementSymbol element) const;
};

// How many atoms of each element each term holds in each of its decided
// oxidation states: the formulas of at most kMaxTerms terms as typed, with
// their charges, the first `reactants` of them on the left.
AtomsByState CountAtomsByState(std::span<const std::string_view> formulas, std::span<const std::int32_t> charges,
                               int reactants);

}   // namespace korvel
