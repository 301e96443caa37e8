#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "balance/independentreactions.h"

namespace korvel {

// What an amount word after a reactant says: 少量 and 不足 mark the one used
// up, 过量, 足量 and 足 the one left over.
enum class Amount { Unsaid, Limiting, Excess };

// The amount an annotation as typed ("(少量)") says; Unsaid for any other.
Amount AmountOf(std::string_view annotation);

// The reaction among `reactions` that the amounts of the reactants pick,
// the way exams choose: with a reactant in excess, the reaction that takes
// the most of it for the rest (its share of the reactants' coefficients the
// largest); with one used up, the least. A reaction without a marked
// reactant is not weighed; where the marks leave more than one, or none,
// nothing is picked. `amounts` holds one entry a term; products' are not read.
std::optional<std::size_t> ChooseByAmounts(std::span<const IndependentReaction> reactions, int reactants,
                                           std::span<const Amount> amounts);

}   // namespace korvel
