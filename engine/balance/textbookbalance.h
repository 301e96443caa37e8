#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "core/countmatrix.h"
#include "solve/exactbalance.h"

namespace korvel {

// The balance textbooks give where the atoms allow several independent
// ones: every oxidation state that occurs on both sides is a spectator
// whose atoms keep that state (oxygen at -2, the sulfate of H2SO4, hydrogen
// at +1), as far as a positive balance allows; electrons pass only between
// the states found on one side. So the oxygen of O2 formed from H2O2 comes
// from H2O2, and the acid's sulfate is not reduced.
struct TextbookBalance {
    enum class Outcome {
        Unique,    // the spectators leave one balance: `coefficients`
        Several,   // they leave more than one, or cannot decide between answers
    };
    Outcome outcome = Outcome::Several;
    std::vector<CExactBalance::Integer> coefficients;   // positive, without a common factor
};

// How the largest sets of spectators that still balance are found: from
// above and from below in turns, or (the reference, for tests) by trying
// every set of each size from the largest down. The answer is the same.
enum class TextbookSets { InTurns, EverySet };

// `matrix` holds the equation's atoms (and its charge column) as the
// pipeline built it, reactants first, and its balances have `freedom`
// independent ones; `formulas` and `charges` give each term as typed, for
// its oxidation states.
TextbookBalance FindTextbookBalance(const CountMatrix& matrix, int reactants, int termCount, int columnCount, int freedom,
                                    std::span<const std::string_view> formulas, std::span<const std::int32_t> charges,
                                    TextbookSets sets = TextbookSets::InTurns);

}   // namespace korvel
