#pragma once

#include <cstdint>

#include "core/arithmetic.h"
#include "core/equationlimits.h"

namespace korvel {

// The element-by-term count matrix, indexed [term][element]: atoms of each
// element in each term, and, in a last column of signed values, the charges.
using CountMatrix = std::int32_t[kMaxTerms][kMaxElements];

// 0 when the coefficients balance every column (reactants against products),
// else -1 (also for no columns). Inline: the counters ask it of every
// candidate they try.
inline int IsBalanced(const CountMatrix& matrix, int reactants, int termCount, int elementCount,
                      const std::int64_t* coefficients)
{
    if (elementCount <= 0)
        return -1;
    for (int e = 0; e < elementCount; ++e) {
        Wide difference = 0;
        for (int t = 0; t < termCount; ++t) {
            const Wide atoms = static_cast<Wide>(matrix[t][e]) * coefficients[t];
            difference += t < reactants ? atoms : -atoms;
        }
        if (difference != 0)
            return -1;
    }
    return 0;
}

}   // namespace korvel
