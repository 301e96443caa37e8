#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/elementsymbol.h"

namespace korvel {

// One element with its count, or one bracket group, of a term as typed.
struct FormulaPart {
    ElementSymbol symbol = {};   // empty for a group
    std::int32_t count = 1;      // atoms as typed, or the group's multiplier
    int parent = -1;             // the group this part sits in; -1 at the top level
    int end = 0;                 // for a group: one past its last part
    std::int64_t atoms = 0;      // in one formula unit: an element's atoms, or how often a group occurs
    bool hydrate = false;        // a group that a hydrate dot began ("·5H2O")

    bool IsGroup() const { return symbol.Empty(); }
};

// A term's structure: which atoms sit in which group, as typed. A group
// comes before its contents, so the contents of group g are parts g+1 to
// end-1, and a hydrate part is a group of its own at the top level.
struct Formula {
    std::vector<FormulaPart> parts;
    std::int32_t charge = 0;
    bool electron = false;   // the term "e^-"
};

// Reads a term that the balancing pipeline has accepted: symbols with counts,
// nested round-bracket groups with multipliers, hydrate parts after "·", "•",
// "*" or ".", a closing charge ("^2-", "{3+}") and the electron. It does not
// judge the text; numbers above 9999 count as 10000.
Formula ReadFormula(std::string_view term);
// The same into `formula`, whose storage a loop over terms reuses.
void ReadFormula(std::string_view term, Formula& formula);

// Fills in `atoms` from the counts and the multipliers of the enclosing groups.
void CountAtoms(std::vector<FormulaPart>& parts);

}   // namespace korvel
