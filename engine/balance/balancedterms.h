#pragma once

#include <vector>

#include "chemistry/equationterm.h"

class CChemEquation;

namespace korvel {

// The terms of a balanced equation (m_error 0) as the analysis units take
// them, in the typed order, with views into the workspace: the formula as
// typed, its side, its coefficient and its charge. An electron written as a
// loss ("Zn-2e^-") is an electron given off: a product. Empty when a
// coefficient does not fit 64 bits.
std::vector<EquationTerm> BalancedTerms(const CChemEquation& chem);

}   // namespace korvel
