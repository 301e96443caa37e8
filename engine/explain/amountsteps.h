#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "chemistry/equationterm.h"
#include "explain/reactionamounts.h"

namespace korvel {

// The steps of the calculation as an answer key lays them out: 设、写、找、
// 列、求、答. A known mass gets the 初中 layout (the relative masses times
// the coefficients over the known and the unknowns, and the proportions); a
// known amount or volume the 高中 one (n = m/M, V = n × 22.4 L/mol, the
// coefficients as the ratio of amounts). `equation` is the balanced
// equation as it is printed. Two known reactants start with the judgement
// of which one is used up.
std::vector<std::string> AmountSteps(const ReactionAmounts& amounts, EquationTerms terms, std::string_view equation);

}   // namespace korvel
