#pragma once

#include <cstdint>

#include "equationlimits.h"

namespace korvel {

// The element-by-term count matrix, indexed [term][element]: atoms of each
// element in each term, and, in a last column of signed values, the charges.
using CountMatrix = std::int32_t[kMaxTerms][kMaxElements];

// 0 when the coefficients balance every column (reactants against products),
// else -1 (also for no columns).
int IsBalanced(const CountMatrix& matrix, int reactants, int termCount, int elementCount,
               const std::int64_t* coefficients);

}  // namespace korvel
