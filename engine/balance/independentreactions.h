#pragma once

#include <vector>

#include "core/countmatrix.h"
#include "solve/exactbalance.h"

class CChemEquation;

namespace korvel {

// One of the reactions an equation with several balances mixes: a balance
// with no negative coefficient whose terms allow no other (it leaves out at
// least freedom - 1 terms), positive on them and in lowest terms.
// Every balance of the equation with no negative coefficient is a sum of
// such reactions, so they are what the amounts choose between.
using IndependentReaction = std::vector<CExactBalance::Integer>;   // one coefficient a term, 0 for a term left out

// The independent reactions of `matrix` (its atoms and charge column as the
// pipeline built them, reactants first), whose balances have `freedom`
// independent ones: those that leave out fewest terms first, then in the
// order of the terms they leave out, the earliest first. Empty where the
// freedom is below 2 or the terms left out could be chosen in too many ways
// to weigh; those that leave out more terms than can be weighed are missing.
std::vector<IndependentReaction> FindIndependentReactions(const CountMatrix& matrix, int reactants, int termCount,
                                                          int columnCount, int freedom);

// The same for a balanced equation whose answer is one of several
// undecided balances (CChemEquation::SeveralBalances, no ratio given);
// empty for any other.
std::vector<IndependentReaction> FindIndependentReactions(const CChemEquation& chem);

}   // namespace korvel
